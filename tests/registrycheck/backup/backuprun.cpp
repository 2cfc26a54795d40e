// One run of a program with the backup manager, for the manager's tests: starts the manager,
// performs the deletions of its command line below HKEY_CURRENT_USER and reports on stdout
//   backuprun.exe [key PARENT NAME | value PATH NAME]...
// one line "deleted 0|1" per deletion, then "session FILE COUNT" per loaded session. The manager
// saves its current session when the program ends.
#include "backup/backupmanager.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    CBackupManager* pManager = GetBackupManager();
    for (int i = 1; i + 2 < argc; i += 3) {
        BOOL bDeleted = strcmp(argv[i], "key") == 0
                            ? pManager->DeleteKey(HKEY_CURRENT_USER, argv[i + 1], argv[i + 2])
                            : pManager->DeleteValue(HKEY_CURRENT_USER, argv[i + 1], argv[i + 2]);
        printf("deleted %d\n", bDeleted ? 1 : 0);
    }
    for (CBackupSession* pSession : *pManager->GetSessions())
        printf("session %s %u\n", pSession->GetFileName().GetString(), pSession->GetActionCount());
    return 0;
}
