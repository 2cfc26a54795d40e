// Control and drawing wrappers where they add behaviour of their own: whole texts of any length,
// empty texts for missing items, check boxes as states, selection positions, bitmap buttons
// drawing through their parent's WM_DRAWITEM, and typed temporaries for selected GDI objects.
#include <afxcmn.h>
#include <afxext.h>

#include <gtest/gtest.h>

#include <string>

namespace
{
// Each test gets a visible popup parent for its controls, destroyed again in TearDown.
class ControlsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(0, NULL, "Parent", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, NULL, NULL));
    }
    void TearDown() override { m_parent.DestroyWindow(); }
    CWnd m_parent;
};

TEST_F(ControlsTest, ListViewTextsChecksAndSelection)
{
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 300, 200), &m_parent, 10));
    list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_CHECKBOXES);
    EXPECT_EQ(0, list.InsertColumn(0, "Name", LVCFMT_LEFT, 100));
    EXPECT_EQ(1, list.InsertColumn(1, "Data", LVCFMT_LEFT, 100));
    ASSERT_NE(nullptr, list.GetHeaderCtrl());
    // The header holds one item per inserted column.
    EXPECT_EQ(2, list.GetHeaderCtrl()->GetItemCount());

    const std::string strLong(1000, 'x');
    // The texts run from empty through 30 characters to 1000, so GetItemText must return the whole
    // text whatever its length.
    const char* const texts[] = {"", "short", "exactly two hundred fifty five", strLong.c_str()};
    for (const char* pszText : texts) {
        int nItem = list.InsertItem(list.GetItemCount(), "row");
        list.SetItemText(nItem, 1, pszText);
        list.SetItemData(nItem, static_cast<DWORD_PTR>(0x100 + nItem));
    }
    for (int i = 0; i < 4; ++i) {
        EXPECT_STREQ(texts[i], list.GetItemText(i, 1)) << i;
        EXPECT_EQ(static_cast<DWORD_PTR>(0x100 + i), list.GetItemData(i));
    }
    // Row 9 does not exist, yet the result is an empty text rather than a failure.
    EXPECT_STREQ("", list.GetItemText(9, 0)) << "no such row";

    list.SetCheck(1, TRUE);
    list.SetCheck(2, FALSE);
    EXPECT_EQ(TRUE, list.GetCheck(1));
    EXPECT_EQ(FALSE, list.GetCheck(2));

    // With nothing selected there is no position; once rows 2 and 3 are selected,
    // GetNextSelectedItem returns them in index order and sets pos to NULL after the last one.
    EXPECT_EQ(nullptr, list.GetFirstSelectedItemPosition()) << "nothing selected";
    list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    list.SetItemState(3, LVIS_SELECTED, LVIS_SELECTED);
    POSITION pos = list.GetFirstSelectedItemPosition();
    ASSERT_NE(nullptr, pos);
    EXPECT_EQ(2, list.GetNextSelectedItem(pos));
    EXPECT_EQ(3, list.GetNextSelectedItem(pos));
    EXPECT_EQ(nullptr, pos);
}

TEST_F(ControlsTest, ListBoxAndComboBoxTexts)
{
    CListBox list;
    // LBS_SORT places each string in sorted order, and AddString returns where it landed: "alpha"
    // goes in at 0 and pushes "beta" to index 1.
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_SORT | LBS_HASSTRINGS, CRect(0, 0, 100, 100), &m_parent, 11));
    EXPECT_EQ(0, list.AddString("beta"));
    EXPECT_EQ(0, list.AddString("alpha")) << "sorted";
    CString strText = "stale";
    // Both LB_ERR and the GetCurSel of a list with no selection must replace "stale" with an empty
    // text.
    list.GetText(LB_ERR, strText);
    EXPECT_STREQ("", strText) << "no selection gives an empty text";
    list.GetText(list.GetCurSel(), strText);
    EXPECT_STREQ("", strText);
    list.GetText(1, strText);
    EXPECT_STREQ("beta", strText);
    // A start of -1 searches the whole list; the match ignores case but must cover the whole
    // string, so "bet" is not found.
    EXPECT_EQ(1, list.FindStringExact(-1, "BETA")) << "case-insensitive, as Windows matches";
    EXPECT_EQ(LB_ERR, list.FindStringExact(-1, "bet"));

    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(0, 110, 100, 200), &m_parent, 12));
    int nItem = combo.AddString("first");
    combo.SetItemDataPtr(nItem, &combo);
    EXPECT_EQ(CB_ERR, combo.GetCurSel());
    combo.SetCurSel(nItem);
    EXPECT_EQ(nItem, combo.GetCurSel());
    EXPECT_EQ(&combo, combo.GetItemDataPtr(nItem));
    // Index 5 is past the single item, and the text must come back empty.
    combo.GetLBText(5, strText);
    EXPECT_STREQ("", strText);
}

