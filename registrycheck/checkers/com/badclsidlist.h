// The CLSID keys that the CLSID walk of one check reported, for the ProgID walk that follows: a
// ProgID naming one of them goes too. Asked once per ProgID, so a lookup takes constant time.
// Filled by the scan's helper threads as they judge the classes, hence the lock.
#pragma once

#include "afx.h"
#include "core/slimlock.h"

#include <unordered_set>

class CBadClsidList
{
public:
    void Add(const CString& strClsid)
    {
        CSlimLock::CExclusive lock(m_lock);
        m_names.insert(strClsid);
    }
    // Exact spelling, letter case included: only the very name that the walk reported.
    BOOL Contains(const CString& strClsid) const
    {
        CSlimLock::CShared lock(m_lock);
        return m_names.count(strClsid) != 0;
    }

private:
    mutable CSlimLock m_lock;
    std::unordered_set<CString> m_names;
};
