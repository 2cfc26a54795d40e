// Typed URLs: the "Urls To Keep" page lists them and fills the keep list, "Clear Typed URLs"
// deletes every value that the keep list does not hold, each value once, whatever its length.
#include "hushvaletest.h"

#include "regfixture.h"
#include "typedurls.h"
#include "widereg.h"
#include "widevalues.h"
#include "windriver.h"

#include <gtest/gtest.h>

#include <algorithm>

using testsupport::ValueExists;

namespace
{
// The Cleaner row index of "Clear Typed URLs", as in the dialog test's row list.
const int nClearTypedUrls = 3;

class TypedUrlsTest : public ::testing::Test
{
protected:
    // The whole key is deleted before and after each test, so every test starts with no typed URLs
    // and leaves none behind.
    void SetUp() override
    {
        testsupport::DeleteKeyTree(HKEY_CURRENT_USER, TYPED_URLS_KEY);
    }
    void TearDown() override
    {
        testsupport::DeleteKeyTree(HKEY_CURRENT_USER, TYPED_URLS_KEY);
    }

    void AddUrl(const std::string& strName, const std::string& strUrl)
    {
        // Stored as a REG_SZ value of that name under TYPED_URLS_KEY in HKEY_CURRENT_USER.
        m_registry.Add(testsupport::Sz(HKEY_CURRENT_USER, TYPED_URLS_KEY, strName, strUrl));
    }
    bool HasUrl(const std::string& strName)
    {
        // Looks the value up by name only; its data is not compared.
        return ValueExists(HKEY_CURRENT_USER, TYPED_URLS_KEY, strName);
    }

