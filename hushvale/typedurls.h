// The URLs typed into the browser's address bar, as both pages read them.
#pragma once

#include <afx.h>

#include <vector>

#define TYPED_URLS_KEY "Software\\Microsoft\\Internet Explorer\\TypedURLs"

struct CTypedUrl
{
    CString strName;
    // The value's data as text, whatever its type: its bytes up to the first NUL among those
    // stored.
    CString strUrl;
    // Whether the ANSI calls carry the value's name and text whole. Only then does the name
    // delete this value and no other, and the text stand for this URL alone; a name with a NUL
    // inside comes back cut, and a character outside the code page as "?" or a look-alike, which
    // may be another value's name or another URL's text.
    BOOL bExact;
};

// Opens the typed-URL key with all access and reads every value it holds now, each once, with its
// name and data read whole however long they are. NULL when the key does not open; else the
// caller closes the key.
HKEY OpenTypedUrls(std::vector<CTypedUrl>& urls);
