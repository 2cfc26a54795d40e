// The main frame's one client window. It draws everything around the pages: the composed
// background (border, banner, tiled pattern, tinted navigation panel, status strip), the caption
// buttons, the navigation list and the current page's header. The pages' controls are its
// children, so their commands arrive here and are forwarded to the page that owns them. With no
// caption on the frame, a drag of the top 100 rows moves it.
#pragma once

#include "afxcmn.h"
#include "afxext.h"
#include "optionslistctrl.h"
#include "pages/aboutctrlsholder.h"
#include "pages/backupctrlsholder.h"
#include "pages/iepluginsctrlsholder.h"
#include "pages/optionsctrlsholder.h"
#include "pages/scanfixctrlsholder.h"
#include "pages/startupctrlsholder.h"
#include "pages/uninstallctrlsholder.h"

// Sent by the navigation list: wParam is the page index (the list's item index); result 1.
#define WM_SELECT_PAGE (WM_USER + 1)

// Page indices, in the navigation list's order.
enum
{
    PAGE_SCANFIX,
    PAGE_IEPLUGINS,
    PAGE_STARTUP,
    PAGE_UNINSTALL,
    PAGE_BACKUP,
    PAGE_OPTIONS,
    PAGE_ABOUT,
    PAGE_COUNT
};

class CMainView : public CWnd
{
public:
    CMainView();
    virtual ~CMainView();

    // The composed background, for children that paint theirs from it.
    CBitmap* GetBackgroundBitmap() { return &m_bmpBack; }
    void ShowCurrentPage();

protected:
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg void OnHelpButton();
    afx_msg void OnCloseButton();
    afx_msg void OnMinimizeButton();
    afx_msg LRESULT OnSelectPage(WPARAM wParam, LPARAM lParam);

    // Forwarders of the pages' commands, one group per page.
    // Scan & Fix page
    afx_msg void OnScanSelected();
    afx_msg void OnFixErrors();
    afx_msg void OnAreaListDblClk(NMHDR* pNMHDR, LRESULT* pResult);

    // IE plug-ins page
    afx_msg void OnOpenHushvale();
    afx_msg void OnIEPluginUnregister();
    afx_msg void OnIEPluginRemove();

    // Start-up programs page
    afx_msg void OnStartupRun();
    afx_msg void OnStartupRemove();

    // Uninstall page
    afx_msg void OnUninstallProgram();
    afx_msg void OnUninstallRemove();

    // Backup & Restore page
    afx_msg void OnSessionSelEndOk();
    afx_msg void OnSessionSelChange();
    afx_msg void OnRestoreSelected();

    // Options page
    afx_msg void OnAutoRepairOption();
    afx_msg void OnAutoShutdownOption();
    afx_msg void OnShowSplashOption();

    DECLARE_MESSAGE_MAP()

private:
    // The page of the index, NULL outside 0 to PAGE_COUNT - 1.
    CCtrlsHolder* GetPage(int nIndex);
    void UpdateBackground();
    void DrawBackground(CDC* pDC, const CRect& rc);

    int m_bDragging;
    int m_nCurPage;
    CPoint m_ptDragStart;
    CBitmap m_bmpBack;
    CBitmap m_bmpUpperBanner;
    CBitmap m_bmpPattern;
    CBitmap m_bmpSeparator;
    CBrush m_brBack;
    CFont m_fontTitle;
    CFont m_fontDescription;
    CImageList m_imlNavigation;
    COptionsListCtrl m_navList;
    CBitmapButton m_btnClose;
    CBitmapButton m_btnMinimize;
    CBitmapButton m_btnHelp;
    CStartupCtrlsHolder m_pageStartup;
    CUninstallCtrlsHolder m_pageUninstall;
    CIEPluginsCtrlsHolder m_pageIEPlugins;
    CBackupCtrlsHolder m_pageBackup;
    COptionsCtrlsHolder m_pageOptions;
    CAboutCtrlsHolder m_pageAbout;
    CScanFixCtrlsHolder m_pageScanFix;
};
