// The program's one set of fonts, built from a table before the application object exists and
// shared by every window through g_pGdiObjectCache.
#pragma once

#include "afxwin.h"

#include <map>

struct GdiObjectEntry
{
    int nKind;       // GDI_ENTRY_END, GDI_ENTRY_FONT or GDI_ENTRY_STOCK; others are skipped
    int nID;
    int nStockIndex; // GetStockObject index of a stock entry
    LPCTSTR lpszFace;
    int nPoints;
    int nStyle;      // GDI_STYLE_* bits
    BYTE nCharSet;
    BYTE nClipPrecision; // stored before the out precision; CreateFont takes them the other way
    BYTE nOutPrecision;
    BYTE nQuality;
    BYTE nPitchAndFamily;
};

enum
{
    GDI_ENTRY_END = 0,
    GDI_ENTRY_FONT = 1,
    GDI_ENTRY_STOCK = 2
};

enum
{
    GDI_STYLE_BOLD = 1,
    GDI_STYLE_ITALIC = 2,
    GDI_STYLE_UNDERLINE = 4,
    GDI_STYLE_STRIKEOUT = 8
};

// The ids of the program's fonts, all "Tahoma".
enum
{
    FONT_NORMAL = 0,     // 8 points: list views, combo boxes, notes
    FONT_BOLD = 1,       // 8 points bold: labels, buttons, check boxes, group boxes
    FONT_LARGE_BOLD = 2  // 11 points bold: the scan dialog's status line
};

class CGdiObjectCache
{
public:
    explicit CGdiObjectCache(const GdiObjectEntry* pTable);
    ~CGdiObjectCache();
    CGdiObjectCache(const CGdiObjectCache&) = delete;
    CGdiObjectCache& operator=(const CGdiObjectCache&) = delete;

    // NULL for an id that the table lacks.
    CGdiObject* Get(int nID) const;

private:
    std::map<int, CGdiObject*> m_mapObjects;
};

// The program's table of fonts, ended by an entry of kind GDI_ENTRY_END.
extern const GdiObjectEntry g_GdiObjectTable[];
extern CGdiObjectCache* g_pGdiObjectCache;

// A font of the program's cache by its id (FONT_NORMAL, ...), as the windows set it on their
// controls; NULL for an id that the table lacks.
inline CFont* GetCachedFont(int nID)
{
    return static_cast<CFont*>(g_pGdiObjectCache->Get(nID));
}
