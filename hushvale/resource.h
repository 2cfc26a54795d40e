// Resource ids of Hush Vale.
#pragma once

#define IDD_ABOUTBOX                100
#define IDS_ABOUTBOX                101
#define IDD_HUSHVALE_DIALOG         102
#define IDR_MAINFRAME               128
#define IDD_CLEANER                 129
#define IDD_PROTECT                 130

#define IDC_PROCESS_LOG             1000
#define IDC_OPTION_LIST             1001
#define IDC_APPLY                   1002
#define IDC_SELECT_ALL              1003
#define IDC_UNSELECT_ALL            1004
// Same values as IDC_SELECT_ALL and IDC_UNSELECT_ALL; GetDlgItem searches only one dialog's
// children, so each pair stays apart only on different dialogs.
#define IDC_KEEP_LIST               1003
#define IDC_TYPED_LIST              1004
#define IDC_ADD_KEEP                1005
#define IDC_REMOVE_KEEP             1006
#define IDC_ABOUT                   1007

// A system-menu command: Windows uses the low four bits of WM_SYSCOMMAND's wParam itself, so this
// id keeps them zero.
#define IDM_ABOUTBOX                0x0010
