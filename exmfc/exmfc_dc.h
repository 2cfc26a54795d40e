// Device-context helpers for drawing that lives on the stack for one paint: a guard that
// restores a saved state, and a memory device context with a bitmap selected.
#pragma once

#include "afxwin.h"

class CDCStateGuard
{
public:
    CDCStateGuard(CDC* pDC, BOOL bSaveNow);
    ~CDCStateGuard();
    CDCStateGuard(const CDCStateGuard&) = delete;
    CDCStateGuard& operator=(const CDCStateGuard&) = delete;

    void Save();
    void Restore();
    BOOL IsSaved() const { return m_bSaved; }

private:
    int m_nSavedDC;
    CDC* m_pDC;
    BOOL m_bSaved;
};

// Compatible with pRefDC (the screen when NULL). CDC deletes the context it made; the bitmap
// selected before is not selected back, deleting the context releases the bitmap.
class CMemDC : public CDC
{
public:
    CMemDC(CDC* pRefDC, CBitmap* pBitmap);
};
