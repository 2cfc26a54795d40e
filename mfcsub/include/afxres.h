// Resource ids of the class library, usable from .rc files (windres) and from C++.
// mingw's own afxres.h defines IDC_STATIC only; this one comes first on the include path.
#pragma once

#include <winresrc.h>

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif

#define AFX_IDS_APP_TITLE   0xE000
#define AFX_IDW_PANE_FIRST  0xE900
#define ID_HELP             0xE146
#define AFX_IDC_TAB_CONTROL 0x3020
#define ID_APPLY_NOW        0x3021
