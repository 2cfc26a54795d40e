// The helper threads of a scan: records in the order handed out, keys open for as long as a check
// reads them, and a stop that keeps a beginning of the records.
#include "core/scanpool.h"

#include "core/areas.h"
#include "core/errorlist.h"
#include "core/registryerror.h"
#include "core/registryhandler.h"
#include "regfixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

using namespace testsupport;

namespace
{
class NumberedError : public CRegistryError
{
public:
    explicit NumberedError(int nNumber) : m_nNumber(nNumber) {}
    UINT GetArea() override { return AREA_FONTS; }
    BOOL Fix() override { return TRUE; }
    BOOL GetReason(CString& strReason) override
    {
        strReason = "reason";
        return TRUE;
    }
    BOOL GetLocation(CString& strLocation) override
    {
        strLocation.Format("%d", m_nNumber);
        return TRUE;
    }
    int GetNumber() const { return m_nNumber; }

private:
    int m_nNumber;
};

// The fixture's key, read through the handle: it still has its one value.
bool IsOpenFixtureKey(HKEY hKey)
{
    DWORD dwValues = 0;
    return RegQueryInfoKeyA(hKey, NULL, NULL, NULL, NULL, NULL, NULL, &dwValues, NULL, NULL, NULL,
                            NULL) == ERROR_SUCCESS &&
           dwValues == 1;
}

// Each subkey name is a number: the check sleeps for a while that falls as the numbers rise (so
// that later checks end first), reads the key it was handed, and adds a record per number and a
// second one for the multiples of three.
class SlowHandler : public CRegistryHandler
{
public:
    explicit SlowHandler(CErrorList& list) : m_list(list) {}

    void OnValue(HKEY, const CString&, const CString&, DWORD, DWORD) override {}
    void OnKey(HKEY hKey, const CString&, const CString& strSubKeyName) override
    {
        ++nRun;
        if (GetCurrentThreadId() != dwCallerThread)
            ++nOnHelpers;
        int nNumber = atoi(strSubKeyName);
        Sleep(static_cast<DWORD>(nSleepMs * (nCount - nNumber) / nCount));
        if (!IsOpenFixtureKey(hKey))
            ++nKeyClosed;
        m_list.Add(new NumberedError(nNumber * 10));
        if (nNumber % 3 == 0)
            m_list.Add(new NumberedError(nNumber * 10 + 1));
    }

    int nCount = 0;
    int nSleepMs = 0;
    DWORD dwCallerThread = GetCurrentThreadId();
    std::atomic<int> nRun{0};
    std::atomic<int> nOnHelpers{0};
    std::atomic<int> nKeyClosed{0};

private:
    CErrorList& m_list;
};

std::vector<int> NumbersOf(CErrorList& list)
{
    std::vector<int> numbers;
    for (CRegistryError* pError : list.GetList())
        numbers.push_back(static_cast<NumberedError*>(pError)->GetNumber());
    return numbers;
}

std::vector<int> ExpectedNumbers(int nCount)
{
    std::vector<int> numbers;
    for (int n = 0; n < nCount; ++n) {
        numbers.push_back(n * 10);
        if (n % 3 == 0)
            numbers.push_back(n * 10 + 1);
    }
    return numbers;
}

class ScanPoolTest : public ::testing::Test
{
protected:
    ScanPoolTest() : strKey(UniqueKey("scanpool")), reg({Dword(HKEY_CURRENT_USER, strKey, "one", 1)})
    {
    }

    // The fixture's key, opened, shared as the walk shares it.
    CSharedKey* OpenShared()
    {
        HKEY hKey = NULL;
        EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, strKey.c_str(), 0, KEY_READ, &hKey),
                  ERROR_SUCCESS);
        return new CSharedKey(hKey);
    }

    void HandOut(CScanPool& pool, CSharedKey* pKey, CRegistryHandler& handler, int nFirst,
                 int nCount)
    {
        for (int n = nFirst; n < nFirst + nCount; ++n) {
            CString strName;
            strName.Format("%d", n);
            pool.Submit(&handler, pKey, strKey.c_str(), strName, FALSE, 0, 0);
        }
    }

    std::string strKey;
    RegFixture reg;
    std::atomic<bool> bStop{false};
};
} // namespace

