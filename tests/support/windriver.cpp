/*
 * Drives windows of the program under test, whether they live in this process or another: it polls
 * for top-level windows and controls, posts clicks and keystrokes, reads and sets text, list
 * boxes, combo boxes, list views and message boxes, and captures screen pixels. Searches run
 * through EnumWindows and EnumChildWindows, with a small struct passed as the LPARAM. List-view
 * messages whose LPARAM is a pointer go through RemoteBuffer, which places the struct and its text
 * buffer in the owning process. Screenshots hold 24-bit top-down rows padded to four bytes, which
 * Pixel, SaveBmp and CopyPixels all index the same way.
 */
#include "windriver.h"

#include <commctrl.h>

#include <cstdio>

namespace windriver
{
namespace
{
DWORD ProcessOf(HWND hWnd)
{
    DWORD dwProcessId = 0;
    ::GetWindowThreadProcessId(hWnd, &dwProcessId);
    return dwProcessId;
}

bool IsRemote(HWND hWnd)
{
    return ProcessOf(hWnd) != ::GetCurrentProcessId();
}

struct FindTopData
{
    const char* szClass;
    const char* szTitle;
    DWORD dwProcessId;
    HWND hFound;
};

// Returning FALSE stops EnumWindows at the first match. Invisible windows are passed over, and so
// are other processes' windows when dwProcessId is nonzero. The class is compared without case and
// the title with case, each read into at most 255 characters.
BOOL CALLBACK FindTopProc(HWND hWnd, LPARAM lParam)
{
    auto* pData = reinterpret_cast<FindTopData*>(lParam);
    if (!::IsWindowVisible(hWnd) || (pData->dwProcessId && ProcessOf(hWnd) != pData->dwProcessId))
        return TRUE;
    char szText[256] = "";
    if (pData->szClass) {
        ::GetClassNameA(hWnd, szText, sizeof(szText));
        if (lstrcmpiA(szText, pData->szClass) != 0)
            return TRUE;
    }
    if (pData->szTitle) {
        ::GetWindowTextA(hWnd, szText, sizeof(szText));
        if (lstrcmpA(szText, pData->szTitle) != 0)
            return TRUE;
    }
    pData->hFound = hWnd;
    return FALSE;
}

// Memory in the process that owns hWnd, for messages whose pointers are not marshalled.
class RemoteBuffer
{
public:
    // Across processes the memory is committed in the target with VirtualAllocEx; in this process
    // a local vector serves and m_hProcess stays NULL, which Write, Read and the destructor use to
    // pick their path.
    RemoteBuffer(HWND hWnd, size_t nSize) : m_nSize(nSize)
    {
        if (IsRemote(hWnd)) {
            m_hProcess = ::OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE,
                                       FALSE, ProcessOf(hWnd));
            m_pData = ::VirtualAllocEx(m_hProcess, NULL, nSize, MEM_COMMIT, PAGE_READWRITE);
        } else {
            m_vecLocal.resize(nSize);
            m_pData = m_vecLocal.data();
        }
    }
    ~RemoteBuffer()
    {
        if (m_hProcess) {
            if (m_pData)
                ::VirtualFreeEx(m_hProcess, m_pData, 0, MEM_RELEASE);
            ::CloseHandle(m_hProcess);
        }
    }
    RemoteBuffer(const RemoteBuffer&) = delete;
    RemoteBuffer& operator=(const RemoteBuffer&) = delete;

    // An address in the owning process: it can be passed in messages and to Write and Read, but it
    // is not to be dereferenced directly when the window is remote.
    BYTE* Address() const { return static_cast<BYTE*>(m_pData); }
    void Write(size_t nOffset, const void* pSource, size_t nBytes)
    {
        if (m_hProcess)
            ::WriteProcessMemory(m_hProcess, Address() + nOffset, pSource, nBytes, NULL);
        else
            memcpy(Address() + nOffset, pSource, nBytes);
    }
    void Read(size_t nOffset, void* pTarget, size_t nBytes) const
    {
        if (m_hProcess)
            ::ReadProcessMemory(m_hProcess, Address() + nOffset, pTarget, nBytes, NULL);
        else
            memcpy(pTarget, Address() + nOffset, nBytes);
    }

private:
    size_t m_nSize;
    HANDLE m_hProcess = NULL;
    void* m_pData = NULL;
    std::vector<BYTE> m_vecLocal;
};
} // namespace

