// The "Urls To Keep" page: the typed URLs on the left, those to keep on the right; what moves
// right is written into the main dialog's keep list, which "Clear Typed URLs" spares.
#pragma once

#include "resource.h"

#include <afxdlgs.h>

class CHushvaleDlg;

class CProtect : public CPropertyPage
{
    DECLARE_DYNCREATE(CProtect)
public:
    CProtect();
    virtual ~CProtect();

    enum { IDD = IDD_PROTECT };

    CHushvaleDlg* m_pMainDlg;
    CListBox m_keepBox;
    CListBox m_typedBox;

    // Lists the typed URLs of the registry, each text once whatever its letter case.
    void FillTypedUrls();

protected:
    virtual void DoDataExchange(CDataExchange* pDX);
    virtual BOOL OnInitDialog();
    afx_msg void OnAddKeep();
    afx_msg void OnRemoveKeep();
    DECLARE_MESSAGE_MAP()
};
