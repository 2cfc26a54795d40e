// One undoable deletion of registry data: what it deletes is exported as REGEDIT4 text before
// anything is deleted, and a restore hands that text back to regedit.exe.
#pragma once

#include "afx.h"

#include <list>

class CBackupAction;
class CBackupSession;

// The actions of one session; each action points back to the list that holds it and leaves it
// when destroyed. A session that keeps its file current is told of each action that leaves.
class CBackupActionList : public std::list<CBackupAction*>
{
public:
    using std::list<CBackupAction*>::list;
    // Takes the action out of the list when it is there.
    void Remove(CBackupAction* pAction);
    void SetJournal(CBackupSession* pJournal) { m_pJournal = pJournal; }

private:
    CBackupSession* m_pJournal = NULL;
};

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
    // removed, and once, and only a text of the action's own data: its own key (named by the
    // description) with keys below it, or its own value alone. TRUE only when the registry then
    // holds every key and value of the text with its type and data; otherwise the action stays
    // restorable.
    virtual BOOL Restore();
    // Deletes the data; refused when the export at construction did not back all of it up.
    virtual BOOL Apply() = 0;
    // The record kind of the session file: 0 key, 1 value.
    virtual int GetType() = 0;
    // FALSE once the registry no longer holds all of the action's data, which is then what a
    // restore brings back; also after a failed key deletion that removed part of the subtree.
    virtual BOOL IsPresent();
    // TRUE when Apply may delete: the data is present and its export at construction was whole.
    BOOL CanApply() const;

    void SetOwner(CBackupActionList* pOwner);

protected:
    // An empty action, to be filled from a session file: restorable once, never applied.
    CBackupAction();
    // The data below hRoot\strParentPath named strName; the path is kept without the backslashes
    // at either end.
    CBackupAction(HKEY hRoot, const CString& strParentPath, const CString& strName);

    static CString GetHivePrefix(HKEY hRoot);
    // TRUE when the text holds the action's own data and nothing else, as its description and
    // kind name it (and its root, when the action knows it).
    BOOL NamesOwnData(const CString& strText);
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