// fnDone is checked once before any timing, so a timeout of 0 still gives it one try; the unsigned
// subtraction stays right when GetTickCount wraps. Polls every 10 ms.
bool WaitFor(const std::function<bool()>& fnDone, DWORD dwTimeout)
{
    DWORD dwStart = ::GetTickCount();
    for (;;) {
        if (fnDone())
            return true;
        if (::GetTickCount() - dwStart > dwTimeout)
            return false;
        ::Sleep(10);
    }
}

// The lambda clears hFound each round, so after a timeout the result is whatever the last round
// saw: NULL, or a window whose first child had not appeared yet.
HWND WaitForWindow(const char* szClass, const char* szTitle, DWORD dwProcessId, DWORD dwTimeout)
{
    FindTopData data = {szClass, szTitle, dwProcessId, NULL};
    WaitFor([&] {
        data.hFound = NULL;
        ::EnumWindows(FindTopProc, reinterpret_cast<LPARAM>(&data));
        // A window can be found before its controls are made: wait for the first of them.
        return data.hFound && ::GetWindow(data.hFound, GW_CHILD) != NULL;
    }, dwTimeout);
    return data.hFound;
}

bool WaitForClose(HWND hWnd, DWORD dwTimeout)
{
    return WaitFor([&] { return !::IsWindow(hWnd); }, dwTimeout);
}

// GetDlgItem looks at direct children only, so the search then descends into each child
// depth-first and returns the first match in z-order.
HWND FindControl(HWND hParent, int nID)
{
    if (HWND hChild = ::GetDlgItem(hParent, nID))
        return hChild;
    for (HWND hChild = ::GetWindow(hParent, GW_CHILD); hChild; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        if (HWND hFound = FindControl(hChild, nID))
            return hFound;
    }
    return NULL;
}

// nIndex counts matches to skip: 0 returns the first window passing the filters, 2 the third.
// EnumChildWindows visits every descendant, not only direct children, and a null class or text
// accepts any.
HWND FindChild(HWND hParent, const char* szClass, const char* szText, int nIndex)
{
    struct Data
    {
        const char* szClass;
        const char* szText;
        int nIndex;
        HWND hFound;
    } data = {szClass, szText, nIndex, NULL};
    ::EnumChildWindows(hParent, [](HWND hWnd, LPARAM lParam) -> BOOL {
        auto* pData = reinterpret_cast<Data*>(lParam);
        char szBuffer[256] = "";
        ::GetClassNameA(hWnd, szBuffer, sizeof(szBuffer));
        if (pData->szClass && lstrcmpiA(szBuffer, pData->szClass) != 0)
            return TRUE;
        if (pData->szText && GetText(hWnd) != pData->szText)
            return TRUE;
        if (pData->nIndex-- > 0)
            return TRUE;
        pData->hFound = hWnd;
        return FALSE;
    }, reinterpret_cast<LPARAM>(&data));
    return data.hFound;
}

// Asks the GUI thread that owns hWnd for its focus window, which also works across processes; NULL
// when the thread has no focus or the query fails.
HWND GetFocusOf(HWND hWnd)
{
    GUITHREADINFO info = {};
    info.cbSize = sizeof(info);
    if (!::GetGUIThreadInfo(::GetWindowThreadProcessId(hWnd, NULL), &info))
        return NULL;
    return info.hwndFocus;
}

