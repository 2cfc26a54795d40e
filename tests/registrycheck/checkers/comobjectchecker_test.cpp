// The COM object checker: classes, application IDs, ProgIDs and type libraries under
// HKEY_CLASSES_ROOT.
#include "checkerfixture.h"

using namespace testsupport;

namespace
{
const HKEY HKCR = HKEY_CLASSES_ROOT;

// {C0FFEE00-0000-0000-0000-0000000000nn}: ids of our own, in an order the walk keeps.
std::string Guid(const std::string& strTail)
{
    return "{C0FFEE00-0000-0000-0000-0000000000" + strTail + "}";
}

ScanRecord Com(const std::string& strReason, const std::string& strLocation)
{
    return {AREA_COM_OBJECTS, strReason, strLocation};
}
}

TEST_F(CheckerTest, ComObjectsInWalkOrder)
{
    Baseline(AREA_COM_OBJECTS);
    const std::string strGone = Root() + "\\gone.dll";
    RegFixture reg{
        // Classes: judged by InprocServer32 alone when that key exists.
        Sz(HKCR, "CLSID\\" + Guid("01") + "\\InprocServer32", "", Root() + "\\lib.dll"),
        Sz(HKCR, "CLSID\\" + Guid("01") + "\\LocalServer32", "", strGone),
        Sz(HKCR, "CLSID\\" + Guid("02") + "\\InprocServer32", "", strGone),
        Key(HKCR, "CLSID\\" + Guid("03") + "\\InprocServer32"),
        Sz(HKCR, "CLSID\\" + Guid("03") + "\\LocalServer32", "", strGone),
        Sz(HKCR, "CLSID\\" + Guid("04") + "\\ProgID", "", "CwTest.Nothing"),
        Sz(HKCR, "CLSID\\" + Guid("05") + "\\LocalServer32", "", "\"" + strGone + "\" /embed"),
        Sz(HKCR, "CLSID\\" + Guid("06") + "\\InprocServer32", "", "%CWTEST_ROOT%\\lib.dll"),
        Dword(HKCR, "CLSID\\" + Guid("07") + "\\InprocServer32", "", 1),
        Sz(HKCR, "CLSID\\" + Guid("08") + "\\InprocServer32", "", TooLong()),
        // Executable names under AppID; the AppID keys themselves are never examined.
        Key(HKCR, "AppID\\" + Guid("a1")),
        Sz(HKCR, "AppID\\cwtest_good.exe", "AppID", Guid("a1")),
        Sz(HKCR, "AppID\\cwtest_bad.exe", "AppID", Guid("a2")),
        Sz(HKCR, "AppID\\cwtest_long.exe", "AppID", Guid("a2") + std::string(20, ' ')),
        Sz(HKCR, "AppID\\" + Guid("a3"), "AppID", Guid("a2")),
        // ProgIDs: a class reported above fails them although its key is still there.
        Sz(HKCR, "CwTest.Bad2\\CLSID", "", Guid("02")),
        Sz(HKCR, "CwTest.Case\\CLSID", "", "{c0ffee00-0000-0000-0000-000000000002}"),
        Sz(HKCR, "CwTest.Gone\\CLSID", "", Guid("ff")),
        Sz(HKCR, "CwTest.Good\\CLSID", "", Guid("01")),
        Sz(HKCR, "CwTest.NoClsid", "", "A name only"),
        Dword(HKCR, "CwTest.Type\\CLSID", "", 2),
        // CLSID and TypeLib are no ProgIDs, whatever a clsid key below them says.
        Sz(HKCR, "CLSID\\clsid", "", Guid("fe")),
        Sz(HKCR, "TypeLib\\clsid", "", Guid("fe")),
        // Type libraries: only the default values of win32 keys count.
        Sz(HKCR, "TypeLib\\" + Guid("b1") + "\\1.0\\0\\win32", "", Root() + "\\lib.tlb"),
        Sz(HKCR, "TypeLib\\" + Guid("b2") + "\\1.0\\0\\win32", "", Root() + "\\gone.tlb"),
        ExpandSz(HKCR, "TypeLib\\" + Guid("b2") + "\\2.0\\9\\Win32", "", "%CWTEST_ROOT%\\g.tlb"),
        Sz(HKCR, "TypeLib\\" + Guid("b3") + "\\1.0\\0\\win64", "", Root() + "\\gone.tlb"),
        Sz(HKCR, "TypeLib\\" + Guid("b3") + "\\1.0\\0\\win16", "", Root() + "\\gone.tlb"),
        Sz(HKCR, "TypeLib\\" + Guid("b3") + "\\1.0\\HELPDIR", "", Root() + "\\gone"),
        Sz(HKCR, "TypeLib\\" + Guid("b3") + "\\1.0\\FLAGS", "", "0"),
        Sz(HKCR, "TypeLib\\" + Guid("b4") + "\\1.0\\0\\win32", "", Root() + "\\lib.tlb\\2"),
        Sz(HKCR, "TypeLib\\" + Guid("b5") + "\\1.0\\0\\win32", "Named", Root() + "\\gone.tlb"),
    };
    std::vector<ScanRecord> expected{
        Com("CLSID " + Guid("02") + " is invalid", "HKCR\\CLSID\\" + Guid("02")),
        Com("CLSID " + Guid("05") + " is invalid", "HKCR\\CLSID\\" + Guid("05")),
        Com("Application ID cwtest_bad.exe is invalid", "HKCR\\AppID\\cwtest_bad.exe"),
        Com("ProgID CwTest.Bad2 is invalid", "HKCR\\CwTest.Bad2"),
        Com("ProgID CwTest.Gone is invalid", "HKCR\\CwTest.Gone"),
        Com("Type Library " + Guid("b2") + " is invalid", "HKCR\\TypeLib\\" + Guid("b2")),
        Com("Type Library " + Guid("b2") + " is invalid", "HKCR\\TypeLib\\" + Guid("b2")),
    };
    EXPECT_EQ(ScanAdded(AREA_COM_OBJECTS), expected);
}

TEST_F(CheckerTest, ProgIdOfAClassWhoseKeyIsMissing)
{
    // The letter case differs from the class key: only a missing key fails the ProgID.
    Baseline(AREA_COM_OBJECTS);
    RegFixture reg{
        Sz(HKCR, "CwTest.Lower\\CLSID", "", "{c0ffee00-0000-0000-0000-0000000000fd}"),
    };
    EXPECT_EQ(ScanAdded(AREA_COM_OBJECTS),
              (std::vector<ScanRecord>{Com("ProgID CwTest.Lower is invalid", "HKCR\\CwTest.Lower")}));
}
