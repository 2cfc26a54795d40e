// The modal dialog that runs one scan: the scanner's observer, the current path and the counts
// over a composed background, and one button, "Stop" while the scan runs and "Close" after.
#pragma once

#include "afxwin.h"
#include "core/scanobserver.h"
#include "dialogs/scaneventqueue.h"

class CErrorList;
class CScanFixCtrlsHolder;

// Both wake the dialog to take the scan's events from its queue. They share their numbers with
// DM_SETDEFID and DM_REPOSITION: a message without the queue's mark goes to the dialog manager.
#define WM_SCAN_PROGRESS (WM_USER + 1)
#define WM_SCAN_FINISHED (WM_USER + 2)

class CScanDialog : public CDialog, public CScanObserver
{
    DECLARE_DYNAMIC(CScanDialog)
public:
    CScanDialog(CErrorList* pTarget, CWnd* pParent = NULL);
    virtual ~CScanDialog();

    void SetAreas(UINT nAreas);
    void SetPage(CScanFixCtrlsHolder* pPage);
    // The most scan events that waited at once for the user-interface thread.
    int GetPeakPendingEvents() const;

protected:
    virtual void DoDataExchange(CDataExchange* pDX);
    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();

    // Worker thread.
    virtual void OnArea(UINT nArea, BOOL bBegin);
    virtual void OnProgress();

    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg LRESULT OnScanProgress(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnScanFinished(WPARAM wParam, LPARAM lParam);
    afx_msg void OnTimer(UINT_PTR nIDEvent);

    void BuildBackground();

    DECLARE_MESSAGE_MAP()

private:
    // Applies the pending events in their order; bRearm for the periodic taking.
    void TakeEvents(BOOL bRearm);
    void ShowProgress(const CString& strPath);
    // "Errors: %d" (always, or only when records came since the last recount) and, when they
    // came, the page's rows.
    void ShowErrorCount(BOOL bAlways);
    void ShowFinished();

    CScanFixCtrlsHolder* m_pPage;
    UINT m_nAreas;
    BOOL m_bRunning;
    BOOL m_bCancelled;
    int m_nLastErrorCount;
    CBitmap m_bmpBanner;
    CBitmap m_bmpBackground;
    CBitmap m_bmpTile;
    CErrorList* m_pTarget;
    CBrush m_brBackground;
    CScanEventQueue m_queue;
};
