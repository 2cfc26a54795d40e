/*
 * The thread-level core of the window layer. Per-thread state maps each window handle to a
 * permanent object (Attach, Detach) or to a short-lived temporary made by FromHandle, and lists
 * temporaries with the functions that release them. Creation arms a CBT hook that attaches the
 * waiting object to its new window and subclasses it with AfxWndProc. Each message then passes
 * through AfxCallWndProc, which records it for Default and frees temporaries after the outermost
 * message, into WindowProc, OnWndMsg and the message-map and command routing. WM_NCDESTROY
 * restores the old procedure and hands the object to PostNcDestroy.
 */
#include "afxstate.h"

#include <atomic>
#include <set>
#include <string>

// thread_local: maps, hooks and temporaries are per thread, so an object attached on one thread is
// not found from another.
AfxThreadState& AfxGetThreadState()
{
    static thread_local AfxThreadState state;
    return state;
}

void AfxAddTempObject(CObject* pObject, void (*pfnRelease)(CObject*))
{
    // Entries are released newest first by DeleteTempsFrom.
    AfxGetThreadState().vecTemporary.push_back({pObject, pfnRelease});
}

void AfxAddTempWnd(CWnd* pWnd, HWND hWnd)
{
    pWnd->m_hWnd = hWnd;
    // Any older temporary of the same handle is emptied first, so mapTemporary holds at most one
    // temporary per handle; the older object stays on the list until released.
    AfxForgetTempWnd(hWnd);
    AfxGetThreadState().mapTemporary[hWnd] = pWnd;
    AfxAddTempObject(pWnd, [](CObject* p) {
        CWnd* pTemp = static_cast<CWnd*>(p);
        AfxThreadState& state = AfxGetThreadState();
        auto it = state.mapTemporary.find(pTemp->m_hWnd);
        // The entry is erased only if it still names this temporary; after AfxForgetTempWnd its
        // m_hWnd is null and nothing matches.
        if (it != state.mapTemporary.end() && it->second == pTemp)
            state.mapTemporary.erase(it);
        pTemp->m_hWnd = NULL; // not the temporary's window to destroy
        delete pTemp;
    });
}

void AfxForgetTempWnd(HWND hWnd)
{
    AfxThreadState& state = AfxGetThreadState();
    auto it = state.mapTemporary.find(hWnd);
    if (it == state.mapTemporary.end())
        return;
    // Emptying the old temporary keeps any later call through it, and its release function, away
    // from the window and the map.
    it->second->m_hWnd = NULL;
    state.mapTemporary.erase(it);
}

namespace
{
void DeleteTempsFrom(size_t nFirst)
{
    AfxThreadState& state = AfxGetThreadState();
    // Releasing may not add temporaries, but take them out before calling anything.
    std::vector<AfxTempObject> vecDoomed(state.vecTemporary.begin() + nFirst, state.vecTemporary.end());
    state.vecTemporary.resize(nFirst);
    // Newest first, the reverse of creation: with nFirst 3 and six entries, entries 5, 4 and 3 are
    // released in that order.
    for (auto it = vecDoomed.rbegin(); it != vecDoomed.rend(); ++it)
        it->pfnRelease(it->pObject);
}
}

void AfxDeleteTempMap()
{
    AfxThreadState& state = AfxGetThreadState();
    // With the mark at 0, a message still being handled releases, on its return, everything added
    // after this call.
    state.nTempMark = 0;
    DeleteTempsFrom(0);
}

// ---------------------------------------------------------------------------------------------
// Message maps

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* PASCAL CCmdTarget::GetThisMessageMap()
{
    // The root map: a lone terminator entry with no base, which ends every walk up the chain.
    static const AFX_MSGMAP_ENTRY _messageEntries[] = {{0, 0, 0, 0, nullptr}};
    static const AFX_MSGMAP messageMap = {nullptr, &_messageEntries[0]};
    return &messageMap;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(UINT nMessage) const
{
    // Maps are searched from the most derived class to the base, so a derived entry hides a base
    // entry for the same message.
    for (const AFX_MSGMAP* pMap = GetMessageMap(); pMap;
         pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* pEntry = pMap->lpEntries; pEntry->pfnThunk; ++pEntry) {
            // Only plain window-message entries, with id and code 0, match here; command entries
            // are found by OnCmdMsg.
            if (pEntry->nMessage == nMessage && pEntry->nID == 0 && pEntry->nCode == 0)
                return pEntry;
        }
    }
    return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // nCode packs a message in its high word and a notification code in its low word; a plain
    // command has high word 0 and so means WM_COMMAND. OnNotify's MAKELONG(code, WM_NOTIFY), for
    // example, looks for WM_NOTIFY entries with that code.
    UINT nMsg = HIWORD(nCode) ? HIWORD(nCode) : WM_COMMAND;
    UINT nNotify = LOWORD(nCode);
    for (const AFX_MSGMAP* pMap = GetMessageMap(); pMap;
         pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* pEntry = pMap->lpEntries; pEntry->pfnThunk; ++pEntry) {
            // An entry covers the ids nID to nLastID, both ends included.
            if (pEntry->nMessage != nMsg || pEntry->nCode != nNotify || nID < pEntry->nID ||
                nID > pEntry->nLastID)
                continue;
            // With pHandlerInfo the caller only asks who would handle the command: the target is
            // reported and nothing runs.
            if (pHandlerInfo) {
                pHandlerInfo->pTarget = this;
                return TRUE;
            }
            LRESULT lResult = 0;
            AFX_CALL call = {nMsg, MAKEWPARAM(nID, nNotify), 0, &lResult};
            // Notifications supply the NMHDR and the caller's result slot; plain commands get
            // lParam 0 and a local result that is dropped.
            if (pExtra) {
                AFX_NOTIFY* pNotify = static_cast<AFX_NOTIFY*>(pExtra);
                call.lParam = reinterpret_cast<LPARAM>(pNotify->pNMHDR);
                call.pResult = pNotify->pResult;
            }
            // The thunk's return value, FALSE included, is the answer; later entries are not
            // tried.
            return pEntry->pfnThunk(this, call);
        }
    }
    return FALSE;
}

