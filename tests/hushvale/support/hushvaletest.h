// Shared by Hush Vale's tests: its main dialog run in the test's own process, the rows of the
// Cleaner page applied, the process log read, and the checks that keep every purge inside the
// build's own Wine world.
#pragma once

#include "hushvaledlg.h"

#include <functional>
#include <string>
#include <vector>

namespace hushvaletest
{
// Runs the main dialog modally on this thread, with COM as the program has it; fnDrive runs on a
// second thread once the dialog shows, and the dialog closes when it returns (unless fnDrive closed
// it). Returns what DoModal returned.
INT_PTR RunMainDialog(const std::function<void(CHushvaleDlg& dlg, HWND hDlg)>& fnDrive);

// Checks exactly these rows of the Cleaner page and presses "Apply"; returns when it is done.
void ApplyRows(CHushvaleDlg& dlg, const std::vector<int>& rows);
// Presses a button of a page (or of the dialog) and waits for its handler.
void PressButton(CWnd& page, int nID);

std::vector<std::string> LogLines(CHushvaleDlg& dlg);
// The log lines that name a path below strFolder.
std::vector<std::string> LogLinesBelow(CHushvaleDlg& dlg, const std::string& strFolder);

// The CSIDL folder's path, empty when the shell has none.
std::string SpecialFolder(int nFolder);
// Runs a program of the host with its arguments; true when it ran and exited with 0.
bool RunHostProgram(const std::vector<std::string>& args);
// The host path of a Windows path, symbolic links resolved.
std::string HostPath(const std::string& strWindowsPath);
// The folder that holds the test prefix, HOME and the XDG folders (the parent of WINEPREFIX).
std::string TestWorld();
// Fails the current test (fatally) unless each path lies inside the test world.
void CheckInsideTestWorld(const std::vector<std::string>& paths);
// Fails the current test (fatally) unless every folder that the Cleaner page purges, the temporary
// folder, HOME and the trash lie inside the test world.
void CheckPurgeTargets();
}
