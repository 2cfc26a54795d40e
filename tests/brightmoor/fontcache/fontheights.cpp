// Builds the program's font cache and prints, per font id, the screen's dots per inch and the
// font's height, weight and face: "id dpi height weight face".
#include "gdiobjectcache.h"

#include <cstdio>

int main()
{
    CGdiObjectCache cache(g_GdiObjectTable);
    HDC hScreenDC = ::GetDC(NULL);
    int nDpi = ::GetDeviceCaps(hScreenDC, LOGPIXELSY);
    ::ReleaseDC(NULL, hScreenDC);
    for (int nID = FONT_NORMAL; nID <= FONT_LARGE_BOLD; ++nID) {
        LOGFONTA lf = {};
        if (CGdiObject* pFont = cache.Get(nID))
            pFont->GetObject(sizeof(lf), &lf);
        printf("%d %d %ld %ld %s\n", nID, nDpi, lf.lfHeight, lf.lfWeight, lf.lfFaceName);
    }
    return 0;
}
