/*
 * Runs the Urls To Keep page, which lists the typed URLs read from the registry. Moving a URL into
 * the keep box also writes it into a free entry of the main dialog's keep array, which the Cleaner
 * page spares. Moving it back empties that entry again. The page finds the main dialog as its
 * sheet's parent at initialization, and the buttons depend on that lookup having succeeded.
 */
#include "protect.h"

#include "hushvaledlg.h"
#include "typedurls.h"

#include <vector>

IMPLEMENT_DYNCREATE(CProtect, CPropertyPage)

BEGIN_MESSAGE_MAP(CProtect, CPropertyPage)
    ON_BN_CLICKED(IDC_ADD_KEEP, &CProtect::OnAddKeep)
    ON_BN_CLICKED(IDC_REMOVE_KEEP, &CProtect::OnRemoveKeep)
END_MESSAGE_MAP()

CProtect::CProtect() : CPropertyPage(IDD_PROTECT), m_pMainDlg(NULL)
{
}

CProtect::~CProtect()
{
}

void CProtect::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_KEEP_LIST, m_keepBox);
    DDX_Control(pDX, IDC_TYPED_LIST, m_typedBox);
}

BOOL CProtect::OnInitDialog()
{
    CPropertyPage::OnInitDialog();

    CWnd* pSheet = GetParent();
    m_pMainDlg = pSheet ? dynamic_cast<CHushvaleDlg*>(pSheet->GetParent()) : NULL;
    if (m_pMainDlg == NULL)
        return FALSE;

    m_typedBox.ResetContent();
    FillTypedUrls();
    return TRUE;
}

void CProtect::FillTypedUrls()
{
    std::vector<CTypedUrl> urls;
    // OpenTypedUrls fills the vector and returns the open key, or NULL. Only the vector is used
    // here.
    HKEY hKey = OpenTypedUrls(urls);
    if (hKey == NULL)
        return;
    ::RegCloseKey(hKey);
    for (const CTypedUrl& url : urls) {
        // What the ANSI calls cannot carry whole could not be kept as itself: two URLs outside
        // the code page would show, and be kept, as one.
        if (url.bExact && m_typedBox.FindStringExact(-1, url.strUrl) == LB_ERR)
            m_typedBox.AddString(url.strUrl);
    }
}

void CProtect::OnAddKeep()
{
    int nSelected = m_typedBox.GetCurSel();
    CString strUrl;
    m_typedBox.GetText(nSelected, strUrl);
    // An empty text moves nothing, since an empty entry in the keep array would read as free.
    if (strUrl.IsEmpty())
        return;
    // A URL shown as kept must be kept: with every entry in use nothing moves.
    CString* pFree = NULL;
    for (CString& strKeep : m_pMainDlg->m_keepUrls) {
        if (strKeep.IsEmpty()) {
            pFree = &strKeep;
            break;
        }
    }
    if (pFree == NULL)
        return;
    m_keepBox.AddString(strUrl);
    m_typedBox.DeleteString(nSelected);
    *pFree = strUrl;
}

void CProtect::OnRemoveKeep()
{
    int nSelected = m_keepBox.GetCurSel();
    CString strUrl;
    m_keepBox.GetText(nSelected, strUrl);
    if (strUrl.IsEmpty())
        return;
    m_typedBox.AddString(strUrl);
    m_keepBox.DeleteString(nSelected);
    // Only the first matching entry is emptied, just as only one line left the keep box.
    for (CString& strKeep : m_pMainDlg->m_keepUrls) {
        if (strKeep == strUrl) {
            strKeep.Empty();
            break;
        }
    }
}
