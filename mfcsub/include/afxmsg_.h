// Message maps: tables of entries, each holding the message (or command, notification) it takes
// and a small thunk that unpacks the message into the handler's own arguments and packs the
// handler's result. The thunks are lambdas written inside the class's own map function, where its
// protected handlers are accessible and ThisClass names the class; no member-pointer casts.
#pragma once

#include <windows.h>

class CCmdTarget;

#ifndef WM_CTLCOLOR
// Stands for all WM_CTLCOLORxxx messages in a map (ON_WM_CTLCOLOR).
#define WM_CTLCOLOR 0x0019
#endif
// Added to WM_COMMAND/WM_NOTIFY for entries that take a control's own reflected notifications.
#define WM_REFLECT_BASE 0xBC00
#define CN_COMMAND 0

// One dispatched message. pResult receives the value returned to Windows; for notifications
// lParam is the NMHDR.
struct AFX_CALL
{
    UINT nMsg;
    WPARAM wParam;
    LPARAM lParam;
    LRESULT* pResult;
};

typedef BOOL (*AFX_PMSGTHUNK)(CCmdTarget* pTarget, AFX_CALL& call);

struct AFX_MSGMAP_ENTRY
{
    UINT nMessage; // window message, WM_COMMAND, WM_NOTIFY or a reflected one; 0 ends the table
    UINT nCode;    // control notification code (low word)
    UINT nID;      // first and last control id (0 for plain window messages)
    UINT nLastID;
    AFX_PMSGTHUNK pfnThunk;
};

struct AFX_MSGMAP
{
    const AFX_MSGMAP* (PASCAL* pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// pExtra of OnCmdMsg for WM_NOTIFY entries.
struct AFX_NOTIFY
{
    LRESULT* pResult;
    NMHDR* pNMHDR;
};

// Filled by OnCmdMsg when asked only whether a handler exists.
struct AFX_CMDHANDLERINFO
{
    CCmdTarget* pTarget;
};

#define DECLARE_MESSAGE_MAP() \
protected: \
    static const AFX_MSGMAP* PASCAL GetThisMessageMap(); \
    virtual const AFX_MSGMAP* GetMessageMap() const;

#define BEGIN_MESSAGE_MAP(theClass, baseClass) \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const AFX_MSGMAP* PASCAL theClass::GetThisMessageMap() \
    { \
        typedef theClass ThisClass __attribute__((unused)); \
        typedef baseClass TheBaseClass; \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define END_MESSAGE_MAP() \
            {0, 0, 0, 0, nullptr}}; \
        static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, \
                                              &_messageEntries[0]}; \
        return &messageMap; \
    }

#define AFX_THIS static_cast<ThisClass*>(pTarget)
#define AFX_THUNK(body) \
    [](CCmdTarget* pTarget, AFX_CALL& call) -> BOOL { (void)pTarget; (void)call; body; return TRUE; }
#define AFX_MSG_ENTRY(msg, body) {msg, 0, 0, 0, AFX_THUNK(body)},

// Window messages
#define ON_WM_CREATE() \
    AFX_MSG_ENTRY(WM_CREATE, *call.pResult = AFX_THIS->OnCreate(reinterpret_cast<LPCREATESTRUCT>(call.lParam)))
#define ON_WM_DESTROY() AFX_MSG_ENTRY(WM_DESTROY, AFX_THIS->OnDestroy())
#define ON_WM_CLOSE() AFX_MSG_ENTRY(WM_CLOSE, AFX_THIS->OnClose())
#define ON_WM_SIZE() \
    AFX_MSG_ENTRY(WM_SIZE, AFX_THIS->OnSize(static_cast<UINT>(call.wParam), \
                  static_cast<short>(LOWORD(call.lParam)), static_cast<short>(HIWORD(call.lParam))))
#define ON_WM_SETFOCUS() \
    AFX_MSG_ENTRY(WM_SETFOCUS, AFX_THIS->OnSetFocus(CWnd::FromHandle(reinterpret_cast<HWND>(call.wParam))))
#define ON_WM_PAINT() AFX_MSG_ENTRY(WM_PAINT, AFX_THIS->OnPaint())
#define ON_WM_ERASEBKGND() \
    AFX_MSG_ENTRY(WM_ERASEBKGND, \
                  *call.pResult = AFX_THIS->OnEraseBkgnd(CDC::FromHandle(reinterpret_cast<HDC>(call.wParam))))
