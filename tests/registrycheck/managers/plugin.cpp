// A plug-in DLL for the tests: regsvr32.exe /u loads it and calls DllUnregisterServer, which
// records regsvr32's own command line.
#include "commandrecord.h"

extern "C" __declspec(dllexport) HRESULT __stdcall DllUnregisterServer()
{
    RecordCommandLine();
    return S_OK;
}

extern "C" __declspec(dllexport) HRESULT __stdcall DllRegisterServer()
{
    return S_OK;
}
