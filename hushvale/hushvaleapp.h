// The application object of Hush Vale: a skinned dialog program that ends when its dialog closes.
#pragma once

#include <afxwin.h>

class CHushvaleApp : public CWinApp
{
public:
    CHushvaleApp();

    virtual BOOL InitInstance();

protected:
    DECLARE_MESSAGE_MAP()
};

extern CHushvaleApp theApp;
