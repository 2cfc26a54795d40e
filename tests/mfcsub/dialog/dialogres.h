/*
 * Numeric ids for a modal dialog template and its list, check and ask controls.
 */
#pragma once

#define IDD_MODAL 100
#define IDC_LIST 1000
#define IDC_CHECK 1001
#define IDC_ASK 1002
