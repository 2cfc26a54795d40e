/*
 * Gives a program its entry point and its application object. Constructing a CWinApp records it in
 * a global that AfxGetApp, AfxGetMainWnd and the message box helpers read. AfxWinMain fills in the
 * instance data, then runs InitApplication and InitInstance. If both succeed it enters the message
 * loop in Run, otherwise it calls ExitInstance directly. Last, it ends OLE if AfxOleInit started
 * it.
 */
#include "afxdisp.h"

#include <objbase.h>
#include <ole2.h>

IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)
IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

BEGIN_MESSAGE_MAP(CWinApp, CWinThread)
END_MESSAGE_MAP()

namespace
{
// Plain pointers and flags, zero before any constructor runs: the application object may be
// built before or after any other static object.
CWinApp* g_pApp = NULL;
BOOL g_bOleInitialized = FALSE;
}

// The loop stops on WM_QUIT (0) or a GetMessage error (-1).
int CWinThread::Run()
{
    for (;;) {
        BOOL bResult = ::GetMessageA(&m_msgCur, NULL, 0, 0);
        if (bResult == 0 || bResult == -1)
            break;
        if (!PreTranslateMessage(&m_msgCur)) {
            ::TranslateMessage(&m_msgCur);
            ::DispatchMessageA(&m_msgCur);
        }
        // The outermost message has returned here, so every temporary object that FromHandle made
        // while handling it is freed.
        AfxDeleteTempMap();
    }
    return ExitInstance();
}

// After Run, m_msgCur holds the WM_QUIT message, whose wParam is the code given to
// PostQuitMessage.
int CWinThread::ExitInstance()
{
    return static_cast<int>(m_msgCur.wParam);
}

BOOL CWinThread::PreTranslateMessage(MSG* pMsg)
{
    // Walks from the target window up through its parents. The first permanent object that claims
    // the message stops translation and dispatch. Windows that have only a temporary object are
    // skipped.
    for (HWND hWnd = pMsg->hwnd; hWnd; hWnd = ::GetParent(hWnd)) {
        CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
        if (pWnd && pWnd->PreTranslateMessage(pMsg))
            return TRUE;
    }
    return FALSE;
}

CWinApp::CWinApp(LPCTSTR lpszAppName) : m_pszAppName(lpszAppName)
{
    if (lpszAppName)
        m_strAppName = lpszAppName;
    // The last application object constructed is the one AfxGetApp returns. The destructor clears
    // the global only if it still points to this object.
    g_pApp = this;
}

CWinApp::~CWinApp()
{
    if (g_pApp == this)
        g_pApp = NULL;
}

void CWinApp::SetUpInstance(HINSTANCE hInstance, LPTSTR lpCmdLine, int nCmdShow)
{
    m_hInstance = hInstance;
    m_lpCmdLine = lpCmdLine;
    m_nCmdShow = nCmdShow;
    char szModule[MAX_PATH] = "";
    ::GetModuleFileNameA(hInstance, szModule, sizeof(szModule));
    CString strModule(szModule);
    // Example: "C:\Apps\Tool.exe" becomes "Tool.exe", its dot is at index 4, and the name is
    // "Tool". Because nDot must be above 0, a name such as ".cfg" is kept whole.
    strModule = strModule.Mid(strModule.ReverseFind('\\') + 1);
    int nDot = strModule.ReverseFind('.');
    m_strExeName = nDot > 0 ? strModule.Left(nDot) : strModule;
    // Points into m_strExeName's buffer, so it is valid only while that string is unchanged; the
    // same holds for m_pszAppName and m_strAppName below.
    m_pszExeName = m_strExeName;
    // Without a name given to the constructor the title comes from the string table, else the
    // program's file name.
    if (m_strAppName.IsEmpty() && !m_strAppName.LoadString(AFX_IDS_APP_TITLE))
        m_strAppName = m_strExeName;
    m_pszAppName = m_strAppName;
}

int CWinApp::ExitInstance()
{
    return CWinThread::ExitInstance();
}

