/*
 * Runs a scan's checks on helper threads while keeping their results in walk order. The walking
 * thread fills a ring of tasks through NextSlot and Hand. Helpers in Serve take the tasks in
 * sequence order and run each with its records captured in the task. CommitEnded moves records
 * into the list strictly from the front. Three counters (submitted, started, committed) grow under
 * one lock and tell which slots are free, which wait to run and which wait to commit. A slot is
 * reused only after its task is committed.
 */
#include "scanpool.h"

#include "errorlist.h"
#include "registryerror.h"
#include "registryenumerator.h"
#include "registryhandler.h"
#include "filetests/existencememo.h"

#include <memory>

std::atomic<CScanPool::AFX_TASKHOOK> CScanPool::s_pfnTaskHook{NULL};

void CScanPool::SetTaskHook(AFX_TASKHOOK pfnHook)
{
    // The hook is atomic because helpers load it in Serve without holding the pool's lock.
    s_pfnTaskHook = pfnHook;
}

void CSharedKey::Release()
{
    // The decrement and the test are one atomic step, so exactly one holder reaches zero and
    // closes the key.
    if (--m_nRefs == 0) {
        RegCloseKey(m_hKey);
        delete this;
    }
}

CScanPool::CScanPool(int nThreads, CErrorList* pTarget, CExistenceMemo* pMemo,
                     const std::atomic<bool>* pbStop)
    : m_pTarget(pTarget), m_pMemo(pMemo), m_pbStop(pbStop), m_tasks(kCapacity), m_nSubmitted(0),
      m_nStarted(0), m_nCommitted(0), m_nIdle(0), m_nWakeAtPending(-1), m_bCut(FALSE),
      m_bEnd(FALSE)
{
    // Slim locks and condition variables: under Wine they wait in the process, where the C
    // runtime's mutexes wait through the server.
    InitializeSRWLock(&m_lock);
    InitializeConditionVariable(&m_cvWork);
    InitializeConditionVariable(&m_cvCommit);
    // A thread that fails to start is not retried. The pool runs with the threads it got, and with
    // none, Submit and SubmitWalk run each task inline.
    for (int n = 0; n < nThreads; ++n) {
        HANDLE hThread = AfxBeginWorkerThread(ThreadProc, this);
        if (!hThread)
            break;
        m_threads.push_back(hThread);
    }
}

CScanPool::~CScanPool()
{
    // Draining first puts every record into the list. Only then does m_bEnd let each helper leave
    // its loop once no task is left unstarted.
    Drain();
    AcquireSRWLockExclusive(&m_lock);
    m_bEnd = TRUE;
    ReleaseSRWLockExclusive(&m_lock);
    WakeAllConditionVariable(&m_cvWork);
    if (!m_threads.empty())
        WaitForMultipleObjects(static_cast<DWORD>(m_threads.size()), m_threads.data(), TRUE,
                               INFINITE);
    for (HANDLE hThread : m_threads)
        CloseHandle(hThread);
}

void CScanPool::Submit(CRegistryHandler* pHandler, CSharedKey* pKey, const CString& strKeyPath,
                       const CString& strName, BOOL bValue, DWORD dwType, DWORD dwSize)
{
    // On the inline path no reference is taken, because the call ends before Submit returns.
    if (m_threads.empty()) {
        if (bValue)
            pHandler->OnValue(pKey->GetKey(), strKeyPath, strName, dwType, dwSize);
        else
            pHandler->OnKey(pKey->GetKey(), strKeyPath, strName);
        return;
    }

    // The task's own reference, taken before the lock, keeps the key open after the walk releases
    // its own; Serve releases it.
    pKey->AddRef();
    AcquireSRWLockExclusive(&m_lock);
    Task& task = NextSlot();
    task.kind = bValue ? TASK_VALUE : TASK_KEY;
    task.pHandler = pHandler;
    task.pKey = pKey;
    task.strKeyPath = strKeyPath;
    task.strName = strName;
    task.dwType = dwType;
    task.dwSize = dwSize;
    Hand();
}

void CScanPool::SubmitWalk(CRegistryEnumerator* pEnumerator, CRegistryHandler* pHandler,
                           const CString& strKeyPath, int nDepth)
{
    if (m_threads.empty()) {
        pEnumerator->Walk(strKeyPath, nDepth, pHandler, NULL);
        return;
    }

    AcquireSRWLockExclusive(&m_lock);
    Task& task = NextSlot();
    task.kind = TASK_WALK;
    task.pHandler = pHandler;
    task.pEnumerator = pEnumerator;
    task.nDepth = nDepth;
    task.strKeyPath = strKeyPath;
    Hand();
}

CScanPool::Task& CScanPool::NextSlot()
{
    // A full ring waits until a quarter of it is free, not for every single slot.
    if (m_nSubmitted - m_nCommitted >= static_cast<unsigned long long>(kCapacity))
        WaitForPendingAtMost(kCapacity * 3 / 4);
    Task& task = m_tasks[m_nSubmitted % kCapacity];
    task.state = TASK_WAITING;
    // A walk task sets no key, so clearing pKey keeps Serve from releasing the previous task's key
    // a second time.
    task.pKey = NULL;
    task.pEnumerator = NULL;
    return task;
}

