// The skinning kit. A thread CBT hook finds every dialog as it is created and subclasses it
// (comctl32's subclass chain, so it stacks with the layer's own subclassing); the dialog then
// answers WM_ERASEBKGND and the WM_CTLCOLORxxx questions of its controls with the skin's colours.
#include "skinkit.h"

#include <commctrl.h>

#include <cctype>
#include <cstdio>
#include <map>
#include <string>

namespace
{
// Colours read for one section. Each flag marks a key the section set; hbrBackground is created
// only for a set background, is owned by the skin state and is freed by FreeSections.
struct SkinColours
{
    bool bHasBackground = false;
    bool bHasText = false;
    COLORREF crBackground = 0;
    COLORREF crText = 0;
    HBRUSH hbrBackground = NULL;
};

// Held per thread: the hook, whether a skin is loaded, the chosen dialog section and the sections
// themselves; bOpen becomes true only after a file yielded at least one section.
struct SkinState
{
    HHOOK hHook = NULL;
    bool bOpen = false;
    std::string strDialogSection = "Dialog";
    std::map<std::string, SkinColours> mapSections; // lower-case section names
};

SkinState& GetSkinState()
{
    static thread_local SkinState state;
    return state;
}

// Identifies this subclass in the comctl32 chain; the same id is used to install and to remove it.
const UINT_PTR nSkinSubclassId = 0x534B4E31;

std::string Lower(std::string str)
{
    for (char& ch : str)
        ch = static_cast<char>(tolower(static_cast<unsigned char>(ch)));
    return str;
}

// Strips spaces, tabs and line ends from both ends: "  [Dialog] \n" becomes "[Dialog]", and an
// all-blank line becomes empty.
std::string Trimmed(const std::string& str)
{
    size_t nFirst = str.find_first_not_of(" \t\r\n");
    if (nFirst == std::string::npos)
        return std::string();
    size_t nLast = str.find_last_not_of(" \t\r\n");
    return str.substr(nFirst, nLast - nFirst + 1);
}

// "R, G, B" with each part 0..255.
bool ParseColour(const std::string& strValue, COLORREF& cr)
{
    int r = -1, g = -1, b = -1;
    char chExtra = 0;
    // The trailing %c catches text after the third number, which makes sscanf return 4: "10, 20,
    // 30" is accepted, while "10, 20, 30 x" and "10, 20" are not.
    if (sscanf(strValue.c_str(), " %d , %d , %d %c", &r, &g, &b, &chExtra) != 3)
        return false;
    // An out-of-range part rejects the whole value: "300, 0, 0" gives false and leaves cr
    // untouched.
    if (r < 0 || r > 255 || g < 0 || g > 255 || b < 0 || b > 255)
        return false;
    cr = RGB(r, g, b);
    return true;
}

const SkinColours* FindSection(const std::string& strName)
{
    SkinState& state = GetSkinState();
    // With no skin open every lookup fails, so every handler falls back to default behaviour.
    if (!state.bOpen)
        return nullptr;
    auto it = state.mapSections.find(Lower(strName));
    return it == state.mapSections.end() ? nullptr : &it->second;
}

// The colours a control takes: those of its kind's section, and where that section says
// nothing, the dialog's.
SkinColours ColoursForControl(UINT nMsg, HWND hWndControl)
{
    // Example: a Button section with only a text colour and a Dialog section with a background
    // give a button the Button text on the Dialog background and brush. WM_CTLCOLORDLG finds no
    // kind section and takes the dialog's colours alone.
    const SkinColours* pDialog = FindSection(GetSkinState().strDialogSection);
    const SkinColours* pKind = nullptr;
    if (nMsg == WM_CTLCOLORLISTBOX) {
        pKind = FindSection("ListBox");
    } else if (nMsg == WM_CTLCOLORBTN) {
        pKind = FindSection("Button");
    } else if (nMsg == WM_CTLCOLORSTATIC) {
        char szClass[32] = "";
        ::GetClassNameA(hWndControl, szClass, sizeof(szClass));
        // Check boxes, radio buttons and group boxes ask as statics do.
        pKind = FindSection(lstrcmpiA(szClass, "Button") == 0 ? "Button" : "Static");
    }
    SkinColours colours;
    if (pKind)
        colours = *pKind;
    if (pDialog && !colours.bHasBackground) {
        colours.bHasBackground = pDialog->bHasBackground;
        colours.crBackground = pDialog->crBackground;
        colours.hbrBackground = pDialog->hbrBackground;
    }
    if (pDialog && !colours.bHasText) {
        colours.bHasText = pDialog->bHasText;
        colours.crText = pDialog->crText;
    }
    return colours;
}

LRESULT CALLBACK SkinDialogProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR)
{
    switch (nMsg) {
    case WM_ERASEBKGND: {
        const SkinColours* pDialog = FindSection(GetSkinState().strDialogSection);
        // Without a background brush the dialog erases itself as usual.
        if (!pDialog || !pDialog->hbrBackground)
            break;
        RECT rc;
        ::GetClientRect(hWnd, &rc);
        ::FillRect(reinterpret_cast<HDC>(wParam), &rc, pDialog->hbrBackground);
        return TRUE;
    }
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORLISTBOX: {
        SkinColours colours = ColoursForControl(nMsg, reinterpret_cast<HWND>(lParam));
        if (!colours.hbrBackground && !colours.bHasText)
            break;
        // The default answer runs first so that the colours set afterwards override whatever it
        // chose.
        LRESULT lResult = ::DefSubclassProc(hWnd, nMsg, wParam, lParam);
        HDC hDC = reinterpret_cast<HDC>(wParam);
        if (colours.bHasText)
            ::SetTextColor(hDC, colours.crText);
        // Without a brush the default result stands; with one, the text background is set to match
        // it so opaque text shows the same colour.
        if (!colours.hbrBackground)
            return lResult;
        ::SetBkColor(hDC, colours.crBackground);
        return reinterpret_cast<LRESULT>(colours.hbrBackground);
    }
    // The subclass is taken off on the window's last message, while the window still exists.
    case WM_NCDESTROY:
        ::RemoveWindowSubclass(hWnd, SkinDialogProc, nSkinSubclassId);
        break;
    }
    return ::DefSubclassProc(hWnd, nMsg, wParam, lParam);
}