HICON CWinApp::LoadIcon(UINT nIDResource) const
{
    return ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nIDResource));
}

HICON CWinApp::LoadIcon(LPCTSTR lpszResourceName) const
{
    return ::LoadIconA(AfxGetResourceHandle(), lpszResourceName);
}

BOOL CWinApp::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    return CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

CWinApp* AFXAPI AfxGetApp()
{
    return g_pApp;
}

CWnd* AFXAPI AfxGetMainWnd()
{
    return g_pApp ? g_pApp->m_pMainWnd : NULL;
}

HINSTANCE AFXAPI AfxGetInstanceHandle()
{
    // Before SetUpInstance has run, or when there is no application object, the executable's own
    // module handle is used.
    return g_pApp && g_pApp->m_hInstance ? g_pApp->m_hInstance : ::GetModuleHandleA(NULL);
}

HINSTANCE AFXAPI AfxFindResourceHandle(LPCTSTR, LPCTSTR)
{
    return AfxGetResourceHandle();
}

void AFXAPI AfxPostQuitMessage(int nExitCode)
{
    ::PostQuitMessage(nExitCode);
}

int AFXAPI AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT)
{
    // Example: MB_YESNO with no icon bits gets MB_ICONQUESTION. Other button sets, such as
    // MB_RETRYCANCEL, are left without an icon.
    if (!(nType & MB_ICONMASK)) {
        UINT nButtons = nType & MB_TYPEMASK;
        if (nButtons == MB_OK || nButtons == MB_OKCANCEL)
            nType |= MB_ICONEXCLAMATION;
        else if (nButtons == MB_YESNO || nButtons == MB_YESNOCANCEL)
            nType |= MB_ICONQUESTION;
    }
    CWnd* pMainWnd = AfxGetMainWnd();
    HWND hWndOwner = pMainWnd ? pMainWnd->m_hWnd : NULL;
    LPCTSTR lpszCaption = g_pApp ? g_pApp->m_pszAppName : NULL;
    return ::MessageBoxA(hWndOwner, lpszText, lpszCaption, nType);
}

int AFXAPI AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp)
{
    CString strPrompt;
    if (!strPrompt.LoadString(nIDPrompt))
        strPrompt.Format("Message %u is missing from the program's resources.", nIDPrompt);
    return AfxMessageBox(strPrompt, nType, nIDHelp);
}

BOOL AFXAPI AfxOleInit()
{
    // OLE is initialized at most once. A failed attempt leaves the flag FALSE, so a later call
    // tries again.
    if (g_bOleInitialized)
        return TRUE;
    g_bOleInitialized = SUCCEEDED(::OleInitialize(NULL));
    return g_bOleInitialized;
}

void AFXAPI AfxEnableControlContainer(COccManager*)
{
}

// Returns -1 when no application object exists, and ignores hPrevInstance.
int AFXAPI AfxWinMain(HINSTANCE hInstance, HINSTANCE, LPTSTR lpCmdLine, int nCmdShow)
{
    CWinApp* pApp = AfxGetApp();
    int nReturnCode = -1;
    if (pApp) {
        pApp->SetUpInstance(hInstance, lpCmdLine, nCmdShow);
        if (pApp->InitApplication() && pApp->InitInstance()) {
            nReturnCode = pApp->Run();
        } else {
            // When initialization fails, a main window already created is destroyed before
            // ExitInstance runs.
            if (pApp->m_pMainWnd && pApp->m_pMainWnd->m_hWnd)
                pApp->m_pMainWnd->DestroyWindow();
            nReturnCode = pApp->ExitInstance();
        }
    }
    // OLE ends before the static objects are destroyed.
    if (g_bOleInitialized) {
        ::OleUninitialize();
        g_bOleInitialized = FALSE;
    }
    return nReturnCode;
}

// Here, beside the application object's constructor, so that every program with an application
// object links it from the library.
extern "C" int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow)
{
    return AfxWinMain(hInstance, hPrevInstance, lpCmdLine, nCmdShow);
}
