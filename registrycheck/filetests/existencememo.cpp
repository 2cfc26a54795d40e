/*
 * Keeps a per-thread stack of memos in a thread-local pointer. Each new memo or CServe saves the
 * current pointer and restores it on destruction, so they must end in reverse order of creation.
 * Answers sit in two maps, one per view, read under a shared lock and written under an exclusive
 * one.
 */
#include "existencememo.h"

namespace
{
thread_local CExistenceMemo* t_pCurrent = NULL;

BOOL IsSeparator(char ch)
{
    return ch == '\\' || ch == '/';
}
}

CExistenceMemo::CExistenceMemo() : m_pOuter(t_pCurrent)
{
    t_pCurrent = this;
}

CExistenceMemo::~CExistenceMemo()
{
    t_pCurrent = m_pOuter;
}

CExistenceMemo* CExistenceMemo::GetCurrent()
{
    return t_pCurrent;
}

CExistenceMemo::CServe::CServe(CExistenceMemo* pMemo) : m_pOuter(t_pCurrent)
{
    t_pCurrent = pMemo;
}

CExistenceMemo::CServe::~CServe()
{
    t_pCurrent = m_pOuter;
}

BOOL CExistenceMemo::Find(const CString& strPath, BOOL bNativeView, BOOL* pbExists) const
{
    // Only the map lookup needs the lock; choosing the view's map touches no shared state.
    const std::unordered_map<CString, bool>& answers = m_answers[bNativeView ? 1 : 0];
    CSlimLock::CShared lock(m_lock);
    auto it = answers.find(strPath);
    if (it == answers.end())
        return FALSE;
    *pbExists = it->second;
    return TRUE;
}

void CExistenceMemo::Remember(const CString& strPath, BOOL bNativeView, BOOL bExists)
{
    CSlimLock::CExclusive lock(m_lock);
    m_answers[bNativeView ? 1 : 0][strPath] = bExists != FALSE;
}

BOOL CExistenceMemo::IsAbsolute(const CString& strPath)
{
    // Fewer than three characters cannot hold a drive, colon and separator.
    if (strPath.GetLength() < 3)
        return FALSE;
    char ch = strPath[0];
    // A leading separator counts only when a second follows: "\\server" is absolute, while
    // "\Windows" depends on the current drive.
    if (IsSeparator(ch))
        return IsSeparator(strPath[1]);
    return ((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z')) && strPath[1] == ':' &&
           IsSeparator(strPath[2]);
}