LRESULT CALLBACK SkinCbtHook(int nCode, WPARAM wParam, LPARAM lParam)
{
    SkinState& state = GetSkinState();
    // Only windows created while a skin is open are subclassed; dialogs that already existed when
    // a skin was opened stay unskinned.
    if (nCode == HCBT_CREATEWND && state.bOpen) {
        HWND hWnd = reinterpret_cast<HWND>(wParam);
        char szClass[16] = "";
        ::GetClassNameA(hWnd, szClass, sizeof(szClass));
        // "#32770" is the class Windows gives dialog boxes; the 16-byte buffer holds it with room
        // to spare.
        if (lstrcmpA(szClass, "#32770") == 0)
            ::SetWindowSubclass(hWnd, SkinDialogProc, nSkinSubclassId, 0);
    }
    return ::CallNextHookEx(state.hHook, nCode, wParam, lParam);
}

void FreeSections(SkinState& state)
{
    // Every brush the sections own is deleted before the map is emptied.
    for (auto& entry : state.mapSections) {
        if (entry.second.hbrBackground)
            ::DeleteObject(entry.second.hbrBackground);
    }
    state.mapSections.clear();
    state.bOpen = false;
}
}

BOOL WINAPI SkinKitStartup(HINSTANCE)
{
    SkinState& state = GetSkinState();
    // The hook is installed once per thread and watches only that thread; the instance handle is
    // not used.
    if (!state.hHook)
        state.hHook = ::SetWindowsHookExA(WH_CBT, SkinCbtHook, NULL, ::GetCurrentThreadId());
    return state.hHook != NULL;
}

BOOL WINAPI SkinKitOpenSkin(LPCSTR lpszSkinFile)
{
    SkinState& state = GetSkinState();
    // The previous skin is dropped first, so a failed load leaves no skin open.
    FreeSections(state);
    FILE* pFile = lpszSkinFile ? fopen(lpszSkinFile, "r") : nullptr;
    if (!pFile)
        return FALSE;
    std::map<std::string, SkinColours> mapSections;
    SkinColours* pCurrent = nullptr;
    // A line longer than 511 characters arrives over several reads, each parsed as a line of its
    // own.
    char szLine[512];
    while (fgets(szLine, sizeof(szLine), pFile)) {
        std::string strLine = Trimmed(szLine);
        if (strLine.empty() || strLine[0] == ';' || strLine[0] == '#')
            continue;
        // A repeated header reopens the same entry, and key lines before the first header are
        // ignored.
        if (strLine.front() == '[' && strLine.back() == ']') {
            // "[ Button ]" is stored as "button", matching the lower-casing in FindSection.
            pCurrent = &mapSections[Lower(Trimmed(strLine.substr(1, strLine.size() - 2)))];
            continue;
        }
        size_t nEquals = strLine.find('=');
        if (!pCurrent || nEquals == std::string::npos)
            continue;
        std::string strKey = Lower(Trimmed(strLine.substr(0, nEquals)));
        COLORREF cr;
        // Unreadable colours and unknown keys are skipped; a later key of the same name overrides
        // an earlier one.
        if (!ParseColour(strLine.substr(nEquals + 1), cr))
            continue;
        if (strKey == "background") {
            pCurrent->bHasBackground = true;
            pCurrent->crBackground = cr;
        } else if (strKey == "text") {
            pCurrent->bHasText = true;
            pCurrent->crText = cr;
        }
    }
    fclose(pFile);
    // A file with no section header fails and the state stays closed.
    if (mapSections.empty())
        return FALSE;
    for (auto& entry : mapSections) {
        if (entry.second.bHasBackground)
            entry.second.hbrBackground = ::CreateSolidBrush(entry.second.crBackground);
    }
    // The sections go into the state only once complete; the emptied old map is discarded with the
    // local.
    state.mapSections.swap(mapSections);
    state.bOpen = true;
    return TRUE;
}

BOOL WINAPI SkinKitChooseDialogSkin(LPCSTR lpszSection)
{
    if (!lpszSection)
        return FALSE;
    SkinState& state = GetSkinState();
    // The name is stored even when no such section exists and is looked up case-insensitively at
    // each use; FALSE only reports the miss.
    state.strDialogSection = lpszSection;
    return FindSection(lpszSection) != nullptr;
}
