#include "hushvaleapp.h"

#include "hushvaledlg.h"

#include <afxdisp.h>
#include <objbase.h>
#include <skinkit.h>

BEGIN_MESSAGE_MAP(CHushvaleApp, CWinApp)
    ON_COMMAND(ID_HELP, &CWinApp::OnHelp)
END_MESSAGE_MAP()

CHushvaleApp theApp;

CHushvaleApp::CHushvaleApp()
{
}

BOOL CHushvaleApp::InitInstance()
{
    AfxEnableControlContainer();

    // Without the kit or its skin file the windows keep the system's look; nothing else changes.
    SkinKitStartup(m_hInstance);
    SkinKitOpenSkin("Diduzo.smf");
    SkinKitChooseDialogSkin("Dialog");

    Enable3dControlsStatic();

    // The Cleaner page's URL-history object lives on this thread.
    HRESULT hrCom = ::CoInitialize(NULL);
    {
        CHushvaleDlg dlg;
        dlg.DoModal();
    }
    if (SUCCEEDED(hrCom))
        ::CoUninitialize();

    // The dialog was the whole program: no message loop follows.
    return FALSE;
}
