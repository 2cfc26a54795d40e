// A dialog program on the layer, as the programs are built: the application runs one modal
// dialog from InitInstance and returns FALSE.
#include <afxcmn.h>

#include "driven_res.h"

// Modal dialog the window driver test reads and drives: a checked list view of three rows, a log
// list box, and a button that asks about the checked rows.
class CDrivenDlg : public CDialog
{
public:
    CDrivenDlg() : CDialog(IDD_DRIVEN) {}

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        CDialog::DoDataExchange(pDX);
        DDX_Control(pDX, IDC_ENTRIES, m_entries);
        DDX_Control(pDX, IDC_LOG, m_log);
    }
    BOOL OnInitDialog() override
    {
        // The base OnInitDialog runs DoDataExchange, which attaches m_entries and m_log to their
        // controls; every call below needs that attachment.
        CDialog::OnInitDialog();
        // Check boxes must be enabled before the SetCheck calls in the loop, or those calls have
        // no boxes to set.
        m_entries.SetExtendedStyle(m_entries.GetExtendedStyle() | LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
        m_entries.InsertColumn(0, "Problem", LVCFMT_LEFT, 150);
        m_entries.InsertColumn(1, "Location", LVCFMT_LEFT, 200);
        const char* const rows[][2] = {{"Missing shared DLL", "HKLM\\Software\\A"},
                                       {"Invalid class", "HKCR\\.xyz"},
                                       {"Obsolete path", "HKCU\\Software\\B"}};
        for (const auto& row : rows) {
            // Inserting at the current count appends, so the rows keep the array's order as items
            // 0, 1 and 2.
            int nItem = m_entries.InsertItem(m_entries.GetItemCount(), row[0]);
            m_entries.SetItemText(nItem, 1, row[1]);
            m_entries.SetCheck(nItem, TRUE);
        }
        m_log.AddString("Windows Registry");
        m_log.AddString("Application Paths");
        // TRUE lets the system give the focus to the first control.
        return TRUE;
    }
    afx_msg void OnAsk()
    {
        // Counts the boxes as they are when clicked, so a box the driver cleared is left out: with
        // row 1 cleared the prompt reads "Fix 2 entries?".
        int nChecked = 0;
        for (int i = 0; i < m_entries.GetItemCount(); ++i)
            nChecked += m_entries.GetCheck(i) ? 1 : 0;
        CString strPrompt;
        strPrompt.Format("Fix %d entries?", nChecked);
        int nAnswer = AfxMessageBox(strPrompt, MB_YESNO);
        // AfxMessageBox blocks until answered, so the result text and the log line appear only
        // after the box closes.
        SetDlgItemText(IDC_RESULT, nAnswer == IDYES ? "fixed" : "kept");
        m_log.AddString(nAnswer == IDYES ? "Answered yes" : "Answered no");
    }
    CListCtrl m_entries;
    CListBox m_log;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDrivenDlg, CDialog)
    ON_BN_CLICKED(IDC_ASK, &CDrivenDlg::OnAsk)
END_MESSAGE_MAP()

class CDrivenApp : public CWinApp
{
public:
    // Returning FALSE ends the application when the dialog closes instead of starting a message
    // loop; the driver test expects exit code 0.
    BOOL InitInstance() override
    {
        CDrivenDlg dlg;
        dlg.DoModal();
        return FALSE;
    }
};

CDrivenApp theApp;
