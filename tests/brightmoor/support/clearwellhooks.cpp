// A test build of Clearwell: the program itself with one fault or event injected, chosen by the
// environment variable CLEARWELL_TEST_HOOK:
//   ole                  OLE cannot start (the main thread is already in the multithreaded
//                        apartment)
//   view                 the main view's window cannot be created; the main frame's memory is
//                        made inaccessible when the frame deletes itself, so that any later use
//                        of it ends the program with an access violation
//   delete-value:K|N     the backup manager deletes value N of HKCU\K as the main frame is made,
//                        so that the session holds one action
//   guard-frame          the main frame's memory (its view, pages and the Scan & Fix page's
//                        error list) is made inaccessible when the frame deletes itself, as with
//                        "view", and nothing else is changed
#include "backup/backupmanager.h"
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

LRESULT CALLBACK CbtProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    if (nCode == HCBT_CREATEWND) {
        const CREATESTRUCTA* pcs = reinterpret_cast<CBT_CREATEWNDA*>(lParam)->lpcs;
        if (g_strHook == "view" && (pcs->style & WS_CHILD) && pcs->hMenu == reinterpret_cast<HMENU>(nPaneID))
            return 1;
        if (g_strHook.compare(0, 13, "delete-value:") == 0) {
            std::string strTarget = g_strHook.substr(13);
            size_t nBar = strTarget.find('|');
            GetBackupManager()->DeleteValue(HKEY_CURRENT_USER, strTarget.substr(0, nBar).c_str(),
                                            strTarget.substr(nBar + 1).c_str());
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
        else if (!g_strHook.empty() && g_strHook != "guard-frame")
            g_hHook = ::SetWindowsHookExA(WH_CBT, CbtProc, NULL, ::GetCurrentThreadId());
        if (g_strHook == "view" || g_strHook == "guard-frame") {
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
