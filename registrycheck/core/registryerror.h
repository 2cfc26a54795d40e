// One invalid registry entry found by a scan: knows its area, its two texts and its repair.
#pragma once

#include "afx.h"

class CErrorList;
struct CBackupTarget;

class CRegistryError
{
public:
    CRegistryError();

    virtual UINT GetArea() = 0;
    // Deletes the reported entry through the backup manager; TRUE when it was deleted.
    virtual BOOL Fix() = 0;
    virtual BOOL GetReason(CString& strReason) = 0;
    virtual BOOL GetLocation(CString& strLocation) = 0;
    // Does not touch the owning list: a record in a list is released, never deleted directly.
    virtual ~CRegistryError();
    // The one key or value that Fix deletes, so that a repair of many records can store their
    // backups together before it deletes; FALSE for a record whose repair is not one such
    // deletion, which a repair then fixes alone.
    virtual BOOL GetTarget(CBackupTarget& target);

    BOOL IsSelected() const { return m_bSelected; }
    void SetSelected(BOOL bSelected) { m_bSelected = bSelected; }
    CErrorList* GetOwner() const { return m_pOwner; }
    // Used by the list only.
    void SetOwner(CErrorList* pOwner) { m_pOwner = pOwner; }
    // Leaves the owning list and deletes the record; afterwards it no longer exists.
    void Release();

private:
    CErrorList* m_pOwner;
    BOOL m_bSelected;
};
