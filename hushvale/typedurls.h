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
};

// Every value that the open key holds now, each once, with its name and data read whole however
// long they are. FALSE when the key cannot be read to its end.
BOOL ReadTypedUrls(HKEY hKey, std::vector<CTypedUrl>& urls);
