// Stands in for a program that is slow to become ready: a window program that never reaches its
// message loop, so that whoever starts it and waits for it to take input keeps waiting. Started as
// "BusyProgram.exe NAME", it sets the event "NAME.started" and then waits (at most a minute) until
// the test sets the event "NAME.go", and ends.
#include <windows.h>

#include <string>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR lpCmdLine, int)
{
    std::string strName = lpCmdLine;
    HANDLE hStarted = CreateEventA(NULL, TRUE, FALSE, (strName + ".started").c_str());
    HANDLE hGo = CreateEventA(NULL, TRUE, FALSE, (strName + ".go").c_str());
    if (!hStarted || !hGo)
        return 1;
    SetEvent(hStarted);
    WaitForSingleObject(hGo, 60000);
    CloseHandle(hGo);
    CloseHandle(hStarted);
    return 0;
}