// Posted rather than sent, so this returns before the button acts and callers have to wait for its
// effect.
void Click(HWND hButton)
{
    ::PostMessageA(hButton, BM_CLICK, 0, 0);
}

void PressKey(HWND hWnd, UINT nVirtualKey, bool bAlt)
{
    // Keys go to the focused control of hWnd's thread, or to hWnd itself when nothing has focus.
    HWND hTarget = GetFocusOf(hWnd);
    if (!hTarget)
        hTarget = hWnd;
    UINT nScan = ::MapVirtualKeyA(nVirtualKey, MAPVK_VK_TO_VSC);
    // Key message lParam: repeat count 1 in the low word and the scan code from bit 16; the up
    // message adds bit 30 (key was down) and bit 31 (being released), and Alt sets bit 29 on both,
    // which is why the WM_SYS variants are used then.
    LPARAM lDown = 1 | (static_cast<LPARAM>(nScan) << 16);
    LPARAM lUp = lDown | (1 << 30) | (static_cast<LPARAM>(1) << 31);
    if (bAlt) {
        lDown |= 1 << 29;
        lUp |= 1 << 29;
        ::PostMessageA(hTarget, WM_SYSKEYDOWN, nVirtualKey, lDown);
        ::PostMessageA(hTarget, WM_SYSKEYUP, nVirtualKey, lUp);
    } else {
        ::PostMessageA(hTarget, WM_KEYDOWN, nVirtualKey, lDown);
        ::PostMessageA(hTarget, WM_KEYUP, nVirtualKey, lUp);
    }
}

// WM_GETTEXTLENGTH can report more than WM_GETTEXT copies, so the string is cut to the count
// actually returned; the extra byte is room for the NUL.
std::string GetText(HWND hWnd)
{
    int nLength = static_cast<int>(::SendMessageA(hWnd, WM_GETTEXTLENGTH, 0, 0));
    std::string strText(static_cast<size_t>(nLength) + 1, '\0');
    nLength = static_cast<int>(::SendMessageA(hWnd, WM_GETTEXT, strText.size(), reinterpret_cast<LPARAM>(&strText[0])));
    strText.resize(static_cast<size_t>(nLength > 0 ? nLength : 0));
    return strText;
}

