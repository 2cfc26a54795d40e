#!/usr/bin/python3
"""Draws Hush Vale's application icon (hushvale.ico: 48, 32 and 16 pixel images)
beside this script: a shield with a broom sweeping it clean.

Needs Debian's Pillow:
    apt-get install -y python3-pil
Run from anywhere:
    /usr/bin/python3 hushvale/res/drawicon.py

Shapes are drawn SS times larger and averaged down. Each image is 32-bit with
alpha and carries a matching AND mask, so it also looks right where alpha is
ignored.
"""
import os
import struct

from PIL import Image, ImageChops, ImageDraw, ImageFilter

HERE = os.path.dirname(os.path.abspath(__file__))
SS = 8
RIM = (15, 45, 90)


class Canvas:
    """An RGBA square drawn SS times larger on a 48-unit design grid."""

    def __init__(self, size):
        self.size = size
        self.k = SS * size / 48.0
        self.img = Image.new('RGBA', (size * SS, size * SS), (0, 0, 0, 0))

    def pts(self, points):
        return [(x * self.k, y * self.k) for x, y in points]

    def mask(self, fn):
        m = Image.new('L', self.img.size, 0)
        fn(ImageDraw.Draw(m))
        return m

    def poly(self, points):
        return self.mask(lambda d: d.polygon(self.pts(points), fill=255))

    def ellipse(self, x0, y0, x1, y1):
        return self.mask(lambda d: d.ellipse([x0 * self.k, y0 * self.k, x1 * self.k, y1 * self.k], fill=255))

    def line(self, points, width):
        w = max(1, int(round(width * self.k)))

        def fn(d):
            p = self.pts(points)
            d.line(p, fill=255, width=w, joint='curve')
            for x, y in (p[0], p[-1]):
                d.ellipse([x - w / 2, y - w / 2, x + w / 2, y + w / 2], fill=255)
        return self.mask(fn)

    def erode(self, m, width):
        size = 2 * max(1, int(round(width * self.k))) + 1
        while size > 9:
            m = m.filter(ImageFilter.MinFilter(9))
            size -= 8
        return m.filter(ImageFilter.MinFilter(size)) if size >= 3 else m

    def paint(self, m, paint, opacity=1.0):
        if callable(paint):
            layer = paint(self)
        else:
            layer = Image.new('RGBA', self.img.size, tuple(paint[:3]) + (255,))
            if len(paint) == 4:
                opacity *= paint[3] / 255.0
        a = ImageChops.multiply(layer.getchannel('A'), m)
        if opacity < 1.0:
            a = a.point(lambda v: int(v * opacity + 0.5))
        layer.putalpha(a)
        self.img = Image.alpha_composite(self.img, layer)

    def shadow(self, m, dx, dy, blur, opacity):
        s = ImageChops.offset(m, int(dx * self.k), int(dy * self.k)).filter(ImageFilter.GaussianBlur(blur * self.k))
        self.paint(s, (0, 0, 0), opacity)

    def result(self):
        return self.img.resize((self.size, self.size), Image.BOX)


def vgrad(c0, c1, y0, y1):
    def f(cv):
        W, H = cv.img.size
        top, bot = int(y0 * cv.k), int(y1 * cv.k)
        a = tuple(c0[:3]) + (c0[3] if len(c0) == 4 else 255,)
        b = tuple(c1[:3]) + (c1[3] if len(c1) == 4 else 255,)
        g = Image.linear_gradient('L').resize((W, max(1, bot - top)))
        m = Image.new('L', (W, H), 0)
        m.paste(255, (0, bot, W, H))
        m.paste(g, (0, top))
        return Image.composite(Image.new('RGBA', (W, H), b), Image.new('RGBA', (W, H), a), m)
    return f


def star(cv, cx, cy, r):
    q = r * 0.2
    return cv.poly([(cx, cy - r), (cx + q, cy - q), (cx + r, cy), (cx + q, cy + q),
                    (cx, cy + r), (cx - q, cy + q), (cx - r, cy), (cx - q, cy - q)])


def draw(size):
    cv = Canvas(size)
    small = size <= 16
    rim = 1.6 if not small else 3.0
    shield = cv.poly([(24, 2), (43, 8), (42, 24), (36, 36), (24, 46), (12, 36), (6, 24), (5, 8)])
    cv.shadow(shield, 1.2, 1.5, 1.2, 0.35)
    cv.paint(shield, RIM)
    inner = cv.erode(shield, rim)
    cv.paint(inner, vgrad((90, 170, 250), (15, 70, 170), 2, 46))
    # the shield's lit left half
    cv.paint(ImageChops.multiply(inner, cv.poly([(0, 0), (24, 0), (24, 48), (0, 48)])), (255, 255, 255), 0.16)
    cv.paint(ImageChops.multiply(inner, cv.ellipse(2, -14, 46, 22)), vgrad((255, 255, 255, 120), (255, 255, 255, 0), 2, 22))
    # the broom: handle from the upper right, bristles fanning to the lower left
    hw = 3.4 if not small else 5.0
    handle = cv.line([(39, 5), (25, 25)], hw)
    bristles = cv.poly([(24.5, 21), (30.5, 26.5), (22, 41), (17, 43.5), (11, 40.5), (10, 36)])
    broom = ImageChops.lighter(handle, bristles)
    cv.shadow(broom, 1.0, 1.2, 1.0, 0.45)
    cv.paint(broom, (80, 40, 0))
    cv.paint(cv.erode(handle, 0.9 if not small else 1.4), vgrad((235, 170, 100), (170, 95, 35), 5, 25))
    cv.paint(cv.erode(bristles, 0.9 if not small else 1.4), vgrad((255, 230, 120), (225, 150, 20), 21, 43))
    if not small:
        for a, b in (((25.5, 25.5), (16, 40)), ((28, 27), (21, 39)), ((23, 24), (12.5, 37))):
            cv.paint(cv.line([a, b], 0.8), (170, 100, 10), 0.8)
        band = cv.line([(23.5, 22.5), (30, 28)], 2.2)
        cv.paint(band, (200, 40, 30))
    # a clean sparkle
    sr = 8 if not small else 10
    s = star(cv, 13.5 if not small else 14, 14 if not small else 15, sr)
    cv.shadow(s, 0, 0, 1.2, 0.5)
    cv.paint(s, (255, 255, 255))
    if not small:
        cv.paint(star(cv, 35, 33, 4), (255, 255, 255), 0.9)
    return cv.result()


def save_ico(images, name):
    """Pixels under half opacity get a set AND bit and black colour, so drawing
    through the mask alone leaves them unchanged."""
    blobs = []
    for im in images:
        w, h = im.size
        px = im.load()
        stride = ((w + 31) // 32) * 4
        xor, andm = bytearray(), bytearray()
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
        out += struct.pack('<BBBBHHII', w, h, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    for _, _, data in blobs:
        out += data
    with open(os.path.join(HERE, name), 'wb') as f:
        f.write(out)


if __name__ == '__main__':
    save_ico([draw(s) for s in (48, 32, 16)], 'hushvale.ico')
