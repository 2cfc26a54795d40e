// CPoint, CSize and CRect: the Win32 POINT, SIZE and RECT with the usual arithmetic.
#pragma once

#include <windows.h>

class CSize : public tagSIZE
{
public:
    CSize() { cx = cy = 0; }
    CSize(int initCX, int initCY) { cx = initCX; cy = initCY; }
    CSize(SIZE size) { cx = size.cx; cy = size.cy; }
    bool operator==(SIZE size) const { return cx == size.cx && cy == size.cy; }
    bool operator!=(SIZE size) const { return !(*this == size); }
};

class CPoint : public tagPOINT
{
public:
    CPoint() { x = y = 0; }
    CPoint(int initX, int initY) { x = initX; y = initY; }
    CPoint(POINT pt) { x = pt.x; y = pt.y; }
    // From a mouse message's lParam: signed words, so points left of or above the window stay
    // negative.
    explicit CPoint(LPARAM lParam)
    {
        // Example: lParam 0xFFFE0005 gives LOWORD 5 and HIWORD 0xFFFE, which the cast to short
        // turns into x = 5, y = -2; without the cast y would read 65534.
        x = static_cast<short>(LOWORD(lParam));
        y = static_cast<short>(HIWORD(lParam));
    }
    void Offset(int dx, int dy) { x += dx; y += dy; }
    void Offset(POINT pt) { Offset(pt.x, pt.y); }
    void Offset(SIZE size) { Offset(size.cx, size.cy); }
    CPoint& operator+=(SIZE size) { Offset(size); return *this; }
    CPoint& operator-=(SIZE size) { Offset(-size.cx, -size.cy); return *this; }
    CPoint& operator+=(POINT pt) { Offset(pt); return *this; }
    CPoint& operator-=(POINT pt) { Offset(-pt.x, -pt.y); return *this; }
    CPoint operator+(SIZE size) const { return CPoint(x + size.cx, y + size.cy); }
    CPoint operator-(SIZE size) const { return CPoint(x - size.cx, y - size.cy); }
    CPoint operator+(POINT pt) const { return CPoint(x + pt.x, y + pt.y); }
    // Point minus point is the distance between them, so the result is a CSize: (7,9) - (2,4)
    // gives cx 5, cy 5.
    CSize operator-(POINT pt) const { return CSize(x - pt.x, y - pt.y); }
    CPoint operator-() const { return CPoint(-x, -y); }
    bool operator==(POINT pt) const { return x == pt.x && y == pt.y; }
    bool operator!=(POINT pt) const { return !(*this == pt); }
};

class CRect : public tagRECT
{
public:
    constexpr CRect() : tagRECT{0, 0, 0, 0} {}
    // constexpr: static rectangles (CFrameWnd::rectDefault) exist before any constructor runs.
    constexpr CRect(int l, int t, int r, int b) : tagRECT{l, t, r, b} {}
    CRect(const RECT& rc) { CopyRect(&rc); }
    CRect(LPCRECT lprc) { CopyRect(lprc); }
    CRect(POINT pt, SIZE size) { SetRect(pt.x, pt.y, pt.x + size.cx, pt.y + size.cy); }

    // Lets a CRect go straight to Win32 calls taking a RECT pointer; the non-const form lets them
    // write into it.
    operator LPRECT() { return this; }
    operator LPCRECT() const { return this; }
    CRect& operator=(const RECT& rc) { CopyRect(&rc); return *this; }
    bool operator==(const RECT& rc) const { return ::EqualRect(this, &rc) != FALSE; }
    bool operator!=(const RECT& rc) const { return !(*this == rc); }

    // Negative when the rectangle is not normalized, that is when right lies left of left; call
    // NormalizeRect first when a size must be positive.
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CSize Size() const { return CSize(Width(), Height()); }
    CPoint TopLeft() const { return CPoint(left, top); }
    CPoint BottomRight() const { return CPoint(right, bottom); }
    // Integer division rounds toward zero: (0,0,5,5) gives (2,2), and (-5,-5,0,0) gives (-2,-2).
    CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }
    // TRUE when width or height is zero or negative, while IsRectNull asks for all four zero:
    // (5,5,5,9) is empty but not null.
    BOOL IsRectEmpty() const { return ::IsRectEmpty(this); }
    BOOL IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    // The right and bottom edges lie outside: in (0,0,10,10) the point (9,9) is inside and (10,10)
    // is not.
    BOOL PtInRect(POINT pt) const { return ::PtInRect(this, pt); }

    void SetRect(int l, int t, int r, int b) { left = l; top = t; right = r; bottom = b; }
    void SetRectEmpty() { SetRect(0, 0, 0, 0); }
    void CopyRect(LPCRECT lprc) { ::CopyRect(this, lprc); }
    void OffsetRect(int dx, int dy) { ::OffsetRect(this, dx, dy); }
    void OffsetRect(POINT pt) { OffsetRect(pt.x, pt.y); }
    void OffsetRect(SIZE size) { OffsetRect(size.cx, size.cy); }
    // Grows each side by the amount, so width grows by 2*dx: (0,0,10,10) with (2,3) becomes
    // (-2,-3,12,13).
    void InflateRect(int dx, int dy) { ::InflateRect(this, dx, dy); }
    // Each side moves outward by its own amount; the four-argument DeflateRect below is its
    // opposite.
    void InflateRect(int l, int t, int r, int b) { left -= l; top -= t; right += r; bottom += b; }
    void DeflateRect(int dx, int dy) { ::InflateRect(this, -dx, -dy); }
    void DeflateRect(int l, int t, int r, int b) { left += l; top += t; right -= r; bottom -= b; }
    void NormalizeRect()
    {
        // Swaps each inverted pair so Width and Height come out non-negative: (8,0,2,4) becomes
        // (2,0,8,4).
        if (left > right) { int n = left; left = right; right = n; }
        if (top > bottom) { int n = top; top = bottom; bottom = n; }
    }
};
