/*
 * Turns WOW64 file-system redirection off for the constructing thread and back on in the
 * destructor. The kernel32 calls are resolved once into a static table unless SetCalls installs
 * another, and whether the process runs under WOW64 is asked once and cached until SetCalls resets
 * it. A thread-local flag marks a thread whose redirection a view has turned off, so an inner view
 * on that thread changes nothing, and IsOn reports that flag.
 */
#include "nativefileview.h"

#include <atomic>

namespace
{
template <typename Function>
Function Resolve(HMODULE hKernel, const char* pszName)
{
    // Absent on systems without WOW64; through void* since the two pointer types differ.
    return hKernel ? reinterpret_cast<Function>(
                         reinterpret_cast<void*>(GetProcAddress(hKernel, pszName)))
                   : NULL;
}

const WOW64_FS_CALLS* SystemCalls()
{
    // Resolved on first use; a NULL pointer marks a call the system lacks, and each caller checks
    // for it.
    static const WOW64_FS_CALLS calls = [] {
        HMODULE hKernel = GetModuleHandleA("kernel32.dll");
        WOW64_FS_CALLS found;
        found.pfnIsWow64Process =
            Resolve<decltype(found.pfnIsWow64Process)>(hKernel, "IsWow64Process");
        found.pfnDisableRedirection = Resolve<decltype(found.pfnDisableRedirection)>(
            hKernel, "Wow64DisableWow64FsRedirection");
        found.pfnRevertRedirection = Resolve<decltype(found.pfnRevertRedirection)>(
            hKernel, "Wow64RevertWow64FsRedirection");
        return found;
    }();
    return &calls;
}

std::atomic<const WOW64_FS_CALLS*> g_pCalls{NULL};
// Whether the process runs under WOW64, asked once: -1 not asked yet, else 0 or 1.
std::atomic<int> g_nWow64{-1};
thread_local BOOL t_bNative = FALSE;

const WOW64_FS_CALLS* Calls()
{
    const WOW64_FS_CALLS* pCalls = g_pCalls.load();
    return pCalls ? pCalls : SystemCalls();
}

BOOL IsWow64(const WOW64_FS_CALLS* pCalls)
{
    int nWow64 = g_nWow64.load();
    if (nWow64 < 0) {
        BOOL bWow64 = FALSE;
        // A missing or failing IsWow64Process counts as not WOW64, so no view then changes
        // anything.
        if (!pCalls->pfnIsWow64Process || !pCalls->pfnIsWow64Process(GetCurrentProcess(), &bWow64))
            bWow64 = FALSE;
        nWow64 = bWow64 ? 1 : 0;
        g_nWow64.store(nWow64);
    }
    return nWow64 != 0;
}
}

CNativeFileView::CNativeFileView() : m_pfnRevert(NULL), m_pOldValue(NULL)
{
    if (t_bNative)
        return;
    const WOW64_FS_CALLS* pCalls = Calls();
    if (!IsWow64(pCalls) || !pCalls->pfnDisableRedirection || !pCalls->pfnRevertRedirection)
        return;
    // Only a successful disable stores the revert call, so the destructor reverts exactly what
    // this view turned off.
    if (!pCalls->pfnDisableRedirection(&m_pOldValue))
        return;
    m_pfnRevert = pCalls->pfnRevertRedirection;
    t_bNative = TRUE;
}

CNativeFileView::~CNativeFileView()
{
    if (!m_pfnRevert)
        return;
    m_pfnRevert(m_pOldValue);
    t_bNative = FALSE;
}

BOOL CNativeFileView::IsOn()
{
    return t_bNative;
}

void CNativeFileView::SetCalls(const WOW64_FS_CALLS* pCalls)
{
    g_pCalls.store(pCalls);
    g_nWow64.store(-1);
}
