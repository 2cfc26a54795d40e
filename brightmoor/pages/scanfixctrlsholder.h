// The Scan & Fix page: the registry areas to scan, their results, and the repair of what was found.
// The page owns the error list of the last scan.
#pragma once

#include "pages/arealistctrl.h"
#include "core/errorlist.h"
#include "ctrlsholder.h"

class CScanFixCtrlsHolder : public CCtrlsHolder
{
public:
    CScanFixCtrlsHolder();
    ~CScanFixCtrlsHolder();

    virtual HICON GetIcon();
    virtual CString GetTitle();
    virtual CString GetDescription();

    void Create(CWnd* pParent, CPoint& ptOrigin);

    void ScanSelected();
    void FixErrors();
    void ShowAreaDetails();
    // One notification of the running scan, in the scan's order, on the user-interface thread.
    void OnArea(UINT nArea, BOOL bBegin, BOOL bStopRequested);
    void UpdateCounts();
    UINT GetSelectedAreas();
    void ResetColumns();
    void CheckAll();
    // Writes the cell only when its text changes, so that recounts repaint what changed.
    void SetCell(int nRow, int nColumn, const CString& strText);
    int AreaToRow(UINT nArea);
    UINT RowToArea(int nRow);
    // The records of the last scan, which the page owns.
    CErrorList* GetErrorList() { return &m_lstErrors; }

private:
    CAreaListCtrl m_lstAreas;
    CStatic m_stLabel;
    CButton m_btnScan;
    CButton m_btnFix;
    CStatic m_stNote;
    CErrorList m_lstErrors;
};
