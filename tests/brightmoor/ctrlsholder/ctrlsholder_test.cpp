// The page base shows and hides its controls as a whole, any number of times, and a page
// without controls is shown and hidden without harm.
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

TEST_F(CtrlsHolderTest, APageWithoutControlsShowsAndHidesNothing)
{
    CTestPage page;
    page.ShowCtrls();
    page.HideCtrls();
    page.HideCtrls();
    EXPECT_EQ(nullptr, ::GetWindow(m_wndParent, GW_CHILD));
}
} // namespace
