// The main view's navigation list: an owner-drawn list box with one rounded entry (icon and text)
// per page, painted over the view's own background. Only a mouse click on another entry changes
// the page: the keyboard does nothing.
#pragma once

#include "afxcmn.h"

class COptionsListCtrl : public CListBox
{
    DECLARE_DYNAMIC(COptionsListCtrl)
public:
    COptionsListCtrl();
    virtual ~COptionsListCtrl();

    void SetImageList(CImageList* pImageList) { m_pImageList = pImageList; }
    void SetSelImageList(CImageList* pImageList) { m_pSelImageList = pImageList; }
    // The entry's image index goes into its item data; the list frees it with its window.
    int AddItem(const CString& strText, int nImage);
    // Selects without telling the view.
    int SetCurSel(int nSelect);

    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnDestroy();
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSelChange();
    DECLARE_MESSAGE_MAP()

private:
    CFont m_font;
    CImageList* m_pImageList;
    CImageList* m_pSelImageList;
    int m_nLastSel;
};
