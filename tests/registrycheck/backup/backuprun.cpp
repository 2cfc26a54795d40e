// One run of a program with the backup manager, for the manager's tests: starts the manager,
// performs the deletions of its command line below HKEY_CURRENT_USER and reports on stdout
//   backuprun.exe [key PARENT NAME | value PATH NAME | values PATH COUNT]...
//   backuprun.exe restore FILE SYSTEMROOT
// The second form, without the manager, restores the REGEDIT4 text of FILE as an action loaded
// from a session file would, with the regedit.exe of SYSTEMROOT (Wine gives every process its own
// SystemRoot), and reports "restored 0|1".
// one line "deleted 0|1" per deletion ("values" deletes v0, v1 ... v<COUNT-1> of PATH, a repair
// run to be killed in the middle), then "session FILE COUNT" per loaded session. Each line is out
// before the next deletion starts.
#include "backup/backupmanager.h"
#include "backup/backupvalueaction.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
void Report(BOOL bDeleted)
{
    printf("deleted %d\n", bDeleted ? 1 : 0);
    fflush(stdout);
}
}

int main(int argc, char** argv)
{
    if (argc == 4 && strcmp(argv[1], "restore") == 0) {
        SetEnvironmentVariableA("SystemRoot", argv[3]);
        std::string strText;
        if (FILE* pFile = fopen(argv[2], "rb")) {
            char szBuffer[4096];
            size_t nRead = 0;
            while ((nRead = fread(szBuffer, 1, sizeof(szBuffer), pFile)) > 0)
                strText.append(szBuffer, nRead);
            fclose(pFile);
        }
        CBackupValueAction action;
        action.SetRegText(CString(strText.data(), static_cast<int>(strText.size())));
        printf("restored %d\n", action.Restore() ? 1 : 0);
        return 0;
    }
    CBackupManager* pManager = GetBackupManager();
    for (int i = 1; i + 2 < argc; i += 3) {
        if (strcmp(argv[i], "values") == 0) {
            for (int n = 0; n < atoi(argv[i + 2]); ++n)
                Report(pManager->DeleteValue(HKEY_CURRENT_USER, argv[i + 1],
                                             ("v" + std::to_string(n)).c_str()));
        } else if (strcmp(argv[i], "key") == 0) {
            Report(pManager->DeleteKey(HKEY_CURRENT_USER, argv[i + 1], argv[i + 2]));
        } else {
            Report(pManager->DeleteValue(HKEY_CURRENT_USER, argv[i + 1], argv[i + 2]));
        }
    }
    for (CBackupSession* pSession : *pManager->GetSessions())
        printf("session %s %u\n", pSession->GetFileName().GetString(), pSession->GetActionCount());
    return 0;
}