bool IsChecked(HWND hButton)
{
    return ::SendMessageA(hButton, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// BM_CLICK is sent only when the state differs, so a matching state is left alone and a change
// reaches the parent as an ordinary click; it is sent, unlike Click, so the change is done on
// return.
void SetChecked(HWND hButton, bool bChecked)
{
    if (IsChecked(hButton) != bChecked)
        ::SendMessageA(hButton, BM_CLICK, 0, 0);
}

namespace
{
// The items of a list box or of a combo box's list, through the wide calls: Wine returns UTF-16
// for the ANSI ones across processes.
std::vector<std::string> GetListItems(HWND hWnd, UINT nCountMsg, UINT nLengthMsg, UINT nTextMsg)
{
    std::vector<std::string> vecItems;
    // A negative count, such as an error reply, skips both loops and yields an empty list.
    int nCount = static_cast<int>(::SendMessageA(hWnd, nCountMsg, 0, 0));
    // A window of this process with an ANSI procedure (a subclassed control) is read in its own
    // form: Wine turns the wide messages into ANSI ones through a fixed buffer of 512 characters,
    // which a longer item overruns.
    DWORD dwProcess = 0;
    ::GetWindowThreadProcessId(hWnd, &dwProcess);
    if (dwProcess == ::GetCurrentProcessId() && !::IsWindowUnicode(hWnd)) {
        for (int i = 0; i < nCount; ++i) {
            int nLength = static_cast<int>(::SendMessageA(hWnd, nLengthMsg, i, 0));
            // Negative lengths from an error reply are clamped, so the buffer always has room for
            // at least the NUL.
            std::string strItem(static_cast<size_t>(nLength > 0 ? nLength : 0) + 1, '\0');
            nLength = static_cast<int>(::SendMessageA(hWnd, nTextMsg, i, reinterpret_cast<LPARAM>(&strItem[0])));
            strItem.resize(static_cast<size_t>(nLength > 0 ? nLength : 0));
            vecItems.push_back(strItem);
        }
        return vecItems;
    }
    for (int i = 0; i < nCount; ++i) {
        int nLength = static_cast<int>(::SendMessageW(hWnd, nLengthMsg, i, 0));
        std::wstring strWide(static_cast<size_t>(nLength > 0 ? nLength : 0) + 1, L'\0');
        nLength = static_cast<int>(::SendMessageW(hWnd, nTextMsg, i, reinterpret_cast<LPARAM>(&strWide[0])));
        strWide.resize(static_cast<size_t>(nLength > 0 ? nLength : 0));
        // Two-pass conversion: the first call sizes the ANSI text and the second fills it; an
        // empty item skips the second.
        int nBytes = ::WideCharToMultiByte(CP_ACP, 0, strWide.c_str(), static_cast<int>(strWide.size()), NULL, 0, NULL, NULL);
        std::string strItem(static_cast<size_t>(nBytes), '\0');
        if (nBytes > 0)
            ::WideCharToMultiByte(CP_ACP, 0, strWide.c_str(), static_cast<int>(strWide.size()), &strItem[0], nBytes, NULL, NULL);
        vecItems.push_back(strItem);
    }
    return vecItems;
}
}

std::vector<std::string> GetListBoxItems(HWND hListBox)
{
    return GetListItems(hListBox, LB_GETCOUNT, LB_GETTEXTLEN, LB_GETTEXT);
}

int GetListBoxSelection(HWND hListBox)
{
    return static_cast<int>(::SendMessageA(hListBox, LB_GETCURSEL, 0, 0));
}

// LB_SETCURSEL does not notify the parent, so LBN_SELCHANGE is sent the way a user's choice raises
// it; an index of -1 clears the selection.
void SelectListBoxItem(HWND hListBox, int nIndex)
{
    ::SendMessageA(hListBox, LB_SETCURSEL, nIndex, 0);
    ::SendMessageA(::GetParent(hListBox), WM_COMMAND,
                   MAKEWPARAM(::GetDlgCtrlID(hListBox), LBN_SELCHANGE), reinterpret_cast<LPARAM>(hListBox));
}

std::vector<std::string> GetComboBoxItems(HWND hComboBox)
{
    return GetListItems(hComboBox, CB_GETCOUNT, CB_GETLBTEXTLEN, CB_GETLBTEXT);
}

int GetComboBoxSelection(HWND hComboBox)
{
    return static_cast<int>(::SendMessageA(hComboBox, CB_GETCURSEL, 0, 0));
}

// CB_SETCURSEL alone notifies nobody, hence the notifications sent after it.
void SelectComboBoxItem(HWND hComboBox, int nIndex)
{
    ::SendMessageA(hComboBox, CB_SETCURSEL, nIndex, 0);
    // What a choice in the dropped list tells the parent, in that order.
    for (WORD wCode : {WORD(CBN_SELENDOK), WORD(CBN_SELCHANGE)})
        ::SendMessageA(::GetParent(hComboBox), WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(hComboBox), wCode),
                       reinterpret_cast<LPARAM>(hComboBox));
}

int GetListViewCount(HWND hListView)
{
    return static_cast<int>(::SendMessageA(hListView, LVM_GETITEMCOUNT, 0, 0));
}

// One buffer holds the LVITEMA at offset 0 and the text right after it; pszText points into that
// same buffer in the owning process, so the list view writes the text where Read can fetch it.
// Texts are capped at 4095 characters plus the NUL.
std::string GetListViewText(HWND hListView, int nItem, int nSubItem)
{
    const size_t nTextSize = 4096;
    RemoteBuffer buffer(hListView, sizeof(LVITEMA) + nTextSize);
    LVITEMA item = {};
    item.iSubItem = nSubItem;
    item.cchTextMax = static_cast<int>(nTextSize);
    item.pszText = reinterpret_cast<LPSTR>(buffer.Address() + sizeof(LVITEMA));
    buffer.Write(0, &item, sizeof(item));
    // The reply is the number of characters copied, without the NUL.
    int nLength = static_cast<int>(::SendMessageA(hListView, LVM_GETITEMTEXTA, nItem,
                                                  reinterpret_cast<LPARAM>(buffer.Address())));
    std::string strText(static_cast<size_t>(nLength > 0 ? nLength : 0), '\0');
    if (nLength > 0)
        buffer.Read(sizeof(LVITEMA), &strText[0], strText.size());
    return strText;
}

// With list-view checkboxes, state image 1 means unchecked and 2 checked; LVM_GETITEMSTATE takes
// its mask by value, so no RemoteBuffer is needed.
bool IsListViewChecked(HWND hListView, int nItem)
{
    LRESULT nState = ::SendMessageA(hListView, LVM_GETITEMSTATE, nItem, LVIS_STATEIMAGEMASK);
    return (nState & LVIS_STATEIMAGEMASK) == INDEXTOSTATEIMAGEMASK(2);
}

void SetListViewChecked(HWND hListView, int nItem, bool bChecked)
{
    // LVM_SETITEMSTATE reads the LVITEMA through a pointer, so the struct must live in the list
    // view's process.
    RemoteBuffer buffer(hListView, sizeof(LVITEMA));
    LVITEMA item = {};
    item.stateMask = LVIS_STATEIMAGEMASK;
    item.state = INDEXTOSTATEIMAGEMASK(bChecked ? 2 : 1);
    buffer.Write(0, &item, sizeof(item));
    ::SendMessageA(hListView, LVM_SETITEMSTATE, nItem, reinterpret_cast<LPARAM>(buffer.Address()));
}

// Index -1 applies the zero state to every item, clearing selection and focus first; a negative
// nItem stops there and leaves nothing selected, otherwise the buffer is rewritten with the same
// mask and the new state.
void SelectListViewItem(HWND hListView, int nItem)
{
    RemoteBuffer buffer(hListView, sizeof(LVITEMA));
    LVITEMA item = {};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    buffer.Write(0, &item, sizeof(item));
    ::SendMessageA(hListView, LVM_SETITEMSTATE, static_cast<WPARAM>(-1),
                   reinterpret_cast<LPARAM>(buffer.Address()));
    if (nItem < 0)
        return;
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    buffer.Write(0, &item, sizeof(item));
    ::SendMessageA(hListView, LVM_SETITEMSTATE, nItem, reinterpret_cast<LPARAM>(buffer.Address()));
}

bool IsListViewSelected(HWND hListView, int nItem)
{
    return (::SendMessageA(hListView, LVM_GETITEMSTATE, nItem, LVIS_SELECTED) & LVIS_SELECTED) != 0;
}

// LVM_GETITEMRECT takes the wanted part of the item in rc.left on input, hence the write before
// sending; the result comes back in the list view's client coordinates.
RECT GetListViewItemRect(HWND hListView, int nItem)
{
    RemoteBuffer buffer(hListView, sizeof(RECT));
    RECT rc = {};
    rc.left = LVIR_LABEL;
    buffer.Write(0, &rc, sizeof(rc));
    ::SendMessageA(hListView, LVM_GETITEMRECT, nItem, reinterpret_cast<LPARAM>(buffer.Address()));
    buffer.Read(0, &rc, sizeof(rc));
    return rc;
}

void DoubleClickListViewItem(HWND hListView, int nItem)
{
    RECT rc = GetListViewItemRect(hListView, nItem);
    // The centre of the item's label in client coordinates, as mouse messages expect; the four
    // messages are posted in the order a real double click produces them.
    LPARAM lPoint = MAKELPARAM((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    ::PostMessageA(hListView, WM_LBUTTONDOWN, MK_LBUTTON, lPoint);
    ::PostMessageA(hListView, WM_LBUTTONUP, 0, lPoint);
    ::PostMessageA(hListView, WM_LBUTTONDBLCLK, MK_LBUTTON, lPoint);
    ::PostMessageA(hListView, WM_LBUTTONUP, 0, lPoint);
}

// Returns an empty string when no dialog of the message-box class with that caption appears in
// time. The button is then awaited for up to dwTimeout; if it never shows, the text is still
// returned but nothing is clicked.
std::string AnswerMessageBox(const char* szCaption, int nButtonID, DWORD dwProcessId, DWORD dwTimeout,
                             bool* pbIcon)
{
    HWND hBox = WaitForWindow("#32770", szCaption, dwProcessId, dwTimeout);
    if (!hBox)
        return std::string();
    HWND hButton = NULL;
    WaitFor([&] { return (hButton = ::GetDlgItem(hBox, nButtonID)) != NULL; }, dwTimeout);
    // The text is the box's one static control that is not its icon.
    std::string strText;
    if (pbIcon)
        *pbIcon = false;
    for (HWND hChild = ::GetWindow(hBox, GW_CHILD); hChild; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        char szClass[32] = "";
        ::GetClassNameA(hChild, szClass, sizeof(szClass));
        if (lstrcmpiA(szClass, "Static") != 0)
            continue;
        if (::GetWindowLongA(hChild, GWL_STYLE) & SS_ICON) {
            // The box keeps its icon control when it shows no icon, empty.
            if (pbIcon)
                *pbIcon = ::SendMessageA(hChild, STM_GETICON, 0, 0) != 0;
        } else {
            std::string strPart = GetText(hChild);
            // When several static texts are present, the last non-empty one in child order wins.
            if (!strPart.empty())
                strText = strPart;
        }
    }
    if (hButton)
        Click(hButton);
    return strText;
}

// Takes screen coordinates and returns CLR_INVALID outside the captured rectangle. Rows are stored
// top-down in BGR order, each padded to a multiple of four bytes: a width of 5 gives 15 bytes,
// rounded up to 16.
COLORREF Screenshot::Pixel(int xScreen, int yScreen) const
{
    int x = xScreen - rcScreen.left;
    int y = yScreen - rcScreen.top;
    if (x < 0 || y < 0 || x >= nWidth || y >= nHeight)
        return CLR_INVALID;
    size_t nStride = (static_cast<size_t>(nWidth) * 3 + 3) & ~static_cast<size_t>(3);
    const BYTE* p = &vecPixels[static_cast<size_t>(y) * nStride + static_cast<size_t>(x) * 3];
    return RGB(p[2], p[1], p[0]);
}

// The file holds its rows bottom-up while vecPixels holds them top-down, so the rows are written
// from last to first; the result is that of fclose, so a failed flush shows as false.
bool Screenshot::SaveBmp(const std::string& strPath) const
{
    size_t nStride = (static_cast<size_t>(nWidth) * 3 + 3) & ~static_cast<size_t>(3);
    BITMAPFILEHEADER bfh = {};
    BITMAPINFOHEADER bih = {};
    bih.biSize = sizeof(bih);
    bih.biWidth = nWidth;
    bih.biHeight = nHeight; // bottom-up in the file
    bih.biPlanes = 1;
    bih.biBitCount = 24;
    bih.biCompression = BI_RGB;
    bih.biSizeImage = static_cast<DWORD>(nStride * nHeight);
    bfh.bfType = 0x4D42;
    bfh.bfOffBits = sizeof(bfh) + sizeof(bih);
    bfh.bfSize = bfh.bfOffBits + bih.biSizeImage;
    FILE* pFile = fopen(strPath.c_str(), "wb");
    if (!pFile)
        return false;
    fwrite(&bfh, sizeof(bfh), 1, pFile);
    fwrite(&bih, sizeof(bih), 1, pFile);
    for (int y = nHeight - 1; y >= 0; --y)
        fwrite(&vecPixels[static_cast<size_t>(y) * nStride], 1, nStride, pFile);
    return fclose(pFile) == 0;
}

namespace
{
// Copies nWidth x nHeight pixels at (xSource, ySource) of hSourceDC into the screenshot.
void CopyPixels(HDC hSourceDC, int xSource, int ySource, Screenshot& shot)
{
    // shot.nWidth and shot.nHeight must be set before the call, since they size both the bitmap
    // and vecPixels.
    HDC hMemDC = ::CreateCompatibleDC(hSourceDC);
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hSourceDC, shot.nWidth, shot.nHeight);
    HGDIOBJ hOld = ::SelectObject(hMemDC, hBitmap);
    ::BitBlt(hMemDC, 0, 0, shot.nWidth, shot.nHeight, hSourceDC, xSource, ySource, SRCCOPY);
    ::SelectObject(hMemDC, hOld);
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(bmi.bmiHeader);
    bmi.bmiHeader.biWidth = shot.nWidth;
    bmi.bmiHeader.biHeight = -shot.nHeight; // top-down
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 24;
    bmi.bmiHeader.biCompression = BI_RGB;
    // The same padded stride that Pixel uses; the negative height above makes row 0 the top row.
    size_t nStride = (static_cast<size_t>(shot.nWidth) * 3 + 3) & ~static_cast<size_t>(3);
    shot.vecPixels.resize(nStride * shot.nHeight);
    ::GetDIBits(hMemDC, hBitmap, 0, shot.nHeight, shot.vecPixels.data(), &bmi, DIB_RGB_COLORS);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hMemDC);
}
} // namespace

// Without a rectangle the whole virtual screen is taken across every monitor, and its left and top
// may be negative. An empty or inverted rectangle returns a shot without pixels, for which every
// Pixel call yields CLR_INVALID.
Screenshot CaptureScreen(const RECT* prc)
{
    Screenshot shot;
    if (prc) {
        shot.rcScreen = *prc;
    } else {
        shot.rcScreen.left = ::GetSystemMetrics(SM_XVIRTUALSCREEN);
        shot.rcScreen.top = ::GetSystemMetrics(SM_YVIRTUALSCREEN);
        shot.rcScreen.right = shot.rcScreen.left + ::GetSystemMetrics(SM_CXVIRTUALSCREEN);
        shot.rcScreen.bottom = shot.rcScreen.top + ::GetSystemMetrics(SM_CYVIRTUALSCREEN);
    }
    shot.nWidth = shot.rcScreen.right - shot.rcScreen.left;
    shot.nHeight = shot.rcScreen.bottom - shot.rcScreen.top;
    if (shot.nWidth <= 0 || shot.nHeight <= 0)
        return shot;
    HDC hScreenDC = ::GetDC(NULL);
    CopyPixels(hScreenDC, shot.rcScreen.left, shot.rcScreen.top, shot);
    ::ReleaseDC(NULL, hScreenDC);
    return shot;
}

// rcScreen keeps the window's screen position, so Pixel still takes screen coordinates; the window
// DC's origin is the window's top-left corner, hence the source point 0, 0, and the frame and
// caption are included.
Screenshot CaptureWindow(HWND hWnd)
{
    Screenshot shot;
    ::GetWindowRect(hWnd, &shot.rcScreen);
    shot.nWidth = shot.rcScreen.right - shot.rcScreen.left;
    shot.nHeight = shot.rcScreen.bottom - shot.rcScreen.top;
    if (shot.nWidth <= 0 || shot.nHeight <= 0)
        return shot;
    // The window's own surface, not the display.
    HDC hWindowDC = ::GetWindowDC(hWnd);
    CopyPixels(hWindowDC, 0, 0, shot);
    ::ReleaseDC(hWnd, hWindowDC);
    return shot;
}
} // namespace windriver
