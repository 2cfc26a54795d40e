// A request to close the program (the main window's WM_CLOSE, a log-off) that comes while a page
// is at work with a dialog open is held by the main frame until the page is done, and carried
// out then, so that nothing the dialog uses is destroyed under it. The pages' long work asks
// here whether to end early.
#pragma once

#include "afxwin.h"

// TRUE once a close request is held.
BOOL IsCloseHeld();
// The same, also looking for a request that waits in the main window's queue, for work that
// takes a while between its dialogs. A request that arrives meanwhile is held too.
BOOL PollCloseRequest();

// The main frame's side: it holds a request, and holds every request while a page looks.
void HoldCloseRequest();
BOOL IsPollingForClose();
