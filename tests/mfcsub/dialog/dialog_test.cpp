// Modal dialogs: results of Enter, Esc and Alt+F4 through OnOK and OnCancel, the owner (disabled
// while the dialog runs, the dialog centred over it), data exchange, destruction order, and a
// driver clicking through the dialog and its message box.
#include <afxwin.h>

#include "dialogres.h"
#include "windriver.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

namespace
{
// Counts OnOK and OnCancel calls, can swallow OK so the dialog stays open, and records the list
// count and check state in OnDestroy while the controls still exist.
class CTestDialog : public CDialog
{
public:
    explicit CTestDialog(CWnd* pParent = NULL) : CDialog(IDD_MODAL, pParent) {}

    CListBox m_list;
    // When TRUE, OnOK only counts and never reaches CDialog::OnOK.
    BOOL m_bIgnoreOK = FALSE;
    int m_nOK = 0;
    int m_nCancel = 0;
    BOOL m_bListAttached = FALSE;
    // Stays -1 until OnDestroy runs.
    int m_nCountAtDestroy = -1;
    BOOL m_bCheckedAtDestroy = FALSE;
    int m_nAnswer = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        CDialog::DoDataExchange(pDX);
        // The data exchange binds m_list to the IDC_LIST control, so m_list has a window only
        // after it runs.
        DDX_Control(pDX, IDC_LIST, m_list);
    }
    BOOL OnInitDialog() override
    {
        // The base call runs the data exchange that binds m_list, so the attachment check and the
        // AddString calls must come after it.
        CDialog::OnInitDialog();
        // Requires both the same HWND and m_list itself being the permanent object mapped to that
        // HWND.
        m_bListAttached = m_list.m_hWnd == ::GetDlgItem(m_hWnd, IDC_LIST) &&
                          CWnd::FromHandlePermanent(m_list.m_hWnd) == &m_list;
        m_list.AddString("alpha");
        m_list.AddString("beta");
        m_list.AddString("gamma");
        // TRUE lets the dialog set the default focus itself.
        return TRUE;
    }
    void OnOK() override
    {
        ++m_nOK;
        if (!m_bIgnoreOK)
            CDialog::OnOK();
    }
    void OnCancel() override
    {
        ++m_nCancel;
        CDialog::OnCancel();
    }
    afx_msg void OnDestroy()
    {
        // Read before CDialog::OnDestroy, while the list box and check box still exist.
        m_nCountAtDestroy = m_list.GetCount();
        m_bCheckedAtDestroy = IsDlgButtonChecked(IDC_CHECK) == BST_CHECKED;
        CDialog::OnDestroy();
    }
    // AfxMessageBox blocks OnAsk until the box is answered, so m_nAnswer stays 0 until then.
    afx_msg void OnAsk() { m_nAnswer = AfxMessageBox("Go on?", MB_YESNO); }
    DECLARE_MESSAGE_MAP()
};

// Routes WM_DESTROY to OnDestroy and clicks on IDC_ASK to OnAsk.
BEGIN_MESSAGE_MAP(CTestDialog, CDialog)
    ON_WM_DESTROY()
    ON_BN_CLICKED(IDC_ASK, &CTestDialog::OnAsk)
END_MESSAGE_MAP()

class CTestApp : public CWinApp
{
};

// Runs the dialog here while fnDrive works its window from another thread.
INT_PTR RunDriven(CDialog& dlg, const std::function<void(HWND)>& fnDrive)
{
    // The driver finds the dialog by the standard dialog class "#32770", its caption and this
    // process, while DoModal's loop runs on the test thread.
    std::thread driver([&] {
        HWND hDlg = windriver::WaitForWindow("#32770", "Modal Test", ::GetCurrentProcessId());
        if (hDlg)
            fnDrive(hDlg);
        else
            ADD_FAILURE() << "no dialog";
    });
    INT_PTR nResult = dlg.DoModal();
    // Joining before returning keeps dlg and fnDrive, which the driver holds by reference, alive
    // for as long as it uses them.
    driver.join();
    return nResult;
}