TEST_F(ScanPoolTest, ChecksThatEndOutOfOrderAreCommittedInTheOrderHandedOut)
{
    CErrorList list;
    SlowHandler handler(list);
    handler.nCount = 600;  // more than the ring holds, so that handing out waits for room
    handler.nSleepMs = 8;
    {
        CScanPool pool(4, &list, NULL, &bStop);
        ASSERT_EQ(pool.GetThreadCount(), 4);
        CSharedKey* pKey = OpenShared();
        HandOut(pool, pKey, handler, 0, handler.nCount);
        // The walk lets go of the key before its checks have ended.
        pKey->Release();
        pool.Drain();
        EXPECT_EQ(NumbersOf(list), ExpectedNumbers(handler.nCount));
    }
    EXPECT_EQ(handler.nRun, handler.nCount);
    EXPECT_EQ(handler.nOnHelpers, handler.nCount);
    EXPECT_EQ(handler.nKeyClosed, 0);
}

TEST_F(ScanPoolTest, TheKeyIsClosedWhenItsLastCheckHasEnded)
{
    CErrorList list;
    SlowHandler handler(list);
    handler.nCount = 8;
    handler.nSleepMs = 200;
    CScanPool pool(4, &list, NULL, &bStop);
    CSharedKey* pKey = OpenShared();
    HKEY hKey = pKey->GetKey();
    HandOut(pool, pKey, handler, 0, handler.nCount);
    pKey->Release();
    EXPECT_TRUE(IsOpenFixtureKey(hKey));
    pool.Drain();
    EXPECT_EQ(handler.nKeyClosed, 0);
    EXPECT_FALSE(IsOpenFixtureKey(hKey));
}

TEST_F(ScanPoolTest, AStopRunsNoCheckThatHadNotBegunAndKeepsABeginningOfTheRecords)
{
    CErrorList list;
    SlowHandler handler(list);
    handler.nCount = 200;
    handler.nSleepMs = 20;
    CScanPool pool(4, &list, NULL, &bStop);
    CSharedKey* pKey = OpenShared();
    HandOut(pool, pKey, handler, 0, handler.nCount);
    // Stop once the helpers are well into the checks.
    DWORD dwWaitStart = GetTickCount();
    while (handler.nRun < 8 && GetTickCount() - dwWaitStart < 60000)
        Sleep(1);
    ASSERT_GE(handler.nRun, 8);
    bStop = true;
    int nRunAtStop = handler.nRun;
    DWORD dwStart = GetTickCount();
    pool.Drain();
    EXPECT_LT(GetTickCount() - dwStart, 1000u);
    pKey->Release();

    // At most the checks already taken by the four helpers ran after the stop.
    EXPECT_LE(handler.nRun, nRunAtStop + 4);
    EXPECT_LT(handler.nRun, handler.nCount);
    std::vector<int> numbers = NumbersOf(list);
    std::vector<int> expected = ExpectedNumbers(handler.nCount);
    ASSERT_LE(numbers.size(), expected.size());
    expected.resize(numbers.size());
    EXPECT_EQ(numbers, expected);
    EXPECT_FALSE(numbers.empty());
}

// The checks of a walk that goes on handing out after a stop: most are skipped, while other
// helpers commit and the walk refills their slots. A skipped check's reference to its key is let
// go once, whatever happens to its slot: every key closes, and none while a check reads it.
class KeyHandler : public CRegistryHandler
{
public:
    void OnValue(HKEY, const CString&, const CString&, DWORD, DWORD) override {}
    void OnKey(HKEY hKey, const CString&, const CString&) override
    {
        // A check that takes a moment, so that the ring fills.
        if (!IsOpenFixtureKey(hKey))
            ++nKeyClosed;
        for (volatile int n = (++nRun % 7) * 2000; n > 0; --n) {
        }
    }
    std::atomic<int> nRun{0};
    std::atomic<int> nKeyClosed{0};
};

