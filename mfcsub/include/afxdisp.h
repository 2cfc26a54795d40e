// OLE start-up of the class library.
#pragma once

#include "afxwin.h"

class COccManager;

// OleInitialize for this thread; undone when AfxWinMain ends. FALSE on failure.
BOOL AFXAPI AfxOleInit();
// The programs hold no ActiveX controls: nothing to prepare.
void AFXAPI AfxEnableControlContainer(COccManager* pManager = NULL);
