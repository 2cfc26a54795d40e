// The main dialog of Hush Vale: the Cleaner and Urls To Keep pages on a child property sheet, the
// process log that the Cleaner page writes, and the list of typed URLs to keep that the Urls To
// Keep page fills and the Cleaner page spares.
#pragma once

#include "cleaner.h"
#include "protect.h"
#include "resource.h"

#include <afxdlgs.h>
#include <afxwin.h>

class CHushvaleDlg : public CDialog
{
public:
    explicit CHushvaleDlg(CWnd* pParent = NULL);

    enum { IDD = IDD_HUSHVALE_DIALOG };
    enum { nKeepUrls = 100 };

    CPropertySheet m_sheet;
    CCleaner m_cleaner;
    CProtect m_protect;
    // An empty entry is free.
    CString m_keepUrls[nKeepUrls];
    CListBox m_log;

protected:
    HICON m_hIcon;

    virtual void DoDataExchange(CDataExchange* pDX);
    virtual BOOL OnInitDialog();
    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
    afx_msg void OnPaint();
    afx_msg HCURSOR OnQueryDragIcon();
    afx_msg void OnAbout();
    DECLARE_MESSAGE_MAP()
};