CPoint Centre(HWND hWnd)
{
    CRect rc;
    ::GetWindowRect(hWnd, &rc);
    // The centre of the window's rectangle in screen coordinates.
    return rc.CenterPoint();
}

class DialogTest : public ::testing::Test
{
protected:
    // Each test sets up the application instance from this module's handle, with an empty command
    // line, before any dialog runs.
    void SetUp() override { m_app.SetUpInstance(::GetModuleHandleA(NULL), const_cast<LPSTR>(""), SW_SHOW); }
    CTestApp m_app;
};

TEST_F(DialogTest, KeysEndTheDialogThroughOnOKAndOnCancel)
{
    // Alt+F4 closes the window, which the cases expect to reach OnCancel with IDCANCEL just as Esc
    // does.
    const struct
    {
        const char* pszName;
        UINT nKey;
        bool bAlt;
        INT_PTR nResult;
        int nOK;
        int nCancel;
    } cases[] = {
        {"Enter", VK_RETURN, false, IDOK, 1, 0},
        {"Esc", VK_ESCAPE, false, IDCANCEL, 0, 1},
        {"Alt+F4", VK_F4, true, IDCANCEL, 0, 1},
    };
    for (const auto& c : cases) {
        CTestDialog dlg;
        INT_PTR nResult = RunDriven(dlg, [&](HWND hDlg) { windriver::PressKey(hDlg, c.nKey, c.bAlt); });
        EXPECT_EQ(c.nResult, nResult) << c.pszName;
        EXPECT_EQ(c.nOK, dlg.m_nOK) << c.pszName;
        EXPECT_EQ(c.nCancel, dlg.m_nCancel) << c.pszName;
        // Once DoModal returns, the dialog object no longer holds a window.
        EXPECT_EQ(NULL, dlg.m_hWnd) << c.pszName;
    }
}

TEST_F(DialogTest, OnOKThatDoesNothingKeepsTheDialogOpen)
{
    CTestDialog dlg;
    dlg.m_bIgnoreOK = TRUE;
    bool bOpenAfterEnter = false;
    INT_PTR nResult = RunDriven(dlg, [&](HWND hDlg) {
        windriver::PressKey(hDlg, VK_RETURN);
        // The key is handled on the dialog's thread, so the driver waits for OnOK to be counted
        // before checking that the dialog is still visible.
        windriver::WaitFor([&] { return dlg.m_nOK == 1; });
        bOpenAfterEnter = ::IsWindowVisible(hDlg) != FALSE;
        // Esc then ends the dialog, so DoModal returns IDCANCEL after the swallowed OK.
        windriver::PressKey(hDlg, VK_ESCAPE);
    });
    EXPECT_EQ(1, dlg.m_nOK);
    EXPECT_TRUE(bOpenAfterEnter);
    EXPECT_EQ(IDCANCEL, nResult);
}

TEST_F(DialogTest, OwnerIsDisabledWhileTheDialogRunsCentredOverIt)
{
    // The owner comes from the parent, or else from the main window.
    for (bool bMainWindow : {false, true}) {
        CWnd owner;
        ASSERT_TRUE(owner.CreateEx(0, NULL, "Owner", WS_POPUP | WS_VISIBLE | WS_CAPTION, 40, 60, 600, 420, NULL, NULL));
        // In the main-window case the dialog gets no parent and must take its owner from
        // m_pMainWnd instead.
        m_app.m_pMainWnd = bMainWindow ? &owner : NULL;
        CTestDialog dlg(bMainWindow ? NULL : &owner);
        bool bOwnerEnabled = true;
        CPoint ptDialog;
        HWND hOwnerOfDialog = NULL;
        RunDriven(dlg, [&](HWND hDlg) {
            bOwnerEnabled = ::IsWindowEnabled(owner.m_hWnd) != FALSE;
            ptDialog = Centre(hDlg);
            hOwnerOfDialog = ::GetWindow(hDlg, GW_OWNER);
            windriver::PressKey(hDlg, VK_ESCAPE);
        });
        EXPECT_EQ(owner.m_hWnd, hOwnerOfDialog) << "main window: " << bMainWindow;
        EXPECT_FALSE(bOwnerEnabled) << "main window: " << bMainWindow;
        EXPECT_TRUE(owner.IsWindowEnabled()) << "main window: " << bMainWindow;
        CPoint ptOwner = Centre(owner.m_hWnd);
        // Allows one pixel of rounding between the two centres.
        EXPECT_LE(abs(ptOwner.x - ptDialog.x), 1) << "main window: " << bMainWindow;
        EXPECT_LE(abs(ptOwner.y - ptDialog.y), 1) << "main window: " << bMainWindow;
        // m_pMainWnd is cleared before the owner is destroyed, so it never points to a destroyed
        // window.
        m_app.m_pMainWnd = NULL;
        owner.DestroyWindow();
    }
}

