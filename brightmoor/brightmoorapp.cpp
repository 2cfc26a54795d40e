#include "brightmoorapp.h"

#include "afxdisp.h"
#include "backup/backupmanager.h"
#include "scan/registryscanner.h"
#include "dialogs/splashdlg.h"
#include "gdiobjectcache.h"
#include "mainfrm.h"
#include "resource.h"
#include "settings.h"

#include <commctrl.h>

// The program's long-lived objects, built in this order and destroyed in the reverse: the fonts
// outlive every window; the backup manager saves its session and the scanner ends before the
// settings are written back.
namespace
{
CGdiObjectCache theGdiObjectCache(g_GdiObjectTable);
}
CGdiObjectCache* g_pGdiObjectCache = &theGdiObjectCache;

CBrightmoorApp theBrightmoorApp;

namespace
{
CSettings theSettings;
// Both engine objects are built at their first call.
const bool bEngineBuilt = (GetBackupManager(), GetScanner(), true);
} // namespace

CSettings* GetSettings()
{
    return &theSettings;
}

BEGIN_MESSAGE_MAP(CBrightmoorApp, CWinApp)
END_MESSAGE_MAP()

CBrightmoorApp::CBrightmoorApp()
{
}

CBrightmoorApp::~CBrightmoorApp()
{
}

BOOL CBrightmoorApp::InitInstance()
{
    ::InitCommonControls();
    CWinApp::InitInstance();
    if (!AfxOleInit()) {
        AfxMessageBox(IDS_OLE_INIT_FAILED, MB_OK);
        return FALSE;
    }
    AfxEnableControlContainer();

    if (GetSettings()->GetShowSplash()) {
        CSplashDlg dlgSplash;
        dlgSplash.DoModal();
    }

    CMainFrame* pFrame = new CMainFrame;
    if (!pFrame)
        return FALSE;
    m_pMainWnd = pFrame;
    // A frame whose window could not be made has deleted itself and left the main window unset:
    // nothing of it may be touched, and the program ends normally.
    if (!pFrame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW, NULL, NULL))
        return FALSE;
    pFrame->CenterWindow();
    pFrame->ShowWindow(SW_SHOW);
    pFrame->UpdateWindow();
    return TRUE;
}
