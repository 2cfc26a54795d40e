/*
 * Shows the uninstall manager's entries as a one-column check list of display names. After the
 * user confirms, the checked programs can be uninstalled or just taken off the list. Refill
 * rereads the manager and rebuilds every row, so row i always shows entry i of GetEntries, which
 * ForEachChecked relies on. Both actions refill the list afterwards, so the rows match the entries
 * left at that point.
 */
#include "pages/uninstallctrlsholder.h"

#include "closerequest.h"
#include "pages/pagecontrols.h"
#include "resource.h"

CUninstallCtrlsHolder::CUninstallCtrlsHolder()
{
    m_hIcon = LoadPageIcon(IDI_UNINSTALL);
}

CUninstallCtrlsHolder::~CUninstallCtrlsHolder()
{
}

HICON CUninstallCtrlsHolder::GetIcon()
{
    return m_hIcon;
}

CString CUninstallCtrlsHolder::GetTitle()
{
    return "Uninstall Manager";
}

CString CUninstallCtrlsHolder::GetDescription()
{
    return "Remove applications that will not normally uninstall with your Add/Remove Programs "
           "section of Windows.";
}

void CUninstallCtrlsHolder::Create(CWnd* pParent, CPoint& ptOrigin)
{
    CRect rcProgramStatic(7, 4, 300, 20);
    CRect rcNoteStatic(7, 230, 438, 270);
    CRect rcProgramList(5, 22, 438, 179);
    CRect rcUnistallButton(200, 190, 315, 215);
    CRect rcRemoveButton(320, 190, 438, 215);
    // The rectangles are page-relative, and shifting by ptOrigin places them inside the parent.
    for (CRect* prc : {&rcProgramStatic, &rcNoteStatic, &rcProgramList, &rcUnistallButton,
                       &rcRemoveButton})
        prc->OffsetRect(ptOrigin);

    m_stProgram.Create("Programs that installed on this computer:", WS_CHILD, rcProgramStatic,
                       pParent, IDC_UNINSTALL_LABEL);
    m_stProgram.SetFont(GetCachedFont(FONT_BOLD));
    m_stNote.Create("NOTE:  The Remove option will not uninstall the program. It just removes it "
                    "from your Add/Remove Programs list.  To uninstall the application, choose "
                    "the uninstall option.",
                    WS_CHILD, rcNoteStatic, pParent, IDC_UNINSTALL_NOTE);
    m_stNote.SetFont(GetCachedFont(FONT_NORMAL));
    // Creates a hidden report list with check boxes.
    CreateCheckList(m_lcPrograms, rcProgramList, pParent, IDC_UNINSTALL_LIST);
    // There is one column, wide enough to span almost the whole list.
    m_lcPrograms.InsertColumn(0, "Program Name", LVCFMT_LEFT, 410);
    m_btnUninstall.Create("Uninstall", WS_CHILD | BS_PUSHBUTTON, rcUnistallButton, pParent,
                          IDC_UNINSTALL_PROGRAM);
    m_btnUninstall.SetFont(GetCachedFont(FONT_BOLD));
    m_btnRemove.Create("Remove Selected", WS_CHILD | BS_PUSHBUTTON, rcRemoveButton, pParent,
                       IDC_REMOVE_UNINSTALL);
    m_btnRemove.SetFont(GetCachedFont(FONT_BOLD));

    AddCtrl(&m_lcPrograms);
    AddCtrl(&m_stProgram);
    AddCtrl(&m_btnUninstall);
    AddCtrl(&m_btnRemove);
    AddCtrl(&m_stNote);

    Refill();
}

void CUninstallCtrlsHolder::Refill()
{
    // The manager is refreshed before the rows are deleted and reinserted. This keeps the rows and
    // the entries in the same order and count.
    m_manager.Refresh();
    m_lcPrograms.DeleteAllItems();
    int nRow = 0;
    // Only the display name is shown, in the same order as the entries.
    for (const CUninstallEntry& Info : m_manager.GetEntries())
        m_lcPrograms.InsertItem(nRow++, Info.m_strDisplayName);
}

void CUninstallCtrlsHolder::UninstallSelected()
{
    // The number of checked rows fills the %d. Answering No does nothing.
    if (!AskAboutChecked("Are you sure UNINSTALL %d application(s)?\nPlease confirm.",
                         CountChecked(m_lcPrograms), MB_ICONQUESTION))
        return;
    // A close that comes while a started uninstaller gets ready waits for the loop, which then
    // starts nothing more.
    CHeldCloseScope hold;
    // Checked entries are uninstalled in row order. Once a close is held, the rest are skipped,
    // and the close waits until hold leaves scope.
    ForEachChecked(m_lcPrograms, m_manager.GetEntries(), [](CUninstallEntry& Info) {
        if (!IsCloseHeld())
            Info.Uninstall();
    });
    // Rereading the list means the rows show the entries present when the loop ends.
    Refill();
}

void CUninstallCtrlsHolder::RemoveSelected()
{
    if (!AskAboutChecked("Are you sure DELETE %d uninstall entry(s)?\nPlease confirm.",
                         CountChecked(m_lcPrograms), MB_ICONQUESTION))
        return;
    // Remove only takes an entry off the list; the note on the page tells the user that the
    // program stays installed.
    ForEachChecked(m_lcPrograms, m_manager.GetEntries(),
                   [](CUninstallEntry& Info) { Info.Remove(); });
    // The list is rebuilt so the removed entries no longer appear as rows.
    Refill();
}
