// The Backup & Restore page: the backup sessions and their actions, to restore.
#pragma once

#include "ctrlsholder.h"

class CBackupCtrlsHolder : public CCtrlsHolder
{
public:
    CBackupCtrlsHolder();
    ~CBackupCtrlsHolder();

    virtual HICON GetIcon();
    virtual CString GetTitle();
    virtual CString GetDescription();

    void Create(CWnd* pParent, CPoint& ptOrigin);
};