// ---------------------------------------------------------------------------------------------
// Handle map and creation hook

IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

CWnd::~CWnd()
{
    // Only the window's permanent owner destroys it; temporaries are never put in mapPermanent.
    if (m_hWnd && FromHandlePermanent(m_hWnd) == this) {
        TRACE("warning: %s destroyed with its window still alive\n",
              GetRuntimeClass()->m_lpszClassName);
        DestroyWindow();
    }
}

CWnd* PASCAL CWnd::FromHandlePermanent(HWND hWnd)
{
    AfxThreadState& state = AfxGetThreadState();
    auto it = state.mapPermanent.find(hWnd);
    // Never creates an object: a handle with no permanent owner gives NULL.
    return it == state.mapPermanent.end() ? NULL : it->second;
}

CWnd* PASCAL CWnd::FromHandle(HWND hWnd)
{
    if (!hWnd)
        return NULL;
    if (CWnd* pWnd = FromHandlePermanent(hWnd))
        return pWnd;
    AfxThreadState& state = AfxGetThreadState();
    auto it = state.mapTemporary.find(hWnd);
    if (it != state.mapTemporary.end())
        return it->second;
    // The new temporary lives until the thread's temporaries are released, normally when the
    // outermost message being handled returns, so the pointer must not be kept beyond that.
    CWnd* pTemp = new CWnd;
    AfxAddTempWnd(pTemp, hWnd);
    return pTemp;
}

BOOL CWnd::Attach(HWND hWndNew)
{
    // Null handles and objects that already hold a window are refused; a handle already mapped to
    // another object is remapped to this one.
    if (!hWndNew || m_hWnd)
        return FALSE;
    // A temporary of the same window would no longer be found: retire it now.
    AfxForgetTempWnd(hWndNew);
    AfxGetThreadState().mapPermanent[hWndNew] = this;
    m_hWnd = hWndNew;
    return TRUE;
}

HWND CWnd::Detach()
{
    HWND hWnd = m_hWnd;
    if (hWnd) {
        AfxThreadState& state = AfxGetThreadState();
        auto it = state.mapPermanent.find(hWnd);
        // The entry is removed only when it names this object, so detaching a stale object cannot
        // unmap a window another object now owns.
        if (it != state.mapPermanent.end() && it->second == this)
            state.mapPermanent.erase(it);
    }
    m_hWnd = NULL;
    return hWnd;
}

BOOL CWnd::SubclassWindow(HWND hWnd)
{
    // Attach comes first so AfxWndProc can find the object from the first message the new
    // procedure receives.
    if (!::IsWindow(hWnd) || !Attach(hWnd))
        return FALSE;
    SubclassProcedure(hWnd);
    return TRUE;
}

void CWnd::SubclassProcedure(HWND hWnd)
{
    // The wide procedure is read before the ANSI one replaces it, and DefWindowProc calls it
    // directly for list-box and combo-box item text; a non-Unicode window gets NULL.
    WNDPROC pfnWide = ::IsWindowUnicode(hWnd)
                          ? reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(hWnd, GWLP_WNDPROC))
                          : NULL;
    WNDPROC pfnOld = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(AfxWndProc)));
    // If AfxWndProc was already installed, as after the creation hook, the saved procedures stay
    // as they were so the window never chains back into itself.
    if (pfnOld != AfxWndProc) {
        m_pfnSuper = pfnOld;
        m_pfnSuperWide = pfnWide;
    }
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    HWND hWndControl = pParent ? ::GetDlgItem(pParent->m_hWnd, nID) : NULL;
    return hWndControl ? SubclassWindow(hWndControl) : FALSE;
}

HWND CWnd::UnsubclassWindow()
{
    // The old procedure is put back only while AfxWndProc is still the window's procedure; if
    // something subclassed it later, the window is left alone and the saved procedure just
    // forgotten.
    if (m_pfnSuper &&
        reinterpret_cast<WNDPROC>(::GetWindowLongPtrA(m_hWnd, GWLP_WNDPROC)) == AfxWndProc)
        ::SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    m_pfnSuper = NULL;
    m_pfnSuperWide = NULL;
    return Detach();
}

