/*
 * Worker-side pushes append under m_mutex and ask Appended whether a wake-up must be posted. The
 * post itself happens only after the lock is released. The user-interface side empties the queue
 * in one swap through TakeAll, and only a rearming take lets the next push post again.
 */
#include "dialogs/scaneventqueue.h"

CScanEventQueue::CScanEventQueue()
    : m_pReceiver(NULL), m_nWakeUpMessage(0), m_bArmed(TRUE), m_nPeakPending(0), m_nWakeUps(0),
      m_nFailedPosts(0)
{
}

void CScanEventQueue::SetReceiver(CWnd* pReceiver, UINT nWakeUpMessage)
{
    m_pReceiver = pReceiver;
    m_nWakeUpMessage = nWakeUpMessage;
}

void CScanEventQueue::PushProgress(const CString& strPath)
{
    BOOL bWakeUp;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Consecutive progress events collapse into one. For example, pending [area begin,
        // progress A] plus a push of B gives [area begin, progress B]. After an area event, a new
        // progress event is appended instead, so progress keeps its order with area notifications.
        if (!m_events.empty() && m_events.back().bProgress) {
            m_events.back().strPath = strPath;
        } else {
            Event event = {TRUE, strPath, 0, FALSE, FALSE};
            m_events.push_back(event);
        }
        // The decision is made under the lock, but the post happens outside it, so the worker
        // never holds m_mutex while it posts.
        bWakeUp = Appended();
    }
    if (bWakeUp)
        WakeUp();
}

void CScanEventQueue::PushArea(UINT nArea, BOOL bBegin, BOOL bStopRequested)
{
    BOOL bWakeUp;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        Event event = {FALSE, CString(), nArea, bBegin, bStopRequested};
        m_events.push_back(event);
        bWakeUp = Appended();
    }
    if (bWakeUp)
        WakeUp();
}

BOOL CScanEventQueue::Appended()
{
    int nPending = static_cast<int>(m_events.size());
    if (nPending > m_nPeakPending)
        m_nPeakPending = nPending;
    if (!m_bArmed)
        return FALSE;
    // Disarmed until a rearming TakeAll or a failed post; pushes until then only append.
    m_bArmed = FALSE;
    return TRUE;
}

void CScanEventQueue::WakeUp()
{
    if (PostMarked(m_nWakeUpMessage)) {
        ++m_nWakeUps;
        return;
    }
    // The next event tries again; the periodic taking finds these events meanwhile.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bArmed = TRUE;
}

BOOL CScanEventQueue::PostMarked(UINT nMessage)
{
    // The worker never waits here. A FALSE return is counted and makes WakeUp rearm the queue.
    if (m_pReceiver->PostMessage(nMessage, 0, reinterpret_cast<LPARAM>(this)))
        return TRUE;
    ++m_nFailedPosts;
    return FALSE;
}

BOOL CScanEventQueue::IsMarked(WPARAM wParam, LPARAM lParam) const
{
    return wParam == 0 && lParam == reinterpret_cast<LPARAM>(this);
}

CScanEventQueue::EventSequence CScanEventQueue::TakeAll(BOOL bRearm)
{
    EventSequence events;
    std::lock_guard<std::mutex> lock(m_mutex);
    // The swap hands over every pending event and leaves m_events empty while the lock is held
    // only for the swap; the events are then applied without it.
    events.swap(m_events);
    if (bRearm)
        m_bArmed = TRUE;
    return events;
}

int CScanEventQueue::GetPeakPending() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_nPeakPending;
}

int CScanEventQueue::GetWakeUpCount() const
{
    return m_nWakeUps;
}

int CScanEventQueue::GetFailedPostCount() const
{
    return m_nFailedPosts;
}
