// The IE plug-in page: the browser helper objects, toolbars and extensions of Internet Explorer,
// their unregistration and removal, and the start of Hush Vale.
#pragma once

#include "ctrlsholder.h"

#include "afxcmn.h"
#include "managers/iepluginmanager.h"

class CIEPluginsCtrlsHolder : public CCtrlsHolder
{
public:
    CIEPluginsCtrlsHolder();
    ~CIEPluginsCtrlsHolder();

    virtual HICON GetIcon();
    virtual CString GetTitle();
    virtual CString GetDescription();

    void Create(CWnd* pParent, CPoint& ptOrigin);
    void Refill();
    void UnregisterSelected();
    void RemoveSelected();
    void OpenHushvale();

private:
    CStatic m_stProgram;
    CStatic m_stNote;
    CListCtrl m_lcPrograms;
    CButton m_btnHushvale;
    CButton m_btnUnregister;
    CButton m_btnRemove;
    CIEPluginManager m_manager;
};
