/*
 * Tests for the registry scanner's area announcements, visit counts, stop requests and threading.
 * RecordingObserver logs each OnArea call as a Notification, together with the scanner's stop flag
 * at that moment. Its manual-reset event fires on the closing area-0 notification, so tests can
 * wait for a threaded scan or confirm that an unthreaded one has ended. Bracketed builds the
 * expected log, area 0 around the selected areas, each of which begins and then ends. Several
 * tests use the shared scanner from GetScanner, which is the only one the checkers count for and
 * stop for. Others make their own scanner, which announces areas but counts nothing.
 */
#include "scan/registryscanner.h"

#include "core/errorlist.h"
#include "core/registryerror.h"
#include "core/scanobserver.h"
#include "checkers/areakeys.h"
#include "regfixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace
{
// One OnArea call as the observer saw it. bStopRequested is read after the onArea hook runs, so a
// Stop() made in the hook already shows in that same record.
struct Notification
{
    UINT nArea;
    BOOL bBegin;
    BOOL bStopRequested;
    bool operator==(const Notification& other) const
    {
        return nArea == other.nArea && bBegin == other.bBegin &&
               bStopRequested == other.bStopRequested;
    }
};

// Lets gtest print differing logs readably, for example "(0 begin stopped)".
std::ostream& operator<<(std::ostream& os, const Notification& n)
{
    return os << "(" << std::hex << n.nArea << (n.bBegin ? " begin" : " end")
              << (n.bStopRequested ? " stopped" : "") << ")";
}

// Records every area notification; optional hooks run inside it, on the scan's thread.
class RecordingObserver : public CScanObserver
{
public:
    explicit RecordingObserver(CRegistryScanner& scanner)
        : m_scanner(scanner), m_hFinished(CreateEventA(NULL, TRUE, FALSE, NULL))
    {
    }
    ~RecordingObserver() { CloseHandle(m_hFinished); }

    // The hook runs before the record is made and on whichever thread calls OnArea. That is the
    // worker for a threaded scan and the caller otherwise.
    void OnArea(UINT nArea, BOOL bBegin) override
    {
        if (onArea)
            onArea(nArea, bBegin);
        notifications.push_back({nArea, bBegin, m_scanner.IsStopRequested()});
        // Holds the thread of the most recent notification, which tests compare with their own
        // thread.
        dwThreadId = GetCurrentThreadId();
        // Area 0 ending marks the end of the whole scan. The event is manual-reset, so it stays
        // set for every later check.
        if (nArea == 0 && !bBegin)
            SetEvent(m_hFinished);
    }
    void OnProgress() override { ++nProgress; }

    // Waits at most 60 seconds, so a scan that never finishes fails the test instead of hanging
    // it.
    bool WaitFinished() { return WaitForSingleObject(m_hFinished, 60000) == WAIT_OBJECT_0; }
    bool IsFinished() { return WaitForSingleObject(m_hFinished, 0) == WAIT_OBJECT_0; }

    std::vector<Notification> notifications;
    std::function<void(UINT, BOOL)> onArea;
    DWORD dwThreadId = 0;
    int nProgress = 0;

private:
    CRegistryScanner& m_scanner;
    HANDLE m_hFinished;
};

// For example, Bracketed({AREA_FONTS}, FALSE) gives {0 begin}, {FONTS begin}, {FONTS end}, {0
// end}, all with no stop requested.
std::vector<Notification> Bracketed(const std::vector<UINT>& areas, BOOL bStopped)
{
    std::vector<Notification> expected{{0, TRUE, bStopped}};
    for (UINT nArea : areas) {
        expected.push_back({nArea, TRUE, bStopped});
        expected.push_back({nArea, FALSE, bStopped});
    }
    expected.push_back({0, FALSE, bStopped});
    return expected;
}

// The order in which AREA_ALL announces its areas. A combined mask is announced in this order
// whatever order its bits are written in.
const std::vector<UINT> kScanOrder = {AREA_APP_PATHS,   AREA_COM_OBJECTS, AREA_FILE_ASSOC,
                                      AREA_SERVICES,    AREA_FONTS,       AREA_HELP_FILES,
                                      AREA_SHARED_DLLS, AREA_STARTUP,     AREA_UNINSTALL};

// The checkers' walks count for the one scanner, each key and value they visit once; a scan by
// any other scanner announces its areas but counts nothing.
TEST(RegistryScannerTest, TheCheckersCountEveryVisitForTheOneScannerOnly)
{
    // GetScanner is the scanner the checkers count for, and the one this test needs.
    CRegistryScanner& scanner = *GetScanner();
    auto CountsOfAFontsScan = [](CRegistryScanner& s) {
        CErrorList list;
        // The shared scanner must not keep an observer from an earlier test.
        s.SetObserver(NULL);
        s.SetAreas(AREA_FONTS);
        s.Scan(&list, FALSE);
        return std::make_pair(s.GetKeyCount(), s.GetValueCount());
    };
    std::pair<int, int> before = CountsOfAFontsScan(scanner);
    EXPECT_GT(before.first, 0);
    {
        testsupport::RegFixture reg;
        for (int n = 0; n < 5; ++n) {
            reg.Add(testsupport::Sz(HKEY_LOCAL_MACHINE, FONTS_KEY,
                                    "Cw Counted " + std::to_string(n) + " (TrueType)",
                                    "cwcounted" + std::to_string(n) + ".ttf"));
        }
        // Five values added to the existing fonts key raise the value count by exactly five and
        // leave the key count alone.
        std::pair<int, int> seeded = CountsOfAFontsScan(scanner);
        EXPECT_EQ(seeded.first, before.first);
        EXPECT_EQ(seeded.second, before.second + 5);

        CRegistryScanner other;
        // A separately made scanner runs the same scan and still counts zero keys and zero values.
        EXPECT_EQ(CountsOfAFontsScan(other), std::make_pair(0, 0));
    }
}

TEST(RegistryScannerTest, AnnouncesTheSelectedAreasInScanOrder)
{
    struct MaskCase
    {
        UINT nMask;
        std::vector<UINT> areas;
    };
    // Mask 0 still gives the area-0 pair and nothing else. The last two cases give bits in an
    // order other than the scan order.
    const MaskCase cases[] = {
        {0, {}},
        {AREA_ALL, kScanOrder},
        {AREA_UNINSTALL | AREA_APP_PATHS | AREA_FONTS, {AREA_APP_PATHS, AREA_FONTS, AREA_UNINSTALL}},
        {AREA_STARTUP | AREA_SHARED_DLLS, {AREA_SHARED_DLLS, AREA_STARTUP}},
    };
    for (const MaskCase& c : cases) {
        CRegistryScanner scanner;
        RecordingObserver observer(scanner);
        CErrorList list;
        scanner.SetAreas(c.nMask);
        scanner.SetObserver(&observer);
        scanner.Scan(&list, TRUE);
        // The worker writes the log, so it is read only after the closing notification.
        ASSERT_TRUE(observer.WaitFinished());
        EXPECT_EQ(observer.notifications, Bracketed(c.areas, FALSE)) << std::hex << c.nMask;
        // A threaded scan notifies from a thread other than the caller's.
        EXPECT_NE(observer.dwThreadId, GetCurrentThreadId());
    }
}

TEST(RegistryScannerTest, StopBeforeTheFirstAreaStillAnnouncesEveryArea)
{
    // The one scanner: the checkers' walks heed its stop request, no other.
    CRegistryScanner& scanner = *GetScanner();
    RecordingObserver observer(scanner);
    // Stopping at the opening notification still lets every area begin and end, as the expected
    // log shows. Each record carries the stop flag, and no errors are added.
    observer.onArea = [&scanner](UINT nArea, BOOL bBegin) {
        if (nArea == 0 && bBegin)
            scanner.Stop();
    };
    CErrorList list;
    scanner.SetAreas(AREA_ALL);
    scanner.SetObserver(&observer);
    scanner.Scan(&list, TRUE);
    ASSERT_TRUE(observer.WaitFinished());
    EXPECT_EQ(observer.notifications, Bracketed(kScanOrder, TRUE));
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_TRUE(scanner.IsStopRequested());  // until the next scan
    // The shared scanner outlives this test, so it must not keep a pointer to this local observer.
    scanner.SetObserver(NULL);
}

TEST(RegistryScannerTest, NextScanResetsCountsAndStopRequest)
{
    CRegistryScanner scanner;
    CErrorList list;
    RecordingObserver first(scanner);
    // Three visits made by hand, two keys and one value, give counts of 2 and 1, three progress
    // calls and the last key's path as the current path.
    first.onArea = [&scanner](UINT nArea, BOOL bBegin) {
        if (nArea == 0 && bBegin) {
            scanner.OnKeyVisited("HKLM\\A");
            scanner.OnKeyVisited("HKLM\\A\\B");
            scanner.OnValueVisited("HKLM\\A\\B", "v");
            scanner.Stop();
        }
    };
    scanner.SetAreas(AREA_FONTS);
    scanner.SetObserver(&first);
    scanner.Scan(&list, FALSE);
    EXPECT_EQ(scanner.GetKeyCount(), 2);
    EXPECT_EQ(scanner.GetValueCount(), 1);
    EXPECT_EQ(first.nProgress, 3);
    EXPECT_EQ(scanner.GetCurrentPath(), "HKLM\\A\\B");

    RecordingObserver second(scanner);
    int nKeysAtStart = -1;
    // Reads the counts at the second scan's opening notification, before any area runs, which
    // shows they were reset at the start of the scan.
    second.onArea = [&](UINT nArea, BOOL bBegin) {
        if (nArea == 0 && bBegin)
            nKeysAtStart = scanner.GetKeyCount() + scanner.GetValueCount();
    };
    scanner.SetObserver(&second);
    scanner.Scan(&list, FALSE);
    EXPECT_EQ(nKeysAtStart, 0);
    // Every record shows FALSE, so the stop requested in the first scan was cleared.
    EXPECT_EQ(second.notifications, Bracketed({AREA_FONTS}, FALSE));
    EXPECT_EQ(scanner.GetCurrentPath(), "HKLM\\A\\B");  // kept until the next visit
}

TEST(RegistryScannerTest, UnthreadedScanReturnsAfterItsLastNotification)
{
    CRegistryScanner scanner;
    RecordingObserver observer(scanner);
    CErrorList list;
    scanner.SetAreas(AREA_ALL);
    scanner.SetObserver(&observer);
    scanner.Scan(&list, FALSE);
    // With FALSE, Scan returns only after the closing notification, all of it on the caller's
    // thread.
    EXPECT_TRUE(observer.IsFinished());
    EXPECT_EQ(observer.dwThreadId, GetCurrentThreadId());
    EXPECT_EQ(observer.notifications, Bracketed(kScanOrder, FALSE));
}

TEST(RegistryScannerTest, ScanWithoutObserverRunsSilently)
{
    CRegistryScanner& scanner = *GetScanner();
    CErrorList list;
    scanner.SetObserver(NULL);
    scanner.SetAreas(AREA_ALL);
    scanner.Scan(&list, FALSE);
    // The checkers' walks ran to their ends and were counted.
    EXPECT_GT(scanner.GetKeyCount(), 0);
    EXPECT_GT(scanner.GetValueCount(), 0);
}

// A scanner whose worker thread cannot be started.
class NoThreadScanner : public CRegistryScanner
{
protected:
    // A failed worker start makes the scanner fall back to running the scan itself on the caller's
    // thread.
    HANDLE BeginWorker() override { return NULL; }
};

TEST(RegistryScannerTest, WithoutAWorkerTheScanRunsOnTheCallersThread)
{
    NoThreadScanner scanner;
    RecordingObserver observer(scanner);
    CErrorList list;
    // The mask names services first, but COM objects are still announced first, in scan order.
    scanner.SetAreas(AREA_SERVICES | AREA_COM_OBJECTS);
    scanner.SetObserver(&observer);
    // When the worker doesn't start, Scan has already finished by the time it returns.
    scanner.Scan(&list, TRUE);  // must not wait for a worker that never starts
    EXPECT_TRUE(observer.IsFinished());
    EXPECT_EQ(observer.dwThreadId, GetCurrentThreadId());
    EXPECT_EQ(observer.notifications, Bracketed({AREA_COM_OBJECTS, AREA_SERVICES}, FALSE));
}

// The same through the platform layer, when the process has no thread to spare: the worker
// starts through it.
TEST(RegistryScannerTest, WhenTheLayerStartsNoThreadTheScanRunsOnTheCallersThread)
{
    CRegistryScanner scanner;
    RecordingObserver observer(scanner);
    CErrorList list;
    scanner.SetAreas(AREA_FONTS);
    scanner.SetObserver(&observer);
    // The hook makes the platform layer fail to start any thread. It is cleared at once, so later
    // tests can start threads again.
    AfxSetThreadStartHook([]() -> BOOL { return FALSE; });
    scanner.Scan(&list, TRUE);
    AfxSetThreadStartHook(NULL);
    EXPECT_TRUE(observer.IsFinished());
    EXPECT_EQ(observer.dwThreadId, GetCurrentThreadId());
    EXPECT_EQ(observer.notifications, Bracketed({AREA_FONTS}, FALSE));
}

// A record of one area, as a checker would make it.
class AreaError : public CRegistryError
{
public:
    // Carries only its area. Fix fails, and the reason and location succeed without touching their
    // strings.
    explicit AreaError(UINT nArea) : m_nArea(nArea) {}
    UINT GetArea() override { return m_nArea; }
    BOOL Fix() override { return FALSE; }
    BOOL GetReason(CString&) override { return TRUE; }
    BOOL GetLocation(CString&) override { return TRUE; }

private:
    UINT m_nArea;
};

TEST(RegistryScannerTest, WorkerAppendsWhileTheCallerCountsAndIterates)
{
    // The hook adds 400 records at each area's start on the worker, while this thread reads the
    // list under its read lock. This is repeated three times.
    const int nPerArea = 400;
    for (int nRound = 0; nRound < 3; ++nRound) {
        CRegistryScanner scanner;
        RecordingObserver observer(scanner);
        CErrorList list;
        observer.onArea = [&](UINT nArea, BOOL bBegin) {
            if (nArea != 0 && bBegin)
                for (int n = 0; n < nPerArea; ++n)
                    list.Add(new AreaError(nArea));
        };
        scanner.SetAreas(AREA_ALL);
        scanner.SetObserver(&observer);
        scanner.Scan(&list, TRUE);

        int nLast = 0;
        for (;;) {
            // Read before taking the lock, so the pass that sees the scan finished also takes the
            // complete list and the loop can't end on an earlier, partial one.
            bool bFinished = observer.IsFinished();
            CErrorList::CReadLock lock(list);
            int nSize = static_cast<int>(list.GetList().size());
            int nPerAreaCount[AREA_COUNT] = {};
            int nWalked = 0;
            for (CRegistryError* pError : list.GetList()) {
                // Only our own records: the real checkers add what the prefix holds.
                for (int i = 0; i < AREA_COUNT; ++i)
                    if (dynamic_cast<AreaError*>(pError) && pError->GetArea() == g_nScanOrder[i])
                        ++nPerAreaCount[i];
                ++nWalked;
            }
            // The read lock keeps the list still, so walking it gives the size taken under the
            // same lock and the size never drops between passes.
            ASSERT_EQ(nWalked, nSize);
            ASSERT_GE(nSize, nLast);
            // Areas fill in scan order: every area before the one being filled is complete.
            for (int i = 0; i + 1 < AREA_COUNT; ++i) {
                if (nPerAreaCount[i + 1] > 0) {
                    ASSERT_EQ(nPerAreaCount[i], nPerArea);
                }
            }
            nLast = nSize;
            if (bFinished)
                break;
        }
        // Filters by type to leave out what the real checkers added. Every area must have given
        // exactly 400.
        int nOurs = 0;
        for (CRegistryError* pError : list.GetList())
            nOurs += dynamic_cast<AreaError*>(pError) != nullptr;
        EXPECT_EQ(nOurs, nPerArea * AREA_COUNT);
    }
}

// The observer belongs to its scan: once the scan has ended and its worker is joined, nothing
// reaches it, not even the progress of a walk still bound to the scanner.
TEST(RegistryScannerTest, TheObserverIsLetGoWhenItsScanHasEnded)
{
    for (BOOL bThreaded : {TRUE, FALSE}) {
        CRegistryScanner scanner;
        RecordingObserver observer(scanner);
        CErrorList list;
        scanner.SetAreas(AREA_FONTS);
        scanner.SetObserver(&observer);
        scanner.Scan(&list, bThreaded);
        ASSERT_TRUE(observer.WaitFinished());
        // After the worker is joined, a visit from outside no longer reaches the observer. A
        // private scanner's fonts scan counts nothing, so progress must still be 0.
        scanner.Join();
        EXPECT_FALSE(scanner.IsScanning());
        scanner.OnKeyVisited("HKLM\\After");
        EXPECT_EQ(observer.nProgress, 0) << "threaded " << bThreaded;
        EXPECT_EQ(observer.notifications, Bracketed({AREA_FONTS}, FALSE));
    }
}

// Two threads scan at once with the one scanner, whose walks share its helpers: the scan that
// comes second is refused at once, the first runs to its end, and neither hangs.
TEST(RegistryScannerTest, ASecondScanWhileOneRunsReturnsAtOnceAndTheFirstEnds)
{
    CRegistryScanner& scanner = *GetScanner();
    for (int nRound = 0; nRound < 4; ++nRound) {
        RecordingObserver first(scanner), second(scanner);
        CErrorList firstList, secondList;
        // A manual-reset event releases both threads together. Each thread gets its own copy of
        // the handle, and the observer and list are captured by reference.
        HANDLE hGo = CreateEventA(NULL, TRUE, FALSE, NULL);
        auto ScanOnAThread = [&](RecordingObserver& observer, CErrorList& list) {
            return std::thread([&, hGo] {
                WaitForSingleObject(hGo, INFINITE);
                scanner.SetAreas(AREA_ALL);
                scanner.SetObserver(&observer);
                scanner.Scan(&list, TRUE);
            });
        };
        std::thread a = ScanOnAThread(first, firstList);
        std::thread b = ScanOnAThread(second, secondList);
        SetEvent(hGo);
        a.join();
        b.join();
        CloseHandle(hGo);
        // One scan ran; its observer is whichever was set last before it began.
        DWORD dwStart = GetTickCount();
        // Polls every 20 ms for up to 120 seconds. Unsigned tick arithmetic stays correct across
        // wraparound.
        while (!first.IsFinished() && !second.IsFinished() && GetTickCount() - dwStart < 120000)
            Sleep(20);
        ASSERT_TRUE(first.IsFinished() || second.IsFinished()) << "round " << nRound;
        scanner.Join();
        EXPECT_FALSE(scanner.IsScanning());
        for (RecordingObserver* pObserver : {&first, &second}) {
            if (!pObserver->notifications.empty()) {
                EXPECT_EQ(pObserver->notifications, Bracketed(kScanOrder, FALSE));
            }
        }
        // Exactly one observer received notifications, and that one got the full AREA_ALL log. The
        // other scan was refused without announcing anything.
        EXPECT_EQ(first.notifications.empty() + second.notifications.empty(), 1)
            << "round " << nRound;
        // Only one list was filled.
        EXPECT_TRUE(firstList.GetCount() == 0 || secondList.GetCount() == 0);
    }
    // The scanner still scans.
    RecordingObserver observer(scanner);
    CErrorList list;
    scanner.SetAreas(AREA_FONTS);
    scanner.SetObserver(&observer);
    scanner.Scan(&list, TRUE);
    ASSERT_TRUE(observer.WaitFinished());
    scanner.Join();
}
}
