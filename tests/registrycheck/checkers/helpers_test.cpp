// A scan whose checks run on helper threads finds what the same checkers find on one thread, in
// the same order, and a stopped scan keeps a beginning of it.
#include "checkerfixture.h"
#include "stoppingobserver.h"

#include "checkers/apppaths/apppathchecker.h"
#include "checkers/com/comobjectchecker.h"
#include "checkers/fileassociations/fileassociationchecker.h"
#include "checkers/fonts/fontschecker.h"
#include "checkers/helpfiles/helpfileschecker.h"
#include "checkers/services/serviceschecker.h"
#include "checkers/shareddlls/shareddllchecker.h"
#include "checkers/startup/startupchecker.h"
#include "checkers/uninstall/uninstallchecker.h"
#include "core/errorlist.h"
#include "core/registryerror.h"
#include "scan/registryscanner.h"

#include <cstdio>

using namespace testsupport;

namespace
{
const HKEY HKCR = HKEY_CLASSES_ROOT;

std::string Numbered(const char* pszFormat, int n)
{
    char szText[128];
    snprintf(szText, sizeof(szText), pszFormat, n);
    return szText;
}

// Every checker of the scan order, called straight, outside a scan: one thread, no helpers.
std::vector<ScanRecord> CheckedOnOneThread()
{
    CErrorList list;
    for (UINT nArea : g_nScanOrder) {
        switch (nArea) {
        case AREA_APP_PATHS: CAppPathChecker().Check(&list); break;
        case AREA_COM_OBJECTS: CComObjectChecker().Check(&list); break;
        case AREA_FILE_ASSOC: CFileAssociationChecker().Check(&list); break;
        case AREA_SERVICES: CServicesChecker().Check(&list); break;
        case AREA_FONTS: CFontsChecker().Check(&list); break;
        case AREA_HELP_FILES: CHelpFilesChecker().Check(&list); break;
        case AREA_SHARED_DLLS: CSharedDllChecker().Check(&list); break;
        case AREA_STARTUP: CStartupChecker().Check(&list); break;
        case AREA_UNINSTALL: CUninstallChecker().Check(&list); break;
        }
    }
    std::vector<ScanRecord> records;
    for (CRegistryError* pError : list.GetList())
        records.push_back(TextsOf(pError));
    return records;
}

// Classes, ProgIDs naming them, extensions naming the ProgIDs, AppIDs and type libraries with
// several versions: every other one names something missing, many enough that the helpers
// end their checks out of order.
void AddComFixture(RegFixture& reg, const std::string& strRoot, int nCount)
{
    for (int n = 0; n < nCount; ++n) {
        std::string strFile = strRoot + (n % 2 ? "\\gone.dll" : "\\lib.dll");
        std::string strClsid = Numbered("{C0FFEE02-0000-0000-0000-%012d}", n);
        reg.Add(Sz(HKCR, "CLSID\\" + strClsid + "\\InprocServer32", "", strFile));
        reg.Add(Sz(HKCR, Numbered("CwTest.Helper%03d\\CLSID", n), "", strClsid));
        reg.Add(Sz(HKCR, Numbered(".cwhelper%03d", n), "",
                   Numbered(n % 3 ? "CwTest.Helper%03d" : "CwTest.HelperGone%03d", n)));
        reg.Add(Sz(HKCR, Numbered("AppID\\cwhelper%03d.exe", n), "AppID",
                   Numbered("{C0FFEE03-0000-0000-0000-%012d}", n)));
        std::string strTypeLib = Numbered("TypeLib\\{C0FFEE04-0000-0000-0000-%012d}", n);
        reg.Add(Sz(HKCR, strTypeLib + "\\1.0\\0\\win32", "", strRoot + "\\lib.tlb"));
        reg.Add(Sz(HKCR, strTypeLib + "\\2.0\\0\\win32", "",
                   strRoot + (n % 2 ? "\\gone.tlb" : "\\lib.tlb")));
        reg.Add(Sz(HKCR, strTypeLib + "\\2.0\\409\\win32", "", strRoot + "\\gone.tlb"));
    }
}
} // namespace

TEST_F(CheckerTest, HelpersFindWhatOneThreadFindsInTheSameOrder)
{
    RegFixture reg;
    AddComFixture(reg, Root(), 150);
    std::vector<ScanRecord> scanned = ScanAreas(AREA_ALL);
    std::vector<ScanRecord> serial = CheckedOnOneThread();
    EXPECT_EQ(scanned, serial);
    // The fixture's own, at least: 75 classes, their 75 ProgIDs, 50 extensions naming no ProgID,
    // 150 AppIDs naming none, 150 libraries.
    int nOurs = 0;
    for (const ScanRecord& record : scanned)
        nOurs += record.strLocation.find("C0FFEE0") != std::string::npos ||
                 record.strLocation.find("elper") != std::string::npos;
    EXPECT_GE(nOurs, 75 + 75 + 50 + 150 + 150);
}

// The type libraries' subtrees are walked by the helpers, the classes' checks run on them: a stop
// in either keeps what one thread stopped somewhere in the same walk would keep.
TEST_F(CheckerTest, AStoppedScanKeepsABeginningOfTheFullScansRecords)
{
    RegFixture reg;
    AddComFixture(reg, Root(), 150);
    std::vector<ScanRecord> full = ScanAreas(AREA_COM_OBJECTS);
    int nClassRecords = 0;
    while (nClassRecords < static_cast<int>(full.size()) &&
           full[nClassRecords].strLocation.find("TypeLib") == std::string::npos)
        ++nClassRecords;

    for (int nStopAt : {20, nClassRecords + 40}) {
        CErrorList list;
        StoppingObserver observer(list, nStopAt);
        CRegistryScanner* pScanner = GetScanner();
        pScanner->SetAreas(AREA_COM_OBJECTS);
        pScanner->SetObserver(&observer);
        pScanner->Scan(&list, FALSE);
        pScanner->SetObserver(NULL);

        ASSERT_TRUE(observer.bStopped) << nStopAt;
        std::vector<ScanRecord> kept;
        for (CRegistryError* pError : list.GetList())
            kept.push_back(TextsOf(pError));
        EXPECT_GE(static_cast<int>(kept.size()), observer.nRecordsAtStop);
        ASSERT_LT(kept.size(), full.size()) << nStopAt;
        EXPECT_TRUE(std::equal(kept.begin(), kept.end(), full.begin())) << nStopAt;
    }
}