// Looks the object up by address only: a destroyed window has taken it out of the map, and the
// object may be gone with it.
static bool AfxIsAttachedToDeadWindow(const CWnd* pWnd)
{
    // A linear search over the values; false when the object is not in the map at all.
    for (const auto& entry : AfxGetThreadState().mapPermanent) {
        if (entry.second == pWnd)
            return !::IsWindow(entry.first);
    }
    return false;
}

LRESULT CALLBACK AfxCbtFilterHook(int nCode, WPARAM wParam, LPARAM lParam)
{
    AfxThreadState& state = AfxGetThreadState();
    // The hook acts only while an object waits, and clearing pWndInit before attaching means only
    // the first window created after arming is taken, not windows made by its handlers.
    if (nCode == HCBT_CREATEWND && state.pWndInit) {
        HWND hWnd = reinterpret_cast<HWND>(wParam);
        char szClass[16] = "";
        ::GetClassNameA(hWnd, szClass, sizeof(szClass));
        // The input-method window that Windows may make first is not ours.
        if (lstrcmpiA(szClass, "IME") != 0) {
            CWnd* pWnd = state.pWndInit;
            state.pWndInit = NULL;
            // Attach and subclassing happen before the window's first message, so WM_NCCREATE and
            // WM_CREATE already reach the object's map.
            pWnd->Attach(hWnd);
            pWnd->SubclassProcedure(hWnd);
        }
    }
    return ::CallNextHookEx(state.hHookCbt, nCode, wParam, lParam);
}

void AfxHookWindowCreate(CWnd* pWnd)
{
    AfxThreadState& state = AfxGetThreadState();
    // Installed on first use on this thread; later calls only arm it with a new object.
    if (!state.hHookCbt)
        state.hHookCbt = ::SetWindowsHookExA(WH_CBT, AfxCbtFilterHook, NULL, ::GetCurrentThreadId());
    state.pWndInit = pWnd;
}

BOOL AfxUnhookWindowCreate()
{
    AfxThreadState& state = AfxGetThreadState();
    // A pWndInit still set means no window took the object: it is disarmed and FALSE tells the
    // caller. TRUE means the hook took it, whether or not creation then succeeded.
    if (state.pWndInit) {
        state.pWndInit = NULL;
        return FALSE;
    }
    return TRUE;
}

// The window's last message: restore its procedure, forget it, let the object clean up.
void AfxWndNcDestroyed(CWnd* pWnd)
{
    CWinApp* pApp = AfxGetApp();
    // Destroying the main window ends the message loop.
    if (pApp && pApp->m_pMainWnd == pWnd) {
        pApp->m_pMainWnd = NULL;
        ::PostQuitMessage(0);
    }
    // The procedure is restored and the handle unmapped before PostNcDestroy, which may delete the
    // object, as CFrameWnd's does.
    pWnd->UnsubclassWindow();
    pWnd->PostNcDestroy();
}

LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    AfxThreadState& state = AfxGetThreadState();
    // msgLast is saved and restored so that a nested message does not change what Default replays
    // for the outer one.
    MSG msgSaved = state.msgLast;
    state.msgLast.hwnd = hWnd;
    state.msgLast.message = nMsg;
    state.msgLast.wParam = wParam;
    state.msgLast.lParam = lParam;
    // Only the outermost message records the mark: with 5 temporaries already listed, those made
    // during it and any nested messages, index 5 onwards, are released when it returns.
    if (state.nSendDepth++ == 0)
        state.nTempMark = state.vecTemporary.size();
    LRESULT lResult = pWnd->WindowProc(nMsg, wParam, lParam);
    // The m_hWnd check skips the cleanup when the handler already detached the object from this
    // window.
    if (nMsg == WM_NCDESTROY && pWnd->m_hWnd == hWnd)
        AfxWndNcDestroyed(pWnd);
    state.msgLast = msgSaved;
    // Temporaries made while handling a message live as long as the outermost one; those made
    // outside any message wait for the message loop or AfxDeleteTempMap.
    if (--state.nSendDepth == 0 && state.nTempMark <= state.vecTemporary.size())
        DeleteTempsFrom(state.nTempMark);
    return lResult;
}

LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    // A window mapped to no object, such as one whose object detached while AfxWndProc stayed
    // installed, gets default handling.
    if (!pWnd)
        return ::DefWindowProcA(hWnd, nMsg, wParam, lParam);
    return AfxCallWndProc(pWnd, hWnd, nMsg, wParam, lParam);
}

