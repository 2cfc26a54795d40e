// Core of our class-library stand-in: Windows types, diagnostics, CObject with its run-time class
// records, and CString. Holds no window classes (see afxwin.h): the engine includes it.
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
#ifndef PASCAL
#define PASCAL __stdcall
#endif
#define AFX_CDECL __cdecl

// An iteration position (list view selection).
struct __POSITION
{
};
typedef __POSITION* POSITION;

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

// Worker threads: runs pfnThreadProc(pParam) on a new thread at once, at normal priority with
// the default stack. The thread's handle (the caller closes it), or NULL when none could start.
typedef unsigned(__stdcall* AFX_WORKERPROC)(void* pParam);
HANDLE AFXAPI AfxBeginWorkerThread(AFX_WORKERPROC pfnThreadProc, void* pParam);
// Test hook: while it is set and returns FALSE, AfxBeginWorkerThread starts nothing, as when the
// process has no thread to spare. NULL removes it.
typedef BOOL (*AFX_THREADSTARTHOOK)();
void AFXAPI AfxSetThreadStartHook(AFX_THREADSTARTHOOK pfnHook);

#include "afxstr.h"

class CObject;

// Diagnostic output of Dump: goes to the debugger output.
class CDumpContext
{
public:
    CDumpContext& operator<<(LPCTSTR psz);
    CDumpContext& operator<<(int n);
};
extern CDumpContext afxDump;

// Class record: name, size, factory (DYNCREATE only) and base, for IsKindOf and CreateObject.
struct CRuntimeClass
{
    LPCSTR m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema;
    CObject* (PASCAL* m_pfnCreateObject)();
    CRuntimeClass* m_pBaseClass;

    // A new object of the class; NULL when the class is not DYNCREATE.
    CObject* CreateObject();
    BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;
};

class CObject
{
public:
    virtual ~CObject() = default;
    virtual CRuntimeClass* GetRuntimeClass() const;
    BOOL IsKindOf(const CRuntimeClass* pClass) const;
    virtual void AssertValid() const;
    virtual void Dump(CDumpContext& dc) const;

    static CRuntimeClass classCObject;

protected:
    CObject() = default;

private:
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;
};

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)
#define ASSERT_VALID(pOb) ((pOb) ? (pOb)->AssertValid() : ASSERT(FALSE))

#define DECLARE_DYNAMIC(class_name) \
public: \
    static CRuntimeClass class##class_name; \
    virtual CRuntimeClass* GetRuntimeClass() const;

#define DECLARE_DYNCREATE(class_name) \
    DECLARE_DYNAMIC(class_name) \
    static CObject* PASCAL CreateObject();

#define AFX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, pfnNew) \
    CRuntimeClass class_name::class##class_name = {#class_name, sizeof(class_name), 0xFFFF, \
                                                   pfnNew, RUNTIME_CLASS(base_class_name)}; \
    CRuntimeClass* class_name::GetRuntimeClass() const { return RUNTIME_CLASS(class_name); }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
    AFX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, NULL)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name) \
    CObject* PASCAL class_name::CreateObject() { return new class_name; } \
    AFX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, class_name::CreateObject)
