/*
 * Process-wide support routines: assertion and trace output to the debugger, the module used for
 * resource lookups, a worker-thread starter with an optional veto hook, a minimal dump stream, and
 * the root of the runtime class chain that IsKindOf walks.
 */
#include "afx.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <process.h>

namespace
{
// Counted atomically, so assertions failing on several threads at once are all tallied;
// AfxGetAssertFailureCount reads the count back.
std::atomic<long> g_nAssertFailures{0};
HINSTANCE g_hInstResource = NULL;
std::atomic<AFX_THREADSTARTHOOK> g_pfnThreadStartHook{NULL};
}

void AfxAssertFailedLine(LPCSTR lpszFileName, int nLine, LPCSTR lpszExpression)
{
    ++g_nAssertFailures;
    char szMessage[512];
    // snprintf truncates longer messages to fit the 512-byte buffer and still null-terminates
    // them.
    snprintf(szMessage, sizeof(szMessage), "%s(%d): assertion failed: %s\n", lpszFileName, nLine,
             lpszExpression);
    OutputDebugStringA(szMessage);
}

long AfxGetAssertFailureCount()
{
    return g_nAssertFailures.load();
}

void AfxTrace(LPCSTR lpszFormat, ...)
{
    char szMessage[1024];
    va_list args;
    va_start(args, lpszFormat);
    vsnprintf(szMessage, sizeof(szMessage), lpszFormat, args);
    va_end(args);
    OutputDebugStringA(szMessage);
}

HINSTANCE AfxGetResourceHandle()
{
    // Until AfxSetResourceHandle sets a module, lookups fall back to the executable's own module.
    return g_hInstResource ? g_hInstResource : GetModuleHandleA(NULL);
}

void AfxSetResourceHandle(HINSTANCE hInstResource)
{
    g_hInstResource = hInstResource;
}

HANDLE AFXAPI AfxBeginWorkerThread(AFX_WORKERPROC pfnThreadProc, void* pParam)
{
    AFX_THREADSTARTHOOK pfnHook = g_pfnThreadStartHook.load();
    // A hook returning FALSE vetoes the thread, and the caller gets NULL, the same value a failed
    // _beginthreadex produces.
    if (pfnHook && !pfnHook())
        return NULL;
    return reinterpret_cast<HANDLE>(_beginthreadex(NULL, 0, pfnThreadProc, pParam, 0, NULL));
}

void AFXAPI AfxSetThreadStartHook(AFX_THREADSTARTHOOK pfnHook)
{
    g_pfnThreadStartHook = pfnHook;
}

CDumpContext afxDump;

CDumpContext& CDumpContext::operator<<(LPCTSTR psz)
{
    OutputDebugStringA(psz ? psz : "(null)");
    return *this;
}

CDumpContext& CDumpContext::operator<<(int n)
{
    char szNumber[16];
    snprintf(szNumber, sizeof(szNumber), "%d", n);
    OutputDebugStringA(szNumber);
    return *this;
}

// CObject ends every class chain: it has no base class and no creation function, so CreateObject
// on it returns NULL.
CRuntimeClass CObject::classCObject = {"CObject", sizeof(CObject), 0xFFFF, NULL, NULL};

CRuntimeClass* CObject::GetRuntimeClass() const
{
    return &classCObject;
}

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const
{
    return GetRuntimeClass()->IsDerivedFrom(pClass);
}

void CObject::AssertValid() const
{
}

void CObject::Dump(CDumpContext& dc) const
{
    dc << "a " << GetRuntimeClass()->m_lpszClassName << "\n";
}

CObject* CRuntimeClass::CreateObject()
{
    return m_pfnCreateObject ? m_pfnCreateObject() : NULL;
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const
{
    // Walks from this class up through m_pBaseClass, so a class counts as derived from itself; the
    // loop stops at the root, whose base is NULL.
    for (const CRuntimeClass* pClass = this; pClass; pClass = pClass->m_pBaseClass) {
        if (pClass == pBaseClass)
            return TRUE;
    }
    return FALSE;
}
