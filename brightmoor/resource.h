// Resource ids of Clearwell: strings, dialogs, pictures and the controls of every window.
// Included by clearwell.rc and the sources.
#pragma once

// Strings
#define IDS_OLE_INIT_FAILED         100
#define IDR_MAINFRAME               128

// Dialog templates
#define IDD_SCAN_DIALOG             147
#define IDD_DETAILS_DIALOG          148
#define IDD_SPLASH                  151
#define IDD_REPAIR                  152

// Bitmaps
#define IDB_UPPER_BANNER            131
#define IDB_CLOSE                   132
#define IDB_CLOSE_DOWN              133
#define IDB_MINIMIZE                134
#define IDB_MINIMIZE_DOWN           135
#define IDB_PATTERN                 136
#define IDB_NAVIGATION              137
#define IDB_SEPARATOR               145
#define IDB_SCAN_BANNER             149
#define IDB_SPLASH                  152
#define IDB_HELP                    153
#define IDB_HELP_DOWN               154
#define IDB_REPAIR                  155

// Page icons, 48 by 48
#define IDI_STARTUP                 138
#define IDI_UNINSTALL               139
#define IDI_IEPLUGINS               140
#define IDI_BACKUP                  141
#define IDI_OPTIONS                 142
#define IDI_ABOUT                   143
#define IDI_SCANFIX                 144

// Caption buttons of the main view
#define IDC_HELP_BUTTON             99
#define IDC_CLOSE_BUTTON            101
#define IDC_MINIMIZE_BUTTON         102

// Start-up programs page
#define IDC_STARTUP_LIST            103
#define IDC_STARTUP_LABEL           104
#define IDC_RUN_STARTUP             105
#define IDC_REMOVE_STARTUP          106
#define IDC_STARTUP_NOTE            107

// Uninstall page
#define IDC_UNINSTALL_LABEL         108
#define IDC_UNINSTALL_NOTE          109
#define IDC_UNINSTALL_LIST          110
#define IDC_UNINSTALL_PROGRAM       111
#define IDC_REMOVE_UNINSTALL        112

// IE plug-ins page
#define IDC_PLUGIN_LABEL            113
#define IDC_PLUGIN_NOTE             114
#define IDC_PLUGIN_LIST             115
#define IDC_UNREGISTER_PLUGIN       116
#define IDC_REMOVE_PLUGIN           117
#define IDC_OPEN_HUSHVALE           153

// Backup & Restore page
#define IDC_SESSION_LABEL           118
#define IDC_SESSION_COMBO           123
#define IDC_ACTION_LABEL            124
#define IDC_ACTION_LIST             125
#define IDC_RESTORE_SELECTED        126

// Scan & Fix page (its note shares the start-up page's id)
#define IDC_AREA_LIST               119
#define IDC_SCAN_SELECTED           120
#define IDC_FIX_ERRORS              121
#define IDC_AREA_LABEL              122
#define IDC_SCANFIX_NOTE            107

// Options page
#define IDC_AUTO_REPAIR             129
#define IDC_AUTO_SHUTDOWN           130
#define IDC_SHOW_SPLASH             131

// Scan dialog
#define IDC_CURRENT_KEY             1000
#define IDC_ERROR_COUNT             1001
#define IDC_KEY_COUNT               1002
#define IDC_VALUE_COUNT             1003
#define IDC_SCAN_STATUS             1004
#define IDC_CURRENT_KEY_GROUP       1009
#define IDC_STATISTIC_GROUP         1010

// Error details dialog
#define IDC_DETAILS_LIST            1005
#define IDC_SELECT_ALL              1006
#define IDC_UNSELECT_ALL            1007
#define IDC_DETAILS_LABEL           1008
