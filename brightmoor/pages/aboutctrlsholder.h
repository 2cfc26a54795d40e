// The About page: the product's name and version.
#pragma once

#include "ctrlsholder.h"

class CAboutCtrlsHolder : public CCtrlsHolder
{
public:
    CAboutCtrlsHolder();
    ~CAboutCtrlsHolder();

    virtual HICON GetIcon();
    virtual CString GetTitle();
    virtual CString GetDescription();

    void Create(CWnd* pParent, CPoint& ptOrigin);
    void UpdateText();

private:
    CStatic m_stAbout;
};
