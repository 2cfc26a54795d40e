// The faces that Clearwell and Hush Vale name are there in the programs' Wine prefix, and Arial
// has Arial's widths: the texts of the design are laid out for them.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace
{
// The font as a window's device context realises it.
class RealisedFont
{
public:
    RealisedFont(const char* szFace, int nHeight, int nWeight, BOOL bItalic = FALSE)
        : m_hDC(::GetDC(NULL)),
          m_hFont(::CreateFontA(nHeight, 0, 0, 0, nWeight, bItalic, FALSE, FALSE, DEFAULT_CHARSET, 0,
                                0, ANTIALIASED_QUALITY, 0, szFace)),
          m_hOld(::SelectObject(m_hDC, m_hFont))
    {
    }
    ~RealisedFont()
    {
        ::SelectObject(m_hDC, m_hOld);
        ::DeleteObject(m_hFont);
        ::ReleaseDC(NULL, m_hDC);
    }
    std::string Face() const
    {
        char szFace[LF_FACESIZE] = "";
        ::GetTextFaceA(m_hDC, sizeof(szFace), szFace);
        return szFace;
    }
    int Width(const char* szText) const
    {
        SIZE size = {};
        ::GetTextExtentPoint32A(m_hDC, szText, lstrlenA(szText), &size);
        return size.cx;
    }

private:
    HDC m_hDC;
    HFONT m_hFont;
    HGDIOBJ m_hOld;
};

TEST(FacesTest, EveryFaceThatTheProgramsNameIsThere)
{
    // Arial: the page titles and the navigation entries; Tahoma: the font cache and the page
    // descriptions; MS Shell Dlg: Clearwell's dialogs; MS Sans Serif: Hush Vale's dialogs.
    for (const char* szFace : {"Arial", "Tahoma", "MS Shell Dlg", "MS Sans Serif"}) {
        RealisedFont font(szFace, -11, FW_NORMAL);
        EXPECT_EQ(szFace, font.Face());
    }
    // The dialogs' face is Tahoma under another name.
    EXPECT_EQ(RealisedFont("Tahoma", -11, FW_NORMAL).Width("Current key: Statistic"),
              RealisedFont("MS Shell Dlg", -11, FW_NORMAL).Width("Current key: Statistic"));
}

TEST(FacesTest, ArialHasArialsWidths)
{
    // Arial's advance widths in thousandths of the em, regular and bold; at an em of 1000 pixels
    // a character is as many pixels wide.
    const struct
    {
        int nWeight;
        BOOL bItalic;
        const char* szText;
        int nWidth;
    } cases[] = {
        {FW_NORMAL, FALSE, "i", 222}, {FW_NORMAL, FALSE, "m", 833}, {FW_NORMAL, FALSE, "W", 944},
        {FW_NORMAL, FALSE, " ", 278}, {FW_BOLD, FALSE, "i", 278},   {FW_BOLD, FALSE, "m", 889},
        {FW_BOLD, FALSE, "&", 722},   {FW_BOLD, TRUE, "M", 833},    {FW_BOLD, TRUE, "r", 389},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.szText + "\" weight " + std::to_string(c.nWeight) +
                     (c.bItalic ? " italic" : ""));
        RealisedFont font("Arial", -1000, c.nWeight, c.bItalic);
        EXPECT_NEAR(c.nWidth, font.Width(c.szText), 1);
    }
}
} // namespace
