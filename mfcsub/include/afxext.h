// CBitmapButton: an owner-drawn push button showing one bitmap up and another pressed.
#pragma once

#include "afxwin.h"

class CBitmapButton : public CButton
{
    DECLARE_DYNAMIC(CBitmapButton)
public:
    // FALSE when the first bitmap cannot be loaded; ids of 0 load nothing.
    BOOL LoadBitmaps(UINT nIDBitmapResource, UINT nIDBitmapResourceSel = 0,
                     UINT nIDBitmapResourceFocus = 0, UINT nIDBitmapResourceDisabled = 0);
    // The pressed, focused or disabled bitmap when loaded and the state asks for it, else the
    // up bitmap, copied to the item's top-left corner at the item's size.
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);

    CBitmap m_bitmap;
    CBitmap m_bitmapSel;
    CBitmap m_bitmapFocus;
    CBitmap m_bitmapDisabled;
};
