// Taking and giving up the handle that a wrapper object owns.
#pragma once

#include <windows.h>

// Takes hNew when the object holds no handle yet; FALSE otherwise or when hNew is NULL.
template <class H>
BOOL AfxAttachHandle(H& hMember, H hNew)
{
    if (!hNew || hMember)
        return FALSE;
    hMember = hNew;
    return TRUE;
}

// The handle, now no longer the object's.
template <class H>
H AfxDetachHandle(H& hMember)
{
    H hHandle = hMember;
    hMember = NULL;
    return hHandle;
}