    testsupport::RegFixture m_registry;
};

// Opens the "Urls To Keep" tab (its page is made then) and returns the page.
CProtect& OpenKeepTab(CHushvaleDlg& dlg)
{
    // The page's window is made only when its tab is first chosen, so the handle is awaited before
    // the page is used.
    dlg.m_sheet.SetActivePage(1);
    windriver::WaitFor([&] { return dlg.m_protect.m_hWnd != NULL; });
    return dlg.m_protect;
}

std::vector<std::string> Typed(CProtect& page)
{
    return windriver::GetListBoxItems(page.m_typedBox.m_hWnd);
}

std::vector<std::string> Kept(CProtect& page)
{
    return windriver::GetListBoxItems(page.m_keepBox.m_hWnd);
}

void Keep(CProtect& page, const std::string& strUrl)
{
    // The URL is found by exact, case-sensitive text in the typed box and selected at that
    // position before ">>" is pressed. A URL not in the box fails only this helper's ASSERT, and
    // the test goes on to its next check.
    std::vector<std::string> items = Typed(page);
    auto it = std::find(items.begin(), items.end(), strUrl);
    ASSERT_NE(items.end(), it) << strUrl;
    page.m_typedBox.SetCurSel(static_cast<int>(it - items.begin()));
    hushvaletest::PressButton(page, IDC_ADD_KEEP);
}

void GiveBack(CProtect& page, const std::string& strUrl)
{
    std::vector<std::string> items = Kept(page);
    auto it = std::find(items.begin(), items.end(), strUrl);
    ASSERT_NE(items.end(), it) << strUrl;
    // The same steps against the keep box, ending with "<<".
    page.m_keepBox.SetCurSel(static_cast<int>(it - items.begin()));
    hushvaletest::PressButton(page, IDC_REMOVE_KEEP);
}

typedef std::vector<std::string> Lines;

TEST_F(TypedUrlsTest, KeepListStartsEmptyAndTheTabIsMadeWhenFirstChosen)
{
    AddUrl("url1", "http://b.example/");
    AddUrl("url2", "http://a.example/");
    hushvaletest::RunMainDialog([&](CHushvaleDlg& dlg, HWND) {
        // Before the tab is chosen the page has no window, and every keep entry starts empty.
        EXPECT_EQ(NULL, dlg.m_protect.m_hWnd);
        for (const CString& strKeep : dlg.m_keepUrls)
            EXPECT_TRUE(strKeep.IsEmpty());
        CProtect& page = OpenKeepTab(dlg);
        EXPECT_EQ(&dlg, page.m_pMainDlg);
        EXPECT_EQ((Lines{"http://a.example/", "http://b.example/"}), Typed(page)) << "sorted";
        EXPECT_TRUE(Kept(page).empty());
        // ">>" and "<<" with nothing selected do nothing.
        page.m_typedBox.SetCurSel(-1);
        hushvaletest::PressButton(page, IDC_ADD_KEEP);
        hushvaletest::PressButton(page, IDC_REMOVE_KEEP);
        EXPECT_EQ(2u, Typed(page).size());
        EXPECT_TRUE(Kept(page).empty());
        EXPECT_TRUE(dlg.m_keepUrls[0].IsEmpty());
    });
}

TEST_F(TypedUrlsTest, KeptUrlsSurviveAndTheOthersGoEachLogged)
{
    AddUrl("url1", "http://a.com/");
    AddUrl("url2", "http://A.com/");  // other letter case: listed once, not spared
    AddUrl("url3", "http://same.example/");
    AddUrl("url4", "http://same.example/");  // exactly the same: spared with the first
    AddUrl("url5", "http://gone.example/");
    AddUrl("url6", "http://twice.example/");
    AddUrl("url7", "http://twice.example/");
    Lines logged;
    hushvaletest::RunMainDialog([&](CHushvaleDlg& dlg, HWND) {
        CProtect& page = OpenKeepTab(dlg);
        // Seven values give four entries: the two values of same.example and of twice.example show
        // once each, and the two letter cases of a.com show as one entry.
        EXPECT_EQ((Lines{"http://a.com/", "http://gone.example/", "http://same.example/", "http://twice.example/"}),
                  Typed(page));
        Keep(page, "http://a.com/");
        Keep(page, "http://same.example/");
        EXPECT_EQ((Lines{"http://a.com/", "http://same.example/"}), Kept(page));
        EXPECT_EQ((Lines{"http://gone.example/", "http://twice.example/"}), Typed(page));
        // Slots fill from index 0 in the order the URLs were kept.
        EXPECT_EQ("http://a.com/", std::string(dlg.m_keepUrls[0]));
        EXPECT_EQ("http://same.example/", std::string(dlg.m_keepUrls[1]));

        hushvaletest::ApplyRows(dlg, {nClearTypedUrls});
        logged = hushvaletest::LogLines(dlg);
        // The lists stay as they were until the next start.
        EXPECT_EQ((Lines{"http://gone.example/", "http://twice.example/"}), Typed(page));
    });
    EXPECT_TRUE(HasUrl("url1"));
    EXPECT_FALSE(HasUrl("url2"));
    EXPECT_TRUE(HasUrl("url3"));
    EXPECT_TRUE(HasUrl("url4"));
    EXPECT_FALSE(HasUrl("url5"));
    EXPECT_FALSE(HasUrl("url6"));
    EXPECT_FALSE(HasUrl("url7"));
    // Equal lines are all kept.
    EXPECT_EQ((Lines{"Url Deleted : http://A.com/", "Url Deleted : http://gone.example/",
                     "Url Deleted : http://twice.example/", "Url Deleted : http://twice.example/"}),
              logged);
}

TEST_F(TypedUrlsTest, EmptyDataEqualsAFreeKeepEntryAndStays)
{
    // Every keep entry is empty at start, so a value with empty data matches one and survives the
    // clean, while url2 is deleted.
    AddUrl("url1", "");
    AddUrl("url2", "http://x.example/");
    hushvaletest::RunMainDialog([&](CHushvaleDlg& dlg, HWND) { hushvaletest::ApplyRows(dlg, {nClearTypedUrls}); });
    EXPECT_TRUE(HasUrl("url1"));
    EXPECT_FALSE(HasUrl("url2"));
}

TEST_F(TypedUrlsTest, GivenBackUrlsFreeTheirEntryForTheNextKept)
{
    for (const char* pszUrl : {"b.com", "c.com", "d.com"})
        AddUrl(std::string("url_") + pszUrl, pszUrl);
    hushvaletest::RunMainDialog([&](CHushvaleDlg& dlg, HWND) {
        CProtect& page = OpenKeepTab(dlg);
        Keep(page, "b.com");
        Keep(page, "c.com");
        EXPECT_EQ("b.com", std::string(dlg.m_keepUrls[0]));
        EXPECT_EQ("c.com", std::string(dlg.m_keepUrls[1]));
        // Giving b.com back empties slot 0 and returns the URL to the typed box; the next Keep
        // takes that first free slot, leaving c.com in slot 1.
        GiveBack(page, "b.com");
        EXPECT_TRUE(dlg.m_keepUrls[0].IsEmpty());
        EXPECT_EQ((Lines{"b.com", "d.com"}), Typed(page));
        Keep(page, "d.com");
        EXPECT_EQ("d.com", std::string(dlg.m_keepUrls[0]));
        EXPECT_EQ("c.com", std::string(dlg.m_keepUrls[1]));
        EXPECT_EQ((Lines{"c.com", "d.com"}), Kept(page));

        hushvaletest::ApplyRows(dlg, {nClearTypedUrls});
    });
    // Only the URL given back and never kept again is deleted.
    EXPECT_FALSE(HasUrl("url_b.com"));
    EXPECT_TRUE(HasUrl("url_c.com"));
    EXPECT_TRUE(HasUrl("url_d.com"));
}

TEST_F(TypedUrlsTest, WithTheKeepListFullNothingMoves)
{
    AddUrl("url1", "http://unprotected.example/");
    hushvaletest::RunMainDialog([&](CHushvaleDlg& dlg, HWND) {
        CProtect& page = OpenKeepTab(dlg);
        // The slots are filled directly, without the keep box, so the box stays empty while no
        // slot is free.
        for (int i = 0; i < CHushvaleDlg::nKeepUrls; ++i)
            dlg.m_keepUrls[i].Format("http://kept%d.example/", i);
        // With no free slot ">>" moves nothing, and the clean deletes the URL because no slot
        // holds it.
        Keep(page, "http://unprotected.example/");
        EXPECT_EQ((Lines{"http://unprotected.example/"}), Typed(page));
        EXPECT_TRUE(Kept(page).empty());
        hushvaletest::ApplyRows(dlg, {nClearTypedUrls});
    });
    EXPECT_FALSE(HasUrl("url1")) << "shown as not kept, and so deleted";
}

TEST_F(TypedUrlsTest, DeletingTheMiddleOfThreeSkipsNoNeighbour)
{
    // Three values in name order; deleting url2 must not cause url3 to be skipped.
    AddUrl("url1", "one.example");
    AddUrl("url2", "two.example");
    AddUrl("url3", "three.example");
    Lines logged;
    hushvaletest::RunMainDialog([&](CHushvaleDlg& dlg, HWND) {
        CProtect& page = OpenKeepTab(dlg);
        Keep(page, "one.example");
        Keep(page, "three.example");
        hushvaletest::ApplyRows(dlg, {nClearTypedUrls});
        logged = hushvaletest::LogLines(dlg);
        EXPECT_TRUE(HasUrl("url1"));
        EXPECT_FALSE(HasUrl("url2"));
        EXPECT_TRUE(HasUrl("url3"));
        GiveBack(page, "one.example");
        GiveBack(page, "three.example");
        // After the URLs are given back, the second clean deletes url1 and url3. The log still
        // holds the first clean's line, so its three lines span both cleans, sorted: one, three,
        // two.
        hushvaletest::ApplyRows(dlg, {nClearTypedUrls});
        logged = hushvaletest::LogLines(dlg);
    });
    EXPECT_FALSE(HasUrl("url1"));
    EXPECT_FALSE(HasUrl("url3"));
    EXPECT_EQ((Lines{"Url Deleted : one.example", "Url Deleted : three.example", "Url Deleted : two.example"}),
              logged);
}

TEST_F(TypedUrlsTest, TabFirstChosenAfterTheClearShowsWhatItLeft)
{
    AddUrl("url1", "");
    AddUrl("url2", "http://gone.example/");
    hushvaletest::RunMainDialog([&](CHushvaleDlg& dlg, HWND) {
        hushvaletest::ApplyRows(dlg, {nClearTypedUrls});
        CProtect& page = OpenKeepTab(dlg);
        // The page is built from the key as it stands when the tab is first chosen: only the
        // empty-data value is left.
        EXPECT_EQ((Lines{""}), Typed(page));
        // An empty entry cannot be kept.
        Keep(page, "");
        EXPECT_TRUE(Kept(page).empty());
        EXPECT_TRUE(dlg.m_keepUrls[0].IsEmpty());
    });
}

TEST_F(TypedUrlsTest, LongNamesAndDataAreReadWhole)
{
    // 420 characters of data, 20 of prefix and 400 'p's, and a 154-character name.
    const std::string strLongUrl = "http://long.example/" + std::string(400, 'p');
    const std::string strLongName = "url_" + std::string(150, 'n');
    // Names sort "url0" first: a value read after a short one must not be judged by what the
    // short one left in a buffer.
    AddUrl("url0", "http://short.example/");
    AddUrl("url1", strLongUrl);
    AddUrl(strLongName, "http://longname.example/");
    // Data stored without its NUL.
    m_registry.Add(testsupport::Raw(HKEY_CURRENT_USER, TYPED_URLS_KEY, "url2", REG_SZ, "http://nonul.example/"));
    m_registry.Add(testsupport::Raw(HKEY_CURRENT_USER, TYPED_URLS_KEY, "url3", REG_SZ, "http://nonul2.example/"));
    Lines logged;
    hushvaletest::RunMainDialog([&](CHushvaleDlg& dlg, HWND) {
        CProtect& page = OpenKeepTab(dlg);
        EXPECT_EQ((Lines{strLongUrl, "http://longname.example/", "http://nonul.example/", "http://nonul2.example/",
                         "http://short.example/"}),
                  Typed(page));
        Keep(page, "http://short.example/");
        Keep(page, "http://nonul.example/");
        Keep(page, "http://longname.example/");
        hushvaletest::ApplyRows(dlg, {nClearTypedUrls});
        logged = hushvaletest::LogLines(dlg);
    });
    EXPECT_TRUE(HasUrl("url0"));
    EXPECT_FALSE(HasUrl("url1"));
    EXPECT_TRUE(HasUrl("url2"));
    EXPECT_FALSE(HasUrl("url3"));
    EXPECT_TRUE(HasUrl(strLongName));
    // Only the two values not kept are logged.
    EXPECT_EQ((Lines{"Url Deleted : " + strLongUrl, "Url Deleted : http://nonul2.example/"}), logged);
}

// The code page's form of a wide text, as the ANSI calls give it.
std::string Ansi(const std::wstring& strWide)
{
    // Two passes: the size is asked for first, then the text is written; the explicit length means
    // an embedded NUL is converted too and none is added.
    int nBytes = ::WideCharToMultiByte(CP_ACP, 0, strWide.data(), static_cast<int>(strWide.size()), NULL, 0, NULL, NULL);
    std::string strAnsi(static_cast<size_t>(nBytes), '\0');
    ::WideCharToMultiByte(CP_ACP, 0, strWide.data(), static_cast<int>(strWide.size()), &strAnsi[0], nBytes, NULL, NULL);
    return strAnsi;
}

// Takes the lines by value and gives them back sorted.
Lines SortedLines(Lines lines)
{
    std::sort(lines.begin(), lines.end());
    return lines;
}

TEST_F(TypedUrlsTest, NamesAndUrlsThatTheAnsiCallsCannotCarryWholeAreNeitherListedNorDeleted)
{
    // Eleven wide characters, with a NUL after "url1".
    const std::wstring strHiddenName(L"url1\0hidden", 11);  // the ANSI calls name it "url1"
    const std::wstring strLookAlikeName = L"url\x0100";     // "urlA" in the code page
    const std::wstring strJapan = L"http://\x65E5\x672C.example/";
    const std::wstring strChina = L"http://\x4E2D\x56FD.example/";
    // What the ANSI calls make of them: another value's name, and one text for both URLs.
    ASSERT_EQ("urlA", Ansi(strLookAlikeName));
    const std::string strMerged = Ansi(strJapan);
    ASSERT_EQ(strMerged, Ansi(strChina));
    ASSERT_NE(std::wstring::npos, std::wstring(strMerged.begin(), strMerged.end()).find(L"??"));

    AddUrl("url1", "http://kept.example/");
    AddUrl("urlA", "http://saved.example/");
    AddUrl("url7", "http://gone.example/");
    testsupport::WideValueFixture wide;
    // Deleting by the ANSI forms of these names would hit url1 and urlA, which are kept, and the
    // two URLs share one ANSI text; the test expects all four wide values to stay and none to be
    // listed.
    wide.Text(HKEY_CURRENT_USER, TYPED_URLS_KEY, strHiddenName, L"http://hidden.example/");
    wide.Text(HKEY_CURRENT_USER, TYPED_URLS_KEY, strLookAlikeName, L"http://lookalike.example/");
    wide.Text(HKEY_CURRENT_USER, TYPED_URLS_KEY, L"url8", strJapan);
    wide.Text(HKEY_CURRENT_USER, TYPED_URLS_KEY, L"url9", strChina);
    Lines logged;
    hushvaletest::RunMainDialog([&](CHushvaleDlg& dlg, HWND) {
        CProtect& page = OpenKeepTab(dlg);
        // Of the seven values, only the three whose names and data the ANSI calls carry whole are
        // listed.
        EXPECT_EQ((Lines{"http://gone.example/", "http://kept.example/", "http://saved.example/"}), Typed(page));
        Keep(page, "http://kept.example/");
        Keep(page, "http://saved.example/");
        // Every clean spares what is kept.
        hushvaletest::ApplyRows(dlg, {nClearTypedUrls});
        hushvaletest::ApplyRows(dlg, {nClearTypedUrls});
        logged = hushvaletest::LogLines(dlg);
    });
    EXPECT_TRUE(HasUrl("url1"));
    EXPECT_TRUE(HasUrl("urlA"));
    EXPECT_FALSE(HasUrl("url7"));
    // Compared as wide names, so the hidden name must be found with its part after the NUL.
    std::vector<std::wstring> names = testsupport::WideValueNames(HKEY_CURRENT_USER, TYPED_URLS_KEY);
    for (const std::wstring& strName : {strHiddenName, strLookAlikeName, std::wstring(L"url8"), std::wstring(L"url9")})
        EXPECT_NE(names.end(), std::find(names.begin(), names.end(), strName)) << Ansi(strName);
    Lines expected = {"Url Deleted : http://gone.example/"};
    // Each of the two cleans logs all four as not deleted, strMerged once for url8 and once for
    // url9: nine lines in all with the one deletion.
    for (int nClean = 0; nClean < 2; ++nClean) {
        for (const std::string& strUrl : {std::string("http://hidden.example/"), std::string("http://lookalike.example/"),
                                          strMerged, strMerged})
            expected.push_back("Url Not Deleted : " + strUrl);
    }
    // Sorting both sides makes the check independent of the log's order.
    EXPECT_EQ(SortedLines(expected), SortedLines(logged));
}

TEST_F(TypedUrlsTest, AUrlOfAHundredThousandCharactersListsMovesAndIsKeptOrDeleted)
{
    const std::string strHuge = "http://huge.example/" + std::string(100000, 'h');
    // 20 characters of prefix and 100000 'h's.
    ASSERT_EQ(100020u, strHuge.size());
    AddUrl("url1", strHuge);
    AddUrl("url2", "http://small.example/");
    Lines logged;
    hushvaletest::RunMainDialog([&](CHushvaleDlg& dlg, HWND) {
        CProtect& page = OpenKeepTab(dlg);
        EXPECT_EQ((Lines{strHuge, "http://small.example/"}), Typed(page));
        Keep(page, strHuge);
        EXPECT_EQ((Lines{strHuge}), Kept(page));
        EXPECT_EQ((Lines{"http://small.example/"}), Typed(page));
        // The slot holds the whole 100020 characters, not a cut copy.
        EXPECT_EQ(strHuge, std::string(dlg.m_keepUrls[0]));
        hushvaletest::ApplyRows(dlg, {nClearTypedUrls});
        // Checked while the dialog still runs: the first clean spares url1 and deletes url2.
        EXPECT_TRUE(HasUrl("url1"));
        EXPECT_FALSE(HasUrl("url2"));

        GiveBack(page, strHuge);
        EXPECT_TRUE(Kept(page).empty());
        EXPECT_EQ((Lines{strHuge, "http://small.example/"}), Typed(page));
        EXPECT_TRUE(dlg.m_keepUrls[0].IsEmpty());
        hushvaletest::ApplyRows(dlg, {nClearTypedUrls});
        logged = hushvaletest::LogLines(dlg);
    });
    EXPECT_FALSE(HasUrl("url1"));
    // The log holds url2's deletion from the first clean and url1's from the second; "huge" sorts
    // before "small".
    EXPECT_EQ((Lines{"Url Deleted : " + strHuge, "Url Deleted : http://small.example/"}), logged);
}

TEST_F(TypedUrlsTest, AValueThatCannotBeDeletedIsLoggedAsNotDeleted)
{
    // A name outside the ANSI code page reaches the ANSI calls as '?': that name would not
    // delete this value, which stays.
    HKEY hKey = NULL;
    // The key is made with the ANSI call; only the value's name needs the wide one.
    ASSERT_EQ(ERROR_SUCCESS, ::RegCreateKeyExA(HKEY_CURRENT_USER, TYPED_URLS_KEY, 0, NULL, 0, KEY_ALL_ACCESS,
                                               NULL, &hKey, NULL));
    const wchar_t szName[] = L"url\x65E5";
    const wchar_t szData[] = L"http://stays.example/";
    // sizeof(szData) counts the bytes of the wide text together with its NUL.
    ASSERT_EQ(ERROR_SUCCESS, ::RegSetValueExW(hKey, szName, 0, REG_SZ, reinterpret_cast<const BYTE*>(szData),
                                              sizeof(szData)));
    ::RegCloseKey(hKey);
    AddUrl("url1", "http://goes.example/");
    Lines logged;
    hushvaletest::RunMainDialog([&](CHushvaleDlg& dlg, HWND) {
        hushvaletest::ApplyRows(dlg, {nClearTypedUrls});
        logged = hushvaletest::LogLines(dlg);
    });
    ASSERT_EQ(ERROR_SUCCESS, ::RegOpenKeyExA(HKEY_CURRENT_USER, TYPED_URLS_KEY, 0, KEY_READ, &hKey));
    // With NULL buffers the query only tells whether the value exists.
    EXPECT_EQ(ERROR_SUCCESS, ::RegQueryValueExW(hKey, szName, NULL, NULL, NULL, NULL));
    ::RegCloseKey(hKey);
    EXPECT_FALSE(HasUrl("url1"));
    EXPECT_EQ((Lines{"Url Deleted : http://goes.example/", "Url Not Deleted : http://stays.example/"}), logged);
}

TEST_F(TypedUrlsTest, AMissingKeyLeavesTheListEmpty)
{
    // SetUp removed the key, so the page lists nothing and a clean logs nothing.
    hushvaletest::RunMainDialog([&](CHushvaleDlg& dlg, HWND) {
        CProtect& page = OpenKeepTab(dlg);
        EXPECT_TRUE(Typed(page).empty());
        hushvaletest::ApplyRows(dlg, {nClearTypedUrls});
        EXPECT_TRUE(hushvaletest::LogLines(dlg).empty());
    });
}
}
