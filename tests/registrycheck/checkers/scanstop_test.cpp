// A scan stopped in the middle of a large area.
#include "checkerfixture.h"
#include "stoppingobserver.h"

#include "core/errorlist.h"
#include "core/registryerror.h"
#include "scan/registryscanner.h"
#include "core/scanpool.h"

using namespace testsupport;

TEST_F(CheckerTest, StopInALargeAreaEndsTheScanAndKeepsItsRecords)
{
    const int nClasses = 400;
    RegFixture reg;
    for (int n = 0; n < nClasses; ++n) {
        char szGuid[64];
        sprintf(szGuid, "{C0FFEE01-0000-0000-0000-%012d}", n);
        reg.Add(Sz(HKEY_CLASSES_ROOT, std::string("CLSID\\") + szGuid + "\\InprocServer32", "",
                   Root() + "\\gone.dll"));
    }
    // Invalid entries of areas that come later in the scan.
    const std::string strRun = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";
    reg.Add(Sz(HKEY_CURRENT_USER, strRun, "CwTestStop", "C:\\gone.exe"));
    reg.Add(Sz(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\CwTestStop",
               "UninstallString", "C:\\gone.exe"));
    reg.Add(Sz(HKEY_CLASSES_ROOT, ".cwteststop", "", "CwTest.Missing"));

    CErrorList list;
    StoppingObserver observer(list, 50);
    CRegistryScanner* pScanner = GetScanner();
    pScanner->SetAreas(AREA_ALL);
    pScanner->SetObserver(&observer);
    pScanner->Scan(&list, TRUE);
    ASSERT_TRUE(observer.WaitFinished());
    pScanner->SetObserver(NULL);

    ASSERT_TRUE(observer.bStopped);
    EXPECT_TRUE(pScanner->IsStopRequested());
    // Nothing is visited after the stop; the checks already handed to the helpers may still
    // add their records, no more than the helpers hold.
    EXPECT_EQ(observer.nProgressAfterStop, 0);
    EXPECT_GE(list.GetCount(), observer.nRecordsAtStop);
    EXPECT_LE(list.GetCount(), observer.nRecordsAtStop + CScanPool::kCapacity);
    int nOurs = 0;
    for (CRegistryError* pError : list.GetList()) {
        ScanRecord record = TextsOf(pError);
        EXPECT_TRUE(record.nArea == AREA_APP_PATHS || record.nArea == AREA_COM_OBJECTS) << record;
        if (record.strLocation.find("C0FFEE01") != std::string::npos)
            ++nOurs;
    }
    EXPECT_GT(nOurs, 0);
    EXPECT_LT(nOurs, nClasses);
}

TEST_F(CheckerTest, StopFromAnotherThreadEndsTheScanAtTheNextStep)
{
    // The first visit of the scan waits until the stop asked for on this thread is seen, so that
    // it lands in the middle of the first walk.
    struct Observer : CScanObserver
    {
        HANDLE hRunning = CreateEventA(NULL, TRUE, FALSE, NULL);
        HANDLE hFinished = CreateEventA(NULL, TRUE, FALSE, NULL);
        int nAreaNotifications = 0;
        int nProgress = 0;
        ~Observer()
        {
            CloseHandle(hRunning);
            CloseHandle(hFinished);
        }
        void OnArea(UINT nArea, BOOL bBegin) override
        {
            ++nAreaNotifications;
            if (nArea == 0 && !bBegin)
                SetEvent(hFinished);
        }
        void OnProgress() override
        {
            if (nProgress++ > 0)
                return;
            SetEvent(hRunning);
            for (int n = 0; n < 1000 && !GetScanner()->IsStopRequested(); ++n)
                Sleep(10);
        }
    } observer;

    CErrorList list;
    CRegistryScanner* pScanner = GetScanner();
    pScanner->SetAreas(AREA_ALL);
    pScanner->SetObserver(&observer);
    pScanner->Scan(&list, TRUE);
    ASSERT_EQ(WaitForSingleObject(observer.hRunning, 60000), WAIT_OBJECT_0);
    pScanner->Stop();
    ASSERT_EQ(WaitForSingleObject(observer.hFinished, 60000), WAIT_OBJECT_0);
    pScanner->SetObserver(NULL);

    EXPECT_EQ(observer.nProgress, 1);
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(observer.nAreaNotifications, 2 * (AREA_COUNT + 1));
    EXPECT_TRUE(pScanner->IsStopRequested());
}
