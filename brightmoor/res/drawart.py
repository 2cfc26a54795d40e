#!/usr/bin/python3
"""Draws Clearwell's bitmaps and icons and writes them beside this script.

Needs Debian's Pillow and fonts:
    apt-get install -y python3-pil fonts-liberation
Run from anywhere (the files land in this script's folder):
    /usr/bin/python3 brightmoor/res/drawart.py

Every shape is drawn SS times larger and averaged down, so edges come out smooth.
Bitmaps are written as uncompressed 24-bit bottom-up BMPs (what windres and
LoadBitmap take); icons hold 48, 32 and 16 pixel images, 32-bit with alpha and
an AND mask that matches, so they also look right where alpha is ignored.
"""
import math
import os
import struct

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
SS = 4
FONTS = '/usr/share/fonts/truetype/liberation'

# The frame's own colours; the pictures are drawn to sit with them.
BORDER = (26, 105, 185)
NAVY = (10, 40, 110)
MAGENTA = (255, 0, 255)


# --------------------------------------------------------------------------- drawing

class Canvas:
    """An RGBA picture drawn SS times larger. Coordinates are in output pixels
    times `unit`: icons are designed on a 48-unit grid and drawn at any size."""

    def __init__(self, w, h, unit=1.0, bg=(0, 0, 0, 0)):
        self.w, self.h = w, h
        self.k = SS * unit
        if isinstance(bg, Image.Image):
            self.img = bg.convert('RGBA').resize((w * SS, h * SS), Image.NEAREST)
        else:
            self.img = Image.new('RGBA', (w * SS, h * SS), bg)

    # geometry in supersampled pixels
    def pts(self, points):
        return [(x * self.k, y * self.k) for x, y in points]

    def box(self, b):
        x0, y0, x1, y1 = b
        return [x0 * self.k, y0 * self.k, x1 * self.k - 1, y1 * self.k - 1]

    def font(self, name, px):
        return ImageFont.truetype(os.path.join(FONTS, name + '.ttf'), max(1, int(round(px * self.k))))

    # masks
    def mask(self, fn):
        m = Image.new('L', self.img.size, 0)
        fn(ImageDraw.Draw(m))
        return m

    def rect(self, b, r=0):
        return self.mask(lambda d: d.rounded_rectangle(self.box(b), radius=r * self.k, fill=255))

    def ellipse(self, b):
        return self.mask(lambda d: d.ellipse(self.box(b), fill=255))

    def poly(self, points):
        return self.mask(lambda d: d.polygon(self.pts(points), fill=255))

    def line(self, points, width, caps=True):
        w = max(1, int(round(width * self.k)))

        def fn(d):
            p = self.pts(points)
            d.line(p, fill=255, width=w, joint='curve')
            if caps:
                for x, y in (p[0], p[-1]):
                    d.ellipse([x - w / 2, y - w / 2, x + w / 2, y + w / 2], fill=255)
        return self.mask(fn)

    def arc(self, b, start, end, width):
        return self.mask(lambda d: d.arc(self.box(b), start, end, fill=255,
                                         width=max(1, int(round(width * self.k)))))

    def text(self, xy, s, fnt, anchor='la'):
        return self.mask(lambda d: d.text((xy[0] * self.k, xy[1] * self.k), s, font=fnt,
                                          fill=255, anchor=anchor))

    def text_size(self, s, fnt):
        x0, y0, x1, y1 = ImageDraw.Draw(self.img).textbbox((0, 0), s, font=fnt, anchor='la')
        return (x1 - x0) / self.k, (y1 - y0) / self.k

    # painting
    def paint(self, m, paint, opacity=1.0):
        size = self.img.size
        if callable(paint):
            layer = paint(self)
        else:
            layer = Image.new('RGBA', size, tuple(paint[:3]) + (255,))
            if len(paint) == 4:
                opacity *= paint[3] / 255.0
        a = ImageChops.multiply(layer.getchannel('A'), m)
        if opacity < 1.0:
            a = a.point(lambda v: int(v * opacity + 0.5))
        layer.putalpha(a)
        self.img = Image.alpha_composite(self.img, layer)

    def shadow(self, m, dx, dy, blur, opacity, colour=(0, 0, 0)):
        s = ImageChops.offset(m, int(dx * self.k), int(dy * self.k))
        if blur:
            s = s.filter(ImageFilter.GaussianBlur(blur * self.k))
        self.paint(s, colour, opacity)

    def paste(self, other, x, y):
        """Lays a finished picture (RGBA, output size) at (x, y) output pixels."""
        big = other.resize((other.width * SS, other.height * SS), Image.LANCZOS)
        layer = Image.new('RGBA', self.img.size, (0, 0, 0, 0))
        layer.paste(big, (int(x * SS), int(y * SS)))
        self.img = Image.alpha_composite(self.img, layer)

    def result(self):
        return self.img.resize((self.w, self.h), Image.BOX)


def inter(a, b):
    return ImageChops.multiply(a, b)


def minus(a, b):
    return ImageChops.subtract(a, b)


def union(*ms):
    out = ms[0]
    for m in ms[1:]:
        out = ImageChops.lighter(out, m)
    return out


def mix(c0, c1, t):
    return tuple(int(round(a + (b - a) * t)) for a, b in zip(c0, c1))


def rgba(c):
    return tuple(c[:3]) + (c[3] if len(c) == 4 else 255,)


