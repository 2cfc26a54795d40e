// Core of our class-library stand-in: Windows types, diagnostics and CString.
//
// ASSERT reports a failed condition (debugger output and a counter that tests can read) and goes
// on; it never ends the program. TRACE writes to the debugger output.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#define afx_msg
#ifndef AFXAPI
#define AFXAPI __stdcall
#endif
#define DEBUG_NEW new

void AfxAssertFailedLine(LPCSTR lpszFileName, int nLine, LPCSTR lpszExpression);
// Number of failed assertions since the program started.
long AfxGetAssertFailureCount();
void AfxTrace(LPCSTR lpszFormat, ...) __attribute__((format(printf, 1, 2)));

#define ASSERT(f) \
    ((f) ? (void)0 : AfxAssertFailedLine(__FILE__, __LINE__, #f))
#define VERIFY(f) ASSERT(f)
#define TRACE(...) AfxTrace(__VA_ARGS__)
#define TRACE0(sz) AfxTrace("%s", sz)

// The module whose resources the program loads; the program's own executable unless set.
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE hInstResource);

#include "afxstr.h"
