// A property sheet inside a dialog: no buttons of its own, pages made when first shown, tab
// captions from the page templates, pages that find their dialog, and Tab into the pages.
#include <afxdlgs.h>

#include "propsheetres.h"
#include "filefixture.h"
#include "windriver.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
class CHostDialog;

class CTestPage : public CPropertyPage
{
public:
    explicit CTestPage(UINT nIDTemplate, UINT nIDList) : CPropertyPage(nIDTemplate), m_nIDList(nIDList) {}
    CListBox m_list;
    int m_nInit = 0;
    BOOL m_bFindsHost = FALSE;
    CHostDialog* m_pHost = NULL;
    CPropertySheet* m_pSheet = NULL;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        CPropertyPage::DoDataExchange(pDX);
        DDX_Control(pDX, m_nIDList, m_list);
    }
    BOOL OnInitDialog() override;
    UINT m_nIDList;
};

class CHostDialog : public CDialog
{
public:
    CHostDialog() : CDialog(IDD_HOST), m_first(IDD_FIRST, IDC_PAGE_LIST), m_second(IDD_SECOND, IDC_SECOND_LIST)
    {
        m_first.m_pHost = m_second.m_pHost = this;
        m_first.m_pSheet = m_second.m_pSheet = &m_sheet;
    }
    CPropertySheet m_sheet;
    CTestPage m_first;
    CTestPage m_second;
    BOOL m_bCreated = FALSE;
    int m_nFirstInitInCreate = 0;
    BOOL m_bSecondMadeInCreate = TRUE;
    BOOL m_bSheetAttached = FALSE;

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        m_sheet.AddPage(&m_first);
        m_sheet.AddPage(&m_second);
        m_bCreated = m_sheet.Create(this, WS_CHILD | WS_VISIBLE, 0);
        m_nFirstInitInCreate = m_first.m_nInit;
        m_bSecondMadeInCreate = m_second.m_hWnd != NULL;
        m_bSheetAttached = CWnd::FromHandlePermanent(m_sheet.m_hWnd) == &m_sheet;
        m_sheet.ModifyStyleEx(0, WS_EX_CONTROLPARENT);
        m_sheet.ModifyStyle(0, WS_TABSTOP);
        return TRUE;
    }
};

BOOL CTestPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    ++m_nInit;
    // The page, its sheet and the dialog are the objects that own them.
    CWnd* pSheet = GetParent();
    m_bFindsHost = pSheet == m_pSheet && pSheet->GetParent() == m_pHost && m_list.m_hWnd != NULL;
    return TRUE;
}

std::string TabText(HWND hTab, int nItem)
{
    char szText[64] = "";
    TCITEMA item = {};
    item.mask = TCIF_TEXT;
    item.pszText = szText;
    item.cchTextMax = sizeof(szText);
    ::SendMessageA(hTab, TCM_GETITEMA, nItem, reinterpret_cast<LPARAM>(&item));
    return szText;
}

TEST(PropertySheetTest, ChildSheetInsideADialog)
{
    CHostDialog dlg;
    std::string strTab0, strTab1;
    bool bButtonsHidden = true;
    bool bAtOrigin = false;
    bool bTabReachedPage = false;
    bool bSecondMadeOnSelect = false;
    std::thread driver([&] {
        HWND hDlg = windriver::WaitForWindow("#32770", "Sheet Host", ::GetCurrentProcessId());
        ASSERT_NE(nullptr, hDlg);
        HWND hSheet = dlg.m_sheet.m_hWnd;
        HWND hTab = reinterpret_cast<HWND>(::SendMessageA(hSheet, PSM_GETTABCONTROL, 0, 0));
        strTab0 = TabText(hTab, 0);
        strTab1 = TabText(hTab, 1);
        for (int nID : {IDOK, IDCANCEL, ID_APPLY_NOW, IDHELP}) {
            HWND hButton = ::GetDlgItem(hSheet, nID);
            if (hButton && ::IsWindowVisible(hButton))
                bButtonsHidden = false;
        }
        CRect rcSheet;
        ::GetWindowRect(hSheet, &rcSheet);
        POINT ptClient = {0, 0};
        ::ClientToScreen(hDlg, &ptClient);
        bAtOrigin = rcSheet.left == ptClient.x && rcSheet.top == ptClient.y;

        // From the dialog's own button the tab order goes on into the sheet and its page. The
        // order is read the way the dialog manager walks it on Tab, so the result does not depend
        // on which window of the parallel tests holds the keyboard focus.
        HWND hClose = ::GetDlgItem(hDlg, IDOK);
        HWND hPageButton = windriver::FindControl(dlg.m_first.m_hWnd, IDC_PAGE_BUTTON);
        HWND hStep = hClose;
        for (int i = 0; i < 4 && !bTabReachedPage; ++i) {
            hStep = ::GetNextDlgTabItem(hDlg, hStep, FALSE);
            bTabReachedPage = hStep != NULL && hStep == hPageButton;
        }

        ::SendMessageA(hTab, TCM_SETCURFOCUS, 1, 0);
        bSecondMadeOnSelect = windriver::WaitFor([&] { return dlg.m_second.m_nInit == 1; });
        windriver::CaptureWindow(hDlg).SaveBmp(testsupport::ModuleFolder() + "\\propsheet.bmp");
        // The dialog's Cancel button is hidden; Alt+F4 still cancels.
        windriver::PressKey(hDlg, VK_F4, true);
    });
    INT_PTR nResult = dlg.DoModal();
    driver.join();

    EXPECT_EQ(IDCANCEL, nResult);
    EXPECT_TRUE(dlg.m_bCreated);
    EXPECT_TRUE(dlg.m_bSheetAttached);
    EXPECT_EQ(1, dlg.m_nFirstInitInCreate) << "the first page is made inside Create";
    EXPECT_FALSE(dlg.m_bSecondMadeInCreate) << "the second page waits for its tab";
    EXPECT_TRUE(bSecondMadeOnSelect);
    EXPECT_EQ(1, dlg.m_first.m_nInit);
    EXPECT_TRUE(dlg.m_first.m_bFindsHost);
    EXPECT_TRUE(dlg.m_second.m_bFindsHost);
    EXPECT_EQ("First", strTab0);
    EXPECT_EQ("Second", strTab1);
    EXPECT_TRUE(bButtonsHidden);
    EXPECT_TRUE(bAtOrigin);
    EXPECT_TRUE(bTabReachedPage);
    EXPECT_EQ(NULL, dlg.m_sheet.m_hWnd);
    EXPECT_EQ(NULL, dlg.m_first.m_hWnd);
}
} // namespace
