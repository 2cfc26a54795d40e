/*
 * CString is a narrow-character string held in the std::string m_str, so its length comes from the
 * member and not from a terminator. NULL pointer inputs count as empty, counts at or below zero
 * give empty results, and out-of-range positions are clamped or answered with -1 instead of
 * faulting. Editing methods return *this for chaining, while extraction methods build new strings
 * through the pointer-and-length constructor. GetBuffer and ReleaseBuffer let Win32 calls write
 * into m_str directly and then set its length, and the Format family measures its output before
 * writing it.
 */
#include "afx.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace
{
const char kWhiteSpace[] = " \t\r\n\v\f";

size_t SafeLength(LPCTSTR psz)
{
    return psz ? strlen(psz) : 0;
}
}

CString::CString(LPCTSTR psz)
{
    if (psz)
        m_str.assign(psz);
}

CString::CString(LPCTSTR pch, int nLength)
{
    if (pch && nLength > 0)
        m_str.assign(pch, static_cast<size_t>(nLength));
}

CString::CString(const wchar_t* pszWide)
{
    if (!pszWide || !*pszWide)
        return;
    // Passing -1 as the source length makes the count include the terminator, so L"abc" gives 4; a
    // count of 1 or less means there is nothing to convert or the conversion failed.
    int nBytes = WideCharToMultiByte(CP_ACP, 0, pszWide, -1, NULL, 0, NULL, NULL);
    if (nBytes <= 1)
        return;
    // Sized to hold the terminator that the second call writes, then cut back by one so m_str
    // holds only the 3 characters.
    m_str.resize(static_cast<size_t>(nBytes));
    WideCharToMultiByte(CP_ACP, 0, pszWide, -1, &m_str[0], nBytes, NULL, NULL);
    m_str.resize(static_cast<size_t>(nBytes - 1));
}

CString::CString(char ch, int nRepeat)
{
    if (nRepeat > 0)
        m_str.assign(static_cast<size_t>(nRepeat), ch);
}

CString& CString::operator=(LPCTSTR psz)
{
    if (psz)
        m_str.assign(psz);
    else
        m_str.clear();
    return *this;
}

CString& CString::operator=(char ch)
{
    m_str.assign(1, ch);
    return *this;
}

char CString::GetAt(int nIndex) const
{
    // An index equal to the length is allowed and yields the '\0' terminator that c_str
    // guarantees.
    ASSERT(nIndex >= 0 && nIndex <= GetLength());
    if (nIndex < 0 || nIndex > GetLength())
        return '\0';
    return m_str.c_str()[nIndex];
}

void CString::SetAt(int nIndex, char ch)
{
    ASSERT(nIndex >= 0 && nIndex < GetLength());
    // Out-of-range writes are dropped; unlike GetAt, the end position can't be written.
    if (nIndex >= 0 && nIndex < GetLength())
        m_str[static_cast<size_t>(nIndex)] = ch;
}

CString& CString::operator+=(const CString& str)
{
    m_str += str.m_str;
    return *this;
}

CString& CString::operator+=(LPCTSTR psz)
{
    if (psz)
        m_str += psz;
    return *this;
}

CString& CString::operator+=(char ch)
{
    m_str += ch;
    return *this;
}

CString& CString::Append(LPCTSTR pch, int nLength)
{
    if (pch && nLength > 0)
        m_str.append(pch, static_cast<size_t>(nLength));
    return *this;
}

CString& CString::Append(LPCTSTR psz)
{
    return *this += psz;
}

void CString::Preallocate(int nLength)
{
    if (nLength > 0)
        m_str.reserve(static_cast<size_t>(nLength));
}

int CString::Compare(LPCTSTR psz) const
{
    size_t nOther = SafeLength(psz);
    size_t nCommon = m_str.size() < nOther ? m_str.size() : nOther;
    // A zero-length common prefix skips memcmp, so a NULL psz is never read; if the prefix
    // matches, the shorter string sorts first, so "ab" against "abc" gives -1.
    int nResult = nCommon ? memcmp(m_str.data(), psz, nCommon) : 0;
    if (nResult != 0)
        return nResult < 0 ? -1 : 1;
    if (m_str.size() == nOther)
        return 0;
    return m_str.size() < nOther ? -1 : 1;
}

int CString::CompareNoCase(LPCTSTR psz) const
{
    // NULL compares like an empty string.
    return _stricmp(m_str.c_str(), psz ? psz : "");
}

CString CString::Left(int nCount) const
{
    if (nCount <= 0)
        return CString();
    if (nCount >= GetLength())
        return *this;
    return CString(m_str.data(), nCount);
}

CString CString::Mid(int nFirst) const
{
    // GetLength is never less than the characters left after nFirst, so this takes the whole
    // remainder.
    return Mid(nFirst, GetLength());
}

