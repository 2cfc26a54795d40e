// Per-thread state of the window layer: handle maps, the creation hook, the message being
// handled and the temporary objects.
#pragma once

#include "afxwin.h"

#include <map>
#include <vector>

struct AfxTempObject
{
    CObject* pObject;
    void (*pfnRelease)(CObject* pObject); // detaches the handle, then deletes the object
};

struct AfxThreadState
{
    std::map<HWND, CWnd*> mapPermanent;
    std::map<HWND, CWnd*> mapTemporary;      // finds the temporary of a window
    std::vector<AfxTempObject> vecTemporary; // every temporary, oldest first; owns them
    size_t nTempMark = 0; // temporaries from here on were made inside the outermost message
    std::vector<CWnd*> vecCreating;          // windows inside their CreateWindowEx
    CWnd* pWndInit = NULL;
    HHOOK hHookCbt = NULL;
    MSG msgLast = {};
    int nSendDepth = 0;
    DWORD dwPropStyle = 0;
    DWORD dwPropExStyle = 0;
};

AfxThreadState& AfxGetThreadState();
void AfxAddTempObject(CObject* pObject, void (*pfnRelease)(CObject*));
// A temporary CWnd-derived object for a window that has no permanent one.
void AfxAddTempWnd(CWnd* pWnd, HWND hWnd);
// Stops finding the window's temporary (it is freed with the others).
void AfxForgetTempWnd(HWND hWnd);