#define AFX_MOUSE_ENTRY(msg, fn) \
    AFX_MSG_ENTRY(msg, AFX_THIS->fn(static_cast<UINT>(call.wParam), CPoint(call.lParam)))
#define ON_WM_LBUTTONDOWN() AFX_MOUSE_ENTRY(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() AFX_MOUSE_ENTRY(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() AFX_MOUSE_ENTRY(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_MOUSEMOVE() AFX_MOUSE_ENTRY(WM_MOUSEMOVE, OnMouseMove)
#define ON_WM_CTLCOLOR() \
    AFX_MSG_ENTRY(WM_CTLCOLOR, *call.pResult = reinterpret_cast<LRESULT>(AFX_THIS->OnCtlColor( \
                  CDC::FromHandle(reinterpret_cast<HDC>(call.wParam)), \
                  CWnd::FromHandle(reinterpret_cast<HWND>(call.lParam)), call.nMsg - WM_CTLCOLORMSGBOX)))
#define AFX_KEY_ENTRY(msg, fn) \
    AFX_MSG_ENTRY(msg, AFX_THIS->fn(static_cast<UINT>(call.wParam), LOWORD(call.lParam), HIWORD(call.lParam)))
#define ON_WM_KEYDOWN() AFX_KEY_ENTRY(WM_KEYDOWN, OnKeyDown)
#define ON_WM_CHAR() AFX_KEY_ENTRY(WM_CHAR, OnChar)
#define ON_WM_TIMER() AFX_MSG_ENTRY(WM_TIMER, AFX_THIS->OnTimer(static_cast<UINT_PTR>(call.wParam)))
#define ON_WM_SYSCOMMAND() \
    AFX_MSG_ENTRY(WM_SYSCOMMAND, AFX_THIS->OnSysCommand(static_cast<UINT>(call.wParam), call.lParam))
#define ON_WM_QUERYDRAGICON() \
    AFX_MSG_ENTRY(WM_QUERYDRAGICON, *call.pResult = reinterpret_cast<LRESULT>(AFX_THIS->OnQueryDragIcon()))
#define ON_WM_SHOWWINDOW() \
    AFX_MSG_ENTRY(WM_SHOWWINDOW, AFX_THIS->OnShowWindow(static_cast<BOOL>(call.wParam), static_cast<UINT>(call.lParam)))
#define ON_MESSAGE(message, memberFxn) \
    AFX_MSG_ENTRY(message, *call.pResult = (AFX_THIS->*(memberFxn))(call.wParam, call.lParam))

// Commands and control notifications sent to the parent
#define ON_CONTROL_RANGE_ENTRY(msg, code, id, idLast, body) \
    {msg, static_cast<UINT>(static_cast<WORD>(code)), static_cast<UINT>(id), static_cast<UINT>(idLast), \
     AFX_THUNK(body)},
#define ON_COMMAND(id, memberFxn) \
    ON_CONTROL_RANGE_ENTRY(WM_COMMAND, CN_COMMAND, id, id, (AFX_THIS->*(memberFxn))())
#define ON_CONTROL(code, id, memberFxn) \
    ON_CONTROL_RANGE_ENTRY(WM_COMMAND, code, id, id, (AFX_THIS->*(memberFxn))())
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_CBN_SELENDOK(id, memberFxn) ON_CONTROL(CBN_SELENDOK, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_NOTIFY(code, id, memberFxn) \
    ON_CONTROL_RANGE_ENTRY(WM_NOTIFY, code, id, id, \
        (AFX_THIS->*(memberFxn))(reinterpret_cast<NMHDR*>(call.lParam), call.pResult))

// A control's own notifications, reflected back to it by its parent
#define ON_CONTROL_REFLECT(code, memberFxn) \
    ON_CONTROL_RANGE_ENTRY(WM_REFLECT_BASE + WM_COMMAND, code, 0, 0, (AFX_THIS->*(memberFxn))())
#define ON_NOTIFY_REFLECT(code, memberFxn) \
    ON_CONTROL_RANGE_ENTRY(WM_REFLECT_BASE + WM_NOTIFY, code, 0, 0, \
        (AFX_THIS->*(memberFxn))(reinterpret_cast<NMHDR*>(call.lParam), call.pResult))
