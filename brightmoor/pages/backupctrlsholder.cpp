#include "pages/backupctrlsholder.h"

#include "pages/pagecontrols.h"
#include "resource.h"

#include "backup/backupmanager.h"

#include "atltime.h"

#include <ctime>

namespace
{
// The session's local time in the pattern, or pszUnknown when the stored time is not a date of
// the calendar that the calendar time can hold: session files come from disk and may hold any
// sixteen bytes.
CString FormatSessionTime(const SYSTEMTIME& st, LPCTSTR pszPattern, LPCTSTR pszUnknown)
{
    struct tm tmLocal = {};
    tmLocal.tm_year = st.wYear - 1900;
    tmLocal.tm_mon = st.wMonth - 1;
    tmLocal.tm_mday = st.wDay;
    tmLocal.tm_hour = st.wHour;
    tmLocal.tm_min = st.wMinute;
    tmLocal.tm_sec = st.wSecond;
    tmLocal.tm_isdst = -1;
    struct tm tmAsked = tmLocal;
    time_t tmTime = mktime(&tmLocal);
    // mktime moves fields that are out of range into the next ones (31 February becomes a day
    // of March), so a date is valid only when it comes back unchanged.
    if (tmTime == static_cast<time_t>(-1) || tmLocal.tm_year != tmAsked.tm_year ||
        tmLocal.tm_mon != tmAsked.tm_mon || tmLocal.tm_mday != tmAsked.tm_mday ||
        tmLocal.tm_hour != tmAsked.tm_hour || tmLocal.tm_min != tmAsked.tm_min ||
        tmLocal.tm_sec != tmAsked.tm_sec)
        return pszUnknown;
    return CTime(tmTime).Format(pszPattern);
}
}

CBackupCtrlsHolder::CBackupCtrlsHolder()
{
    m_hIcon = LoadPageIcon(IDI_BACKUP);
}

CBackupCtrlsHolder::~CBackupCtrlsHolder()
{
}

HICON CBackupCtrlsHolder::GetIcon()
{
    return m_hIcon;
}

CString CBackupCtrlsHolder::GetTitle()
{
    return "Backup & Restore";
}

CString CBackupCtrlsHolder::GetDescription()
{
    return "Any repair operation is backed up. To undo the changes to your registry, select your "
           "session, and click Restore.";
}

void CBackupCtrlsHolder::Create(CWnd* pParent, CPoint& ptOrigin)
{
    CRect rcBackupSessionStatic(7, 4, 300, 20);
    CRect rcBackupSessionCombo(5, 22, 438, 100);
    CRect rcBackupActionStatic(7, 59, 300, 75);
    CRect rcBackupListCtrl(5, 77, 438, 200);
    CRect rcBackupSelectedBtn(320, 207, 438, 232);
    for (CRect* prc : {&rcBackupSessionStatic, &rcBackupSessionCombo, &rcBackupActionStatic,
                       &rcBackupListCtrl, &rcBackupSelectedBtn})
        prc->OffsetRect(ptOrigin);

    m_stSession.Create("Select session:", WS_CHILD, rcBackupSessionStatic, pParent,
                       IDC_SESSION_LABEL);
    m_stSession.SetFont(GetCachedFont(FONT_BOLD));
    m_cbSession.Create(WS_CHILD | CBS_DROPDOWNLIST, rcBackupSessionCombo, pParent,
                       IDC_SESSION_COMBO);
    m_cbSession.SetFont(GetCachedFont(FONT_NORMAL));
    m_stAction.Create("Select backup action(s):", WS_CHILD, rcBackupActionStatic, pParent,
                      IDC_ACTION_LABEL);
    m_stAction.SetFont(GetCachedFont(FONT_BOLD));
    CreateCheckList(m_lcActions, rcBackupListCtrl, pParent, IDC_ACTION_LIST);
    m_lcActions.InsertColumn(0, "Backup action", LVCFMT_LEFT, 410);
    m_btnRestore.Create("Restore selected", WS_CHILD | BS_PUSHBUTTON, rcBackupSelectedBtn,
                        pParent, IDC_RESTORE_SELECTED);
    m_btnRestore.SetFont(GetCachedFont(FONT_BOLD));

    AddCtrl(&m_lcActions);
    AddCtrl(&m_stSession);
    AddCtrl(&m_stAction);
    AddCtrl(&m_cbSession);
    AddCtrl(&m_btnRestore);

    FillSessions();
    m_cbSession.SetCurSel(0);
}

void CBackupCtrlsHolder::FillSessions()
{
    CBackupManager* pManager = GetBackupManager();
    m_cbSession.ResetContent();

    CBackupSession* pCurrent = pManager->GetCurrentSession();
    CString strItem;
    strItem.Format("Current Session (%s)",
                   (LPCTSTR)FormatSessionTime(pCurrent->GetTime(), "%d %b %Y, %H:%M",
                                              "unknown date"));
    int nItem = m_cbSession.AddString(strItem);
    m_cbSession.SetItemDataPtr(nItem, pCurrent);

    for (CBackupSession* pSession : *pManager->GetSessions()) {
        strItem = FormatSessionTime(pSession->GetTime(), "Session from %d %b %Y, %H:%M",
                                    "Session from an unknown date");
        nItem = m_cbSession.AddString(strItem);
        m_cbSession.SetItemDataPtr(nItem, pSession);
    }
}

void CBackupCtrlsHolder::FillActions()
{
    int nSelection = m_cbSession.GetCurSel();
    if (nSelection == CB_ERR)
        return;
    CBackupSession* pSession = static_cast<CBackupSession*>(m_cbSession.GetItemDataPtr(nSelection));
    if (!pSession)
        return;

    m_lcActions.DeleteAllItems();
    int nRow = 0;
    for (CBackupAction* pAction : pSession->GetActions()) {
        m_lcActions.InsertItem(nRow, pAction->GetDescription());
        m_lcActions.SetItemData(nRow, reinterpret_cast<DWORD_PTR>(pAction));
        ++nRow;
    }
}

void CBackupCtrlsHolder::RestoreSelected()
{
    int nChecked = CountChecked(m_lcActions);
    if (nChecked == 0)
        return;
    if (!AskAboutChecked("Are you sure undo %d operations", nChecked, 0))
        return;

    int nSelection = m_cbSession.GetCurSel();
    CBackupSession* pSession =
        nSelection == CB_ERR ? NULL
                             : static_cast<CBackupSession*>(m_cbSession.GetItemDataPtr(nSelection));
    if (!pSession)
        return;
    const CString& strFolder = GetBackupManager()->GetFolder();
    for (int i = 0; i < m_lcActions.GetItemCount(); ++i) {
        if (!m_lcActions.GetCheck(i))
            continue;
        CBackupAction* pAction = reinterpret_cast<CBackupAction*>(m_lcActions.GetItemData(i));
        if (!pAction)
            continue;
        pSession->RestoreAction(pAction, strFolder);
        // Restored, or restored by another copy: it has left its session, and the row must not
        // point at it until the refill below.
        if (!pAction)
            m_lcActions.SetItemData(i, 0);
    }
    // The current session keeps its own file; a loaded one is written again here, before the
    // refill: its file may be shared with other running copies, and the session then drops the
    // actions that they restored meanwhile.
    if (nSelection > 0)
        pSession->Save(strFolder);
    FillActions();
}
