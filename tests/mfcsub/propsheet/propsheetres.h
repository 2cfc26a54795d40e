/*
 * Dialog and control identifiers shared by the property sheet test's resources and code.
 */
#pragma once

#define IDD_HOST 100
#define IDD_FIRST 129
#define IDD_SECOND 130
#define IDC_PAGE_BUTTON 1002
#define IDC_PAGE_LIST 1003
#define IDC_SECOND_LIST 1004