def _linear(c0, c1, p0, p1, vertical):
    """Paint: c0 at p0 to c1 at p1 (canvas units) along one axis, flat beyond."""
    def f(cv):
        W, H = cv.img.size
        start, end = int(p0 * cv.k), int(p1 * cv.k)
        ramp = Image.linear_gradient('L')               # 0 at the top, 255 at the bottom
        if not vertical:
            ramp = ramp.transpose(Image.Transpose.TRANSPOSE)
        m = Image.new('L', (W, H), 0)
        if vertical:
            m.paste(255, (0, max(0, end), W, H))
            m.paste(ramp.resize((W, max(1, end - start))), (0, start))
        else:
            m.paste(255, (max(0, end), 0, W, H))
            m.paste(ramp.resize((max(1, end - start), H)), (start, 0))
        return Image.composite(Image.new('RGBA', (W, H), rgba(c1)), Image.new('RGBA', (W, H), rgba(c0)), m)
    return f


def vgrad(c0, c1, y0, y1):
    return _linear(c0, c1, y0, y1, True)


def hgrad(c0, c1, x0, x1):
    return _linear(c0, c1, x0, x1, False)


def rgrad(inner, outer, cx, cy, r):
    """Paint: inner at (cx, cy) to outer at radius r."""
    def f(cv):
        W, H = cv.img.size
        rr = max(2, int(r * cv.k))
        g = Image.radial_gradient('L').resize((2 * rr, 2 * rr))   # 0 centre, 255 at radius
        m = Image.new('L', (W, H), 255)
        m.paste(g, (int(cx * cv.k) - rr, int(cy * cv.k) - rr))
        a = Image.new('RGBA', (W, H), tuple(inner[:3]) + (255,))
        b = Image.new('RGBA', (W, H), tuple(outer[:3]) + (255,))
        return Image.composite(b, a, m)
    return f


def gloss(cv, m, y0, y1, strength=0.55):
    """White sheen fading downwards over the upper part of a shape."""
    cv.paint(m, vgrad((255, 255, 255, int(255 * strength)), (255, 255, 255, 0), y0, y1))


# --------------------------------------------------------------------------- file writers

def save_bmp(img, name):
    img.convert('RGB').save(os.path.join(HERE, name), 'BMP')


