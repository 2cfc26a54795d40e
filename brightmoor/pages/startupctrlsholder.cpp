/*
 * Shows the startup manager's entries as a check list, with a name and a command in each row. The
 * checked entries can be run or removed after the user confirms. Refill rereads the manager and
 * rebuilds every row, so row i always shows entry i of GetEntries, which ForEachChecked relies on.
 * Removing refills the list afterwards, while running leaves the rows as they are.
 */
#include "pages/startupctrlsholder.h"

#include "closerequest.h"
#include "pages/pagecontrols.h"
#include "resource.h"

CStartupCtrlsHolder::CStartupCtrlsHolder()
{
    m_hIcon = LoadPageIcon(IDI_STARTUP);
}

CStartupCtrlsHolder::~CStartupCtrlsHolder()
{
}

HICON CStartupCtrlsHolder::GetIcon()
{
    return m_hIcon;
}

CString CStartupCtrlsHolder::GetTitle()
{
    return "Startup Program Manager";
}

CString CStartupCtrlsHolder::GetDescription()
{
    return "Remove unwanted applications from starting when Windows Boots.";
}

void CStartupCtrlsHolder::Create(CWnd* pParent, CPoint& ptOrigin)
{
    CRect rcProgramStatic(7, 4, 300, 20);
    CRect rcNoteStatic(7, 230, 438, 270);
    CRect rcProgramList(5, 22, 438, 179);
    CRect rcRunButton(200, 190, 315, 215);
    CRect rcRemoveButton(320, 190, 438, 215);
    // The rectangles are page-relative, and shifting by ptOrigin places them inside the parent.
    for (CRect* prc : {&rcProgramStatic, &rcNoteStatic, &rcProgramList, &rcRunButton, &rcRemoveButton})
        prc->OffsetRect(ptOrigin);

    m_stProgram.Create("Programs that run on computer startup:", WS_CHILD, rcProgramStatic,
                       pParent, IDC_STARTUP_LABEL);
    m_stProgram.SetFont(GetCachedFont(FONT_BOLD));
    m_stNote.Create("NOTE:  Selecting remove will not un-install the application from your "
                    "computer.  It will only stop it from loading on startup.",
                    WS_CHILD, rcNoteStatic, pParent, IDC_STARTUP_NOTE);
    m_stNote.SetFont(GetCachedFont(FONT_NORMAL));
    // Creates a hidden report list with check boxes. Its two columns hold the name and the
    // command.
    CreateCheckList(m_lcPrograms, rcProgramList, pParent, IDC_STARTUP_LIST);
    m_lcPrograms.InsertColumn(0, "Program Name", LVCFMT_LEFT, 130);
    m_lcPrograms.InsertColumn(1, "Path", LVCFMT_LEFT, 280);
    m_btnRun.Create("Run Selected", WS_CHILD | BS_PUSHBUTTON, rcRunButton, pParent,
                    IDC_RUN_STARTUP);
    m_btnRun.SetFont(GetCachedFont(FONT_BOLD));
    m_btnRemove.Create("Remove Selected", WS_CHILD | BS_PUSHBUTTON, rcRemoveButton, pParent,
                       IDC_REMOVE_STARTUP);
    m_btnRemove.SetFont(GetCachedFont(FONT_BOLD));

    AddCtrl(&m_lcPrograms);
    AddCtrl(&m_stProgram);
    AddCtrl(&m_btnRun);
    AddCtrl(&m_btnRemove);
    AddCtrl(&m_stNote);

    // The list is filled on creation, so the page opens with the current entries.
    Refill();
}

void CStartupCtrlsHolder::Refill()
{
    // The manager is refreshed before the rows are deleted and reinserted. This keeps the rows and
    // the entries in the same order and count.
    m_manager.Refresh();
    m_lcPrograms.DeleteAllItems();
    int nRow = 0;
    for (const CStartupEntry& Info : m_manager.GetEntries()) {
        m_lcPrograms.InsertItem(nRow, Info.m_strName);
        // Column 1 takes the entry's command.
        m_lcPrograms.SetItemText(nRow, 1, Info.m_strCommand);
        ++nRow;
    }
}

void CStartupCtrlsHolder::RunSelected()
{
    // The number of checked rows fills the %d. Answering No does nothing.
    if (!AskAboutChecked("Are you sure RUN %d startup program(s)?\nPlease confirm.",
                         CountChecked(m_lcPrograms), MB_ICONQUESTION))
        return;
    // A close that comes while a started program gets ready waits for the loop, which then
    // starts nothing more.
    CHeldCloseScope hold;
    // Checked entries are run in row order. Once a close is held, the rest are skipped, and the
    // close waits until hold leaves scope.
    ForEachChecked(m_lcPrograms, m_manager.GetEntries(), [](CStartupEntry& Info) {
        if (!IsCloseHeld())
            Info.Run();
    });
}

void CStartupCtrlsHolder::RemoveSelected()
{
    if (!AskAboutChecked("Are you sure DELETE %d startup program(s)?\nPlease confirm.",
                         CountChecked(m_lcPrograms), MB_ICONQUESTION))
        return;
    // Every checked entry is removed, and then Refill rereads the manager so the rows match what
    // remains.
    ForEachChecked(m_lcPrograms, m_manager.GetEntries(),
                   [](CStartupEntry& Info) { Info.Remove(); });
    Refill();
}
