// The native view of the file system for a 32-bit program on 64-bit Windows. There, the program's
// file calls into the system folder are redirected to the 32-bit one (SysWOW64), its drivers
// folder included, while a few registry keys, the services key first of all, are shared by both
// views and name the system's own files. Such an entry is tested with the redirection off on the
// thread that tests it, for that test alone: nothing else runs on the thread meanwhile. A 64-bit
// program, or a 32-bit one on 32-bit Windows, sees only one view and changes nothing.
#pragma once

#include "afx.h"

// The system calls behind the switch; the tests put stand-ins in their place.
struct WOW64_FS_CALLS
{
    BOOL(WINAPI* pfnIsWow64Process)(HANDLE hProcess, PBOOL pbWow64);
    BOOL(WINAPI* pfnDisableRedirection)(PVOID* ppOldValue);
    BOOL(WINAPI* pfnRevertRedirection)(PVOID pOldValue);
};

class CNativeFileView
{
public:
    // Under WOW64, turns the redirection off for the calling thread until destroyed.
    CNativeFileView();
    ~CNativeFileView();

    // The calling thread's file calls see the native files while the process's others see the
    // redirected ones: existence answers of the two views are not the same answers.
    static BOOL IsOn();

    // The calls that the views made from then on use (NULL: the system's, found in kernel32 at
    // run time so that one program runs on every Windows). Not while a scan runs.
    static void SetCalls(const WOW64_FS_CALLS* pCalls);

private:
    CNativeFileView(const CNativeFileView&) = delete;
    CNativeFileView& operator=(const CNativeFileView&) = delete;

    // Set when this view turned the redirection off.
    BOOL(WINAPI* m_pfnRevert)(PVOID pOldValue);
    PVOID m_pOldValue;
};
