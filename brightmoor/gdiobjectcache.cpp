/*
 * Builds the table's font objects once. The constructor walks the table up to its GDI_ENTRY_END
 * entry, creates a CFont for each font or stock entry and keeps it in a map by id. Get looks an id
 * up, and the destructor deletes every object the map holds.
 */
#include "gdiobjectcache.h"

// Point sizes, not pixels: the constructor converts them with the screen's vertical resolution.
const GdiObjectEntry g_GdiObjectTable[] = {
    {GDI_ENTRY_FONT, FONT_NORMAL, 0, "Tahoma", 8, 0, DEFAULT_CHARSET, 0, 0, 0, 0},
    {GDI_ENTRY_FONT, FONT_BOLD, 0, "Tahoma", 8, GDI_STYLE_BOLD, DEFAULT_CHARSET, 0, 0, 0, 0},
    {GDI_ENTRY_FONT, FONT_LARGE_BOLD, 0, "Tahoma", 11, GDI_STYLE_BOLD, DEFAULT_CHARSET, 0, 0, 0, 0},
    {GDI_ENTRY_END, 0, 0, NULL, 0, 0, 0, 0, 0, 0, 0},
};

CGdiObjectCache::CGdiObjectCache(const GdiObjectEntry* pTable)
{
    HDC hScreenDC = ::GetDC(NULL);
    // Read once from the screen DC, which is released after the loop, and used for every entry.
    int nLogPixelsY = ::GetDeviceCaps(hScreenDC, LOGPIXELSY);
    for (const GdiObjectEntry* pEntry = pTable; pEntry->nKind != GDI_ENTRY_END; ++pEntry) {
        CFont* pFont = NULL;
        if (pEntry->nKind == GDI_ENTRY_FONT) {
            pFont = new CFont;
            // A negative height asks for the character height in pixels. At 96 pixels per inch, 8
            // points gives -MulDiv(8, 96, 72) = -11, and 11 points gives -15.
            pFont->CreateFont(-::MulDiv(pEntry->nPoints, nLogPixelsY, 72), 0, 0, 0,
                              (pEntry->nStyle & GDI_STYLE_BOLD) ? FW_BOLD : FW_NORMAL,
                              (pEntry->nStyle & GDI_STYLE_ITALIC) != 0,
                              (pEntry->nStyle & GDI_STYLE_UNDERLINE) != 0,
                              (pEntry->nStyle & GDI_STYLE_STRIKEOUT) != 0, pEntry->nCharSet,
                              pEntry->nOutPrecision, pEntry->nClipPrecision, pEntry->nQuality,
                              pEntry->nPitchAndFamily, pEntry->lpszFace);
        } else if (pEntry->nKind == GDI_ENTRY_STOCK) {
            pFont = new CFont;
            pFont->CreateStockObject(pEntry->nStockIndex);
        }
        // A font that could not be made stays as an empty object: its users get the system font.
        if (pFont) {
            // A later entry with an id already used replaces the earlier one and deletes it first.
            // For a new id, operator[] inserts NULL, and deleting NULL does nothing.
            delete m_mapObjects[pEntry->nID];
            m_mapObjects[pEntry->nID] = pFont;
        }
    }
    ::ReleaseDC(NULL, hScreenDC);
}

CGdiObjectCache::~CGdiObjectCache()
{
    for (auto& entry : m_mapObjects)
        delete entry.second;
}

CGdiObject* CGdiObjectCache::Get(int nID) const
{
    auto it = m_mapObjects.find(nID);
    // Uses find rather than operator[], so an unknown id returns NULL without adding an entry to
    // the map.
    return it == m_mapObjects.end() ? NULL : it->second;
}
