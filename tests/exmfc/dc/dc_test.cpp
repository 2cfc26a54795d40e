// The drawing helpers: a window's client rectangle, a device-context state guard that restores
// exactly once, and memory device contexts.
#include "exmfc_dc.h"
#include "exmfc_rect.h"

#include <gtest/gtest.h>

namespace
{
// A memory device context of the screen, with its own state to save and restore.
class DCTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dc.CreateCompatibleDC(NULL)); }
    COLORREF TextColour() const { return ::GetTextColor(m_dc); }
    CDC m_dc;
};

TEST_F(DCTest, AGuardThatNeverSavedRestoresNothing)
{
    {
        CDCStateGuard guard(&m_dc, FALSE);
        EXPECT_FALSE(guard.IsSaved());
        m_dc.SetTextColor(RGB(1, 2, 3));
    }
    EXPECT_EQ(RGB(1, 2, 3), TextColour());
}

TEST_F(DCTest, AGuardRestoresTheStateItSavedWhenDestroyed)
{
    m_dc.SetTextColor(RGB(10, 20, 30));
    {
        CDCStateGuard guard(&m_dc, TRUE);
        EXPECT_TRUE(guard.IsSaved());
        m_dc.SetTextColor(RGB(200, 0, 0));
    }
    EXPECT_EQ(RGB(10, 20, 30), TextColour());
    {
        CDCStateGuard guard(&m_dc, FALSE);
        guard.Save();
        m_dc.SetTextColor(RGB(0, 200, 0));
    }
    EXPECT_EQ(RGB(10, 20, 30), TextColour());
}

TEST_F(DCTest, AGuardRestoredByHandDoesNotRestoreAgain)
{
    {
        CDCStateGuard guard(&m_dc, TRUE);
        int nLevel = ::SaveDC(m_dc);
        ::RestoreDC(m_dc, nLevel);
        guard.Restore();
        EXPECT_FALSE(guard.IsSaved());
        // A state saved now gets the level the guard had: a second restore would undo it.
        ASSERT_EQ(nLevel - 1, ::SaveDC(m_dc));
        m_dc.SetTextColor(RGB(5, 6, 7));
    }
    EXPECT_EQ(RGB(5, 6, 7), TextColour());
}

TEST(MemDCTest, WithoutAReferenceItIsCompatibleWithTheScreen)
{
    HDC hScreenDC = ::GetDC(NULL);
    CMemDC dc(NULL, NULL);
    EXPECT_EQ(static_cast<DWORD>(OBJ_MEMDC), ::GetObjectType(dc));
    EXPECT_EQ(::GetDeviceCaps(hScreenDC, BITSPIXEL), dc.GetDeviceCaps(BITSPIXEL));
    ::ReleaseDC(NULL, hScreenDC);
    // Nothing selected: the context's own one-pixel bitmap.
    BITMAP bm = {};
    ::GetObjectA(::GetCurrentObject(dc, OBJ_BITMAP), sizeof(bm), &bm);
    EXPECT_EQ(1, bm.bmWidth);
}

TEST(MemDCTest, SelectsTheBitmapAndReleasesItWhenDeleted)
{
    CBitmap bitmap;
    CDC dcScreen;
    dcScreen.Attach(::GetDC(NULL));
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&dcScreen, 20, 10));
    ::ReleaseDC(NULL, dcScreen.Detach());
    {
        CMemDC dc(NULL, &bitmap);
        EXPECT_EQ(bitmap.m_hObject, ::GetCurrentObject(dc, OBJ_BITMAP));
        dc.FillSolidRect(CRect(0, 0, 20, 10), RGB(0, 128, 255));
    }
    // The first context is gone: the bitmap can go into another one, with what was drawn.
    CMemDC dc(NULL, &bitmap);
    EXPECT_EQ(bitmap.m_hObject, ::GetCurrentObject(dc, OBJ_BITMAP));
    EXPECT_EQ(RGB(0, 128, 255), dc.GetPixel(19, 9));
}

TEST(ClientRectTest, IsTheWindowsClientArea)
{
    HWND hWnd = ::CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_BORDER, 10, 10, 120, 80, NULL, NULL, NULL, NULL);
    ASSERT_NE(nullptr, hWnd);
    CWnd* pWnd = CWnd::FromHandle(hWnd);
    CClientRect rcClient(pWnd);
    RECT rcExpected;
    ::GetClientRect(hWnd, &rcExpected);
    EXPECT_TRUE(::EqualRect(&rcClient, &rcExpected));
    EXPECT_EQ(0, rcClient.left);
    EXPECT_LT(rcClient.Width(), 120);
    ::DestroyWindow(hWnd);
    AfxDeleteTempMap();
}
} // namespace
