// The records of one area of the last scan, each with a check box that selects it for repair.
// The check marks reach the records when the dialog is destroyed, however it closes.
#pragma once

#include "afxcmn.h"

class CErrorList;

class CDetailsDialog : public CDialog
{
    DECLARE_DYNAMIC(CDetailsDialog)
public:
    CDetailsDialog(UINT nArea, CErrorList* pErrorList, CWnd* pParent = NULL);
    virtual ~CDetailsDialog();

protected:
    virtual void DoDataExchange(CDataExchange* pDX);
    virtual BOOL OnInitDialog();

    afx_msg void OnDestroy();
    afx_msg void OnSelectAll();
    afx_msg void OnUnselectAll();

    DECLARE_MESSAGE_MAP()

private:
    void CheckAll(BOOL bCheck);

    UINT m_nArea;
    CErrorList* m_pErrorList;
    CListCtrl m_lstErrors;
};