void CScanPool::Hand()
{
    ++m_nSubmitted;
    // m_nIdle is read under the lock, but the signal is sent after releasing it, so the woken
    // helper does not block on the lock at once.
    BOOL bWake = m_nIdle > 0;
    ReleaseSRWLockExclusive(&m_lock);
    if (bWake)
        WakeConditionVariable(&m_cvWork);
}

void CScanPool::Drain()
{
    AcquireSRWLockExclusive(&m_lock);
    WaitForPendingAtMost(0);
    ReleaseSRWLockExclusive(&m_lock);
}

void CScanPool::WaitForPendingAtMost(int nPending)
{
    // Publishing the threshold lets CommitEnded wake this thread only once enough tasks have
    // committed, not on every commit.
    m_nWakeAtPending = nPending;
    // m_nSubmitted never falls below m_nCommitted, so the unsigned difference is the count of
    // uncommitted tasks.
    while (m_nSubmitted - m_nCommitted > static_cast<unsigned long long>(nPending))
        SleepConditionVariableSRW(&m_cvCommit, &m_lock, INFINITE, 0);
    m_nWakeAtPending = -1;
}

unsigned __stdcall CScanPool::ThreadProc(void* pParam)
{
    static_cast<CScanPool*>(pParam)->Serve();
    return 0;
}

void CScanPool::Serve()
{
    // The helper's file tests use the scan's memo for as long as this helper serves.
    CExistenceMemo::CServe serve(m_pMemo);
    AcquireSRWLockExclusive(&m_lock);
    for (;;) {
        // The idle count tells Hand whether a wake is needed.
        while (m_nStarted == m_nSubmitted && !m_bEnd) {
            ++m_nIdle;
            SleepConditionVariableSRW(&m_cvWork, &m_lock, INFINITE, 0);
            --m_nIdle;
        }
        // This point is reached only with no task left unstarted and m_bEnd set.
        if (m_nStarted == m_nSubmitted)
            break;
        Task& task = m_tasks[m_nStarted % kCapacity];
        ++m_nStarted;
        // The stop is read here for this task alone; a task taken before the stop still runs.
        BOOL bRun = !*m_pbStop;
        if (!bRun && task.pKey) {
            // Once it is marked skipped another helper may commit it and the walk refill its
            // slot: nothing of it may be touched after the lock is let go.
            task.pKey->Release();
            task.pKey = NULL;
        }
        task.state = bRun ? TASK_RUNNING : TASK_SKIPPED;
        ReleaseSRWLockExclusive(&m_lock);

        if (AFX_TASKHOOK pfnHook = s_pfnTaskHook.load())
            pfnHook(bRun);
        BOOL bCutShort = FALSE;
        if (bRun) {
            // A running task stays uncommitted, and its slot its own, until it is marked below.
            Run(task);
            // The key reference is dropped before the lock is taken again. A walk task has pKey
            // NULL and skips this.
            if (task.pKey) {
                task.pKey->Release();
                task.pKey = NULL;
            }
            // A stop that came while it ran may have cut a walk short.
            bCutShort = *m_pbStop;
        }

        AcquireSRWLockExclusive(&m_lock);
        // A skipped task already carries TASK_SKIPPED from before it was taken.
        if (bRun)
            task.state = bCutShort ? TASK_CUT_SHORT : TASK_DONE;
        CommitEnded();
    }
    ReleaseSRWLockExclusive(&m_lock);
}

void CScanPool::Run(Task& task)
{
    CErrorList::CCapture capture(*m_pTarget, task.records);
    switch (task.kind) {
    case TASK_VALUE:
        task.pHandler->OnValue(task.pKey->GetKey(), task.strKeyPath, task.strName, task.dwType,
                               task.dwSize);
        break;
    case TASK_KEY: task.pHandler->OnKey(task.pKey->GetKey(), task.strKeyPath, task.strName); break;
    case TASK_WALK:
        task.pEnumerator->Walk(task.strKeyPath, task.nDepth, task.pHandler, NULL);
        break;
    }
}

void CScanPool::CommitEnded()
{
    // Commits stop at the first task still waiting or running, even when later ones have ended.
    // Example: tasks 5, 6 and 7 started, 6 and 7 done, 5 running: nothing commits until 5 ends,
    // then all three commit in one pass.
    while (m_nCommitted != m_nStarted) {
        Task& task = m_tasks[m_nCommitted % kCapacity];
        if (task.state == TASK_WAITING || task.state == TASK_RUNNING)
            break;
        // A skipped task ran nothing, so it holds no records. Setting m_bCut before its loop drops
        // the records of every later task.
        if (task.state == TASK_SKIPPED)
            m_bCut = TRUE;
        for (CRegistryError* pError : task.records) {
            if (m_bCut)
                pError->Release();
            else
                m_pTarget->Add(pError);
        }
        task.records.clear();
        // A cut-short task sets m_bCut only after its loop, so its own records stay in the list.
        if (task.state == TASK_CUT_SHORT)
            m_bCut = TRUE;
        ++m_nCommitted;
    }
    // The waiter in WaitForPendingAtMost is woken only once the pending count has fallen to its
    // threshold.
    if (m_nWakeAtPending >= 0 &&
        m_nSubmitted - m_nCommitted <= static_cast<unsigned long long>(m_nWakeAtPending))
        WakeConditionVariable(&m_cvCommit);
}
