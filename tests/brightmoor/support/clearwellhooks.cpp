// A test build of Clearwell: the program itself with one fault or event injected, chosen by the
// environment variable CLEARWELL_TEST_HOOK:
//   ole                  OLE cannot start (the main thread is already in the multithreaded
//                        apartment)
//   view                 the main view's window cannot be created; the main frame's memory is
//                        made inaccessible when the frame deletes itself, so that any later use
//                        of it ends the program with an access violation
//   unsaved-value:K|N    as the main frame is made, the current session gets an action for value
//                        N of HKCU\K that is in no file yet (the value stays), so that only the
//                        exit work writes the session file; when the settings are written at exit,
//                        the number of session files then in the backup folder is stored as
//                        value "SessionFilesAtSettings" of HKCU\K
//   guard-frame          the main frame's memory (its view, pages and the Scan & Fix page's
//                        error list) is made inaccessible when the frame deletes itself, as with
//                        "view", and nothing else is changed
//   end-after-logoff     as "guard-frame", and the process is ended with exit code 0xE0DE as
//                        soon as a window's handling of WM_ENDSESSION (the session ends) has
//                        returned, as the system may end it then, before any exit work
#include "backup/backupmanager.h"
#include "backup/backupvalueaction.h"
#include "mainfrm.h"

#include <windows.h>

#include <objbase.h>

#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>

namespace
{
const int nPaneID = 0xE900;

std::string g_strHook;
HHOOK g_hHook = NULL;
bool g_bGuardFrames = false;

// Frames get pages of their own, released at deletion; every other block comes from the heap.
const uint64_t nGuardMagic = 0x6d617246647261ULL;
const size_t nGuardHeader = 16;

void* Allocate(size_t nSize)
{
    if (g_bGuardFrames && nSize == sizeof(CMainFrame)) {
        BYTE* pBase = static_cast<BYTE*>(
            ::VirtualAlloc(NULL, nSize + nGuardHeader, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
        if (!pBase)
            throw std::bad_alloc();
        *reinterpret_cast<uint64_t*>(pBase) = nGuardMagic;
        return pBase + nGuardHeader;
    }
    if (void* p = malloc(nSize ? nSize : 1))
        return p;
    throw std::bad_alloc();
}

void Release(void* p)
{
    if (!p)
        return;
    BYTE* pBase = static_cast<BYTE*>(p) - nGuardHeader;
    if ((reinterpret_cast<uintptr_t>(p) & 0xFFF) == nGuardHeader &&
        *reinterpret_cast<uint64_t*>(pBase) == nGuardMagic) {
        ::VirtualFree(pBase, 0, MEM_RELEASE);
        return;
    }
    free(p);
}

LONG WINAPI EndOnFault(EXCEPTION_POINTERS* pInfo)
{
    ::ExitProcess(pInfo->ExceptionRecord->ExceptionCode);
}

// unsaved-value: the manager's folder and the key of the report, taken while the manager lives;
// plain arrays, since the settings are written after this file's objects may be destroyed.
char g_szBackupFolder[MAX_PATH];
char g_szReportKey[MAX_PATH];
decltype(&::RegCreateKeyExA) g_pfnRegCreateKeyExA = NULL;

// The settings object opens its key with RegCreateKeyExA only to write it back at exit.
LONG WINAPI ReportingRegCreateKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD Reserved, LPSTR lpClass, DWORD dwOptions,
                                     REGSAM samDesired, LPSECURITY_ATTRIBUTES lpSecurityAttributes,
                                     PHKEY phkResult, LPDWORD lpdwDisposition)
{
    if (hKey == HKEY_LOCAL_MACHINE && lpSubKey && lstrcmpiA(lpSubKey, "SOFTWARE\\Brightmoor") == 0 &&
        g_szReportKey[0]) {
        DWORD dwFiles = 0;
        WIN32_FIND_DATAA fd;
        HANDLE hFind = ::FindFirstFileA((std::string(g_szBackupFolder) + "\\*.bkp").c_str(), &fd);
        if (hFind != INVALID_HANDLE_VALUE) {
            do {
                ++dwFiles;
            } while (::FindNextFileA(hFind, &fd));
            ::FindClose(hFind);
        }
        HKEY hReport = NULL;
        if (::RegOpenKeyExA(HKEY_CURRENT_USER, g_szReportKey, 0, KEY_SET_VALUE, &hReport) == ERROR_SUCCESS) {
            ::RegSetValueExA(hReport, "SessionFilesAtSettings", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dwFiles),
                             sizeof(dwFiles));
            ::RegCloseKey(hReport);
        }
        g_szReportKey[0] = '\0';
    }
    return g_pfnRegCreateKeyExA(hKey, lpSubKey, Reserved, lpClass, dwOptions, samDesired, lpSecurityAttributes,
                                phkResult, lpdwDisposition);
}

// Points this program's import of RegCreateKeyExA at the reporting one.
void HookRegCreateKeyExA()
{
    BYTE* pBase = reinterpret_cast<BYTE*>(::GetModuleHandleA(NULL));
    auto* pNt = reinterpret_cast<IMAGE_NT_HEADERS*>(pBase + reinterpret_cast<IMAGE_DOS_HEADER*>(pBase)->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports = pNt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    FARPROC pfnReal = ::GetProcAddress(::GetModuleHandleA("advapi32.dll"), "RegCreateKeyExA");
    g_pfnRegCreateKeyExA = reinterpret_cast<decltype(&::RegCreateKeyExA)>(pfnReal);
    for (auto* pImport = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(pBase + imports.VirtualAddress); pImport->Name;
         ++pImport) {
        for (auto* pThunk = reinterpret_cast<IMAGE_THUNK_DATA*>(pBase + pImport->FirstThunk); pThunk->u1.Function;
             ++pThunk) {
            if (reinterpret_cast<FARPROC>(pThunk->u1.Function) != pfnReal)
                continue;
            DWORD dwOld = 0;
            ::VirtualProtect(&pThunk->u1.Function, sizeof(pThunk->u1.Function), PAGE_READWRITE, &dwOld);
            pThunk->u1.Function = reinterpret_cast<ULONG_PTR>(&ReportingRegCreateKeyExA);
            ::VirtualProtect(&pThunk->u1.Function, sizeof(pThunk->u1.Function), dwOld, &dwOld);
        }
    }
}

LRESULT CALLBACK CallWndRetProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    const CWPRETSTRUCT* pMessage = reinterpret_cast<CWPRETSTRUCT*>(lParam);
    if (nCode == HC_ACTION && pMessage->message == WM_ENDSESSION && pMessage->wParam)
        ::TerminateProcess(::GetCurrentProcess(), 0xE0DE);
    return ::CallNextHookEx(NULL, nCode, wParam, lParam);
}

LRESULT CALLBACK CbtProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    if (nCode == HCBT_CREATEWND) {
        const CREATESTRUCTA* pcs = reinterpret_cast<CBT_CREATEWNDA*>(lParam)->lpcs;
        if (g_strHook == "view" && (pcs->style & WS_CHILD) && pcs->hMenu == reinterpret_cast<HMENU>(nPaneID))
            return 1;
        if (g_strHook.compare(0, 14, "unsaved-value:") == 0) {
            std::string strTarget = g_strHook.substr(14);
            size_t nBar = strTarget.find('|');
            std::string strKey = strTarget.substr(0, nBar);
            lstrcpynA(g_szReportKey, strKey.c_str(), MAX_PATH);
            lstrcpynA(g_szBackupFolder, GetBackupManager()->GetFolder().GetString(), MAX_PATH);
            GetBackupManager()->GetCurrentSession()->AddAction(
                new CBackupValueAction(HKEY_CURRENT_USER, strKey.c_str(), strTarget.substr(nBar + 1).c_str()));
            HookRegCreateKeyExA();
            g_strHook.clear();
        }
    }
    return ::CallNextHookEx(g_hHook, nCode, wParam, lParam);
}

