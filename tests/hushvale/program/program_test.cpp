// "Hush Vale.exe" run as Clearwell starts it, with other arguments and with none, from a folder
// with its skin file and from one without.
#include "filefixture.h"
#include "windriver.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <vector>

namespace
{
// The Cleaner list's control ID, used to find the list from outside the program's process, where
// the dialog's members are out of reach.
const int IDC_OPTION_LIST = 1001;

// Turns every '/' into '\', e.g. "out/bin/x.exe" into "out\bin\x.exe".
std::string WindowsPath(std::string strPath)
{
    for (char& ch : strPath)
        if (ch == '/')
            ch = '\\';
    return strPath;
}

class CProgram
{
public:
    CProgram(const std::string& strArguments, const std::string& strFolder)
    {
        // The path is quoted so that a name with spaces, such as "Hush Vale.exe", stays one
        // argument; CreateProcessA may write to the command line, hence the writable string
        // buffer.
        std::string strCommandLine = "\"" + WindowsPath(HUSHVALE_EXE) + "\"";
        if (!strArguments.empty())
            strCommandLine += " " + strArguments;
        STARTUPINFOA si = {};
        si.cb = sizeof(si);
        // strFolder becomes the program's current folder. On failure m_pi stays zeroed and the
        // destructor does nothing.
        m_bStarted = ::CreateProcessA(NULL, &strCommandLine[0], NULL, NULL, FALSE, 0, NULL,
                                      strFolder.c_str(), &si, &m_pi) != FALSE;
    }
    ~CProgram()
    {
        if (!m_bStarted)
            return;
        // A zero wait only asks whether the program still runs; if it does, it is ended with exit
        // code 1 before the handles are closed.
        if (::WaitForSingleObject(m_pi.hProcess, 0) == WAIT_TIMEOUT)
            ::TerminateProcess(m_pi.hProcess, 1);
        ::CloseHandle(m_pi.hThread);
        ::CloseHandle(m_pi.hProcess);
    }
    bool Started() const { return m_bStarted; }
    DWORD ProcessId() const { return m_pi.dwProcessId; }
    // True when the program ended within the time; its exit code in *pdwExitCode.
    bool WaitForExit(DWORD* pdwExitCode)
    {
        // Waits up to ten seconds; on a timeout or a failure, *pdwExitCode keeps the value the
        // caller set.
        if (::WaitForSingleObject(m_pi.hProcess, 10000) != WAIT_OBJECT_0)
            return false;
        ::GetExitCodeProcess(m_pi.hProcess, pdwExitCode);
        return true;
    }

private:
    bool m_bStarted = false;
    PROCESS_INFORMATION m_pi = {};
};

// The colour of the dialog's own background, below its buttons, as the screen shows it: once it
// has been crExpected three reads in a row, else the last one read. Windows of tests running
// beside this one may cover the place for a while, and a loaded machine paints late.
COLORREF DialogBackground(HWND hDlg, COLORREF crExpected, const std::string& strShot)
{
    RECT rcClient;
    ::GetClientRect(hDlg, &rcClient);
    // A point 4 pixels from the left and 3 above the bottom of the client area, turned into screen
    // coordinates.
    POINT pt = {4, rcClient.bottom - 3};
    ::ClientToScreen(hDlg, &pt);
    COLORREF crNow = CLR_INVALID;
    int nSeen = 0;
    // Each try raises the dialog to topmost without activating it, repaints it at once and gives
    // the screen 200 ms; any read other than crExpected, a covered point included, sets the count
    // back to 0. Tries go on for up to 20 seconds.
    windriver::WaitFor([&] {
        ::SetWindowPos(hDlg, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        ::RedrawWindow(hDlg, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        ::Sleep(200);
        // The screen is read only when the dialog itself is the window at that point; otherwise
        // the read counts as CLR_INVALID.
        crNow = ::WindowFromPoint(pt) == hDlg ? windriver::CaptureScreen().Pixel(pt.x, pt.y) : CLR_INVALID;
        nSeen = crNow == crExpected ? nSeen + 1 : 0;
        return nSeen == 3;
    }, 20000);
    RECT rcWindow;
    ::GetWindowRect(hDlg, &rcWindow);
    // The saved picture is taken from the screen over the whole window rectangle, whatever the
    // wait's outcome.
    windriver::CaptureScreen(&rcWindow).SaveBmp(testsupport::ModuleFolder() + "\\" + strShot);
    return crNow;
}

struct StartCase
{
    const char* pszArguments;
    bool bSkinFile;
    const char* pszShot;
};

TEST(HushvaleProgramTest, StartsTheSameWithAnyArgumentsSkinnedWhenTheSkinFileIsThere)
{
    const StartCase cases[] = {
        {"/Clearwell", true, "hushvale_skinned.bmp"},
        {"/other \"argument here\"", true, "hushvale_skinned_other.bmp"},
        {"", false, "hushvale_plain.bmp"},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(std::string("arguments: ") + c.pszArguments);
        testsupport::FileFixture folder("hushvale start");
        if (c.bSkinFile) {
            std::string strSkin = testsupport::ReadFile(WindowsPath(SHIPPED_SKIN_FILE));
            // With this file in the starting folder the case expects the skin's colour; without
            // it, the system's.
            ASSERT_TRUE(testsupport::WriteFile(folder.Path("Diduzo.smf"), strSkin));
        }
        CProgram program(c.pszArguments, folder.Root());
        ASSERT_TRUE(program.Started());
        HWND hDlg = windriver::WaitForWindow("#32770", "Hushvale", program.ProcessId());
        ASSERT_NE(nullptr, hDlg);
        HWND hList = windriver::FindControl(hDlg, IDC_OPTION_LIST);
        ASSERT_NE(nullptr, hList);
        EXPECT_EQ(16, windriver::GetListViewCount(hList));
        HWND hTab = windriver::FindChild(hDlg, WC_TABCONTROLA);
        ASSERT_NE(nullptr, hTab);
        EXPECT_EQ(2, ::SendMessageA(hTab, TCM_GETITEMCOUNT, 0, 0));

        // The skin's dialog colour, or the system's.
        COLORREF crExpected = c.bSkinFile ? RGB(52, 70, 92) : ::GetSysColor(COLOR_BTNFACE);
        EXPECT_EQ(crExpected, DialogBackground(hDlg, crExpected, c.pszShot));

        // Esc ends the program, although the dialog's Cancel button is hidden.
        ::SetForegroundWindow(hDlg);
        windriver::PressKey(hDlg, VK_ESCAPE);
        // Starts at 1, so a wait that times out and leaves it alone cannot pass as exit code 0.
        DWORD dwExitCode = 1;
        EXPECT_TRUE(program.WaitForExit(&dwExitCode));
        EXPECT_EQ(0u, dwExitCode);
    }
}
}

namespace
{
std::string VersionString(const std::vector<BYTE>& data, const char* pszName)
{
    char* pszValue = NULL;
    UINT nLength = 0;
    std::string strKey = std::string("\\StringFileInfo\\040904b0\\") + pszName;
    // "(none)" tells an absent value apart from a present empty one, as the CompanyName check
    // needs.
    if (!::VerQueryValueA(data.data(), strKey.c_str(), reinterpret_cast<void**>(&pszValue), &nLength))
        return "(none)";
    // nLength - 1 characters are taken, so the terminating NUL counted in nLength is left out; a
    // zero length gives "".
    return std::string(pszValue, nLength ? nLength - 1 : 0);
}

TEST(HushvaleProgramTest, VersionBlockAndManifest)
{
    std::string strExe = WindowsPath(HUSHVALE_EXE);
    DWORD dwHandle = 0;
    DWORD dwSize = ::GetFileVersionInfoSizeA(strExe.c_str(), &dwHandle);
    ASSERT_NE(0u, dwSize);
    std::vector<BYTE> data(dwSize);
    ASSERT_TRUE(::GetFileVersionInfoA(strExe.c_str(), 0, dwSize, data.data()));
    VS_FIXEDFILEINFO* pFixed = NULL;
    UINT nLength = 0;
    ASSERT_TRUE(::VerQueryValueA(data.data(), "\\", reinterpret_cast<void**>(&pFixed), &nLength));
    // MAKELONG(low, high) packs two words: MAKELONG(0, 1) is 0x00010000, a 1 in the high word.
    EXPECT_EQ(MAKELONG(0, 1), pFixed->dwFileVersionMS);
    EXPECT_EQ(MAKELONG(1, 0), pFixed->dwFileVersionLS);
    EXPECT_EQ(MAKELONG(0, 1), pFixed->dwProductVersionMS);
    EXPECT_EQ(MAKELONG(1, 0), pFixed->dwProductVersionLS);
    for (const char* pszName : {"FileDescription", "InternalName", "ProductName"})
        EXPECT_EQ("Hushvale", VersionString(data, pszName)) << pszName;
    EXPECT_EQ("", VersionString(data, "CompanyName"));

    // As a data file, the program's resources are mapped without running any of its code.
    HMODULE hExe = ::LoadLibraryExA(strExe.c_str(), NULL, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(nullptr, hExe);
    HRSRC hManifest = ::FindResourceA(hExe, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24));
    ASSERT_NE(nullptr, hManifest);
    // The manifest is copied into a string before FreeLibrary, since the pointer from LockResource
    // is not valid once the module is unloaded.
    std::string strManifest(static_cast<const char*>(::LockResource(::LoadResource(hExe, hManifest))),
                            ::SizeofResource(hExe, hManifest));
    ::FreeLibrary(hExe);
    EXPECT_NE(std::string::npos, strManifest.find("version=\"1.0.0.0\" processorArchitecture=\"*\" name=\"Hushvale\""));
    EXPECT_NE(std::string::npos, strManifest.find("<description>Hush Vale</description>"));
    EXPECT_NE(std::string::npos, strManifest.find("name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""));
}
}
