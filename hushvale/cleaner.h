// The "Cleaner" page: sixteen kinds of browsing and usage traces, each a checked row of a list,
// cleared in row order by "Apply"; every file tried and every typed URL deleted goes to the main
// dialog's process log.
#pragma once

#include "resource.h"

#include <afxcmn.h>
#include <afxdlgs.h>

class CHushvaleDlg;

class CCleaner : public CPropertyPage
{
    DECLARE_DYNCREATE(CCleaner)
public:
    CCleaner();
    virtual ~CCleaner();

    enum { IDD = IDD_CLEANER };

    CHushvaleDlg* m_pMainDlg;
    CListCtrl m_list;

    // Empties the folder (which stays), logging each file tried; "index.dat" files stay unlogged
    // and "desktop.ini" stays unless bDeleteDesktopIni. A link inside, to a file or a folder, is
    // neither followed, changed nor deleted through; a file link is logged as not deleted. A file
    // with another name (a hard link) keeps its attributes: only this name goes, when it can. The
    // folder itself may be a link: its content goes when the place it leads to is fit for a purge
    // (IsPurgeableFolder), else nothing is touched. FALSE when the folder is not searched.
    BOOL PurgeFolder(LPCTSTR lpszPath, BOOL bDeleteDesktopIni);
    // Whether a folder path that a system call returned (dwLength characters, in a MAX_PATH
    // buffer) is fit for a purge: whole, and a folder below a drive's root or below a share, also
    // in the "\\?\" and "\\?\UNC\" forms. Roots, devices, volume names and relative paths are not.
    static BOOL IsPurgeableFolder(LPCTSTR lpszPath, DWORD dwLength);
    // Deletes the URL cache's entries that are not cookies (mode 0) or that are (mode 1). FALSE
    // when the cache holds nothing or cannot be searched.
    BOOL PurgeUrlCache(int nMode);
    // Deletes the typed URLs that the keep list does not hold.
    void PurgeTypedUrls();

protected:
    virtual void DoDataExchange(CDataExchange* pDX);
    virtual BOOL OnInitDialog();
    afx_msg void OnApplyClean();
    afx_msg void OnSelectAll();
    afx_msg void OnUnselectAll();
    DECLARE_MESSAGE_MAP()

private:
    void Log(const CString& strLine);
    BOOL PurgeFolderAt(const CString& strPath, const CString& strRealPath, BOOL bDeleteDesktopIni);
    void RunStep(const struct CleanStep& step);
    void PurgeSpecialFolder(int nFolder);
    void ClearUrlHistory();
    void PurgeTempFolder();
    void PurgeWindowsHistory();
    void DeleteTelnetHistory();
};
