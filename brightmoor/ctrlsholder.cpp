/*
 * Shows or hides every control a page registered with AddCtrl, in the order added; the pointers
 * are not owned, so each control must outlive the page's calls here.
 */
#include "ctrlsholder.h"

CCtrlsHolder::CCtrlsHolder() : m_hIcon(NULL)
{
}

CCtrlsHolder::~CCtrlsHolder()
{
}

void CCtrlsHolder::AddCtrl(CWnd* pCtrl)
{
    m_vecCtrls.push_back(pCtrl);
}

void CCtrlsHolder::ShowCtrls()
{
    for (CWnd* pCtrl : m_vecCtrls)
        pCtrl->ShowWindow(SW_SHOW);
}

void CCtrlsHolder::HideCtrls()
{
    for (CWnd* pCtrl : m_vecCtrls)
        pCtrl->ShowWindow(SW_HIDE);
}

HICON CCtrlsHolder::LoadPageIcon(UINT nIDIcon)
{
    return static_cast<HICON>(::LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nIDIcon),
                                           IMAGE_ICON, 48, 48, LR_DEFAULTCOLOR));
}
