// Clearwell's main window: a borderless 650 by 500 popup without caption or menu, whose one
// client window, the main view, draws and handles everything inside it.
#pragma once

#include "mainview.h"

class CMainFrame : public CFrameWnd
{
    DECLARE_DYNAMIC(CMainFrame)
public:
    CMainFrame();
    virtual ~CMainFrame();

    // Moves the frame's top-left corner to the screen point; the size stays 650 by 500.
    void MoveTo(const POINT& pt);

    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
#ifdef _DEBUG
    virtual void AssertValid() const;
    virtual void Dump(CDumpContext& dc) const;
#endif

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnClose();
    afx_msg LRESULT OnEnable(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSysCommand(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnQueryEndSession(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnEndSession(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    // A dialog of a page runs (it disables the frame), or a page looks for a close request or
    // holds the requests while it waits.
    BOOL IsBusy() const;
    // Holds the request and asks the running dialog to end its work, as its own button does.
    void HoldClose();

    CMainView m_wndView;
};
