/*
 * Identifiers of the driven dialog and its controls, shared by program and test.
 */
#pragma once

#define IDD_DRIVEN 100
#define IDC_ENTRIES 1001
#define IDC_LOG 1002
#define IDC_ASK 1003
#define IDC_RESULT 1004