TEST_F(DialogTest, WithoutOwnerTheDialogIsCentredOnTheScreen)
{
    CTestDialog dlg;
    CPoint ptDialog;
    // Seeded with a non-NULL value so a NULL result shows that GetWindow found no owner.
    HWND hOwnerOfDialog = reinterpret_cast<HWND>(1);
    RunDriven(dlg, [&](HWND hDlg) {
        ptDialog = Centre(hDlg);
        hOwnerOfDialog = ::GetWindow(hDlg, GW_OWNER);
        windriver::PressKey(hDlg, VK_ESCAPE);
    });
    RECT rcWork;
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &rcWork, 0);
    EXPECT_EQ(NULL, hOwnerOfDialog);
    EXPECT_LE(abs(CRect(rcWork).CenterPoint().x - ptDialog.x), 1);
    EXPECT_LE(abs(CRect(rcWork).CenterPoint().y - ptDialog.y), 1);
}

TEST_F(DialogTest, DataExchangeAttachesControlsThatStillExistAtDestroy)
{
    CTestDialog dlg;
    std::vector<std::string> vecItems;
    bool bChecked = false;
    std::string strAnswered;
    INT_PTR nResult = RunDriven(dlg, [&](HWND hDlg) {
        vecItems = windriver::GetListBoxItems(windriver::FindControl(hDlg, IDC_LIST));
        HWND hCheck = windriver::FindControl(hDlg, IDC_CHECK);
        windriver::SetChecked(hCheck, true);
        bChecked = windriver::IsChecked(hCheck);
        // The click runs OnAsk, which blocks in its message box until the driver answers it; the
        // driver then waits for m_nAnswer because AfxMessageBox returns on the dialog's thread.
        windriver::Click(windriver::FindControl(hDlg, IDC_ASK));
        // The application's title is the caption of its message boxes.
        strAnswered = windriver::AnswerMessageBox("Dialog Tests", IDNO, ::GetCurrentProcessId());
        windriver::WaitFor([&] { return dlg.m_nAnswer != 0; });
        // The OK button is found by its caption and ends the dialog with IDOK.
        windriver::Click(windriver::FindChild(hDlg, "Button", "OK"));
    });
    EXPECT_EQ(IDOK, nResult);
    EXPECT_TRUE(dlg.m_bListAttached);
    EXPECT_EQ((std::vector<std::string>{"alpha", "beta", "gamma"}), vecItems);
    EXPECT_TRUE(bChecked);
    EXPECT_EQ("Go on?", strAnswered);
    EXPECT_EQ(IDNO, dlg.m_nAnswer);
    EXPECT_EQ(3, dlg.m_nCountAtDestroy) << "WM_DESTROY comes while the controls exist";
    EXPECT_TRUE(dlg.m_bCheckedAtDestroy);
    EXPECT_EQ(NULL, dlg.m_list.m_hWnd) << "detached with its window";
}

TEST_F(DialogTest, MissingTemplateGivesMinusOne)
{
    // 4242 names no dialog template, so DoModal cannot create the dialog and returns -1.
    CDialog dlg(4242);
    EXPECT_EQ(-1, dlg.DoModal());
}
} // namespace
