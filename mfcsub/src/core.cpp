#include "afx.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>

namespace
{
std::atomic<long> g_nAssertFailures{0};
HINSTANCE g_hInstResource = NULL;
}

void AfxAssertFailedLine(LPCSTR lpszFileName, int nLine, LPCSTR lpszExpression)
{
    ++g_nAssertFailures;
    char szMessage[512];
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
    return g_hInstResource ? g_hInstResource : GetModuleHandleA(NULL);
}

void AfxSetResourceHandle(HINSTANCE hInstResource)
{
    g_hInstResource = hInstResource;
}
