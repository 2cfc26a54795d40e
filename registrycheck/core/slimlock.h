// A slim reader/writer lock and guards that hold it for a scope. The scan's helper threads share
// their state under it: under Wine its waits stay in the process, where the C runtime's mutexes
// wait through the server.
#pragma once

#include <windows.h>

class CSlimLock
{
public:
    CSlimLock() { InitializeSRWLock(&m_lock); }

    class CExclusive
    {
    public:
        explicit CExclusive(CSlimLock& lock) : m_lock(lock)
        {
            AcquireSRWLockExclusive(&m_lock.m_lock);
        }
        ~CExclusive() { ReleaseSRWLockExclusive(&m_lock.m_lock); }

    private:
        CExclusive(const CExclusive&) = delete;
        CExclusive& operator=(const CExclusive&) = delete;
        CSlimLock& m_lock;
    };

    class CShared
    {
    public:
        explicit CShared(CSlimLock& lock) : m_lock(lock) { AcquireSRWLockShared(&m_lock.m_lock); }
        ~CShared() { ReleaseSRWLockShared(&m_lock.m_lock); }

    private:
        CShared(const CShared&) = delete;
        CShared& operator=(const CShared&) = delete;
        CSlimLock& m_lock;
    };

private:
    CSlimLock(const CSlimLock&) = delete;
    CSlimLock& operator=(const CSlimLock&) = delete;

    SRWLOCK m_lock;
};
