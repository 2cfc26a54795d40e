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
    std::map<HWND, CWnd*> mapTemporary;
    std::vector<AfxTempObject> vecTemporary; // DCs, GDI objects, menus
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

