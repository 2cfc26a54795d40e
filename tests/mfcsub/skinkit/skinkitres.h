/*
 * Identifiers of the skinned dialog and its list box and label, shared with the test.
 */
#pragma once

#define IDD_SKINNED 100
#define IDC_LIST 1000
#define IDC_LABEL 1001
