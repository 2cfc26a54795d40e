// Path helpers shared by the file tests of the checkers, the backup and the restore of a backup,
// and the programs that Clearwell starts beside itself.
#pragma once

#include "afx.h"

// The text with its environment references replaced; empty when the expansion fails or does not
// fit into 260 characters with its terminator.
CString ExpandEnvString(const CString& strText);

// PathFileExistsA: TRUE when a file or folder of that name exists; a relative name is looked up
// from the current folder. During a scan an absolute path is asked of the file system once.
BOOL PathExists(const CString& strPath);

// TRUE when the name (a file name or a relative path) exists below one of the folders of the PATH
// variable, read anew at every call.
BOOL FindFileInPath(const CString& strFileName);

// TRUE when the text, with its environment references replaced, fits into 260 characters with its
// terminator, as every file test's lookups must: a longer one is judged by none of them.
BOOL FitsFileTests(const CString& strText);

// The folder of the program's executable, read whole however long it is; empty when the ANSI
// calls cannot name it exactly, since everything beside the program is reached through them.
CString GetProgramFolder();
