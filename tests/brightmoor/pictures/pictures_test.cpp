// The splash and repair pictures: they close themselves after their time, Enter, Esc and Alt+F4
// close them early, and the caller waits inside DoModal while the picture shows.
#include "clearwelltest.h"
#include "dialogs/repairdlg.h"
#include "dialogs/splashdlg.h"
#include "filefixture.h"
#include "resource.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

// The program's objects linked into this test read the settings before main and write them back
// after it, and keep a Backup folder beside the program: built before them and ended after them.
clearwelltest::ProgramObjectsFixture theProgramObjectsFixture __attribute__((init_priority(101)));

namespace
{
enum class Picture
{
    Splash,
    Repair
};

struct PictureCase
{
    const char* szName;
    Picture picture;
    UINT nKey; // 0: wait for the timer
    bool bAlt;
    INT_PTR nResult;
    DWORD dwMin, dwMax; // how long DoModal took, in ms
};

INT_PTR RunPicture(Picture picture)
{
    if (picture == Picture::Splash) {
        CSplashDlg dlg;
        return dlg.DoModal();
    }
    CRepairDlg dlg;
    return dlg.DoModal();
}

TEST(PicturesTest, CloseByTheirTimerOrEarlyByKey)
{
    const PictureCase cases[] = {
        {"splash, timer", Picture::Splash, 0, false, IDOK, 2900, 4500},
        {"repair, timer", Picture::Repair, 0, false, IDOK, 4900, 6500},
        {"splash, Enter", Picture::Splash, VK_RETURN, false, IDOK, 0, 2500},
        {"splash, Esc", Picture::Splash, VK_ESCAPE, false, IDCANCEL, 0, 2500},
        {"splash, Alt+F4", Picture::Splash, VK_F4, true, IDCANCEL, 0, 2500},
        {"repair, Enter", Picture::Repair, VK_RETURN, false, IDOK, 0, 4500},
        {"repair, Esc", Picture::Repair, VK_ESCAPE, false, IDCANCEL, 0, 4500},
        {"repair, Alt+F4", Picture::Repair, VK_F4, true, IDCANCEL, 0, 4500},
    };
    for (const PictureCase& c : cases) {
        SCOPED_TRACE(c.szName);
        HWND hDlg = NULL;
        std::atomic<bool> bReturned{false};
        bool bShownBeforeReturn = false;
        std::thread presser([&] {
            hDlg = windriver::WaitForWindow("#32770", NULL, ::GetCurrentProcessId());
            bShownBeforeReturn = hDlg && !bReturned;
            if (hDlg && c.nKey)
                windriver::PressKey(hDlg, c.nKey, c.bAlt);
        });
        DWORD dwStart = ::GetTickCount();
        INT_PTR nResult = RunPicture(c.picture);
        bReturned = true;
        DWORD dwElapsed = ::GetTickCount() - dwStart;
        presser.join();
        EXPECT_TRUE(bShownBeforeReturn) << "the caller waits while the picture shows";
        EXPECT_EQ(c.nResult, nResult);
        EXPECT_GE(dwElapsed, c.dwMin);
        EXPECT_LE(dwElapsed, c.dwMax);
        EXPECT_NE(nullptr, hDlg) << "the picture showed";
        EXPECT_FALSE(::IsWindow(hDlg));
    }
}

// A few points of the bitmap, and where the picture shows them: centred in the dialog.
bool ShowsPicture(const windriver::Screenshot& shot, UINT nBitmapID)
{
    HBITMAP hBitmap = ::LoadBitmapA(::GetModuleHandleA(NULL), MAKEINTRESOURCEA(nBitmapID));
    BITMAP bm = {};
    ::GetObjectA(hBitmap, sizeof(bm), &bm);
    HDC hDC = ::CreateCompatibleDC(NULL);
    HGDIOBJ hOld = ::SelectObject(hDC, hBitmap);
    int xOffset = (shot.nWidth - bm.bmWidth) / 2, yOffset = (shot.nHeight - bm.bmHeight) / 2;
    int nWrong = 0;
    for (int nX : {1, 2, 3})
        for (int nY : {1, 2, 3}) {
            int x = bm.bmWidth * nX / 4, y = bm.bmHeight * nY / 4;
            nWrong += ::GetPixel(hDC, x, y) != shot.Pixel(shot.rcScreen.left + xOffset + x, shot.rcScreen.top + yOffset + y);
        }
    ::SelectObject(hDC, hOld);
    ::DeleteDC(hDC);
    ::DeleteObject(hBitmap);
    return bm.bmWidth > 0 && nWrong == 0;
}

TEST(PicturesTest, ShowTheirPictureCentredWithoutCaptionOrTaskbarButton)
{
    for (Picture picture : {Picture::Splash, Picture::Repair}) {
        UINT nBitmapID = picture == Picture::Splash ? IDB_SPLASH : IDB_REPAIR;
        windriver::Screenshot shot;
        bool bShown = false;
        LONG lStyle = 0, lExStyle = 0;
        std::thread presser([&] {
            HWND hDlg = windriver::WaitForWindow("#32770", NULL, ::GetCurrentProcessId());
            if (!hDlg)
                return;
            lStyle = ::GetWindowLongA(hDlg, GWL_STYLE);
            lExStyle = ::GetWindowLongA(hDlg, GWL_EXSTYLE);
            // The picture may not be painted yet; its own timer ends it after three seconds.
            bShown = windriver::WaitFor([&] { return ShowsPicture(shot = windriver::CaptureWindow(hDlg), nBitmapID); }, 2500);
            windriver::PressKey(hDlg, VK_ESCAPE);
        });
        RunPicture(picture);
        presser.join();
        const char* szName = picture == Picture::Splash ? "splash" : "repair";
        SCOPED_TRACE(szName);
        shot.SaveBmp(testsupport::ModuleFolder() + "\\" + szName + ".bmp");
        EXPECT_TRUE(bShown) << "the dialog shows its picture";
        EXPECT_EQ(0, lStyle & WS_CAPTION);
        EXPECT_NE(0, lExStyle & WS_EX_TOOLWINDOW);
        EXPECT_NEAR(464, shot.nWidth, 8);
        EXPECT_NEAR(picture == Picture::Splash ? 276 : 154, shot.nHeight, 8);
        RECT rcWork;
        ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &rcWork, 0);
        EXPECT_NEAR((rcWork.left + rcWork.right) / 2, (shot.rcScreen.left + shot.rcScreen.right) / 2, 2);
        EXPECT_NEAR((rcWork.top + rcWork.bottom) / 2, (shot.rcScreen.top + shot.rcScreen.bottom) / 2, 2);
    }
}
} // namespace