LPCTSTR AFXAPI AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground,
                                   HICON hIcon)
{
    // The set keeps each name's storage alive, since the returned pointer and the registered class
    // name point into it; one class exists per distinct mix of instance, style, cursor, brush and
    // icon.
    static std::set<std::string> setNames;
    HINSTANCE hInstance = AfxGetInstanceHandle();
    char szName[96];
    snprintf(szName, sizeof(szName), "Afx:%p:%x:%p:%p:%p", static_cast<void*>(hInstance),
             nClassStyle, static_cast<void*>(hCursor), static_cast<void*>(hbrBackground),
             static_cast<void*>(hIcon));
    auto it = setNames.insert(szName).first;
    WNDCLASSA wc = {};
    // Registered only when the instance has no class of that name yet; later calls reuse it.
    if (!::GetClassInfoA(hInstance, szName, &wc)) {
        // The layer's procedure takes over at creation; until then Windows' default.
        wc.style = nClassStyle;
        wc.lpfnWndProc = ::DefWindowProcA;
        wc.hInstance = hInstance;
        wc.hIcon = hIcon;
        wc.hCursor = hCursor;
        wc.hbrBackground = hbrBackground;
        wc.lpszClassName = it->c_str();
        ::RegisterClassA(&wc);
    }
    return it->c_str();
}

void AfxInitCommonControls()
{
    // Runs once per process; later calls return at once.
    static BOOL bDone = FALSE;
    if (bDone)
        return;
    INITCOMMONCONTROLSEX icc = {sizeof(INITCOMMONCONTROLSEX), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&icc);
    bDone = TRUE;
}

// ---------------------------------------------------------------------------------------------
// Creation

BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // A caller's class is kept; the default one adds double-clicks and an arrow cursor.
    if (!cs.lpszClass)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorA(NULL, IDC_ARROW));
    return TRUE;
}

BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, CCreateContext* pContext)
{
    // WS_CHILD is always added and the rectangle becomes position and size: (10, 20, 110, 70)
    // gives x 10, y 20, 100 wide and 50 high. The id travels in the menu parameter, and pContext
    // as the creation parameter.
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top,
                    pParentWnd ? pParentWnd->m_hWnd : NULL,
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), pContext);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                    int x, int y, int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu,
                    LPVOID lpParam)
{
    CREATESTRUCTA cs = {};
    cs.dwExStyle = dwExStyle;
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.style = dwStyle;
    cs.x = x;
    cs.y = y;
    cs.cx = nWidth;
    cs.cy = nHeight;
    cs.hwndParent = hWndParent;
    cs.hMenu = nIDorHMenu;
    cs.hInstance = AfxGetInstanceHandle();
    cs.lpCreateParams = lpParam;
    // A refusal still runs PostNcDestroy, so self-deleting classes such as CFrameWnd are freed and
    // the object must not be used after FALSE.
    if (!PreCreateWindow(cs)) {
        PostNcDestroy();
        return FALSE;
    }
    AfxThreadState& state = AfxGetThreadState();
    AfxHookWindowCreate(this);
    // vecCreating lets FindOwnerDrawChild find this object while its window sends WM_MEASUREITEM
    // during creation.
    state.vecCreating.push_back(this);
    HWND hWnd = ::CreateWindowExA(cs.dwExStyle, cs.lpszClass, cs.lpszName, cs.style, cs.x, cs.y,
                                  cs.cx, cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance,
                                  cs.lpCreateParams);
    state.vecCreating.pop_back();
    // When the window never took this object, nobody called PostNcDestroy: do it here. When it
    // did and creation failed, the window's destruction already did, and this may be gone.
    if (!AfxUnhookWindowCreate()) {
        PostNcDestroy();
    } else if (!hWnd && AfxIsAttachedToDeadWindow(this)) {
        // Refused before its first message (a CBT hook can do that): no destruction ran, so the
        // object is still here and attached to a handle that no longer exists.
        m_pfnSuper = NULL;
        m_pfnSuperWide = NULL;
        Detach();
        PostNcDestroy();
    }
    return hWnd != NULL;
}

BOOL CWnd::DestroyWindow()
{
    // A detached object returns FALSE without a call.
    if (!m_hWnd)
        return FALSE;
    return ::DestroyWindow(m_hWnd);
}

void CWnd::PostNcDestroy()
{
}

BOOL CWnd::PreTranslateMessage(MSG*)
{
    return FALSE;
}

// ---------------------------------------------------------------------------------------------
// Dispatch

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = 0;
    // Unhandled messages go to the saved procedure or to DefWindowProcA.
    if (!OnWndMsg(message, wParam, lParam, &lResult))
        lResult = DefWindowProc(message, wParam, lParam);
    return lResult;
}

