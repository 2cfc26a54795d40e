// The window driver across processes, as later tests drive the programs: a list view's texts and
// check boxes, a list box's texts, a button, the message box it opens, and the program's end.
#include "filefixture.h"
#include "windriver.h"

#include <gtest/gtest.h>

#include "../windriver/driven_res.h"

namespace
{
TEST(WinDriverTest, ClicksThroughAnotherProgramsDialog)
{
    // Quoted so that a module folder with spaces stays one argument; the driven program sits
    // beside the test module.
    std::string strCommand = "\"" + testsupport::ModuleFolder() + "\\mfcsub_driven_app.exe\"";
    STARTUPINFOA si = {};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi = {};
    // The command line goes in as a writable buffer because CreateProcess may change it.
    ASSERT_TRUE(::CreateProcessA(NULL, &strCommand[0], NULL, NULL, FALSE, 0, NULL, NULL, &si, &pi));
    // Waits for a dialog-class window with that title owned by the new process, not by any other.
    HWND hDlg = windriver::WaitForWindow("#32770", "Driven Dialog", pi.dwProcessId);
    ASSERT_NE(nullptr, hDlg);

    HWND hEntries = windriver::FindControl(hDlg, IDC_ENTRIES);
    ASSERT_EQ(3, windriver::GetListViewCount(hEntries));
    EXPECT_EQ("Missing shared DLL", windriver::GetListViewText(hEntries, 0, 0));
    EXPECT_EQ("HKCR\\.xyz", windriver::GetListViewText(hEntries, 1, 1));
    EXPECT_TRUE(windriver::IsListViewChecked(hEntries, 2));
    // Clearing row 1 leaves two of the three rows checked, which the prompt's count shows.
    windriver::SetListViewChecked(hEntries, 1, false);
    EXPECT_FALSE(windriver::IsListViewChecked(hEntries, 1));

    HWND hLog = windriver::FindControl(hDlg, IDC_LOG);
    // The expected items are in alphabetical order, not in the order OnInitDialog added them.
    EXPECT_EQ((std::vector<std::string>{"Application Paths", "Windows Registry"}), windriver::GetListBoxItems(hLog));

    windriver::Click(windriver::FindControl(hDlg, IDC_ASK));
    // Answers yes and gets back the message box's text, which carries the count of checked rows.
    EXPECT_EQ("Fix 2 entries?", windriver::AnswerMessageBox("Driven", IDYES, pi.dwProcessId));
    HWND hResult = windriver::FindControl(hDlg, IDC_RESULT);
    // The other process writes the result after its message box closes, so this polls for it
    // instead of reading once.
    EXPECT_TRUE(windriver::WaitFor([&] { return windriver::GetText(hResult) == "fixed"; }));
    EXPECT_EQ((std::vector<std::string>{"Answered yes", "Application Paths", "Windows Registry"}),
              windriver::GetListBoxItems(hLog));

    RECT rcDlg;
    ::GetWindowRect(hDlg, &rcDlg);
    windriver::CaptureScreen(&rcDlg).SaveBmp(testsupport::ModuleFolder() + "\\driven.bmp");
    windriver::Click(windriver::FindChild(hDlg, "Button", "Close"));
    EXPECT_TRUE(windriver::WaitForClose(hDlg));
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(pi.hProcess, 10000));
    // Starts at 1 so that a failing GetExitCodeProcess cannot pass as exit code 0.
    DWORD dwExitCode = 1;
    ::GetExitCodeProcess(pi.hProcess, &dwExitCode);
    EXPECT_EQ(0u, dwExitCode) << "InitInstance returned FALSE after the dialog";
    ::CloseHandle(pi.hThread);
    ::CloseHandle(pi.hProcess);
}
} // namespace
