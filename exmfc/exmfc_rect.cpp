/*
 * Fills the rectangle from a window's client area unless the window is null.
 */
#include "exmfc_rect.h"

CClientRect::CClientRect(const CWnd* pWnd)
{
    ASSERT(pWnd != NULL);
    if (pWnd)
        pWnd->GetClientRect(this);
}
