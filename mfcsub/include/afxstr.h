// CString: the ANSI string of every part of both programs.
//
// Length-counted (embedded NUL characters are kept and counted), always NUL-terminated behind its
// length, a deep-copying value type with amortised appends. Not shared between threads: each
// thread owns its own strings.
//
// Pass a CString to a variadic function (Format, printf, TRACE) as (LPCTSTR)str or str.GetString():
// the compiler passes class objects through "..." by hidden reference, so %s would see an address.
#pragma once

#include <windows.h>

#include <cstdarg>
#include <string>
#include <string_view>

class CString
{
public:
    CString() = default;
    CString(const CString& str) = default;
    CString(CString&& str) noexcept = default;
    CString(LPCTSTR psz);
    CString(LPCTSTR pch, int nLength);
    CString(const wchar_t* pszWide);
    CString(char ch, int nRepeat = 1);
    ~CString() = default;

    CString& operator=(const CString& str) = default;
    CString& operator=(CString&& str) noexcept = default;
    CString& operator=(LPCTSTR psz);
    CString& operator=(char ch);

    // Access
    int GetLength() const { return static_cast<int>(m_str.size()); }
    BOOL IsEmpty() const { return m_str.empty(); }
    void Empty() { m_str.clear(); }
    LPCTSTR GetString() const { return m_str.c_str(); }
    operator LPCTSTR() const { return m_str.c_str(); }
    char GetAt(int nIndex) const;
    char operator[](int nIndex) const { return GetAt(nIndex); }
    void SetAt(int nIndex, char ch);

    // Appending
    CString& operator+=(const CString& str);
    CString& operator+=(LPCTSTR psz);
    CString& operator+=(char ch);
    CString& Append(LPCTSTR pch, int nLength);
    CString& Append(LPCTSTR psz);
    CString& AppendChar(char ch) { return *this += ch; }
    void Preallocate(int nLength);

    // Comparison (whole text, NULs included)
    int Compare(LPCTSTR psz) const;
    int CompareNoCase(LPCTSTR psz) const;

    // Extraction
    CString Left(int nCount) const;
    CString Mid(int nFirst) const;
    CString Mid(int nFirst, int nCount) const;
    CString Right(int nCount) const;

    // Searching: index of the first match at or after nStart, -1 when there is none
    int Find(char ch, int nStart = 0) const;
    int Find(LPCTSTR pszSub, int nStart = 0) const;
    int ReverseFind(char ch) const;

    // Trimming: without argument white space, else every occurrence of the character(s)
    CString& Trim();
    CString& Trim(char chTarget);
    CString& Trim(LPCTSTR pszTargets);
    CString& TrimLeft();
    CString& TrimLeft(char chTarget);
    CString& TrimLeft(LPCTSTR pszTargets);
    CString& TrimRight();
    CString& TrimRight(char chTarget);
    CString& TrimRight(LPCTSTR pszTargets);

    // Case
    CString& MakeLower();
    CString& MakeUpper();
    int Replace(LPCTSTR pszOld, LPCTSTR pszNew);

    // Splits at any of the delimiters, skipping runs of them; at the end returns an empty text and
    // sets iStart to -1.
    CString Tokenize(LPCTSTR pszTokens, int& iStart) const;

    // printf formatting
    void Format(LPCTSTR pszFormat, ...) __attribute__((format(printf, 2, 3)));
    void AppendFormat(LPCTSTR pszFormat, ...) __attribute__((format(printf, 2, 3)));
    void FormatV(LPCTSTR pszFormat, va_list args);
    void AppendFormatV(LPCTSTR pszFormat, va_list args);

    // Writable buffer for out-parameters of Win32 calls. ReleaseBuffer(-1) takes the length up to
    // the first NUL; ReleaseBuffer(n) keeps exactly n characters.
    LPTSTR GetBuffer(int nMinBufLength = 0);
    LPTSTR GetBufferSetLength(int nNewLength);
    void ReleaseBuffer(int nNewLength = -1);

    // Text of the string table of the program's module; FALSE when the id is absent.
    BOOL LoadString(UINT nID);

    friend CString operator+(const CString& str1, const CString& str2);
    friend CString operator+(const CString& str, LPCTSTR psz);
    friend CString operator+(LPCTSTR psz, const CString& str);
    friend CString operator+(const CString& str, char ch);
    friend CString operator+(char ch, const CString& str);

private:
    std::string m_str;
};

bool operator==(const CString& str1, const CString& str2);
bool operator==(const CString& str, LPCTSTR psz);
bool operator==(LPCTSTR psz, const CString& str);
bool operator!=(const CString& str1, const CString& str2);
bool operator!=(const CString& str, LPCTSTR psz);
bool operator!=(LPCTSTR psz, const CString& str);
bool operator<(const CString& str1, const CString& str2);

// CString as a key of the unordered containers: every byte counts, as in operator==.
template <>
struct std::hash<CString>
{
    size_t operator()(const CString& str) const noexcept
    {
        return std::hash<std::string_view>()(
            std::string_view(str.GetString(), static_cast<size_t>(str.GetLength())));
    }
};
