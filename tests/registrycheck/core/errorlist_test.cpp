/*
 * Checks how CErrorList owns its records. Add takes a record and becomes its owner. Clear and the
 * list's destructor delete every record. Release takes a record out of its owner and deletes it,
 * or only deletes it when it has no owner. A repair loop may release records while it walks the
 * list, and a reader under CReadLock must never see a half-done append from another thread.
 * TestError puts its id into a shared set when it is built and takes it out when it is deleted, so
 * each test can see which records still exist.
 */
#include "core/errorlist.h"

#include "core/areas.h"
#include "core/registryerror.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

namespace
{
// A record that knows whether it still lives and whether its repair succeeds.
class TestError : public CRegistryError
{
public:
    // The set holds exactly the ids of records not yet deleted. It must outlive every TestError,
    // because each one keeps a reference to it and erases its id on destruction.
    TestError(int nId, std::set<int>& live, BOOL bFixes = TRUE, UINT nArea = AREA_FONTS)
        : m_nId(nId), m_live(live), m_bFixes(bFixes), m_nArea(nArea)
    {
        m_live.insert(nId);
    }
    ~TestError() override { m_live.erase(m_nId); }

    UINT GetArea() override { return m_nArea; }
    BOOL Fix() override { return m_bFixes; }
    // The reason and location only need to succeed here; the location carries the id so records
    // can be told apart.
    BOOL GetReason(CString& strReason) override
    {
        strReason = "reason";
        return TRUE;
    }
    BOOL GetLocation(CString& strLocation) override
    {
        strLocation.Format("error %d", m_nId);
        return TRUE;
    }
    int GetId() const { return m_nId; }

private:
    int m_nId;
    std::set<int>& m_live;
    BOOL m_bFixes;
    UINT m_nArea;
};

// Holds the read lock for the whole walk. The static_cast assumes every record in the list is a
// TestError, which holds in each test that calls this.
std::vector<int> Ids(const CErrorList& list)
{
    std::vector<int> ids;
    CErrorList::CReadLock lock(list);
    for (CRegistryError* pError : list.GetList())
        ids.push_back(static_cast<TestError*>(pError)->GetId());
    return ids;
}

TEST(ErrorListTest, AddOwnsAndClearDeletesEveryRecord)
{
    std::set<int> live;
    CErrorList list;
    // Clearing a list that is already empty must leave its count at zero.
    list.Clear();
    EXPECT_EQ(list.GetCount(), 0);

    TestError* pFirst = new TestError(1, live);
    // A new record starts selected and without an owner; Add is what sets the owner.
    EXPECT_TRUE(pFirst->IsSelected());
    EXPECT_EQ(pFirst->GetOwner(), nullptr);
    list.Add(pFirst);
    list.Add(new TestError(2, live));
    list.Add(new TestError(3, live));
    EXPECT_EQ(pFirst->GetOwner(), &list);
    EXPECT_EQ(Ids(list), (std::vector<int>{1, 2, 3}));

    list.Clear();
    EXPECT_EQ(list.GetCount(), 0);
    // An empty set proves that Clear deleted all three records, not only unlinked them.
    EXPECT_TRUE(live.empty());
}

TEST(ErrorListTest, RemoveAndRelease)
{
    std::set<int> live;
    CErrorList list;
    TestError* pInList = new TestError(1, live);
    list.Add(pInList);
    list.Add(new TestError(2, live));

    // A record that the list does not hold is left alone.
    TestError* pOutside = new TestError(9, live);
    // Remove of a foreign record returns FALSE and neither counts it nor deletes it; record 9
    // stays alive until its own Release below.
    EXPECT_FALSE(list.Remove(pOutside));
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(live.count(9), 1u);

    // Releasing an owned record both takes it out of the list and deletes it, so only 2 is left.
    pInList->Release();
    EXPECT_EQ(Ids(list), (std::vector<int>{2}));
    EXPECT_EQ(live.count(1), 0u);

    // Without an owner, Release deletes.
    pOutside->Release();
    EXPECT_EQ(live.count(9), 0u);
}

TEST(ErrorListTest, DestroyingTheListDeletesItsRecords)
{
    std::set<int> live;
    {
        CErrorList list;
        for (int nId = 0; nId < 5; ++nId)
            list.Add(new TestError(nId, live));
    }
    // Leaving the block destroys the list, which must delete all five records.
    EXPECT_TRUE(live.empty());
}

TEST(ErrorListTest, RepairPassLeavesUnselectedAndFailedRecordsInOrder)
{
    std::set<int> live;
    CErrorList list;
    struct
    {
        int nId;
        BOOL bSelected;
        BOOL bFixes;
    } records[] = {{1, TRUE, TRUE}, {2, FALSE, TRUE}, {3, TRUE, FALSE},
                   {4, TRUE, TRUE}, {5, FALSE, FALSE}, {6, TRUE, TRUE}};
    for (const auto& r : records) {
        TestError* pError = new TestError(r.nId, live, r.bFixes);
        pError->SetSelected(r.bSelected);
        list.Add(pError);
    }

    // The way the page repairs: step past the record, then fix and release it.
    const CErrorList::ErrorSequence& errors = list.GetList();
    for (auto it = errors.begin(); it != errors.end();) {
        // The iterator is moved on before Release takes *it out of the list, so the loop never
        // steps on from a removed element.
        CRegistryError* pError = *it++;
        if (pError->IsSelected() && pError->Fix())
            pError->Release();
    }

    EXPECT_EQ(Ids(list), (std::vector<int>{2, 3, 5}));
    EXPECT_EQ(live, (std::set<int>{2, 3, 5}));
    // Staying in the list keeps the selection as it was: of the survivors only 3 is still
    // selected.
    for (CRegistryError* pError : list.GetList())
        EXPECT_EQ(pError->IsSelected(), static_cast<TestError*>(pError)->GetId() == 3);
}

TEST(ErrorListTest, ReadingsNeverSeeAnAppendHalfDone)
{
    const int nRecords = 5000;

    class CountedError : public CRegistryError
    {
    public:
        explicit CountedError(std::atomic<int>& nLive) : m_nLive(nLive) { ++m_nLive; }
        ~CountedError() override { --m_nLive; }
        UINT GetArea() override { return AREA_STARTUP; }
        BOOL Fix() override { return FALSE; }
        BOOL GetReason(CString&) override { return TRUE; }
        BOOL GetLocation(CString&) override { return TRUE; }

    private:
        std::atomic<int>& m_nLive;
    };

    std::atomic<int> nLive{0};
    CErrorList list;
    std::atomic<bool> bDone{false};
    std::thread worker([&] {
        for (int n = 0; n < nRecords; ++n)
            list.Add(new CountedError(nLive));
        bDone = true;
    });

    int nLastCount = 0;
    int nReadings = 0;
    // Keeps reading until the worker has finished and a reading has seen all 5000 records. The
    // last appends may land after bDone is set, so bDone alone is not enough.
    while (!bDone || nLastCount < nRecords) {
        CErrorList::CReadLock lock(list);
        int nSize = static_cast<int>(list.GetList().size());
        int nWalked = 0;
        for (CRegistryError* pError : list.GetList())
            nWalked += pError->GetArea() == AREA_STARTUP ? 1 : 0;
        // Under the read lock, the number of elements reached by walking must equal size(); a
        // half-linked append would make them differ.
        ASSERT_EQ(nWalked, nSize);
        // Records are only appended, so a later reading may never see fewer than an earlier one.
        ASSERT_GE(nSize, nLastCount);
        nLastCount = nSize;
        ++nReadings;
    }
    worker.join();
    EXPECT_EQ(list.GetCount(), nRecords);
    EXPECT_GT(nReadings, 0);
    list.Clear();
    // Clear deleted all 5000 records, bringing the counter back to zero.
    EXPECT_EQ(nLive, 0);
}
}
