// The CLSID keys that the CLSID walk of one check reported, for the ProgID walk that follows: a
// ProgID naming one of them goes too. Asked once per ProgID, so a lookup takes constant time.
// Filled by the scan's helper threads as they judge the classes, hence the lock.
#pragma once

#include "afx.h"

#include <unordered_set>

class CBadClsidList
{
public:
    CBadClsidList() { InitializeSRWLock(&m_lock); }

    void Add(const CString& strClsid)
    {
        AcquireSRWLockExclusive(&m_lock);
        m_names.insert(strClsid);
        ReleaseSRWLockExclusive(&m_lock);
    }
    // Exact spelling, letter case included: only the very name that the walk reported.
    BOOL Contains(const CString& strClsid) const
    {
        AcquireSRWLockShared(&m_lock);
        BOOL bFound = m_names.count(strClsid) != 0;
        ReleaseSRWLockShared(&m_lock);
        return bFound;
    }

private:
    mutable SRWLOCK m_lock;
    std::unordered_set<CString> m_names;
};