CString CString::Mid(int nFirst, int nCount) const
{
    // Negative starts are clamped to 0 and the count to what is left, so Mid(2, 10) on "hello"
    // gives "llo".
    if (nFirst < 0)
        nFirst = 0;
    if (nFirst >= GetLength() || nCount <= 0)
        return CString();
    if (nCount > GetLength() - nFirst)
        nCount = GetLength() - nFirst;
    return CString(m_str.data() + nFirst, nCount);
}

CString CString::Right(int nCount) const
{
    if (nCount <= 0)
        return CString();
    if (nCount >= GetLength())
        return *this;
    return CString(m_str.data() + GetLength() - nCount, nCount);
}

int CString::Find(char ch, int nStart) const
{
    if (nStart < 0 || nStart >= GetLength())
        return -1;
    size_t nPos = m_str.find(ch, static_cast<size_t>(nStart));
    return nPos == std::string::npos ? -1 : static_cast<int>(nPos);
}

int CString::Find(LPCTSTR pszSub, int nStart) const
{
    // nStart may equal the length, where only an empty substring can match.
    if (!pszSub || nStart < 0 || nStart > GetLength())
        return -1;
    size_t nPos = m_str.find(pszSub, static_cast<size_t>(nStart));
    return nPos == std::string::npos ? -1 : static_cast<int>(nPos);
}

int CString::ReverseFind(char ch) const
{
    size_t nPos = m_str.rfind(ch);
    return nPos == std::string::npos ? -1 : static_cast<int>(nPos);
}

CString& CString::Trim()
{
    return TrimRight().TrimLeft();
}

CString& CString::Trim(char chTarget)
{
    return TrimRight(chTarget).TrimLeft(chTarget);
}

CString& CString::Trim(LPCTSTR pszTargets)
{
    return TrimRight(pszTargets).TrimLeft(pszTargets);
}

CString& CString::TrimLeft()
{
    return TrimLeft(kWhiteSpace);
}

CString& CString::TrimLeft(char chTarget)
{
    char szTargets[2] = {chTarget, '\0'};
    return TrimLeft(szTargets);
}

CString& CString::TrimLeft(LPCTSTR pszTargets)
{
    if (!pszTargets || !*pszTargets)
        return *this;
    // A string made only of target characters is cleared; NULL or empty targets leave it
    // unchanged.
    size_t nFirst = m_str.find_first_not_of(pszTargets);
    if (nFirst == std::string::npos)
        m_str.clear();
    else
        m_str.erase(0, nFirst);
    return *this;
}

CString& CString::TrimRight()
{
    return TrimRight(kWhiteSpace);
}

CString& CString::TrimRight(char chTarget)
{
    char szTargets[2] = {chTarget, '\0'};
    return TrimRight(szTargets);
}

CString& CString::TrimRight(LPCTSTR pszTargets)
{
    if (!pszTargets || !*pszTargets)
        return *this;
    size_t nLast = m_str.find_last_not_of(pszTargets);
    if (nLast == std::string::npos)
        m_str.clear();
    else
        m_str.erase(nLast + 1);
    return *this;
}

CString& CString::MakeLower()
{
    if (!m_str.empty())
        CharLowerBuffA(&m_str[0], static_cast<DWORD>(m_str.size()));
    return *this;
}

CString& CString::MakeUpper()
{
    if (!m_str.empty())
        CharUpperBuffA(&m_str[0], static_cast<DWORD>(m_str.size()));
    return *this;
}

int CString::Replace(LPCTSTR pszOld, LPCTSTR pszNew)
{
    size_t nOld = SafeLength(pszOld);
    if (nOld == 0)
        return 0;
    std::string strNew = pszNew ? pszNew : "";
    int nCount = 0;
    size_t nPos = 0;
    // Searching resumes after the inserted text, so a replacement containing pszOld isn't matched
    // again: replacing "a" with "aa" in "aa" finds 2 matches and gives "aaaa".
    while ((nPos = m_str.find(pszOld, nPos, nOld)) != std::string::npos) {
        m_str.replace(nPos, nOld, strNew);
        nPos += strNew.size();
        ++nCount;
    }
    return nCount;
}

CString CString::Tokenize(LPCTSTR pszTokens, int& iStart) const
{
    // An iStart of -1 tells the caller there are no more tokens; an out-of-range start also
    // becomes -1.
    if (iStart < 0 || iStart >= GetLength()) {
        iStart = -1;
        return CString();
    }
    // Without delimiters, the rest of the string is one token and iStart moves to the end, so the
    // next call reports -1.
    if (!pszTokens || !*pszTokens) {
        CString strRest = Mid(iStart);
        iStart = GetLength();
        return strRest;
    }
    size_t nFirst = m_str.find_first_not_of(pszTokens, static_cast<size_t>(iStart));
    if (nFirst == std::string::npos) {
        iStart = -1;
        return CString();
    }
    size_t nEnd = m_str.find_first_of(pszTokens, nFirst);
    if (nEnd == std::string::npos)
        nEnd = m_str.size();
    // Example: "a,,b" with "," from 0 returns "a" with iStart 2; the next call skips the second
    // comma and returns "b" with iStart 4, and the call after that sets -1.
    iStart = static_cast<int>(nEnd < m_str.size() ? nEnd + 1 : nEnd);
    return CString(m_str.data() + nFirst, static_cast<int>(nEnd - nFirst));
}

