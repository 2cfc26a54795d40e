// The page's counts in this process, from records that the test puts in the page's list: a
// record whose area is none of the nine rows counts in none of them.
#include "clearwelltest.h"
#include "core/areas.h"
#include "core/registryerror.h"
#include "pages/scanfixctrlsholder.h"
#include "resource.h"

#include <gtest/gtest.h>

// The program's objects linked here read the settings before main and write them back after it.
clearwelltest::ProgramObjectsFixture theProgramObjectsFixture __attribute__((init_priority(101)));

namespace
{
class AreaError : public CRegistryError
{
public:
    explicit AreaError(UINT nArea) : m_nArea(nArea) {}
    UINT GetArea() override { return m_nArea; }
    BOOL Fix() override { return FALSE; }
    BOOL GetReason(CString&) override { return TRUE; }
    BOOL GetLocation(CString&) override { return TRUE; }

private:
    UINT m_nArea;
};

TEST(ScanFixCountsTest, ARecordOfNoRowCountsInNone)
{
    AfxInitCommonControls();
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, "STATIC", "Scan & Fix page", WS_POPUP, 0, 0, 650, 500, NULL,
                              NULL));
    {
        CScanFixCtrlsHolder page;
        CPoint ptOrigin(200, 200);
        page.Create(&host, ptOrigin);
        // Before, between and after the records of real rows.
        const UINT nAreas[] = {0, 0x200, AREA_COM_OBJECTS, 0xFFFFFFFF, AREA_UNINSTALL, 0x3};
        for (UINT nArea : nAreas)
            page.GetErrorList()->Add(new AreaError(nArea));
        page.UpdateCounts();
        HWND hList = ::GetDlgItem(host.m_hWnd, IDC_AREA_LIST);
        for (int nRow = 0; nRow < 9; ++nRow) {
            std::string strExpected = nRow == 1 || nRow == 8 ? "(1/1)" : "(0/0)";
            EXPECT_EQ(strExpected, windriver::GetListViewText(hList, nRow, 1)) << "row " << nRow;
        }
    }
    host.DestroyWindow();
}
} // namespace
