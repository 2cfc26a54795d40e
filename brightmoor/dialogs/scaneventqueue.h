// Hands the events of a scan over from the scanner's worker to the user-interface thread.
//
// A posted message per key would flood the receiving thread's queue (it holds at most 10,000
// posted messages, which are taken before input and painting): posts fail, notifications are
// lost and "Stop" starves. Here the worker appends to a short queue under a lock and never
// waits for the user-interface thread; a newer path replaces a progress event still pending, so
// the queue holds a few events whatever the registry's size; area notifications are never
// dropped and keep their order with the progress before them.
//
// Wake-ups: one message is posted when an event arrives while no wake-up is outstanding. Taking
// the events by that wake-up leaves the queue disarmed; only the periodic taking (from a timer,
// whose message comes after input and painting) arms it again. So at most one wake-up is in the
// receiving queue, and a worker that produces events without pause cannot keep the
// user-interface thread from its input. A failed post leaves the queue armed for the next
// event, and the periodic taking still finds what a lost wake-up announced.
#pragma once

#include "afxwin.h"

#include <atomic>
#include <deque>
#include <mutex>

class CScanEventQueue
{
public:
    struct Event
    {
        BOOL bProgress;     // a visited key or value, else an area notification
        CString strPath;    // progress: the current path
        UINT nArea;         // notification: area bit, 0 for the whole scan
        BOOL bBegin;        // notification: begins or ends
        BOOL bStopRequested; // notification: the stop request when the scanner told it
    };
    typedef std::deque<Event> EventSequence;

    CScanEventQueue();

    // The window that takes the events and the message that wakes it; before the first event.
    void SetReceiver(CWnd* pReceiver, UINT nWakeUpMessage);

    // Worker side (or the user-interface thread itself when the scan runs there).
    void PushProgress(const CString& strPath);
    void PushArea(UINT nArea, BOOL bBegin, BOOL bStopRequested);
    // Posts nMessage to the receiver marked as this queue's; FALSE when the post failed.
    BOOL PostMarked(UINT nMessage);

    // User-interface side. Whether a message carries this queue's mark (wParam 0, lParam the
    // queue's own address, which is compared and never followed).
    BOOL IsMarked(WPARAM wParam, LPARAM lParam) const;
    // Every pending event, in order; bRearm for the periodic taking.
    EventSequence TakeAll(BOOL bRearm);
    // The most events that were pending at once.
    int GetPeakPending() const;
    // Wake-ups posted and posts that failed.
    int GetWakeUpCount() const;
    int GetFailedPostCount() const;

private:
    CScanEventQueue(const CScanEventQueue&) = delete;
    CScanEventQueue& operator=(const CScanEventQueue&) = delete;

    // Called with the lock held after an append; TRUE when the caller must post a wake-up.
    BOOL Appended();
    void WakeUp();

    CWnd* m_pReceiver;
    UINT m_nWakeUpMessage;
    mutable std::mutex m_mutex;
    EventSequence m_events;
    BOOL m_bArmed;
    int m_nPeakPending;
    std::atomic<int> m_nWakeUps;
    std::atomic<int> m_nFailedPosts;
};