void CString::Format(LPCTSTR pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    FormatV(pszFormat, args);
    va_end(args);
}

void CString::AppendFormat(LPCTSTR pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    AppendFormatV(pszFormat, args);
    va_end(args);
}

void CString::FormatV(LPCTSTR pszFormat, va_list args)
{
    // Clearing first means a failed or empty format leaves the string empty rather than holding
    // its old text.
    m_str.clear();
    AppendFormatV(pszFormat, args);
}

void CString::AppendFormatV(LPCTSTR pszFormat, va_list args)
{
    if (!pszFormat)
        return;
    va_list argsCopy;
    // The measuring vsnprintf consumes the va_list, so it works on a copy and the original stays
    // usable for the real write.
    va_copy(argsCopy, args);
    int nLength = vsnprintf(NULL, 0, pszFormat, argsCopy);
    va_end(argsCopy);
    // A negative result from a format error, or empty output, leaves the string as it was.
    if (nLength <= 0)
        return;
    size_t nOld = m_str.size();
    // One extra byte for the terminator that vsnprintf always writes; the resize afterwards drops
    // it.
    m_str.resize(nOld + static_cast<size_t>(nLength) + 1);
    vsnprintf(&m_str[nOld], static_cast<size_t>(nLength) + 1, pszFormat, args);
    m_str.resize(nOld + static_cast<size_t>(nLength));
}

LPTSTR CString::GetBuffer(int nMinBufLength)
{
    // The buffer only grows; a smaller request keeps the current contents and length.
    if (nMinBufLength > GetLength())
        m_str.resize(static_cast<size_t>(nMinBufLength));
    return &m_str[0];
}

LPTSTR CString::GetBufferSetLength(int nNewLength)
{
    m_str.resize(nNewLength > 0 ? static_cast<size_t>(nNewLength) : 0);
    return &m_str[0];
}

void CString::ReleaseBuffer(int nNewLength)
{
    // -1 means the caller wrote a null-terminated string, so its strlen becomes the length.
    if (nNewLength < 0)
        nNewLength = static_cast<int>(strlen(m_str.c_str()));
    // Lengths past the buffer are clamped, so the resize never adds characters.
    if (nNewLength > GetLength())
        nNewLength = GetLength();
    m_str.resize(static_cast<size_t>(nNewLength));
}

BOOL CString::LoadString(UINT nID)
{
    char szBuffer[1024];
    // Strings of more than 1023 characters come back truncated; a missing resource returns FALSE
    // and leaves the string as it was.
    int nLength = ::LoadStringA(AfxGetResourceHandle(), nID, szBuffer, sizeof(szBuffer));
    if (nLength <= 0)
        return FALSE;
    m_str.assign(szBuffer, static_cast<size_t>(nLength));
    return TRUE;
}

CString operator+(const CString& str1, const CString& str2)
{
    CString strResult(str1);
    strResult += str2;
    return strResult;
}

CString operator+(const CString& str, LPCTSTR psz)
{
    CString strResult(str);
    strResult += psz;
    return strResult;
}

CString operator+(LPCTSTR psz, const CString& str)
{
    CString strResult(psz);
    strResult += str;
    return strResult;
}

CString operator+(const CString& str, char ch)
{
    CString strResult(str);
    strResult += ch;
    return strResult;
}

CString operator+(char ch, const CString& str)
{
    CString strResult(ch);
    strResult += str;
    return strResult;
}

bool operator==(const CString& str1, const CString& str2)
{
    // Compares bytes over the full length, so embedded null characters count.
    return str1.GetLength() == str2.GetLength() &&
           memcmp(str1.GetString(), str2.GetString(), static_cast<size_t>(str1.GetLength())) == 0;
}

bool operator==(const CString& str, LPCTSTR psz)
{
    return str.Compare(psz) == 0;
}

bool operator==(LPCTSTR psz, const CString& str)
{
    return str.Compare(psz) == 0;
}

bool operator!=(const CString& str1, const CString& str2)
{
    return !(str1 == str2);
}

bool operator!=(const CString& str, LPCTSTR psz)
{
    return !(str == psz);
}

bool operator!=(LPCTSTR psz, const CString& str)
{
    return !(str == psz);
}

bool operator<(const CString& str1, const CString& str2)
{
    size_t n1 = static_cast<size_t>(str1.GetLength());
    size_t n2 = static_cast<size_t>(str2.GetLength());
    int nResult = memcmp(str1.GetString(), str2.GetString(), n1 < n2 ? n1 : n2);
    // Orders the same way as Compare: bytes over the shared prefix first, then the shorter string
    // first.
    return nResult < 0 || (nResult == 0 && n1 < n2);
}
