// Drives the windows of a program under test, in this process or in another one: find windows
// and controls, click, type keys, read texts, read and set list boxes, list views and check
// boxes, answer message boxes, and capture the screen.
//
// Clicks and keys are posted: a click that opens a modal dialog does not block the driver.
// Everything that waits polls until its condition holds or the timeout passes.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace windriver
{
const DWORD dwDefaultTimeout = 10000;

// Polls fnDone every few milliseconds; true once it holds, false after dwTimeout.
bool WaitFor(const std::function<bool()>& fnDone, DWORD dwTimeout = dwDefaultTimeout);

// A visible top-level window of the class and title (either may be NULL), of the process
// dwProcessId (0: any), once it exists and has its controls.
HWND WaitForWindow(const char* szClass, const char* szTitle, DWORD dwProcessId = 0,
                   DWORD dwTimeout = dwDefaultTimeout);
// Waits until the window no longer exists.
bool WaitForClose(HWND hWnd, DWORD dwTimeout = dwDefaultTimeout);
// The descendant of hParent with the control id, NULL when there is none.
HWND FindControl(HWND hParent, int nID);
// The nIndex-th descendant of the class (and text, unless NULL).
HWND FindChild(HWND hParent, const char* szClass, const char* szText = NULL, int nIndex = 0);
// The window with the keyboard focus in the thread that owns hWnd.
HWND GetFocusOf(HWND hWnd);

void Click(HWND hButton);
// Posts a key press (down and up) to the focused window of hWnd's thread; bAlt makes it a
// system key with Alt held (Alt+F4).
void PressKey(HWND hWnd, UINT nVirtualKey, bool bAlt = false);

std::string GetText(HWND hWnd);
bool IsChecked(HWND hButton);
// Clicks the check box when its state differs.
void SetChecked(HWND hButton, bool bChecked);

std::vector<std::string> GetListBoxItems(HWND hListBox);
int GetListBoxSelection(HWND hListBox);
// Selects the item and tells the list box's parent, as a click would.
void SelectListBoxItem(HWND hListBox, int nIndex);

std::vector<std::string> GetComboBoxItems(HWND hComboBox);
int GetComboBoxSelection(HWND hComboBox);
// Selects the item and tells the combo box's parent, as a choice with the mouse would.
void SelectComboBoxItem(HWND hComboBox, int nIndex);

int GetListViewCount(HWND hListView);
std::string GetListViewText(HWND hListView, int nItem, int nSubItem);
bool IsListViewChecked(HWND hListView, int nItem);
void SetListViewChecked(HWND hListView, int nItem, bool bChecked);
// Makes the item the only selected one (and the focused one), as a click would.
void SelectListViewItem(HWND hListView, int nItem);
// Whether the item is selected.
bool IsListViewSelected(HWND hListView, int nItem);
// The item's rectangle (its first column), in the list view's client coordinates.
RECT GetListViewItemRect(HWND hListView, int nItem);
// Posts a double click of the left button at the centre of the item's first column.
void DoubleClickListViewItem(HWND hListView, int nItem);

// Waits for a message box with the caption, returns its text and presses the button with the
// id (IDOK, IDYES, ...). Empty text when no box came. *pbIcon tells whether it showed an icon.
std::string AnswerMessageBox(const char* szCaption, int nButtonID, DWORD dwProcessId = 0,
                             DWORD dwTimeout = dwDefaultTimeout, bool* pbIcon = NULL);

// Screen capture: a BGR bitmap of a screen rectangle.
struct Screenshot
{
    int nWidth = 0;
    int nHeight = 0;
    RECT rcScreen = {};
    std::vector<BYTE> vecPixels; // 24-bit rows, top-down, each padded to 4 bytes
    COLORREF Pixel(int xScreen, int yScreen) const;
    bool SaveBmp(const std::string& strPath) const;
};
// What the display shows: the whole virtual screen when prc is NULL. Windows of other programs
// (or of tests running beside this one) may cover the place.
Screenshot CaptureScreen(const RECT* prc = NULL);
// What a window of this process has painted, frame included, whatever covers it on the display.
Screenshot CaptureWindow(HWND hWnd);
} // namespace windriver
