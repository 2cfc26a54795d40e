/*
 * Runs the main dialog. Initialization adds an about entry to the system menu, sets the icon,
 * creates a child property sheet with the Cleaner and Urls To Keep pages, and empties the keep
 * list so every entry starts free. The about box opens from the system menu or a button, and a
 * minimized window paints its icon centered.
 */
#include "hushvaledlg.h"

#include "aboutdlg.h"

BEGIN_MESSAGE_MAP(CHushvaleDlg, CDialog)
    ON_WM_SYSCOMMAND()
    ON_WM_PAINT()
    ON_WM_QUERYDRAGICON()
    ON_BN_CLICKED(IDC_ABOUT, &CHushvaleDlg::OnAbout)
END_MESSAGE_MAP()

CHushvaleDlg::CHushvaleDlg(CWnd* pParent) : CDialog(IDD_HUSHVALE_DIALOG, pParent)
{
    m_hIcon = ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDR_MAINFRAME));
}

void CHushvaleDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PROCESS_LOG, m_log);
}

BOOL CHushvaleDlg::OnInitDialog()
{
    CDialog::OnInitDialog();

    CMenu* pSysMenu = GetSystemMenu(FALSE);
    if (pSysMenu != NULL) {
        CString strAboutMenu;
        strAboutMenu.LoadString(IDS_ABOUTBOX);
        // A missing or empty string resource adds no menu entry.
        if (!strAboutMenu.IsEmpty()) {
            pSysMenu->AppendMenu(MF_SEPARATOR);
            pSysMenu->AppendMenu(MF_STRING, IDM_ABOUTBOX, strAboutMenu);
        }
    }

    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);

    m_sheet.AddPage(&m_cleaner);
    m_sheet.AddPage(&m_protect);
    m_sheet.Create(this, WS_CHILD | WS_VISIBLE, 0);
    // Tab walks on into the pages' controls.
    m_sheet.ModifyStyleEx(0, WS_EX_CONTROLPARENT);
    m_sheet.ModifyStyle(0, WS_TABSTOP);

    // An empty entry counts as free for the Urls To Keep page.
    for (CString& strKeep : m_keepUrls)
        strKeep = "";
    return TRUE;
}

void CHushvaleDlg::OnSysCommand(UINT nID, LPARAM lParam)
{
    // Windows uses the four low bits of a system command ID itself, so they are masked off before
    // comparing.
    if ((nID & 0xFFF0) == IDM_ABOUTBOX) {
        CAboutDlg dlgAbout;
        dlgAbout.DoModal();
    } else {
        CDialog::OnSysCommand(nID, lParam);
    }
}

void CHushvaleDlg::OnPaint()
{
    if (IsIconic()) {
        CPaintDC dc(this);
        SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);

        int cxIcon = ::GetSystemMetrics(SM_CXICON);
        int cyIcon = ::GetSystemMetrics(SM_CYICON);
        CRect rect;
        GetClientRect(&rect);
        // Centers the icon and rounds up: a 33-pixel width with a 32-pixel icon gives x = (33 - 32
        // + 1) / 2 = 1.
        int x = (rect.Width() - cxIcon + 1) / 2;
        int y = (rect.Height() - cyIcon + 1) / 2;
        dc.DrawIcon(x, y, m_hIcon);
    } else {
        CDialog::OnPaint();
    }
}

HCURSOR CHushvaleDlg::OnQueryDragIcon()
{
    return static_cast<HCURSOR>(m_hIcon);
}

void CHushvaleDlg::OnAbout()
{
    CAboutDlg dlgAbout;
    dlgAbout.DoModal();
}
