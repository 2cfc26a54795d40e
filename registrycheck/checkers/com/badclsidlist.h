// The CLSID keys that the CLSID walk of one check reported, for the ProgID walk that follows: a
// ProgID naming one of them goes too. Asked once per ProgID, so a lookup takes constant time.
#pragma once

#include "afx.h"

#include <unordered_set>

class CBadClsidList
{
public:
    void Add(const CString& strClsid) { m_names.insert(strClsid); }
    // Exact spelling, letter case included: only the very name that the walk reported.
    BOOL Contains(const CString& strClsid) const { return m_names.count(strClsid) != 0; }

private:
    std::unordered_set<CString> m_names;
};
