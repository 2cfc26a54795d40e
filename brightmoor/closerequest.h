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

// For a page's work that takes the requests sent from other threads while no dialog of it runs
// (WinExec waits for the started program to get ready, and takes them meanwhile): while the
// object lives a request is held, and once it is gone a held one is carried out from the message
// loop.
class CHeldCloseScope
{
public:
    CHeldCloseScope();
    ~CHeldCloseScope();
    CHeldCloseScope(const CHeldCloseScope&) = delete;
    CHeldCloseScope& operator=(const CHeldCloseScope&) = delete;
};

// The main frame's side: it holds a request, and holds every request while a page looks or a
// scope above lives.
void HoldCloseRequest();
BOOL IsPollingForClose();
