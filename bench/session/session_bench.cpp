// Times CBackupSession::AppendAction, which stores each action's record, flushed, before its
// deletion: the first and the last hundred of 2,000 actions of 4 KB, so that a cost that grew with
// the file would show as a ratio well above 1.
#include "backup/backupsession.h"
#include "backup/backupvalueaction.h"

#include <cstdio>
#include <string>

namespace
{
double Seconds(const LARGE_INTEGER& start, const LARGE_INTEGER& end)
{
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(end.QuadPart - start.QuadPart) /
           static_cast<double>(frequency.QuadPart);
}
}

int main()
{
    const int nActions = 2000;
    const int nSample = 100;
    char szTemp[MAX_PATH];
    GetTempPathA(MAX_PATH, szTemp);
    CString strFolder = CString(szTemp) + "clearwell session bench";
    CreateDirectoryA(strFolder, NULL);

    const CString strText(std::string(4096, 'x').c_str());
    double dFirst = 0;
    double dLast = 0;
    {
        CBackupSession session;
        for (int i = 0; i < nActions; ++i) {
            CBackupValueAction* pAction = new CBackupValueAction();
            pAction->SetDescription("VALUE: bench (HKCU\\Software\\ClearwellBench)");
            pAction->SetRegText(strText);
            LARGE_INTEGER start, end;
            QueryPerformanceCounter(&start);
            if (!session.AppendAction(pAction, strFolder)) {
                printf("append %d failed\n", i);
                delete pAction;
                return 1;
            }
            QueryPerformanceCounter(&end);
            if (i < nSample)
                dFirst += Seconds(start, end);
            else if (i >= nActions - nSample)
                dLast += Seconds(start, end);
        }
        printf("AppendAction, %d actions of 4 KB: first %d %.2f ms each, last %d %.2f ms each "
               "(file of %.1f MB), last / first %.2f\n",
               nActions, nSample, dFirst * 1000 / nSample, nSample, dLast * 1000 / nSample,
               nActions * 4.2 / 1024, dLast / dFirst);
        // Leaves no file behind.
        while (!session.GetActions().empty())
            delete session.GetActions().back();
    }
    RemoveDirectoryA(strFolder);
    return 0;
}