TEST_F(ScanPoolTest, StopsAtRandomMomentsCloseEveryKeyOnce)
{
    srand(GetTickCount());
    // Helpers that dawdle after taking a skipped task, while the others commit and the walk
    // hands out more.
    CScanPool::SetTaskHook([](BOOL bRun) {
        static std::atomic<int> nSkipped{0};
        if (!bRun && ++nSkipped % 4 == 0)
            Sleep(5);
    });
    const int nThreads = 4;
    const int nTasks = 8 * CScanPool::kCapacity;
    for (int nRound = 0; nRound < 20; ++nRound) {
        std::vector<HKEY> opened;
        CErrorList list;
        KeyHandler handler;
        bStop = false;
        {
            CScanPool pool(nThreads, &list, NULL, &bStop);
            const int nStopAt = 50 + rand() % (3 * CScanPool::kCapacity);
            // Keys of 8 checks each, as a walk hands out the subkeys of one key.
            for (int n = 0; n < nTasks; n += 8) {
                CSharedKey* pKey = OpenShared();
                opened.push_back(pKey->GetKey());
                HandOut(pool, pKey, handler, n, 8);
                pKey->Release();
                if (n >= nStopAt)
                    bStop = true;
            }
            pool.Drain();
        }
        // The process's handle count is not kept here: every handle the round opened must be
        // closed now (a handle value that another open took again is closed as well).
        int nStillOpen = 0;
        for (HKEY hKey : opened)
            nStillOpen += IsOpenFixtureKey(hKey);
        EXPECT_EQ(nStillOpen, 0) << "round " << nRound << " of " << opened.size() << " keys";
        EXPECT_EQ(handler.nKeyClosed, 0) << "round " << nRound;
        if (HasFailure())
            break;
    }
    CScanPool::SetTaskHook(NULL);
}

TEST_F(ScanPoolTest, WithoutHelperThreadsEveryCheckRunsAtOnceOnTheCaller)
{
    CErrorList list;
    SlowHandler handler(list);
    handler.nCount = 5;
    AfxSetThreadStartHook([]() -> BOOL { return FALSE; });
    {
        CScanPool pool(4, &list, NULL, &bStop);
        AfxSetThreadStartHook(NULL);
        EXPECT_EQ(pool.GetThreadCount(), 0);
        CSharedKey* pKey = OpenShared();
        HandOut(pool, pKey, handler, 0, 3);
        EXPECT_EQ(NumbersOf(list), ExpectedNumbers(3));
        HandOut(pool, pKey, handler, 3, 2);
        pKey->Release();
    }
    AfxSetThreadStartHook(NULL);
    EXPECT_EQ(NumbersOf(list), ExpectedNumbers(5));
    EXPECT_EQ(handler.nOnHelpers, 0);
}

TEST(ErrorListCaptureTest, RecordsOfTheCapturingThreadWaitOutsideTheList)
{
    CErrorList list, other;
    std::vector<CRegistryError*> kept;
    {
        CErrorList::CCapture capture(list, kept);
        list.Add(new NumberedError(1));
        other.Add(new NumberedError(2));
        list.Add(new NumberedError(3));
    }
    list.Add(new NumberedError(4));
    EXPECT_EQ(NumbersOf(list), std::vector<int>({4}));
    EXPECT_EQ(NumbersOf(other), std::vector<int>({2}));
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(static_cast<NumberedError*>(kept[0])->GetNumber(), 1);
    EXPECT_EQ(static_cast<NumberedError*>(kept[1])->GetNumber(), 3);
    for (CRegistryError* pError : kept)
        pError->Release();
}
