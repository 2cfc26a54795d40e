// One undoable deletion of registry data: what it deletes is exported as REGEDIT4 text before
// anything is deleted, and a restore hands that text back to regedit.exe.
#pragma once

#include "afx.h"

#include <list>

class CBackupAction;
// The actions of one session; each action points back to the list that holds it.
typedef std::list<CBackupAction*> CBackupActionList;

class CBackupAction
{
public:
    // Leaves the owner's list.
    virtual ~CBackupAction();
    virtual CString GetDescription();
    virtual CString GetRegText();
    virtual void SetDescription(const CString& strDescription);
    virtual void SetRegText(const CString& strRegText);
    // Imports the text through regedit.exe and waits for the import; only after the data was
    // removed, and once.
    virtual BOOL Restore();
    // Deletes the data; refused when the export at construction did not back all of it up.
    virtual BOOL Apply() = 0;
    // The record kind of the session file: 0 key, 1 value.
    virtual int GetType() = 0;
    // FALSE once the registry no longer holds all of the action's data, which is then what a
    // restore brings back; also after a failed key deletion that removed part of the subtree.
    virtual BOOL IsPresent();

    void SetOwner(CBackupActionList* pOwner);

protected:
    // An empty action, to be filled from a session file: restorable once, never applied.
    CBackupAction();
    // The data below hRoot\strParentPath named strName; the path is kept without the backslashes
    // at either end.
    CBackupAction(HKEY hRoot, const CString& strParentPath, const CString& strName);

    static CString GetHivePrefix(HKEY hRoot);
    // The parent key of the data when the action may delete it (present, exported whole); NULL
    // otherwise or when the key does not open.
    HKEY OpenParentKey();

    CString m_strName;
    CString m_strDescription;
    CString m_strParentPath;
    HKEY m_hRoot;
    CString m_strText;
    BOOL m_bPresent;
    // TRUE when the export at construction wrote everything there was to delete.
    BOOL m_bExported;

private:
    CBackupActionList* m_pOwner;
};
