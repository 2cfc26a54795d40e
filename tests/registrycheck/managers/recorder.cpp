// Started by the tests in place of a start-up program or an uninstaller.
#include "commandrecord.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    RecordCommandLine();
    return 0;
}