CWnd* CWnd::FindOwnerDrawChild(UINT message, LPARAM lParam) const
{
    switch (message) {
    case WM_DRAWITEM: {
        auto* pDIS = reinterpret_cast<LPDRAWITEMSTRUCT>(lParam);
        // Menu items have no control window, so nothing is reflected for them.
        return pDIS->CtlType == ODT_MENU ? NULL : FromHandlePermanent(pDIS->hwndItem);
    }
    case WM_MEASUREITEM: {
        auto* pMIS = reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam);
        if (pMIS->CtlType == ODT_MENU)
            return NULL;
        // A list box measures while it is being created, before its parent can find it by id
        // (which may well be 0).
        AfxThreadState& state = AfxGetThreadState();
        // The newest window under creation is checked first; a match must already be attached, be
        // a child of this window and carry the requested id.
        for (auto it = state.vecCreating.rbegin(); it != state.vecCreating.rend(); ++it) {
            CWnd* pWnd = *it;
            if (pWnd->m_hWnd && ::GetParent(pWnd->m_hWnd) == m_hWnd &&
                static_cast<UINT>(::GetDlgCtrlID(pWnd->m_hWnd)) == pMIS->CtlID)
                return pWnd;
        }
        // Otherwise the child is found by id; a control without a permanent wrapper gives NULL.
        return FromHandlePermanent(::GetDlgItem(m_hWnd, pMIS->CtlID));
    }
    case WM_COMPAREITEM:
        return FromHandlePermanent(reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam)->hwndItem);
    case WM_DELETEITEM:
        return FromHandlePermanent(reinterpret_cast<LPDELETEITEMSTRUCT>(lParam)->hwndItem);
    }
    return NULL;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    LRESULT lResult = 0;
    switch (message) {
    case WM_COMMAND:
        // A handled command always answers 0.
        if (!OnCommand(wParam, lParam))
            return FALSE;
        *pResult = 0;
        return TRUE;
    case WM_NOTIFY:
        if (!OnNotify(wParam, lParam, &lResult))
            return FALSE;
        *pResult = lResult;
        return TRUE;
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_COMPAREITEM:
    case WM_DELETEITEM:
        // Owner-draw messages go first to the control's own object; only if it declines does this
        // window's map see them.
        if (CWnd* pChild = FindOwnerDrawChild(message, lParam)) {
            if (pChild->OnChildNotify(message, wParam, lParam, &lResult)) {
                *pResult = lResult;
                return TRUE;
            }
        }
        break;
    }
    UINT nLookup = message;
    // All WM_CTLCOLORxxx messages, WM_CTLCOLORMSGBOX through WM_CTLCOLORSTATIC, share the one
    // WM_CTLCOLOR map entry; the thunk still receives the original message.
    if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC)
        nLookup = WM_CTLCOLOR;
    const AFX_MSGMAP_ENTRY* pEntry = FindMessageEntry(nLookup);
    if (!pEntry)
        return FALSE;
    AFX_CALL call = {message, wParam, lParam, &lResult};
    // A thunk returning FALSE sends the message on to DefWindowProc, as if no entry existed.
    if (!pEntry->pfnThunk(this, call))
        return FALSE;
    *pResult = lResult;
    return TRUE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    UINT nID = LOWORD(wParam);
    HWND hWndCtrl = reinterpret_cast<HWND>(lParam);
    int nCode = HIWORD(wParam);
    // Control notifications are first offered to the control's own object for reflection.
    if (hWndCtrl) {
        CWnd* pChild = FromHandlePermanent(hWndCtrl);
        // pChild != this keeps a window that sends a command to itself from reflecting it to
        // itself.
        if (pChild && pChild != this && pChild->OnChildNotify(WM_COMMAND, wParam, lParam, NULL))
            return TRUE;
    } else {
        nCode = CN_COMMAND; // menus and accelerators
    }
    return OnCmdMsg(nID, nCode, NULL, NULL);
}

BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    NMHDR* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
    if (!pNMHDR)
        return FALSE;
    CWnd* pChild = FromHandlePermanent(pNMHDR->hwndFrom);
    if (pChild && pChild != this && pChild->OnChildNotify(WM_NOTIFY, wParam, lParam, pResult))
        return TRUE;
    *pResult = 0;
    // With the result cleared just before, a handler that sets nothing answers 0.
    AFX_NOTIFY notify = {pResult, pNMHDR};
    return OnCmdMsg(static_cast<UINT>(pNMHDR->idFrom),
                    static_cast<int>(MAKELONG(pNMHDR->code, WM_NOTIFY)), &notify, NULL);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return ReflectChildNotify(message, wParam, lParam, pResult);
}

BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    switch (message) {
    case WM_COMMAND:
        // Reflected messages use id 0 and WM_REFLECT_BASE added to the original message; a
        // reflected WM_COMMAND carries only its notification code and gives no result.
        return OnCmdMsg(0, static_cast<int>(MAKELONG(HIWORD(wParam), WM_REFLECT_BASE + WM_COMMAND)),
                        NULL, NULL);
    case WM_NOTIFY: {
        NMHDR* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
        LRESULT lResult = 0;
        // A caller with no result slot gets a local one, so handlers can always write through it.
        AFX_NOTIFY notify = {pResult ? pResult : &lResult, pNMHDR};
        *notify.pResult = 0;
        return OnCmdMsg(0, static_cast<int>(MAKELONG(pNMHDR->code, WM_REFLECT_BASE + WM_NOTIFY)),
                        &notify, NULL);
    }
    }
    return FALSE;
}

