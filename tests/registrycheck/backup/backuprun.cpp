// One run of a program with the backup manager, for the manager's tests: starts the manager,
// performs the deletions of its command line below HKEY_CURRENT_USER and reports on stdout
//   backuprun.exe [--steps] [key PARENT NAME | value PATH NAME | values PATH COUNT |
//                            repair PATH COUNT]...
//   backuprun.exe restore FILE SYSTEMROOT DESCRIPTION
// The second form, without the manager, restores the REGEDIT4 text of FILE as a value action of
// that description loaded from a session file would, with the regedit.exe of SYSTEMROOT (Wine
// gives every process its own SystemRoot), and reports "restored 0|1".
// one line "deleted 0|1" per deletion ("values" deletes v0, v1 ... v<COUNT-1> of PATH, a repair
// run to be killed in the middle), then "session FILE COUNT" per loaded session. Each line is out
// before the next deletion starts. "repair" fixes, as "Fix errors" does, the values v0 ...
// v<COUNT-1> of PATH with the keys PATH\StuckA after v2 and PATH\StuckB at the end, and then
// reports each. With --steps, the program stops between every two steps of a change of its
// session file: it writes "step" and goes on when a line comes on its input.
//   backuprun.exe [--turn-timeout MS] serve
// The third form is a copy of the program that stays running and takes one command a line on
// stdin, each answered by its lines and then "done"; with --turn-timeout, it waits that many
// milliseconds for the session files' turn, from its start on:
//   key PARENT NAME | value PATH NAME   one deletion, as above
//   repair PATH COUNT                   the repair above, reported as above
//   current                             "current FILE COUNT" of the current session
//   sessions                            "session FILE COUNT" per loaded session
//   restore FILE INDEX...               restores those actions of a loaded session and saves it,
//                                       as the Backup & Restore page does: "restored N saved 0|1",
//                                       or "no session" when the session is not listed
//   rewrite FILE                        reads the session file by itself, drops its first record
//                                       and saves it: "saved 0|1"
//   systemroot FOLDER                   later restores import with the regedit.exe of FOLDER
// End of input ends the run.
#include "backup/backupmanager.h"
#include "backup/backupsession.h"
#include "backup/backupvalueaction.h"
#include "targeterror.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace
{
void Report(BOOL bDeleted)
{
    printf("deleted %d\n", bDeleted ? 1 : 0);
    fflush(stdout);
}

void WaitAtStep()
{
    printf("step\n");
    fflush(stdout);
    char szLine[16];
    if (!fgets(szLine, sizeof(szLine), stdin))
        exit(2);
}

void Repair(const char* pszPath, int nCount)
{
    std::vector<CRegistryError*> errors;
    for (int n = 0; n < nCount; ++n) {
        errors.push_back(new CTargetError(
            CBackupTarget(HKEY_CURRENT_USER, pszPath, ("v" + std::to_string(n)).c_str(), TRUE)));
        if (n == 2)
            errors.push_back(
                new CTargetError(CBackupTarget(HKEY_CURRENT_USER, pszPath, "StuckA", FALSE)));
    }
    errors.push_back(new CTargetError(CBackupTarget(HKEY_CURRENT_USER, pszPath, "StuckB", FALSE)));
    std::vector<BOOL> fixed;
    GetBackupManager()->FixErrors(errors, fixed);
    for (size_t i = 0; i < errors.size(); ++i) {
        Report(fixed[i]);
        delete errors[i];
    }
}

std::vector<std::string> Words(const char* pszLine)
{
    std::vector<std::string> words;
    std::istringstream stream(pszLine);
    std::string strWord;
    while (stream >> strWord)
        words.push_back(strWord);
    return words;
}

void Serve(CBackupManager* pManager)
{
    char szLine[4096];
    while (fgets(szLine, sizeof(szLine), stdin)) {
        std::vector<std::string> words = Words(szLine);
        if (words.empty())
            continue;
        const std::string& strCommand = words[0];
        if (strCommand == "repair" && words.size() == 3) {
            Repair(words[1].c_str(), atoi(words[2].c_str()));
        } else if ((strCommand == "key" || strCommand == "value") && words.size() == 3) {
            Report(strCommand == "key"
                       ? pManager->DeleteKey(HKEY_CURRENT_USER, words[1].c_str(), words[2].c_str())
                       : pManager->DeleteValue(HKEY_CURRENT_USER, words[1].c_str(),
                                               words[2].c_str()));
        } else if (strCommand == "current") {
            CBackupSession* pSession = pManager->GetCurrentSession();
            printf("current %s %u\n", pSession->GetFileName().GetString(),
                   pSession->GetActionCount());
        } else if (strCommand == "sessions") {
            for (CBackupSession* pSession : *pManager->GetSessions())
                printf("session %s %u\n", pSession->GetFileName().GetString(),
                       pSession->GetActionCount());
        } else if (strCommand == "restore" && words.size() >= 2) {
            CBackupSession* pFound = NULL;
            for (CBackupSession* pSession : *pManager->GetSessions())
                if (words[1] == pSession->GetFileName().GetString())
                    pFound = pSession;
            if (pFound == NULL) {
                printf("no session\n");
            } else {
                std::vector<CBackupAction*> actions(pFound->GetActions().begin(),
                                                    pFound->GetActions().end());
                int nRestored = 0;
                for (size_t i = 2; i < words.size(); ++i) {
                    size_t nIndex = static_cast<size_t>(atoi(words[i].c_str()));
                    if (nIndex < actions.size() && actions[nIndex] != NULL &&
                        pFound->RestoreAction(actions[nIndex], pManager->GetFolder()))
                        ++nRestored;
                }
                printf("restored %d saved %d\n", nRestored,
                       pFound->Save(pManager->GetFolder()) ? 1 : 0);
            }
        } else if (strCommand == "rewrite" && words.size() == 2) {
            CBackupSession session(words[1].c_str());
            BOOL bSaved = session.Load(pManager->GetFolder()) && session.GetActionCount() > 0;
            if (bSaved) {
                delete session.GetActions().front();
                bSaved = session.Save(pManager->GetFolder());
            }
            printf("saved %d\n", bSaved ? 1 : 0);
        } else if (strCommand == "systemroot" && words.size() == 2) {
            SetEnvironmentVariableA("SystemRoot", words[1].c_str());
        } else {
            printf("unknown command\n");
        }
        printf("done\n");
        fflush(stdout);
    }
}
}

int main(int argc, char** argv)
{
    if (argc == 5 && strcmp(argv[1], "restore") == 0) {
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
        action.SetDescription(argv[4]);
        action.SetRegText(CString(strText.data(), static_cast<int>(strText.size())));
        printf("restored %d\n", action.Restore() ? 1 : 0);
        return 0;
    }
    int nFirst = 1;
    if (argc > 1 && strcmp(argv[1], "--steps") == 0) {
        CBackupSession::SetStepHook(WaitAtStep);
        nFirst = 2;
    }
    if (argc == 4 && strcmp(argv[1], "--turn-timeout") == 0) {
        CBackupSession::SetTurnTimeout(static_cast<DWORD>(atoi(argv[2])));
        nFirst = 3;
    }
    CBackupManager* pManager = GetBackupManager();
    if (argc == nFirst + 1 && strcmp(argv[nFirst], "serve") == 0) {
        Serve(pManager);
        return 0;
    }
    for (int i = nFirst; i + 2 < argc; i += 3) {
        if (strcmp(argv[i], "repair") == 0) {
            Repair(argv[i + 1], atoi(argv[i + 2]));
        } else if (strcmp(argv[i], "values") == 0) {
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
