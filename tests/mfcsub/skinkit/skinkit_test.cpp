// The skinning kit: dialogs made after SkinKitStartup take the colours of the open skin file's
// dialog section, their controls those of their kind's; without a readable skin file they keep
// the system's colours.
#include <afxwin.h>
#include <skinkit.h>

#include "filefixture.h"
#include "skinkitres.h"
#include "windriver.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
struct DialogColours
{
    COLORREF crDialog = CLR_INVALID;
    COLORREF crList = CLR_INVALID;
    COLORREF crLabel = CLR_INVALID;
};

// Pixels of the shown dialog: its background, an empty list box and the label's blank corner.
DialogColours ShowAndRead(const std::string& strShot)
{
    DialogColours colours;
    std::thread driver([&] {
        HWND hDlg = windriver::WaitForWindow("#32770", "Skinned", ::GetCurrentProcessId());
        ASSERT_NE(nullptr, hDlg);
        ::RedrawWindow(hDlg, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        CRect rcList, rcLabel;
        ::GetWindowRect(::GetDlgItem(hDlg, IDC_LIST), &rcList);
        ::GetWindowRect(::GetDlgItem(hDlg, IDC_LABEL), &rcLabel);
        POINT ptClient = {4, 4};
        ::ClientToScreen(hDlg, &ptClient);
        // Painting is asynchronous: read until the dialog's background has settled.
        windriver::Screenshot shot;
        COLORREF crLast = CLR_INVALID;
        windriver::WaitFor([&] {
            shot = windriver::CaptureWindow(hDlg);
            COLORREF cr = shot.Pixel(ptClient.x, ptClient.y);
            bool bSettled = cr == crLast && cr != CLR_INVALID;
            crLast = cr;
            return bSettled;
        }, 3000);
        ::Sleep(100);
        shot = windriver::CaptureWindow(hDlg);
        shot.SaveBmp(testsupport::ModuleFolder() + "\\" + strShot);
        colours.crDialog = shot.Pixel(ptClient.x, ptClient.y);
        colours.crList = shot.Pixel(rcList.left + 5, rcList.bottom - 5);
        colours.crLabel = shot.Pixel(rcLabel.right - 2, rcLabel.bottom - 2);
        windriver::Click(::GetDlgItem(hDlg, IDOK));
    });
    CDialog dlg(IDD_SKINNED);
    dlg.DoModal();
    driver.join();
    return colours;
}

const char* const pszSkin =
    "; test skin\n"
    "[Dialog]\n"
    "Background = 40, 80, 120\n"
    "Text = 250, 250, 250\n"
    "[ListBox]\n"
    "Background = 200, 220, 240\n"
    "[Static]\n"
    "Background = 90, 30, 60\n";

TEST(SkinKitTest, DialogsTakeTheSkinsColoursOrStayPlain)
{
    testsupport::FileFixture files("skin");
    files.File("Diduzo.smf", pszSkin);
    files.File("DialogOnly.smf", "[Dialog]\nBackground = 10, 100, 10\n");
    files.File("Broken.smf", "no sections here\nBackground = 1, 2, 3\n");
    ASSERT_TRUE(::SetCurrentDirectoryA(files.Root().c_str()));
    ASSERT_TRUE(SkinKitStartup(::GetModuleHandleA(NULL)));

    const COLORREF crFace = ::GetSysColor(COLOR_BTNFACE);
    const COLORREF crWindow = ::GetSysColor(COLOR_WINDOW);
    const struct
    {
        const char* pszFile; // relative to the current directory, as Hush Vale opens it
        BOOL bOpens;
        COLORREF crDialog;
        COLORREF crList;
        COLORREF crLabel;
    } cases[] = {
        {"Diduzo.smf", TRUE, RGB(40, 80, 120), RGB(200, 220, 240), RGB(90, 30, 60)},
        // Controls take what their sections leave out from the dialog's.
        {"DialogOnly.smf", TRUE, RGB(10, 100, 10), RGB(10, 100, 10), RGB(10, 100, 10)},
        {"Missing.smf", FALSE, crFace, crWindow, crFace},
        {"Broken.smf", FALSE, crFace, crWindow, crFace},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.bOpens, SkinKitOpenSkin(c.pszFile)) << c.pszFile;
        EXPECT_EQ(c.bOpens, SkinKitChooseDialogSkin("Dialog")) << c.pszFile;
        DialogColours colours = ShowAndRead(std::string(c.pszFile) + ".bmp");
        EXPECT_EQ(c.crDialog, colours.crDialog) << c.pszFile;
        EXPECT_EQ(c.crList, colours.crList) << c.pszFile;
        EXPECT_EQ(c.crLabel, colours.crLabel) << c.pszFile;
    }
}

TEST(SkinKitTest, ShippedSkinHasTheDialogSection)
{
    EXPECT_TRUE(SkinKitOpenSkin(SHIPPED_SKIN_FILE));
    EXPECT_TRUE(SkinKitChooseDialogSkin("Dialog"));
    EXPECT_FALSE(SkinKitChooseDialogSkin("NoSuchSection"));
}
} // namespace
