// The page base shows and hides its controls as a whole, any number of times, and a page
// without controls is shown and hidden without touching the controls of another page.
#include "ctrlsholder.h"

#include <gtest/gtest.h>

namespace
{
class CTestPage : public CCtrlsHolder
{
public:
    virtual HICON GetIcon() { return m_hIcon; }
    virtual CString GetTitle() { return "Test"; }
    virtual CString GetDescription() { return "A page of the test"; }

    void Create(CWnd* pParent, CPoint& ptOrigin)
    {
        CRect rcFirst(0, 0, 80, 20), rcSecond(0, 30, 80, 50);
        rcFirst.OffsetRect(ptOrigin);
        rcSecond.OffsetRect(ptOrigin);
        m_btnFirst.Create("First", WS_CHILD | BS_PUSHBUTTON, rcFirst, pParent, 501);
        m_btnSecond.Create("Second", WS_CHILD | BS_PUSHBUTTON, rcSecond, pParent, 502);
        AddCtrl(&m_btnFirst);
        AddCtrl(&m_btnSecond);
    }

    CButton m_btnFirst;
    CButton m_btnSecond;
};

class CtrlsHolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_wndParent.CreateEx(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, NULL, NULL));
    }
    void TearDown() override { m_wndParent.DestroyWindow(); }
    CWnd m_wndParent;
};

TEST_F(CtrlsHolderTest, ShowsAndHidesAllItsControls)
{
    CTestPage page;
    CPoint ptOrigin(200, 100);
    page.Create(&m_wndParent, ptOrigin);
    EXPECT_FALSE(page.m_btnFirst.IsWindowVisible());
    for (int nTimes = 0; nTimes < 2; ++nTimes) {
        page.ShowCtrls();
        EXPECT_TRUE(page.m_btnFirst.IsWindowVisible());
        EXPECT_TRUE(page.m_btnSecond.IsWindowVisible());
    }
    for (int nTimes = 0; nTimes < 2; ++nTimes) {
        page.HideCtrls();
        EXPECT_FALSE(page.m_btnFirst.IsWindowVisible());
        EXPECT_FALSE(page.m_btnSecond.IsWindowVisible());
    }
    page.m_btnFirst.DestroyWindow();
    page.m_btnSecond.DestroyWindow();
}

// The view shows one page and hides the six others in turn: a page without controls must leave
// the controls of the other pages as they are.
TEST_F(CtrlsHolderTest, APageWithoutControlsLeavesTheOtherPagesAlone)
{
    CTestPage page;
    CPoint ptOrigin(0, 0);
    page.Create(&m_wndParent, ptOrigin);
    CTestPage pageEmpty;
    struct Step
    {
        const char* szName;
        void (CCtrlsHolder::*pfnOther)();
        bool bShown;
    };
    for (const Step& step : {Step{"other page shown", &CCtrlsHolder::ShowCtrls, true},
                             Step{"other page hidden", &CCtrlsHolder::HideCtrls, false}}) {
        SCOPED_TRACE(step.szName);
        (page.*step.pfnOther)();
        pageEmpty.ShowCtrls();
        pageEmpty.HideCtrls();
        pageEmpty.ShowCtrls();
        EXPECT_EQ(step.bShown, page.m_btnFirst.IsWindowVisible() != FALSE);
        EXPECT_EQ(step.bShown, page.m_btnSecond.IsWindowVisible() != FALSE);
        pageEmpty.HideCtrls();
        EXPECT_EQ(step.bShown, page.m_btnFirst.IsWindowVisible() != FALSE);
        EXPECT_EQ(step.bShown, page.m_btnSecond.IsWindowVisible() != FALSE);
    }
    page.m_btnFirst.DestroyWindow();
    page.m_btnSecond.DestroyWindow();
}
} // namespace