def save_ico(images, name):
    """images: RGBA pictures, largest first. Pixels under half opacity get a set AND
    bit and black colour, so drawing through the mask alone leaves them unchanged;
    soft shadows stay visible where alpha is honoured."""
    blobs = []
    for im in images:
        w, h = im.size
        px = im.load()
        xor = bytearray()
        stride = ((w + 31) // 32) * 4
        andm = bytearray()
        for y in range(h - 1, -1, -1):
            row = bytearray(stride)
            for x in range(w):
                r, g, b, a = px[x, y]
                if a < 128:
                    r = g = b = 0
                    row[x >> 3] |= 0x80 >> (x & 7)
                xor += bytes((b, g, r, a))
            andm += row
        hdr = struct.pack('<IiiHHIIiiII', 40, w, 2 * h, 1, 32, 0, len(xor) + len(andm), 0, 0, 0, 0)
        blobs.append((w, h, hdr + xor + andm))
    out = bytearray(struct.pack('<HHH', 0, 1, len(blobs)))
    offset = 6 + 16 * len(blobs)
    for w, h, data in blobs:
        out += struct.pack('<BBBBHHII', w % 256, h % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    for _, _, data in blobs:
        out += data
    with open(os.path.join(HERE, name), 'wb') as f:
        f.write(out)


def on_mask_colour(img, key=MAGENTA, halo=(120, 165, 220)):
    """Flattens an RGBA picture for a 24-bit image list with a colour key: clear
    pixels take the key, edge pixels are blended with a mid blue that sits well on
    both the white (selected) and the blue entries."""
    out = Image.new('RGB', img.size, key)
    src, dst = img.load(), out.load()
    for y in range(img.height):
        for x in range(img.width):
            r, g, b, a = src[x, y]
            if a >= 96:
                t = a / 255.0
                dst[x, y] = tuple(int(round(c * t + hc * (1 - t))) for c, hc in zip((r, g, b), halo))
    return out


# --------------------------------------------------------------------------- motifs
# Each draws on a canvas whose unit maps the 48-unit design grid to the output.

OUTLINE = (20, 45, 95)


def erode(cv, m, width):
    px = max(1, int(round(width * cv.k)))
    size = 2 * px + 1
    while size > 9:
        m = m.filter(ImageFilter.MinFilter(9))
        size -= 8
    return m.filter(ImageFilter.MinFilter(size)) if size >= 3 else m


def rimmed(cv, m, fill, width=1.3, colour=OUTLINE):
    cv.paint(m, colour)
    inner = erode(cv, m, width)
    cv.paint(inner, fill)
    return inner


def drop_shadow(cv, m, opacity=0.35):
    cv.shadow(m, 1.2, 1.6, 1.2, opacity)


def motif_box(cv):
    """A boxed software package."""
    front = [(7, 17), (30, 23), (30, 45), (7, 39)]
    side = [(30, 23), (43, 15), (43, 37), (30, 45)]
    top = [(7, 17), (20, 9), (43, 15), (30, 23)]
    whole = cv.poly([(7, 17), (20, 9), (43, 15), (43, 37), (30, 45), (7, 39)])
    drop_shadow(cv, whole)
    cv.paint(whole, OUTLINE)
    f = erode(cv, cv.poly(front), 0.6)
    cv.paint(f, vgrad((70, 140, 230), (25, 80, 175), 17, 45))
    s = erode(cv, cv.poly(side), 0.6)
    cv.paint(s, vgrad((35, 95, 190), (15, 55, 135), 15, 45))
    t = erode(cv, cv.poly(top), 0.6)
    cv.paint(t, vgrad((175, 210, 250), (110, 165, 235), 9, 23))
    # a band across the front with a disc on it
    band = inter(cv.poly([(7, 31), (30, 37), (30, 41.5), (7, 35.5)]), f)
    cv.paint(band, (255, 255, 255, 215))
    disc = cv.ellipse((11.5, 22.5, 22.5, 33.5))
    cv.shadow(disc, 0.5, 0.7, 0.5, 0.35)
    cv.paint(disc, rgrad((255, 255, 255), (165, 185, 210), 15, 25.5, 7.5))
    cv.paint(minus(disc, erode(cv, disc, 0.5)), (40, 70, 130), 0.6)
    cv.paint(cv.ellipse((15.6, 26.6, 18.4, 29.4)), (60, 110, 190))
    cv.paint(inter(cv.poly([(30, 23), (43, 15), (43, 17), (30, 25)]), s), (255, 255, 255, 60))
    # the box's outer edge stays crisp
    cv.paint(minus(whole, erode(cv, whole, 1.0)), OUTLINE)


def motif_info(cv):
    """A round blue information sign."""
    disc = cv.ellipse((4, 4, 44, 44))
    drop_shadow(cv, disc)
    inner = rimmed(cv, disc, rgrad((120, 185, 255), (15, 70, 170), 18, 14, 34), 1.4, (15, 45, 120))
    gloss(cv, inter(inner, cv.ellipse((9, 6, 39, 28))), 6, 28, 0.7)
    i_dot = cv.ellipse((20.5, 10, 27.5, 17))
    i_stem = cv.rect((20.5, 19.5, 27.5, 38), 1.5)
    i_m = union(i_dot, i_stem)
    cv.shadow(i_m, 0.5, 0.8, 0.6, 0.45, (0, 20, 80))
    cv.paint(i_m, (255, 255, 255))


def motif_globe(cv, ring=True):
    """A globe with a swept orbit: the web browser."""
    g = cv.ellipse((6, 6, 42, 42))
    drop_shadow(cv, g)
    inner = rimmed(cv, g, rgrad((140, 205, 255), (20, 85, 185), 18, 16, 32), 1.3, (15, 50, 120))
    land = union(
        cv.poly([(12, 16), (17, 11), (24, 10), (25, 14), (21, 17), (22, 22), (17, 24), (14, 30), (10, 26)]),
        cv.poly([(28, 20), (34, 18), (39, 22), (38, 30), (33, 36), (29, 33), (30, 27)]),
        cv.poly([(19, 30), (24, 29), (26, 34), (22, 39), (18, 36)]))
    land = inter(land, inner)
    cv.paint(land, vgrad((120, 215, 95), (40, 140, 40), 10, 40))
    # meridians and parallels
    grid = union(cv.arc((15, 6, 33, 42), 0, 360, 0.5), cv.line([(6, 24), (42, 24)], 0.5, False),
                 cv.arc((8, 12, 40, 20), 0, 180, 0.5))
    cv.paint(inter(grid, inner), (255, 255, 255, 70))
    gloss(cv, inter(inner, cv.ellipse((10, 7, 36, 24))), 7, 24, 0.6)
    if ring:
        # the orbit sweeps in front of the globe at its lower half, behind it at the top
        band = minus(cv.ellipse((1, 17, 47, 33)), cv.ellipse((4, 19.5, 44, 30.5)))
        front = inter(band, cv.rect((0, 24, 48, 48)))
        rear = minus(band, union(front, g))
        cv.paint(rear, (255, 190, 40))
        cv.paint(front, OUTLINE)
        cv.paint(erode(cv, front, 0.5), vgrad((255, 225, 90), (230, 140, 10), 24, 33))


def motif_window(cv):
    """A program window in the blue theme."""
    w = cv.rect((3, 7, 45, 41), 2.5)
    drop_shadow(cv, w)
    inner = rimmed(cv, w, (255, 255, 255), 1.0, (10, 45, 140))
    title = inter(inner, cv.rect((0, 0, 48, 15.5)))
    cv.paint(title, vgrad((70, 140, 245), (0, 75, 215), 7, 15.5))
    gloss(cv, title, 7, 12, 0.45)
    close = cv.rect((36.5, 9, 42.5, 14), 1)
    cv.paint(close, (255, 255, 255))
    cv.paint(erode(cv, close, 0.5), vgrad((240, 120, 90), (200, 50, 20), 9, 14))
    cv.paint(cv.rect((29.5, 9, 35.5, 14), 1), (255, 255, 255))
    cv.paint(erode(cv, cv.rect((29.5, 9, 35.5, 14), 1), 0.5), vgrad((100, 160, 250), (30, 95, 225), 9, 14))
    client = inter(inner, cv.rect((0, 15.5, 48, 48)))
    cv.paint(client, vgrad((255, 255, 255), (222, 232, 246), 15.5, 41))
    cv.paint(cv.rect((7, 19, 19, 36), 1), vgrad((190, 215, 250), (140, 180, 240), 19, 36))
    for y in (20, 24.5, 29, 33.5):
        cv.paint(cv.rect((22, y, 41 if y != 33.5 else 34, y + 2), 0.8), (160, 175, 200))


def motif_form(cv, rows=3):
    """A form with ticked check boxes."""
    sheet = cv.poly([(9, 3), (32, 3), (40, 11), (40, 45), (9, 45)])
    drop_shadow(cv, sheet)
    inner = rimmed(cv, sheet, vgrad((255, 255, 255), (225, 232, 242), 3, 45), 1.0, (70, 85, 110))
    fold = cv.poly([(32, 3), (32, 11), (40, 11)])
    cv.paint(fold, (70, 85, 110))
    cv.paint(erode(cv, fold, 0.6), vgrad((245, 248, 252), (195, 205, 220), 3, 11))
    ys = [13, 23, 33][:rows]
    for y in ys:
        box = cv.rect((13, y, 20, y + 7), 1)
        cv.paint(box, (80, 95, 125))
        cv.paint(erode(cv, box, 0.6), (255, 255, 255))
        cv.paint(cv.rect((23, y + 2.5, 36, y + 4.5), 0.8), (120, 140, 170))
        tick = cv.line([(14.2, y + 3.4), (16.6, y + 6.0), (22.0, y - 1.2)], 1.9)
        cv.shadow(tick, 0.3, 0.4, 0.3, 0.3)
        cv.paint(tick, vgrad((70, 200, 60), (20, 130, 20), y - 1, y + 6))


def motif_drive(cv):
    """A hard disk drive."""
    body = cv.poly([(4, 22), (14, 12), (44, 12), (44, 30), (34, 40), (4, 40)])
    drop_shadow(cv, body)
    cv.paint(body, OUTLINE)
    top = erode(cv, cv.poly([(4, 22), (14, 12), (44, 12), (34, 22)]), 0.6)
    cv.paint(top, vgrad((235, 240, 248), (180, 190, 205), 12, 22))
    side = erode(cv, cv.poly([(34, 22), (44, 12), (44, 30), (34, 40)]), 0.6)
    cv.paint(side, vgrad((150, 160, 178), (95, 105, 125), 12, 40))
    front = erode(cv, cv.rect((4, 22, 34, 40)), 0.6)
    cv.paint(front, vgrad((205, 212, 225), (140, 150, 168), 22, 40))
    gloss(cv, front, 22, 30, 0.5)
    for x in range(8, 25, 3):
        cv.paint(cv.rect((x, 33, x + 1.6, 37), 0.4), (95, 105, 125))
    led = cv.ellipse((27, 33, 31, 37))
    cv.paint(led, (20, 80, 20))
    cv.paint(erode(cv, led, 0.4), rgrad((190, 255, 160), (40, 180, 30), 28.5, 34.5, 2.5))
    cv.paint(cv.rect((7, 25, 31, 26.4), 0.5), (255, 255, 255, 150))
    cv.paint(minus(body, erode(cv, body, 0.9)), OUTLINE)


def motif_magnifier(cv, lens=(4, 4, 32, 32), handle_to=(43, 43), content=None):
    """A magnifying glass; `content` draws what the lens shows."""
    x0, y0, x1, y1 = lens
    cx, cy, r = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2
    a = math.atan2(handle_to[1] - cy, handle_to[0] - cx)
    hs = (cx + math.cos(a) * r * 0.92, cy + math.sin(a) * r * 0.92)
    handle = cv.line([hs, handle_to], r * 0.42)
    drop_shadow(cv, union(handle, cv.ellipse(lens)))
    neck = cv.line([hs, (cx + math.cos(a) * r * 1.28, cy + math.sin(a) * r * 1.28)], r * 0.34)
    cv.paint(handle, OUTLINE)
    hin = erode(cv, handle, 0.7)
    cv.paint(hin, (60, 45, 40))
    cv.paint(inter(hin, cv.line([hs, handle_to], r * 0.14)), (150, 120, 105, 170))
    cv.paint(neck, OUTLINE)
    cv.paint(erode(cv, neck, 0.6), (160, 170, 185))
    ring = cv.ellipse(lens)
    cv.paint(ring, OUTLINE)
    metal = erode(cv, ring, 0.7)
    cv.paint(metal, vgrad((240, 244, 250), (120, 130, 150), y0, y1))
    rw = max(2.4, r * 0.2)
    glass = erode(cv, ring, rw)
    cv.paint(minus(erode(cv, ring, rw - 0.5), glass), (70, 80, 100))
    cv.paint(glass, rgrad((235, 248, 255), (150, 200, 245), cx - r * 0.3, cy - r * 0.3, r * 1.3))
    if content:
        # what the lens shows stays inside the glass
        before = cv.img
        content(cv)
        cv.img = Image.composite(cv.img, before, glass)
    cv.paint(inter(glass, cv.ellipse((x0 + r * 0.35, y0 + r * 0.3, x0 + r * 1.15, y0 + r * 0.95))),
             (255, 255, 255, 170))


def cubes(cv, origin, size, colours):
    """Isometric cubes (the registry's keys) laid in a row from `origin`."""
    ox, oy = origin
    for i, (light, dark) in enumerate(colours):
        x = ox + i * size * 0.95
        y = oy - (i % 2) * size * 0.5
        s = size
        top = [(x, y), (x + s / 2, y - s / 4), (x + s, y), (x + s / 2, y + s / 4)]
        left = [(x, y), (x + s / 2, y + s / 4), (x + s / 2, y + s), (x, y + s * 0.75)]
        right = [(x + s / 2, y + s / 4), (x + s, y), (x + s, y + s * 0.75), (x + s / 2, y + s)]
        whole = cv.poly([(x, y), (x + s / 2, y - s / 4), (x + s, y), (x + s, y + s * 0.75),
                         (x + s / 2, y + s), (x, y + s * 0.75)])
        cv.paint(whole, OUTLINE)
        cv.paint(erode(cv, cv.poly(top), 0.45), mix(light, (255, 255, 255), 0.45))
        cv.paint(erode(cv, cv.poly(left), 0.45), light)
        cv.paint(erode(cv, cv.poly(right), 0.45), dark)


def badge(cv, b, fill_top, fill_bottom, glyph):
    """A round coloured badge with a white glyph, for page icons' corners."""
    m = cv.ellipse(b)
    cv.shadow(m, 0.8, 1.0, 0.8, 0.4)
    cv.paint(m, (255, 255, 255))
    inner = rimmed(cv, erode(cv, m, 1.0), vgrad(fill_top, fill_bottom, b[1], b[3]), 0.8,
                   mix(fill_bottom, (0, 0, 0), 0.4))
    gloss(cv, inter(inner, cv.ellipse((b[0] + 2, b[1] + 1.5, b[2] - 2, (b[1] + b[3]) / 2 + 1))),
          b[1], (b[1] + b[3]) / 2 + 1, 0.6)
    glyph(cv, b)


def gear(cv, cx, cy, r):
    teeth = []
    n = 8
    for i in range(n * 2):
        a0 = (i - 0.5) * math.pi / n
        a1 = (i + 0.5) * math.pi / n
        rr = r if i % 2 == 0 else r * 0.74
        teeth += [(cx + rr * math.cos(a0), cy + rr * math.sin(a0)),
                  (cx + rr * math.cos(a1), cy + rr * math.sin(a1))]
    m = minus(cv.poly(teeth), cv.ellipse((cx - r * 0.3, cy - r * 0.3, cx + r * 0.3, cy + r * 0.3)))
    cv.shadow(m, 0.8, 1.0, 0.8, 0.4)
    inner = rimmed(cv, m, vgrad((235, 240, 248), (120, 130, 150), cy - r, cy + r), 0.9, (50, 60, 80))
    cv.paint(inter(inner, cv.ellipse((cx - r * 0.55, cy - r * 0.55, cx + r * 0.55, cy + r * 0.55))),
             (255, 255, 255, 60))


def circular_arrow(cv, cx, cy, r, width, colours, start=150, end=380):
    """A curved arrow running clockwise from `start` to `end` degrees (0 at three
    o'clock, growing clockwise), its head at the end."""
    ring = cv.arc((cx - r - width / 2, cy - r - width / 2, cx + r + width / 2, cy + r + width / 2),
                  start, end - 14, width)
    t = math.radians(end - 14)
    px, py = cx + r * math.cos(t), cy + r * math.sin(t)
    nx, ny = math.cos(t), math.sin(t)          # outwards
    dx, dy = -math.sin(t), math.cos(t)         # direction of travel
    head = cv.poly([(px + nx * width * 1.25, py + ny * width * 1.25),
                    (px + dx * width * 1.6, py + dy * width * 1.6),
                    (px - nx * width * 1.25, py - ny * width * 1.25)])
    m = union(ring, head)
    cv.shadow(m, 0.8, 1.0, 0.8, 0.4)
    cv.paint(m, OUTLINE)
    cv.paint(erode(cv, m, 0.6), vgrad(colours[0], colours[1], cy - r, cy + r))


# --------------------------------------------------------------------------- icons

def draw_icon(size, fn):
    cv = Canvas(size, size, size / 48.0)
    fn(cv)
    return cv.result()


def icon_scanfix(cv):
    # the lens finds a broken (red) key among sound ones
    def lens_content(c):
        cubes(c, (8, 17), 10, [((70, 150, 235), (30, 90, 180))])
        cubes(c, (14, 11.5), 15, [((245, 85, 60), (180, 35, 20))])
        cubes(c, (26, 21), 10, [((90, 200, 80), (40, 140, 40))])
    cubes(cv, (1, 35), 10, [((90, 200, 80), (40, 140, 40))])
    cubes(cv, (11.5, 37), 9, [((70, 150, 235), (30, 90, 180))])
    motif_magnifier(cv, (6, 2, 36, 32), (45, 44), lens_content)


def icon_startup(cv):
    motif_window(cv)
    badge(cv, (26, 25, 47, 46), (110, 215, 90), (25, 135, 25),
          lambda c, b: c.paint(c.poly([(33.5, 30), (42, 35.5), (33.5, 41)]), (255, 255, 255)))


def icon_uninstall(cv):
    motif_box(cv)
    badge(cv, (26, 25, 47, 46), (250, 110, 90), (190, 30, 20),
          lambda c, b: c.paint(union(c.line([(32.5, 31.5), (40.5, 39.5)], 2.6),
                                     c.line([(40.5, 31.5), (32.5, 39.5)], 2.6)), (255, 255, 255)))


def puzzle(cv, x, y, s):
    body = cv.rect((x, y + s * 0.2, x + s * 0.8, y + s), s * 0.08)
    knob_top = cv.ellipse((x + s * 0.25, y, x + s * 0.55, y + s * 0.35))
    knob_side = cv.ellipse((x + s * 0.68, y + s * 0.45, x + s, y + s * 0.75))
    m = union(body, knob_top, knob_side)
    cv.shadow(m, 0.8, 1.0, 0.8, 0.4)
    inner = rimmed(cv, m, vgrad((255, 220, 80), (230, 140, 10), y, y + s), 1.0, (120, 70, 0))
    gloss(cv, inner, y, y + s * 0.6, 0.5)


def icon_ieplugins(cv):
    motif_globe(cv)
    puzzle(cv, 27, 26, 19)


def icon_backup(cv):
    motif_drive(cv)
    circular_arrow(cv, 32, 14, 8.5, 4.0, ((120, 220, 90), (25, 140, 30)))


def icon_options(cv):
    motif_form(cv)
    gear(cv, 36, 36, 11)


def icon_about(cv):
    motif_info(cv)


PAGE_ICONS = [
    ('startup.ico', icon_startup),      # 138
    ('uninstall.ico', icon_uninstall),  # 139
    ('ieplugins.ico', icon_ieplugins),  # 140
    ('backup.ico', icon_backup),        # 141
    ('options.ico', icon_options),      # 142
    ('about.ico', icon_about),          # 143
    ('scanfix.ico', icon_scanfix),      # 144
]

# Image order of bitmap 137: box, information, browser, window, form, drive, magnifier.
NAV_MOTIFS = [motif_box, motif_info, motif_globe, motif_window, motif_form, motif_drive,
              lambda cv: motif_magnifier(cv, (3, 3, 33, 33), (44, 44))]


def navigation_strip():
    strip = Image.new('RGB', (36 * len(NAV_MOTIFS), 36), MAGENTA)
    for i, fn in enumerate(NAV_MOTIFS):
        strip.paste(on_mask_colour(draw_icon(36, fn)), (36 * i, 0))
    return strip


# --------------------------------------------------------------------------- pictures

def computer(cv, x, y, s):
    """A monitor with the registry's cubes and a check mark on its screen."""
    def X(v):
        return x + v * s

    def Y(v):
        return y + v * s
    base = cv.ellipse((X(22), Y(74), X(74), Y(86)))
    cv.shadow(base, 2 * s, 3 * s, 3 * s, 0.35)
    cv.paint(base, (60, 70, 90))
    cv.paint(erode(cv, base, 0.8 * s), vgrad((225, 230, 240), (140, 150, 170), Y(74), Y(86)))
    neck = cv.poly([(X(40), Y(62)), (X(56), Y(62)), (X(59), Y(79)), (X(37), Y(79))])
    cv.paint(neck, (60, 70, 90))
    cv.paint(erode(cv, neck, 0.8 * s), hgrad((150, 160, 180), (230, 235, 245), X(37), X(59)))
    bezel = cv.rect((X(0), Y(0), X(96), Y(68)), 6 * s)
    cv.shadow(bezel, 2.5 * s, 3.5 * s, 3 * s, 0.45)
    cv.paint(bezel, (40, 50, 70))
    inner = erode(cv, bezel, 1 * s)
    cv.paint(inner, vgrad((245, 247, 252), (170, 180, 198), Y(0), Y(68)))
    screen = cv.rect((X(6), Y(6), X(90), Y(58)), 2 * s)
    cv.paint(screen, (30, 40, 60))
    glass = erode(cv, screen, 0.8 * s)
    cv.paint(glass, vgrad((40, 120, 230), (10, 50, 150), Y(6), Y(58)))
    cubes(cv, (X(18), Y(26)), 16 * s, [((70, 150, 235), (30, 90, 180)), ((90, 200, 80), (40, 140, 40)),
                                        ((250, 200, 60), (200, 140, 20))])
    tick = cv.line([(X(50), Y(34)), (X(60), Y(45)), (X(82), Y(16))], 6.5 * s)
    cv.shadow(tick, 1 * s, 1.5 * s, 1.2 * s, 0.5)
    cv.paint(tick, (255, 255, 255))
    cv.paint(cv.line([(X(50), Y(34)), (X(60), Y(45)), (X(82), Y(16))], 4 * s),
             vgrad((150, 240, 110), (40, 170, 40), Y(16), Y(45)))
    sheen = inter(glass, cv.poly([(X(6), Y(6)), (X(64), Y(6)), (X(30), Y(58)), (X(6), Y(58))]))
    cv.paint(sheen, (255, 255, 255, 40))
    cv.paint(cv.ellipse((X(84), Y(61), X(88), Y(65))), (80, 200, 80))


def sparkle(cv, cx, cy, r, opacity=1.0):
    star = cv.poly([(cx, cy - r), (cx + r * 0.18, cy - r * 0.18), (cx + r, cy), (cx + r * 0.18, cy + r * 0.18),
                    (cx, cy + r), (cx - r * 0.18, cy + r * 0.18), (cx - r, cy), (cx - r * 0.18, cy - r * 0.18)])
    glow = cv.ellipse((cx - r * 0.45, cy - r * 0.45, cx + r * 0.45, cy + r * 0.45)).filter(
        ImageFilter.GaussianBlur(r * 0.3 * cv.k))
    cv.paint(glow, (255, 255, 255), 0.6 * opacity)
    cv.paint(star, (255, 255, 255), opacity)


def swoosh(cv, w, h, y_left, y_peak, peak_at, y_right, fill_opacity, line_opacity):
    """A lighter sweep below a curve that climbs from the left and levels off,
    edged with a thin highlight that fades out at both ends."""
    def y_at(x):
        t = x / w
        if t <= peak_at:
            u = t / peak_at
            return y_left + (y_peak - y_left) * (3 * u * u - 2 * u * u * u)
        u = (t - peak_at) / (1 - peak_at)
        return y_peak + (y_right - y_peak) * (3 * u * u - 2 * u * u * u)
    curve = [(x, y_at(x)) for x in [w * i / 64.0 for i in range(65)]]
    area = cv.poly(curve + [(w, h * 3), (0, h * 3)])
    cv.paint(area, (255, 255, 255), fill_opacity)
    edge = minus(area, ImageChops.offset(area, 0, int(round(1.5 * cv.k))))
    mid = w * peak_at
    cv.paint(inter(edge, cv.rect((0, -h, mid, 2 * h))),
             hgrad((255, 255, 255, 0), (255, 255, 255, int(255 * line_opacity)), 0, mid))
    cv.paint(inter(edge, cv.rect((mid, -h, w, 2 * h))),
             hgrad((255, 255, 255, int(255 * line_opacity)), (255, 255, 255, 0), mid, w))


def blue_backdrop(cv, w, h, top=(46, 120, 215), bottom=(12, 58, 150)):
    cv.paint(cv.rect((0, 0, w, h)), vgrad(top, bottom, 0, h))
    # a soft light from the upper left and two sweeps across the lower half
    cv.paint(cv.ellipse((-w * 0.2, -h * 1.2, w * 0.6, h * 0.9)).filter(ImageFilter.GaussianBlur(h * 0.25 * cv.k)),
             (120, 190, 255), 0.35)
    swoosh(cv, w, h, h * 1.05, h * 0.58, 0.72, h * 0.66, 0.06, 0.45)
    swoosh(cv, w, h, h * 1.15, h * 0.74, 0.85, h * 0.70, 0.05, 0.25)
    cv.paint(cv.rect((0, 0, w, h * 0.48)), vgrad((255, 255, 255, 46), (255, 255, 255, 8), 0, h * 0.48))


def white_text(cv, xy, s, fnt, shadow=0.55, colour=(255, 255, 255), glow=True):
    m = cv.text(xy, s, fnt)
    if glow:
        cv.shadow(m, 0, 0, 4, 0.35, (10, 30, 90))
    cv.shadow(m, 1.6, 2.0, 1.4, shadow, (5, 20, 70))
    cv.paint(m, colour)
    return m


def product_name(cv, x, y, px):
    """The product name in large white letters, faintly blue towards the foot;
    returns its width."""
    fnt = cv.font('LiberationSans-BoldItalic', px)
    m = white_text(cv, (x, y), 'Clearwell', fnt)
    cv.paint(m, vgrad((255, 255, 255), (205, 228, 255), y + px * 0.12, y + px * 0.9))
    return cv.text_size('Clearwell', fnt)[0]


def banner():
    W, H = 646, 100
    cv = Canvas(W, H)
    blue_backdrop(cv, W, H)
    computer(cv, 18, 12, 0.9)
    sparkle(cv, 104, 16, 9)
    sparkle(cv, 20, 68, 5, 0.8)
    nw = product_name(cv, 124, 10, 54)
    cv.paint(cv.text((124 + nw + 8, 42), 'Registry Cleaner', cv.font('LiberationSans-Bold', 15)),
             (170, 210, 255))
    white_text(cv, (127, 71), 'Keeps your registry clean, fast and free of errors.',
               cv.font('LiberationSans-Italic', 15), 0.5, (225, 238, 255), False)
    # faint rings around the help button's place, so the right end is not bare
    for r, op in ((26, 0.10), (44, 0.07), (64, 0.05), (86, 0.035)):
        cv.paint(cv.arc((621 - r, 72 - r, 621 + r, 72 + r), 0, 360, 1.4), (255, 255, 255), op)
    cv.paint(cv.ellipse((598, 49, 644, 95)).filter(ImageFilter.GaussianBlur(6 * cv.k)), (140, 200, 255), 0.35)
    # a thin light edge above the rule that the frame draws under the banner
    cv.paint(cv.rect((0, H - 2, W, H)), (110, 170, 235), 0.7)
    return cv.result()


def caption_button(bg, kind, down):
    """21x21 button drawn over the banner's own pixels, so its corners blend in."""
    cv = Canvas(21, 21, 1.0, bg)
    face = cv.rect((0, 0, 21, 21), 3.5)
    cv.paint(face, (255, 255, 255))
    inner = erode(cv, face, 1.0)
    if kind == 'close':
        top, bottom = ((235, 110, 80), (200, 50, 25)) if not down else ((185, 55, 30), (220, 95, 65))
    else:
        top, bottom = ((95, 155, 250), (25, 85, 215)) if not down else ((25, 80, 200), (80, 140, 240))
    cv.paint(inner, vgrad(top, bottom, 1, 20))
    if not down:
        gloss(cv, inter(inner, cv.rect((1, 1, 20, 10), 3)), 1, 10, 0.45)
    else:
        cv.paint(minus(inner, ImageChops.offset(inner, int(1 * SS), int(1 * SS))), (0, 0, 0), 0.25)
    off = 0.5 if down else 0
    if kind == 'close':
        glyph = union(cv.line([(6.5 + off, 6.5 + off), (14.5 + off, 14.5 + off)], 2.6),
                      cv.line([(14.5 + off, 6.5 + off), (6.5 + off, 14.5 + off)], 2.6))
    else:
        glyph = cv.rect((5.5 + off, 12.5 + off, 12.5 + off, 15.5 + off), 0.5)
    cv.shadow(glyph, 0.5, 0.5, 0.4, 0.4)
    cv.paint(glyph, (255, 255, 255))
    return cv.result()


def help_button(bg, down):
    """28x37; only the left 26 columns show, so the mark is centred on those."""
    cv = Canvas(28, 37, 1.0, bg)
    off = 1 if down else 0
    fnt = cv.font('LiberationSans-Bold', 45)
    m = cv.text((13 + off, 19 + off), '?', fnt, anchor='mm')
    cv.shadow(m, 1.2, 1.5, 1.2, 0.5 if not down else 0.3, (5, 20, 70))
    cv.paint(m, (110, 45, 0))
    inner = erode(cv, m, 1.1)
    if down:
        cv.paint(inner, vgrad((240, 140, 20), (255, 190, 60), 3, 35))
    else:
        cv.paint(inner, vgrad((255, 215, 90), (240, 120, 0), 3, 35))
        gloss(cv, inner, 3, 18, 0.55)
    return cv.result()


def pattern_tile():
    """150x100, pure white but for a faint diagonal watermark; tiles seamlessly."""
    W, H = 150, 100
    cv = Canvas(W, H, 1.0, (255, 255, 255, 255))
    fnt = cv.font('LiberationSans-BoldItalic', 17)
    word = Image.new('L', (int(120 * SS), int(30 * SS)), 0)
    ImageDraw.Draw(word).text((60 * SS, 15 * SS), 'Clearwell', font=fnt, fill=255, anchor='mm')
    word = word.rotate(33, resample=Image.BICUBIC, expand=True)
    m = Image.new('L', cv.img.size, 0)
    for dx in (-W, 0, W):
        for dy in (-H, 0, H):
            layer = Image.new('L', cv.img.size, 0)
            layer.paste(word, (int((W / 2 + dx) * SS - word.width / 2), int((H / 2 + dy) * SS - word.height / 2)))
            m = ImageChops.lighter(m, layer)
    cv.paint(m, (230, 237, 248))
    return cv.result()


def separator():
    cv = Canvas(370, 1, 1.0, (255, 255, 255, 255))
    cv.paint(cv.rect((0, 0, 370, 1)), hgrad(BORDER + (255,), (255, 255, 255, 255), 0, 370))
    return cv.result()


def scan_banner():
    W, H = 386, 25
    cv = Canvas(W, H)
    cv.paint(cv.rect((0, 0, W, H)), vgrad((70, 145, 230), (20, 80, 175), 0, H))
    cv.paint(cv.rect((0, 0, W, 12)), vgrad((255, 255, 255, 70), (255, 255, 255, 10), 0, 12))
    icon = draw_icon(20, lambda c: motif_magnifier(c, (3, 3, 33, 33), (44, 44)))
    cv.paste(icon, 7, 3)
    white_text(cv, (32, 5.5), 'Clearwell Registry Scan', cv.font('LiberationSans-Bold', 13), 0.6, glow=False)
    return cv.result()


def picture_dialog(W, H, band):
    """The splash and repair pictures: blue above `band`, a pale panel below it,
    an amber rule between."""
    cv = Canvas(W, H)
    blue_backdrop(cv, W, band)
    cv.paint(cv.rect((0, band, W, H)), vgrad((255, 255, 255), (226, 235, 247), band, H))
    cv.paint(cv.rect((0, band, W, band + 3)), hgrad((255, 190, 40), (255, 140, 20), 0, W))
    return cv


def framed(cv):
    cv.paint(minus(cv.rect((0, 0, cv.w, cv.h)), cv.rect((1, 1, cv.w - 1, cv.h - 1))), NAVY)
    return cv.result()


def splash():
    W, H = 464, 276
    cv = picture_dialog(W, H, 204)
    computer(cv, 26, 48, 1.2)
    sparkle(cv, 140, 50, 12)
    sparkle(cv, 28, 132, 7, 0.8)
    product_name(cv, 172, 62, 58)
    cv.paint(cv.text((178, 128), 'Registry Cleaner', cv.font('LiberationSans-Bold', 21)), (175, 212, 255))
    white_text(cv, (179, 158), 'Scan. Repair. Back up every change.', cv.font('LiberationSans-Italic', 14),
               0.45, (220, 235, 255), False)
    cv.paint(cv.text((22, 222), 'Version 2.0', cv.font('LiberationSans-Bold', 13)), (26, 80, 160))
    cv.paint(cv.text((22, 244), 'Loading, please wait...', cv.font('LiberationSans-Regular', 12)), (80, 95, 120))
    cv.paint(cv.text((W - 22, 244), 'Brightmoor', cv.font('LiberationSans-BoldItalic', 13), anchor='ra'),
             (120, 140, 170))
    return framed(cv)


def repair():
    W, H = 464, 154
    cv = picture_dialog(W, H, 58)
    icon = draw_icon(48, icon_scanfix)
    cv.paste(icon, 16, 5)
    white_text(cv, (76, 14), 'Repairing registry errors', cv.font('LiberationSans-BoldItalic', 25))
    cv.paint(cv.text((22, 74), 'Please wait while Clearwell repairs the selected errors.',
                     cv.font('LiberationSans-Bold', 13)), (26, 70, 140))
    cv.paint(cv.text((22, 94), 'A backup of every change is kept, so you can undo it from Backup & Restore.',
                     cv.font('LiberationSans-Regular', 12)), (70, 85, 110))
    # a progress trough with blocks in the system's green
    trough = cv.rect((22, 120, W - 22, 136), 3)
    cv.paint(trough, (110, 130, 160))
    cv.paint(erode(cv, trough, 1), vgrad((236, 240, 246), (255, 255, 255), 121, 135))
    for i in range(22):
        x = 26 + i * 13
        blk = cv.rect((x, 123, x + 10, 133), 1)
        cv.paint(blk, vgrad((160, 235, 150), (40, 170, 40), 123, 133))
        gloss(cv, inter(blk, cv.rect((x, 123, x + 10, 128))), 123, 128, 0.5)
    return framed(cv)


# --------------------------------------------------------------------------- main

def main():
    ban = banner()
    save_bmp(ban, 'banner.bmp')                                     # 131
    # caption buttons sit at view (600..644, 6..27) and help at (610, 56): banner minus (2, 2)
    close_bg = ban.crop((621, 4, 642, 25))
    min_bg = ban.crop((598, 4, 619, 25))
    help_bg = ban.crop((608, 54, 636, 91))
    save_bmp(caption_button(close_bg, 'close', False), 'close.bmp')            # 132
    save_bmp(caption_button(close_bg, 'close', True), 'closedown.bmp')         # 133
    save_bmp(caption_button(min_bg, 'minimize', False), 'minimize.bmp')        # 134
    save_bmp(caption_button(min_bg, 'minimize', True), 'minimizedown.bmp')     # 135
    save_bmp(pattern_tile(), 'pattern.bmp')                         # 136
    save_bmp(navigation_strip(), 'navigation.bmp')                  # 137
    save_bmp(separator(), 'separator.bmp')                          # 145
    save_bmp(scan_banner(), 'scanbanner.bmp')                       # 149
    save_bmp(splash(), 'splash.bmp')                                # 152
    save_bmp(help_button(help_bg, False), 'help.bmp')               # 153
    save_bmp(help_button(help_bg, True), 'helpdown.bmp')            # 154
    save_bmp(repair(), 'repair.bmp')                                # 155
    for name, fn in PAGE_ICONS:                                     # 138..144
        save_ico([draw_icon(s, fn) for s in (48, 32, 16)], name)


if __name__ == '__main__':
    main()
