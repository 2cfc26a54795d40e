/*
 * A stack guard pairs SaveDC with RestoreDC, restoring at destruction only while a save is
 * pending, and a memory context is made compatible with a reference one.
 */
#include "exmfc_dc.h"

CDCStateGuard::CDCStateGuard(CDC* pDC, BOOL bSaveNow) : m_nSavedDC(0), m_pDC(pDC), m_bSaved(FALSE)
{
    ASSERT(pDC != NULL);
    if (bSaveNow)
        Save();
}

CDCStateGuard::~CDCStateGuard()
{
    if (m_bSaved)
        Restore();
}

void CDCStateGuard::Save()
{
    ASSERT(!m_bSaved);
    m_nSavedDC = m_pDC->SaveDC();
    m_bSaved = TRUE;
}

void CDCStateGuard::Restore()
{
    ASSERT(m_bSaved);
    // Cleared first, so the destructor never restores a second time.
    m_bSaved = FALSE;
    m_pDC->RestoreDC(m_nSavedDC);
}

CMemDC::CMemDC(CDC* pRefDC, CBitmap* pBitmap)
{
    CreateCompatibleDC(pRefDC);
    if (pBitmap)
        SelectObject(pBitmap);
}