struct HookInstaller
{
    HookInstaller()
    {
        const char* szHook = getenv("CLEARWELL_TEST_HOOK");
        g_strHook = szHook ? szHook : "";
        if (g_strHook == "ole")
            ::CoInitializeEx(NULL, COINIT_MULTITHREADED);
        else if (g_strHook == "end-after-logoff")
            ::SetWindowsHookExA(WH_CALLWNDPROCRET, CallWndRetProc, NULL, ::GetCurrentThreadId());
        else if (!g_strHook.empty() && g_strHook != "guard-frame")
            g_hHook = ::SetWindowsHookExA(WH_CBT, CbtProc, NULL, ::GetCurrentThreadId());
        if (g_strHook == "view" || g_strHook == "guard-frame" || g_strHook == "end-after-logoff") {
            g_bGuardFrames = true;
            ::SetErrorMode(SEM_NOGPFAULTERRORBOX);
            ::SetUnhandledExceptionFilter(EndOnFault);
        }
    }
} theHookInstaller;
} // namespace

void* operator new(size_t nSize)
{
    return Allocate(nSize);
}

void* operator new[](size_t nSize)
{
    return Allocate(nSize);
}

void operator delete(void* p) noexcept
{
    Release(p);
}

void operator delete[](void* p) noexcept
{
    Release(p);
}

void operator delete(void* p, size_t) noexcept
{
    Release(p);
}

void operator delete[](void* p, size_t) noexcept
{
    Release(p);
}
