// The hand-over of a scan's events: order and coalescing, the one wake-up, failed posts, and a
// worker that outruns a receiver which does not take anything.
#include "dialogs/scaneventqueue.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace
{
// The queue is given this id in the fixture, and PendingWakeUps peeks for this id only, so a
// wake-up posted under another id would never be counted.
const UINT WM_WAKE_UP = WM_USER + 1;

// A message-only window that counts the wake-ups in its queue without taking them.
class CReceiver : public CWnd
{
public:
    // With HWND_MESSAGE as parent the window is message-only: posts reach its queue, but nothing
    // takes them unless PendingWakeUps peeks, so wake-ups pile up as they would for a receiver
    // that is busy.
    CReceiver() { CreateEx(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, NULL); }
    ~CReceiver() { DestroyWindow(); }
    int PendingWakeUps(const CScanEventQueue& queue)
    {
        int nCount = 0;
        MSG msg;
        // PM_REMOVE takes each wake-up as it is counted, so a later call counts only those posted
        // since; every one must carry the wParam and lParam pair that this queue recognises as its
        // own.
        while (::PeekMessageA(&msg, m_hWnd, WM_WAKE_UP, WM_WAKE_UP, PM_REMOVE)) {
            EXPECT_TRUE(queue.IsMarked(msg.wParam, msg.lParam));
            ++nCount;
        }
        return nCount;
    }
};

// One event as text: "p:path" or "a:area:begin:stop".
std::string Describe(const CScanEventQueue::Event& event)
{
    // A progress event carries only a path; an area event prints its number and two BOOLs as 1 or
    // 0, e.g. area 0x040 begun with a stop requested gives "a:64:1:1".
    if (event.bProgress)
        return "p:" + std::string(event.strPath);
    return "a:" + std::to_string(event.nArea) + ":" + std::to_string(event.bBegin) + ":" +
           std::to_string(event.bStopRequested);
}

std::vector<std::string> Describe(const CScanEventQueue::EventSequence& events)
{
    std::vector<std::string> texts;
    for (const CScanEventQueue::Event& event : events)
        texts.push_back(Describe(event));
    return texts;
}

// Installed with AfxSetPostMessageHook, it makes every post that the queue tries report failure
// without reaching any window.
BOOL FailEveryPost(HWND, UINT, WPARAM, LPARAM)
{
    return FALSE;
}

class ScanEventQueueTest : public ::testing::Test
{
protected:
    // The destructor removes any post hook a test installed, so that a failing hook cannot reach
    // later tests.
    ScanEventQueueTest() { queue.SetReceiver(&receiver, WM_WAKE_UP); }
    ~ScanEventQueueTest() { AfxSetPostMessageHook(NULL); }
    CReceiver receiver;
    CScanEventQueue queue;
};

TEST_F(ScanEventQueueTest, KeepsNotificationsInOrderAndCoalescesTheProgressBetweenThem)
{
    // Trace of the expected list: progress events between two area events collapse to the last one
    // (B replaces A; E replaces C and D), and every area event is kept, so 11 pushes leave 8
    // events, which is also the peak pending count.
    queue.PushArea(0, TRUE, FALSE);
    queue.PushProgress("HKLM\\A");
    queue.PushProgress("HKLM\\B");
    queue.PushArea(0x001, TRUE, FALSE);
    queue.PushArea(0x001, FALSE, FALSE);
    queue.PushProgress("HKCR\\C");
    queue.PushProgress("HKCR\\D");
    queue.PushProgress("HKCR\\E");
    queue.PushArea(0x040, TRUE, TRUE);
    queue.PushArea(0x040, FALSE, TRUE);
    queue.PushArea(0, FALSE, TRUE);
    EXPECT_EQ((std::vector<std::string>{"a:0:1:0", "p:HKLM\\B", "a:1:1:0", "a:1:0:0", "p:HKCR\\E",
                                        "a:64:1:1", "a:64:0:1", "a:0:0:1"}),
              Describe(queue.TakeAll(TRUE)));
    // A second taking finds nothing, because TakeAll empties the pending list.
    EXPECT_TRUE(queue.TakeAll(TRUE).empty());
    EXPECT_EQ(8, queue.GetPeakPending());
}

TEST_F(ScanEventQueueTest, PostsOneWakeUpUntilThePeriodicTakingArmsItAgain)
{
    queue.PushProgress("HKLM\\A");
    queue.PushArea(0x008, TRUE, FALSE);
    queue.PushProgress("HKLM\\B");
    EXPECT_EQ(1, receiver.PendingWakeUps(queue));

    // Taken by the wake-up: the next events wait for the periodic taking, so that a busy worker
    // cannot keep the receiving queue full.
    EXPECT_EQ(3u, queue.TakeAll(FALSE).size());
    queue.PushProgress("HKLM\\C");
    EXPECT_EQ(0, receiver.PendingWakeUps(queue));

    // TakeAll(TRUE) is the periodic taking: it returns C and arms the wake-up again, so D posts
    // one and E none, two wake-ups in all.
    EXPECT_EQ(1u, queue.TakeAll(TRUE).size());
    queue.PushProgress("HKLM\\D");
    queue.PushProgress("HKLM\\E");
    EXPECT_EQ(1, receiver.PendingWakeUps(queue));
    EXPECT_EQ(2, queue.GetWakeUpCount());
    EXPECT_EQ(0, queue.GetFailedPostCount());
}

// While every post fails, each of the three pushes tries again and fails, which gives a count of
// 3, and all three events stay pending.
TEST_F(ScanEventQueueTest, FailedPostsLoseNoEventAndTheNextEventTriesAgain)
{
    AfxSetPostMessageHook(&FailEveryPost);
    queue.PushArea(0, TRUE, FALSE);
    queue.PushProgress("HKLM\\A");
    queue.PushArea(0x080, TRUE, FALSE);
    EXPECT_EQ(0, receiver.PendingWakeUps(queue));
    EXPECT_EQ(3, queue.GetFailedPostCount());

    AfxSetPostMessageHook(NULL);
    // Once posts work, this push posts one wake-up; the next push finds one outstanding and posts
    // none, and the five events come back in order.
    queue.PushArea(0x080, FALSE, FALSE);
    EXPECT_EQ(1, receiver.PendingWakeUps(queue));
    queue.PushArea(0, FALSE, FALSE);
    EXPECT_EQ(0, receiver.PendingWakeUps(queue));
    EXPECT_EQ((std::vector<std::string>{"a:0:1:0", "p:HKLM\\A", "a:128:1:0", "a:128:0:0", "a:0:0:0"}),
              Describe(queue.TakeAll(TRUE)));
}

// PostMarked posts the given id to the receiver; the negative cases are pairs that other messages
// with ids in this range carry, and a pair naming another queue object.
TEST_F(ScanEventQueueTest, MarksOnlyItsOwnMessages)
{
    EXPECT_TRUE(queue.PostMarked(WM_USER + 2));
    MSG msg;
    ASSERT_TRUE(::PeekMessageA(&msg, receiver.m_hWnd, WM_USER + 2, WM_USER + 2, PM_REMOVE));
    EXPECT_TRUE(queue.IsMarked(msg.wParam, msg.lParam));
    // DM_SETDEFID (a button id, lParam 0), DM_REPOSITION (0, 0) and another queue's wake-up.
    CScanEventQueue other;
    EXPECT_FALSE(queue.IsMarked(IDCANCEL, 0));
    EXPECT_FALSE(queue.IsMarked(0, 0));
    EXPECT_FALSE(queue.IsMarked(0, reinterpret_cast<LPARAM>(&other)));
}

// A worker that visits a million keys while the receiver takes nothing: it never waits, the
// receiving queue holds one wake-up, and the pending events stay a handful.
TEST_F(ScanEventQueueTest, AWorkerThatOutrunsTheReceiverNeverBlocksAndStaysBounded)
{
    // 900000 progress events coalesce to the last path of each area, so the list peaks at 2 + 9 *
    // 3 = 29: the outer begin, then for each area its begin, last progress and end, then the outer
    // end.
    const int nAreas = 9;
    const int nKeysPerArea = 100000;
    std::thread worker([this] {
        queue.PushArea(0, TRUE, FALSE);
        for (int nArea = 0; nArea < nAreas; ++nArea) {
            queue.PushArea(1u << nArea, TRUE, FALSE);
            for (int nKey = 0; nKey < nKeysPerArea; ++nKey)
                queue.PushProgress(CString("HKLM\\Key") + std::to_string(nKey).c_str());
            queue.PushArea(1u << nArea, FALSE, FALSE);
        }
        queue.PushArea(0, FALSE, FALSE);
    });
    worker.join();

    // Nothing takes while the worker runs, so the wake-up is never armed again and the receiver's
    // queue holds only the first one, however many events are pushed.
    EXPECT_EQ(1, receiver.PendingWakeUps(queue));
    std::vector<std::string> events = Describe(queue.TakeAll(TRUE));
    ASSERT_EQ(static_cast<size_t>(2 + nAreas * 3), events.size());
    EXPECT_EQ("a:0:1:0", events.front());
    EXPECT_EQ("a:0:0:0", events.back());
    for (int nArea = 0; nArea < nAreas; ++nArea) {
        std::string strArea = std::to_string(1u << nArea);
        EXPECT_EQ("a:" + strArea + ":1:0", events[1 + nArea * 3]);
        // Each area's single progress event is its last key, "HKLM\Key99999".
        EXPECT_EQ("p:HKLM\\Key" + std::to_string(nKeysPerArea - 1), events[2 + nArea * 3]);
        EXPECT_EQ("a:" + strArea + ":0:0", events[3 + nArea * 3]);
    }
    EXPECT_EQ(2 + nAreas * 3, queue.GetPeakPending());
}

// The receiver taking while the worker runs sees every notification once, in order.
TEST_F(ScanEventQueueTest, TakingWhileTheWorkerRunsSeesEveryNotificationOnceInOrder)
{
    // Each round pushes a progress event and then area n, so at most one progress event lies
    // between two areas, and the areas must arrive as 0 to 19999, each once.
    const int nNotifications = 20000;
    std::thread worker([this] {
        for (int n = 0; n < nNotifications; ++n) {
            queue.PushProgress("HKLM\\Before");
            queue.PushArea(static_cast<UINT>(n), TRUE, FALSE);
        }
    });
    std::vector<UINT> seen;
    bool bDone = false;
    while (!bDone) {
        // bDone is set before the taking, so after the last area has been seen one more taking
        // runs; any area it returned would make the size check below fail.
        bDone = seen.size() == static_cast<size_t>(nNotifications);
        // Reset for each taking: coalescing joins only events that are pending together, so the
        // rule is checked within one taken list.
        BOOL bPreviousWasProgress = FALSE;
        // The kind of taking alternates with the parity of the areas seen, so periodic takings and
        // wake-up takings both run against the live worker.
        for (const CScanEventQueue::Event& event : queue.TakeAll(seen.size() % 2 == 0)) {
            if (event.bProgress) {
                EXPECT_FALSE(bPreviousWasProgress) << "two progress events in a row";
                bPreviousWasProgress = TRUE;
                continue;
            }
            bPreviousWasProgress = FALSE;
            seen.push_back(event.nArea);
        }
    }
    worker.join();
    ASSERT_EQ(static_cast<size_t>(nNotifications), seen.size());
    for (int n = 0; n < nNotifications; ++n)
        ASSERT_EQ(static_cast<UINT>(n), seen[n]);
}
} // namespace
