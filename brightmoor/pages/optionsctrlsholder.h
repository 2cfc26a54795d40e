// The Options page: three check boxes, each bound to one value of the program's settings.
#pragma once

#include "ctrlsholder.h"

class COptionsCtrlsHolder : public CCtrlsHolder
{
public:
    COptionsCtrlsHolder();
    ~COptionsCtrlsHolder();

    virtual HICON GetIcon();
    virtual CString GetTitle();
    virtual CString GetDescription();

    void Create(CWnd* pParent, CPoint& ptOrigin);
    // Each stores its box's new state in the settings, which reach the registry at exit.
    void UpdateAutoRepair();
    void UpdateAutoShutdown();
    void UpdateShowSplash();

private:
    CButton m_chkAutoShutdown;
    CButton m_chkShowSplash;
    CButton m_chkAutoRepair;
};