// Draws one colour over a 16 by 16 bitmap through a memory DC; the old bitmap is selected back
// before the DC is deleted, and the caller owns the returned bitmap.
HBITMAP SolidBitmap(COLORREF cr)
{
    HDC hScreen = ::GetDC(NULL);
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, 16, 16);
    HDC hMemDC = ::CreateCompatibleDC(hScreen);
    HGDIOBJ hOld = ::SelectObject(hMemDC, hBitmap);
    HBRUSH hBrush = ::CreateSolidBrush(cr);
    RECT rc = {0, 0, 16, 16};
    ::FillRect(hMemDC, &rc, hBrush);
    ::DeleteObject(hBrush);
    ::SelectObject(hMemDC, hOld);
    ::DeleteDC(hMemDC);
    ::ReleaseDC(NULL, hScreen);
    return hBitmap;
}

TEST_F(ControlsTest, BitmapButtonDrawsTheBitmapOfItsState)
{
    CBitmapButton button;
    ASSERT_TRUE(button.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 16, 16), &m_parent, 13));
    // Resource 999 does not exist, so the test attaches its own bitmaps instead.
    EXPECT_FALSE(button.LoadBitmaps(999)) << "no such bitmap";
    // Attach hands each handle to the button's CBitmap members, which own it from then on.
    button.m_bitmap.Attach(SolidBitmap(RGB(0, 0, 255)));
    button.m_bitmapSel.Attach(SolidBitmap(RGB(255, 0, 0)));

    CClientDC dcScreen(NULL);
    CDC dcMem;
    ASSERT_TRUE(dcMem.CreateCompatibleDC(&dcScreen));
    CBitmap bmTarget;
    bmTarget.CreateCompatibleBitmap(&dcScreen, 16, 16);
    // The pixel at the centre of bmTarget shows which bitmap the button drew into dcMem.
    CBitmap* pOld = dcMem.SelectObject(&bmTarget);
    ASSERT_NE(nullptr, pOld) << "the previous bitmap, to select back";

    const struct
    {
        UINT nState;
        COLORREF crExpected;
    } cases[] = {{0, RGB(0, 0, 255)}, {ODS_SELECTED, RGB(255, 0, 0)}, {ODS_FOCUS, RGB(0, 0, 255)}};
    for (const auto& c : cases) {
        // Zero-initialised, so fields the test does not set, such as itemID and itemAction, are 0.
        DRAWITEMSTRUCT dis = {};
        dis.CtlType = ODT_BUTTON;
        dis.CtlID = 13;
        dis.itemState = c.nState;
        dis.hwndItem = button.m_hWnd;
        dis.hDC = dcMem.m_hDC;
        dis.rcItem = {0, 0, 16, 16};
        // Sent to the parent, drawn by the button's own object.
        EXPECT_EQ(TRUE, m_parent.SendMessage(WM_DRAWITEM, 13, reinterpret_cast<LPARAM>(&dis)));
        EXPECT_EQ(c.crExpected, dcMem.GetPixel(8, 8)) << c.nState;
    }
    // Reselecting the old bitmap frees bmTarget from dcMem before both are destroyed.
    dcMem.SelectObject(pOld);
}

TEST(GdiTest, ObjectsOwnTheirHandlesAndTemporariesDoNot)
{
    HPEN hPen = NULL;
    {
        CPen pen(PS_SOLID, 1, RGB(1, 2, 3));
        hPen = pen;
        ASSERT_NE(nullptr, hPen);
        CClientDC dc(NULL);
        // The previous pen comes back wrapped in a temporary CPen object that the CDC does not
        // own.
        CPen* pOld = dc.SelectObject(&pen);
        ASSERT_NE(nullptr, pOld);
        HGDIOBJ hOldPen = pOld->m_hObject;
        EXPECT_EQ(hPen, dc.SelectObject(pOld)->m_hObject) << "the previous object comes back";
        // AfxDeleteTempMap frees the temporary wrappers, and the following check shows that the
        // pen they wrapped survives.
        AfxDeleteTempMap();
        EXPECT_EQ(static_cast<DWORD>(OBJ_PEN), ::GetObjectType(hOldPen)) << "a temporary deletes nothing";
    }
    // The CClientDC is destroyed before the pen and the pen was already selected out, so the CPen
    // destructor can delete it, leaving an invalid handle of type 0.
    EXPECT_EQ(0u, ::GetObjectType(hPen)) << "deleted with its object";

    CBrush brush;
    brush.CreateStockObject(WHITE_BRUSH);
    // Detach gives up the stock handle, so the brush's destructor has nothing to act on.
    HGDIOBJ hStock = brush.Detach();
    EXPECT_EQ(::GetStockObject(WHITE_BRUSH), hStock);
}
} // namespace
