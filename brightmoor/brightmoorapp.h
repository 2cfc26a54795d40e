// Clearwell's application object. Its start-up shows the splash picture when the settings ask
// for it, then the main window; the program's long-lived objects are static objects built before
// it starts and destroyed after its message loop, in the order of brightmoorapp.cpp.
#pragma once

#include "afxwin.h"

class CBrightmoorApp : public CWinApp
{
public:
    CBrightmoorApp();
    virtual ~CBrightmoorApp();

    virtual BOOL InitInstance();

protected:
    DECLARE_MESSAGE_MAP()
};

extern CBrightmoorApp theBrightmoorApp;
