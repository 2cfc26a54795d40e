// The owning list of the error records of one scan.
//
// During a scan the worker appends while the user-interface thread counts and iterates. The list
// owns a mutex: Add takes it, and every reading that can overlap a scan holds a CReadLock for as
// long as it looks at the sequence or at the records in it. Remove and Clear run on the
// user-interface thread only while no scan runs; they take the mutex too, so that a stray reading
// can never see half an erase.
#pragma once

#include "afx.h"

#include <list>
#include <mutex>
#include <vector>

class CRegistryError;

class CErrorList
{
public:
    typedef std::list<CRegistryError*> ErrorSequence;

    CErrorList();
    ~CErrorList();

    void Add(CRegistryError* pError);
    BOOL Remove(CRegistryError* pError);
    void Clear();
    // The records in the order of addition. Hold a CReadLock around any reading while a scan
    // may be running.
    const ErrorSequence& GetList() const { return m_lstErrors; }
    // The number of records, read under the lock.
    int GetCount() const;

    class CReadLock
    {
    public:
        explicit CReadLock(const CErrorList& list) : m_lock(list.m_mutex) {}

    private:
        std::lock_guard<std::recursive_mutex> m_lock;
    };

    // While it lives, what the calling thread adds to the list goes into records instead, in the
    // order of addition: a scan's helper thread keeps the records of one entry's check there
    // until the scan commits them in the order of its walk.
    class CCapture
    {
    public:
        CCapture(CErrorList& list, std::vector<CRegistryError*>& records);
        ~CCapture();

    private:
        CCapture(const CCapture&) = delete;
        CCapture& operator=(const CCapture&) = delete;

        friend class CErrorList;
        CErrorList& m_list;
        std::vector<CRegistryError*>& m_records;
        CCapture* m_pOuter;
    };

private:
    CErrorList(const CErrorList&) = delete;
    CErrorList& operator=(const CErrorList&) = delete;

    ErrorSequence m_lstErrors;
    // Recursive, so that a reading under CReadLock may call GetCount.
    mutable std::recursive_mutex m_mutex;
};
