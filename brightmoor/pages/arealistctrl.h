// The list of scan areas on the Scan & Fix page: after a scan, rows of areas with records are
// painted red.
#pragma once

#include "afxcmn.h"

class CAreaListCtrl : public CListCtrl
{
    DECLARE_DYNAMIC(CAreaListCtrl)
public:
    CAreaListCtrl();

    void SetHighlightErrors(BOOL bHighlight);

protected:
    afx_msg void OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult);

    DECLARE_MESSAGE_MAP()

private:
    BOOL m_bHighlightErrors;
};
