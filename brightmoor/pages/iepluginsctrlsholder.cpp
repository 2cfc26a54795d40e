/*
 * The IE plugins page: Create lays out its controls, offset by ptOrigin, and fills the check list
 * from m_manager. Refill refreshes the manager and rebuilds one row per entry in the order of
 * GetEntries(), which the action methods pass along with the list when they act on checked rows.
 * Unregister and Remove each ask for confirmation first; only Remove refills the list afterwards.
 */
#include "pages/iepluginsctrlsholder.h"

#include "pages/pagecontrols.h"
#include "resource.h"

#include "filetests/pathhelpers.h"

#include <shellapi.h>

CIEPluginsCtrlsHolder::CIEPluginsCtrlsHolder()
{
    m_hIcon = LoadPageIcon(IDI_IEPLUGINS);
}

CIEPluginsCtrlsHolder::~CIEPluginsCtrlsHolder()
{
}

HICON CIEPluginsCtrlsHolder::GetIcon()
{
    return m_hIcon;
}

CString CIEPluginsCtrlsHolder::GetTitle()
{
    return "IE Plugin Manager";
}

CString CIEPluginsCtrlsHolder::GetDescription()
{
    return "Select any of the installed Internet Explorer Plugins that you wish to remove.";
}

void CIEPluginsCtrlsHolder::Create(CWnd* pParent, CPoint& ptOrigin)
{
    CRect rcProgramStatic(7, 4, 300, 20);
    CRect rcNoteStatic(7, 230, 438, 270);
    CRect rcProgramList(5, 22, 438, 179);
    CRect rcUnistallButton(200, 190, 315, 215);
    CRect rcRemoveButton(320, 190, 438, 215);
    CRect rcHushvaleButton(0, 190, 150, 215);
    // Each rectangle is in page coordinates; shifting all of them by ptOrigin moves the whole page
    // as one.
    for (CRect* prc : {&rcProgramStatic, &rcNoteStatic, &rcProgramList, &rcUnistallButton,
                       &rcRemoveButton, &rcHushvaleButton})
        prc->OffsetRect(ptOrigin);

    m_stProgram.Create("Installed Internet Explorer plugins:", WS_CHILD, rcProgramStatic, pParent,
                       IDC_PLUGIN_LABEL);
    m_stProgram.SetFont(GetCachedFont(FONT_BOLD));
    m_stNote.Create("NOTE: \"Remove\" command NOT remove application from computer. To remove "
                    "application use \"Uninstall\" command.",
                    WS_CHILD, rcNoteStatic, pParent, IDC_PLUGIN_NOTE);
    m_stNote.SetFont(GetCachedFont(FONT_NORMAL));
    CreateCheckList(m_lcPrograms, rcProgramList, pParent, IDC_PLUGIN_LIST);
    // The three columns take 410 of the list's 433 pixels.
    m_lcPrograms.InsertColumn(0, "Plugin Name", LVCFMT_LEFT, 170);
    m_lcPrograms.InsertColumn(1, "Type", LVCFMT_LEFT, 50);
    m_lcPrograms.InsertColumn(2, "File Path", LVCFMT_LEFT, 190);
    m_btnUnregister.Create("Unregister", WS_CHILD | BS_PUSHBUTTON, rcUnistallButton, pParent,
                           IDC_UNREGISTER_PLUGIN);
    m_btnUnregister.SetFont(GetCachedFont(FONT_BOLD));
    m_btnRemove.Create("Remove Entry", WS_CHILD | BS_PUSHBUTTON, rcRemoveButton, pParent,
                       IDC_REMOVE_PLUGIN);
    m_btnRemove.SetFont(GetCachedFont(FONT_BOLD));
    m_btnHushvale.Create("Open Hush Vale", WS_CHILD | BS_PUSHBUTTON, rcHushvaleButton, pParent,
                         IDC_OPEN_HUSHVALE);
    m_btnHushvale.SetFont(GetCachedFont(FONT_BOLD));

    AddCtrl(&m_lcPrograms);
    AddCtrl(&m_stProgram);
    AddCtrl(&m_btnHushvale);
    AddCtrl(&m_btnUnregister);
    AddCtrl(&m_btnRemove);
    AddCtrl(&m_stNote);

    Refill();
}

void CIEPluginsCtrlsHolder::Refill()
{
    // Indexed by the entry's kind: 0, 1 and 2 name the Type column; any other kind, say 3, leaves
    // the cell blank.
    static const char* const szKinds[] = {"BHO", "Toolbar", "Exten."};

    // Refreshed before clearing, so the rows are rebuilt from the manager's current entries rather
    // than the ones shown before.
    m_manager.Refresh();
    m_lcPrograms.DeleteAllItems();
    int nRow = 0;
    for (const CIEPluginEntry& Info : m_manager.GetEntries()) {
        m_lcPrograms.InsertItem(nRow, Info.GetName());
        int nKind = Info.GetKind();
        if (nKind >= 0 && nKind < static_cast<int>(sizeof(szKinds) / sizeof(szKinds[0])))
            m_lcPrograms.SetItemText(nRow, 1, szKinds[nKind]);
        m_lcPrograms.SetItemText(nRow, 2, Info.GetFile());
        ++nRow;
    }
}

void CIEPluginsCtrlsHolder::UnregisterSelected()
{
    // The count of checked rows fills the %d of the question.
    if (!AskAboutChecked("Are you sure you would like to UNREGISTER %d IE plugin entry(s)?\n"
                         "Please confirm.",
                         CountChecked(m_lcPrograms), MB_ICONQUESTION))
        return;
    ForEachChecked(m_lcPrograms, m_manager.GetEntries(),
                   [](CIEPluginEntry& Info) { Info.Unregister(); });
    // Unlike RemoveSelected, this method leaves the list as it is, and reports completion once
    // after all checked entries.
    PageMessageBox("Operation has been completed!", "Completed", MB_ICONINFORMATION);
}

void CIEPluginsCtrlsHolder::RemoveSelected()
{
    if (!AskAboutChecked("Are you sure DELETE %d IE plugins entry(s)?\nPlease confirm.",
                         CountChecked(m_lcPrograms), MB_ICONQUESTION))
        return;
    ForEachChecked(m_lcPrograms, m_manager.GetEntries(),
                   [](CIEPluginEntry& Info) { Info.Remove(); });
    // Rebuilt from a fresh manager read, so the rows again follow the entries' current order.
    Refill();
}

void CIEPluginsCtrlsHolder::OpenHushvale()
{
    // By its full path: a bare name would be looked up in the current folder first, which runs
    // whatever program of that name lies there. The empty folder keeps the current folder for
    // Hush Vale, which finds its skin there.
    CString strFolder = GetProgramFolder();
    // Without a program folder nothing is launched and no message is shown.
    if (strFolder.IsEmpty())
        return;
    // Passes /Clearwell as the command line for Hush Vale.
    ShellExecuteA(NULL, "open", strFolder + "\\Hush Vale.exe", "/Clearwell", "", SW_SHOWNORMAL);
}