namespace
{
// Whether a list box's or combo box's items hold strings (owner-drawn ones may hold data only).
bool HasItemStrings(HWND hWnd, bool bComboBox)
{
    DWORD dwStyle = static_cast<DWORD>(::GetWindowLongPtrA(hWnd, GWL_STYLE));
    // Plain list and combo boxes always hold strings; owner-drawn ones only when they also carry
    // the has-strings style.
    if (bComboBox)
        return !(dwStyle & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) || (dwStyle & CBS_HASSTRINGS);
    return !(dwStyle & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) || (dwStyle & LBS_HASSTRINGS);
}

// An item's text from a control's own (wide) procedure, for an ANSI caller: Wine's conversion of
// these messages from ANSI to wide copies the text through a fixed stack buffer of 512
// characters, which a longer item overruns. nTextMsg is LB_GETTEXT or CB_GETLBTEXT; with pszText
// NULL only the length in bytes is wanted.
LRESULT GetItemTextWide(WNDPROC pfnSuper, HWND hWnd, UINT nLengthMsg, UINT nTextMsg, WPARAM nIndex, LPSTR pszText)
{
    LRESULT nLength = ::CallWindowProcW(pfnSuper, hWnd, nLengthMsg, nIndex, 0);
    // A negative length, such as LB_ERR for a bad index, is passed back unchanged.
    if (nLength < 0)
        return nLength;
    // One wide character more than the length, for the terminator the control writes.
    std::wstring strWide(static_cast<size_t>(nLength) + 1, L'\0');
    nLength = ::CallWindowProcW(pfnSuper, hWnd, nTextMsg, nIndex, reinterpret_cast<LPARAM>(&strWide[0]));
    if (nLength < 0)
        return nLength;
    // The answer is in bytes of the ANSI code page, which exceeds the character count where
    // characters take two bytes; a caller's buffer must hold nBytes plus the terminator.
    int nBytes = ::WideCharToMultiByte(CP_ACP, 0, strWide.c_str(), static_cast<int>(nLength), NULL, 0, NULL, NULL);
    if (pszText != NULL) {
        if (nBytes > 0)
            ::WideCharToMultiByte(CP_ACP, 0, strWide.c_str(), static_cast<int>(nLength), pszText, nBytes, NULL, NULL);
        // An empty item or failed conversion still leaves an empty, terminated string.
        pszText[nBytes > 0 ? nBytes : 0] = '\0';
    }
    return nBytes > 0 ? nBytes : 0;
}
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // An ANSI procedure gives the text in its own form, whatever its length.
    if (m_pfnSuper && m_pfnSuperWide) {
        // Reached only for a window that was Unicode when subclassed; other windows and other
        // messages take the ANSI path below.
        switch (message) {
        case LB_GETTEXT:
        case LB_GETTEXTLEN:
            if (HasItemStrings(m_hWnd, false))
                return GetItemTextWide(m_pfnSuperWide, m_hWnd, LB_GETTEXTLEN, LB_GETTEXT, wParam,
                                       message == LB_GETTEXT ? reinterpret_cast<LPSTR>(lParam) : NULL);
            break;
        case CB_GETLBTEXT:
        case CB_GETLBTEXTLEN:
            if (HasItemStrings(m_hWnd, true))
                return GetItemTextWide(m_pfnSuperWide, m_hWnd, CB_GETLBTEXTLEN, CB_GETLBTEXT, wParam,
                                       message == CB_GETLBTEXT ? reinterpret_cast<LPSTR>(lParam) : NULL);
            break;
        }
    }
    if (m_pfnSuper)
        return ::CallWindowProcA(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default()
{
    // Default replays the message currently being handled on this thread, so it means something
    // only inside a handler reached through AfxCallWndProc.
    const MSG& msg = AfxGetThreadState().msgLast;
    return DefWindowProc(msg.message, msg.wParam, msg.lParam);
}

int CWnd::OnCreate(LPCREATESTRUCT)
{
    // A result of -1 from the default procedure stops the window being created.
    return static_cast<int>(Default());
}

// Each default handler ignores its own parameters and replays the saved message unchanged.
void CWnd::OnDestroy() { Default(); }
void CWnd::OnClose() { Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnPaint() { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
HBRUSH CWnd::OnCtlColor(CDC*, CWnd*, UINT) { return reinterpret_cast<HBRUSH>(Default()); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }
HCURSOR CWnd::OnQueryDragIcon() { return reinterpret_cast<HCURSOR>(Default()); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }

// ---------------------------------------------------------------------------------------------
// Data exchange

void CWnd::DoDataExchange(CDataExchange*)
{
}

BOOL CWnd::UpdateData(BOOL bSaveAndValidate)
{
    // Runs the exchange in the direction given and returns TRUE whatever DoDataExchange did.
    CDataExchange dx(this, bSaveAndValidate);
    DoDataExchange(&dx);
    return TRUE;
}

void AFXAPI DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    // A control already attached is left as it is, so repeated UpdateData calls do not subclass it
    // twice.
    if (rControl.m_hWnd)
        return;
    HWND hWndCtrl = ::GetDlgItem(pDX->m_pDlgWnd->m_hWnd, nIDC);
    ASSERT(hWndCtrl != NULL);
    if (hWndCtrl)
        VERIFY(rControl.SubclassWindow(hWndCtrl));
}

// ---------------------------------------------------------------------------------------------
// Thin wrappers

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::SendMessageA(m_hWnd, message, wParam, lParam);
}

namespace
{
// One hook for the whole process, read atomically by PostMessage on any thread.
std::atomic<AFX_POSTMESSAGEHOOK> g_pfnPostMessageHook{NULL};
}

void AFXAPI AfxSetPostMessageHook(AFX_POSTMESSAGEHOOK pfnHook)
{
    g_pfnPostMessageHook = pfnHook;
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    AFX_POSTMESSAGEHOOK pfnHook = g_pfnPostMessageHook.load();
    // A hook returning FALSE blocks the post: nothing is posted and the caller sees FALSE with
    // ERROR_NOT_ENOUGH_QUOTA as the last error.
    if (pfnHook && !pfnHook(m_hWnd, message, wParam, lParam)) {
        ::SetLastError(ERROR_NOT_ENOUGH_QUOTA);
        return FALSE;
    }
    return ::PostMessageA(m_hWnd, message, wParam, lParam);
}

void CWnd::CenterWindow(CWnd* pAlternateOwner)
{
    DWORD dwStyle = GetStyle();
    HWND hWndCenter = pAlternateOwner ? pAlternateOwner->m_hWnd : NULL;
    CRect rcDlg;
    GetWindowRect(&rcDlg);
    CRect rcArea;
    CRect rcCenter;
    // A child centres within its parent's client area; a top-level window centres over its owner,
    // or over the monitor's work area when there is none.
    if (dwStyle & WS_CHILD) {
        HWND hWndParent = ::GetParent(m_hWnd);
        ::GetClientRect(hWndParent, &rcArea);
        ::GetClientRect(hWndParent, &rcCenter);
        ::MapWindowPoints(hWndParent, ::GetParent(m_hWnd), reinterpret_cast<POINT*>(&rcCenter), 2);
    } else {
        if (!hWndCenter)
            hWndCenter = ::GetWindow(m_hWnd, GW_OWNER);
        // A hidden or minimised owner is no place to centre over: use the screen.
        if (hWndCenter && (!::IsWindowVisible(hWndCenter) || ::IsIconic(hWndCenter)))
            hWndCenter = NULL;
        MONITORINFO mi = {};
        mi.cbSize = sizeof(mi);
        // The monitor of the centring window, or of this one when centring on the screen, gives
        // the work area the result is kept inside.
        HMONITOR hMonitor = ::MonitorFromWindow(hWndCenter ? hWndCenter : m_hWnd,
                                                MONITOR_DEFAULTTONEAREST);
        ::GetMonitorInfoA(hMonitor, &mi);
        rcArea = mi.rcWork;
        if (hWndCenter)
            ::GetWindowRect(hWndCenter, &rcCenter);
        else
            rcCenter = rcArea;
    }
    // Example: centring a dialog 300 wide over 0..800 gives xLeft 400 - 150 = 250.
    int xLeft = (rcCenter.left + rcCenter.right) / 2 - rcDlg.Width() / 2;
    int yTop = (rcCenter.top + rcCenter.bottom) / 2 - rcDlg.Height() / 2;
    // The clamps keep the dialog inside rcArea: an owner centred at x 900 in a work area ending at
    // 1000 gives xLeft 750, pulled back to 700. Left and top are applied last, so they win for a
    // dialog larger than the area.
    if (xLeft + rcDlg.Width() > rcArea.right)
        xLeft = rcArea.right - rcDlg.Width();
    if (xLeft < rcArea.left)
        xLeft = rcArea.left;
    if (yTop + rcDlg.Height() > rcArea.bottom)
        yTop = rcArea.bottom - rcDlg.Height();
    if (yTop < rcArea.top)
        yTop = rcArea.top;
    ::SetWindowPos(m_hWnd, NULL, xLeft, yTop, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint)
{
    ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint);
}

void CWnd::MoveWindow(LPCRECT lpRect, BOOL bRepaint)
{
    MoveWindow(lpRect->left, lpRect->top, lpRect->right - lpRect->left,
               lpRect->bottom - lpRect->top, bRepaint);
}

BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags)
{
    return ::SetWindowPos(m_hWnd, pWndInsertAfter ? pWndInsertAfter->m_hWnd : NULL, x, y, cx, cy,
                          nFlags);
}

void CWnd::ClientToScreen(LPRECT lpRect) const
{
    ::MapWindowPoints(m_hWnd, NULL, reinterpret_cast<POINT*>(lpRect), 2);
}

void CWnd::ScreenToClient(LPRECT lpRect) const
{
    ::MapWindowPoints(NULL, m_hWnd, reinterpret_cast<POINT*>(lpRect), 2);
}

CWnd* CWnd::SetCapture()
{
    // The window that had capture before comes back as a wrapper, temporary unless it has a
    // permanent one; NULL when none had it.
    return FromHandle(::SetCapture(m_hWnd));
}

CWnd* CWnd::SetFocus()
{
    return FromHandle(::SetFocus(m_hWnd));
}

CWnd* PASCAL CWnd::GetFocus()
{
    return FromHandle(::GetFocus());
}

CWnd* CWnd::GetParent() const
{
    return FromHandle(::GetParent(m_hWnd));
}

CFrameWnd* CWnd::GetParentFrame() const
{
    for (HWND hWnd = ::GetParent(m_hWnd); hWnd; hWnd = ::GetParent(hWnd)) {
        if (CFrameWnd* pFrame = dynamic_cast<CFrameWnd*>(FromHandlePermanent(hWnd)))
            return pFrame;
    }
    return NULL;
}

CWnd* CWnd::GetDlgItem(int nID) const
{
    return FromHandle(::GetDlgItem(m_hWnd, nID));
}

int CWnd::GetDlgItemText(int nID, CString& rString) const
{
    HWND hWndItem = ::GetDlgItem(m_hWnd, nID);
    rString.Empty();
    // A missing control gives 0 and an empty string.
    if (!hWndItem)
        return 0;
    CWnd::FromHandle(hWndItem)->GetWindowText(rString);
    return rString.GetLength();
}

void CWnd::GetWindowText(CString& rString) const
{
    // One character more than the text length, for the terminating null.
    int nLength = ::GetWindowTextLengthA(m_hWnd);
    ::GetWindowTextA(m_hWnd, rString.GetBuffer(nLength + 1), nLength + 1);
    rString.ReleaseBuffer();
}

void CWnd::SetFont(CFont* pFont, BOOL bRedraw)
{
    ::SendMessageA(m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(pFont ? pFont->m_hObject : NULL),
                   bRedraw);
}

CFont* CWnd::GetFont() const
{
    HFONT hFont = reinterpret_cast<HFONT>(::SendMessageA(m_hWnd, WM_GETFONT, 0, 0));
    // The font comes back as a temporary wrapper, which detaches on release, so the font itself is
    // not destroyed.
    return hFont ? CFont::FromHandle(hFont) : NULL;
}

CDC* CWnd::GetDC()
{
    HDC hDC = ::GetDC(m_hWnd);
    if (!hDC)
        return NULL;
    // The returned CDC is on the heap and must go back through ReleaseDC, which releases the DC
    // and deletes the object.
    CDC* pDC = new CDC;
    pDC->Attach(hDC);
    return pDC;
}

int CWnd::ReleaseDC(CDC* pDC)
{
    if (!pDC)
        return 0;
    // Detach first, so the CDC's destructor has no handle left to delete.
    int nResult = ::ReleaseDC(m_hWnd, pDC->Detach());
    delete pDC;
    return nResult;
}

namespace
{
// Changes the style (nIndex GWL_STYLE) or extended style (GWL_EXSTYLE); nFlags for SetWindowPos
// when the frame must be redrawn. FALSE when nothing changed.
BOOL ModifyStyleBits(HWND hWnd, int nIndex, DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    DWORD dwStyle = static_cast<DWORD>(::GetWindowLongPtrA(hWnd, nIndex));
    DWORD dwNewStyle = (dwStyle & ~dwRemove) | dwAdd;
    // Unchanged bits return FALSE without writing: removing WS_BORDER from a window that lacks it
    // does nothing. With nFlags such as SWP_FRAMECHANGED, SetWindowPos then applies the change
    // without moving, sizing, reordering or activating.
    if (dwStyle == dwNewStyle)
        return FALSE;
    ::SetWindowLongPtrA(hWnd, nIndex, static_cast<LONG_PTR>(dwNewStyle));
    if (nFlags)
        ::SetWindowPos(hWnd, NULL, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}
}

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    return ModifyStyleBits(m_hWnd, GWL_STYLE, dwRemove, dwAdd, nFlags);
}

BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    return ModifyStyleBits(m_hWnd, GWL_EXSTYLE, dwRemove, dwAdd, nFlags);
}

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer)
{
    return ::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer);
}

CMenu* CWnd::GetSystemMenu(BOOL bRevert) const
{
    HMENU hMenu = ::GetSystemMenu(m_hWnd, bRevert);
    // The system menu comes back as a temporary that detaches before deletion, so the menu is not
    // destroyed.
    return hMenu ? CMenu::FromHandle(hMenu) : NULL;
}

HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon)
{
    // Returns the icon previously set for that size, or NULL.
    return reinterpret_cast<HICON>(::SendMessageA(m_hWnd, WM_SETICON, bBigIcon ? ICON_BIG : ICON_SMALL,
                                                  reinterpret_cast<LPARAM>(hIcon)));
}

int CWnd::MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType)
{
    // Without a caption the application name is used when an application object exists.
    if (!lpszCaption && AfxGetApp())
        lpszCaption = AfxGetApp()->m_pszAppName;
    return ::MessageBoxA(m_hWnd, lpszText, lpszCaption, nType);
}
