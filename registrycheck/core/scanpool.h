// The helpers of one scan: while the scan's own thread walks the registry, a few threads run the
// handlers' checks of the entries it hands out (their reads and file tests), so that the walk
// does not wait for them. What the scan finds stays what a walk on one thread finds:
// - every check's records are committed to the scan's list in the order of the walk, whatever
//   order the checks end in (a check's records wait in its task until every earlier task is
//   committed);
// - the key a check reads stays open until that check has ended (the walk's reference and one per
//   task; the last to let go closes it);
// - Drain returns once every task handed out so far is committed, so that a walk ends with its
//   records in the list, before the next walk (which may rely on them) or the area's end.
//
// A task is the check of one entry, or the walk of a subtree with the checks of its entries.
//
// A stop: tasks that have not begun are not run; those running end (a check takes milliseconds,
// a subtree's walk tests the stop at every step as every walk does). The list keeps the records
// of the tasks before the first that did not run or that the stop cut short (that one's records
// included: a walk cut short has judged a first part of its subtree), and none after it, so that
// a stopped scan holds what a walk on one thread stopped there holds: a beginning of the full
// scan's records, never a record with an earlier one missing.
//
// Without helper threads (none could be started) every task runs at once on the walking thread.
#pragma once

#include "afx.h"

#include <atomic>
#include <vector>

class CErrorList;
class CExistenceMemo;
class CRegistryError;
class CRegistryEnumerator;
class CRegistryHandler;

// An open key shared by the walk and the checks of its entries.
class CSharedKey
{
public:
    // Takes over hKey with one reference, the caller's.
    explicit CSharedKey(HKEY hKey) : m_hKey(hKey), m_nRefs(1) {}

    HKEY GetKey() const { return m_hKey; }
    void AddRef() { ++m_nRefs; }
    // The last reference closes the key and deletes this.
    void Release();

private:
    ~CSharedKey() = default;

    HKEY m_hKey;
    std::atomic<int> m_nRefs;
};

class CScanPool
{
public:
    // The helpers serve the existence tests from pMemo (NULL: none remembered) and run nothing
    // once *pbStop is set. nThreads 0 runs every task on the caller's thread.
    CScanPool(int nThreads, CErrorList* pTarget, CExistenceMemo* pMemo,
              const std::atomic<bool>* pbStop);
    ~CScanPool();

    int GetThreadCount() const { return static_cast<int>(m_threads.size()); }

    // Hands out the handler's check of one value (bValue) or subkey of the open key. Waits while
    // the pool holds as many tasks as it can.
    void Submit(CRegistryHandler* pHandler, CSharedKey* pKey, const CString& strKeyPath,
                const CString& strName, BOOL bValue, DWORD dwType, DWORD dwSize);
    // Hands out the walk of the subkey strKeyPath and all below it, by the enumerator's settings.
    void SubmitWalk(CRegistryEnumerator* pEnumerator, CRegistryHandler* pHandler,
                    const CString& strKeyPath, int nDepth);
    // Waits until every task handed out is committed.
    void Drain();

    // Tasks held at most: what a stop may still let run, and what waits for one slow check.
    static const int kCapacity = 256;

    // For tests: called by a helper once it has taken a task (bRun FALSE: skipped after a stop)
    // and let go of the pool's lock, before it runs the task.
    typedef void (*AFX_TASKHOOK)(BOOL bRun);
    static void SetTaskHook(AFX_TASKHOOK pfnHook);

private:
    CScanPool(const CScanPool&) = delete;
    CScanPool& operator=(const CScanPool&) = delete;

    enum TaskState
    {
        TASK_WAITING,
        TASK_RUNNING,
        TASK_DONE,
        TASK_CUT_SHORT,
        TASK_SKIPPED,
    };
    enum TaskKind
    {
        TASK_VALUE,
        TASK_KEY,
        TASK_WALK,
    };
    struct Task
    {
        TaskKind kind = TASK_KEY;
        CRegistryHandler* pHandler = NULL;
        CRegistryEnumerator* pEnumerator = NULL;
        int nDepth = 0;
        CSharedKey* pKey = NULL;
        CString strKeyPath;
        CString strName;
        DWORD dwType = 0;
        DWORD dwSize = 0;
        TaskState state = TASK_WAITING;
        std::vector<CRegistryError*> records;
    };

    static std::atomic<AFX_TASKHOOK> s_pfnTaskHook;

    static unsigned __stdcall ThreadProc(void* pParam);
    void Serve();
    // Runs the check with its records kept in the task.
    void Run(Task& task);
    // Commits the tasks at the front that have ended; under the lock.
    void CommitEnded();
    // Takes a free slot of the ring, waiting for one when it is full; under the lock.
    Task& NextSlot();
    // Counts the filled slot in and wakes a helper if one waits; releases the lock.
    void Hand();
    // Sleeps, under the lock, until at most nPending tasks are uncommitted.
    void WaitForPendingAtMost(int nPending);

    CErrorList* m_pTarget;
    CExistenceMemo* m_pMemo;
    const std::atomic<bool>* m_pbStop;
    std::vector<HANDLE> m_threads;

    SRWLOCK m_lock;
    CONDITION_VARIABLE m_cvWork;    // a task to run, or the end
    CONDITION_VARIABLE m_cvCommit;  // a task committed: room in the ring, or the drain's end
    std::vector<Task> m_tasks;      // a ring of kCapacity, by sequence number
    unsigned long long m_nSubmitted;
    unsigned long long m_nStarted;
    unsigned long long m_nCommitted;
    int m_nIdle;
    // The walking thread waits until no more tasks than this are uncommitted; -1 when it does
    // not wait.
    int m_nWakeAtPending;
    // A task did not run: no later task's records are kept.
    BOOL m_bCut;
    BOOL m_bEnd;
};
