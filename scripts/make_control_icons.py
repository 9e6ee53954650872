#!/usr/bin/env python3
"""Draws the plain control glyphs under resources/icons/ (20x20 RGBA PNGs).

Run once after adding a glyph; the PNGs are committed. Only the standard
library is used so the script runs anywhere.
"""
import math
import os
import struct
import sys
import zlib

SIZE = 20
INK = (60, 60, 60)


class Canvas:
    def __init__(self):
        self.a = [[0.0] * SIZE for _ in range(SIZE)]

    def cover(self, inside, ss=4):
        # Anti-aliased fill of a point predicate by supersampling.
        for y in range(SIZE):
            for x in range(SIZE):
                hits = 0
                for sy in range(ss):
                    for sx in range(ss):
                        if inside(x + (sx + 0.5) / ss, y + (sy + 0.5) / ss):
                            hits += 1
                if hits:
                    self.a[y][x] = max(self.a[y][x], hits / (ss * ss))

    def erase(self, inside, ss=4):
        for y in range(SIZE):
            for x in range(SIZE):
                hits = sum(1 for sy in range(ss) for sx in range(ss)
                           if inside(x + (sx + 0.5) / ss, y + (sy + 0.5) / ss))
                self.a[y][x] *= 1 - hits / (ss * ss)

    def polygon(self, pts):
        def inside(px, py):
            c = False
            n = len(pts)
            for i in range(n):
                x1, y1 = pts[i]
                x2, y2 = pts[(i + 1) % n]
                if (y1 > py) != (y2 > py) and px < (x2 - x1) * (py - y1) / (y2 - y1) + x1:
                    c = not c
            return c
        self.cover(inside)

    def line(self, x1, y1, x2, y2, w=2.0):
        dx, dy = x2 - x1, y2 - y1
        ll = dx * dx + dy * dy or 1e-9

        def inside(px, py):
            t = max(0.0, min(1.0, ((px - x1) * dx + (py - y1) * dy) / ll))
            cx, cy = x1 + t * dx, y1 + t * dy
            return (px - cx) ** 2 + (py - cy) ** 2 <= (w / 2) ** 2
        self.cover(inside)

    def rect(self, l, t, r, b):
        self.cover(lambda px, py: l <= px <= r and t <= py <= b)

    def frame(self, l, t, r, b, w=1.5):
        self.cover(lambda px, py: l <= px <= r and t <= py <= b and
                   not (l + w <= px <= r - w and t + w <= py <= b - w))

    def disc(self, cx, cy, r):
        self.cover(lambda px, py: (px - cx) ** 2 + (py - cy) ** 2 <= r * r)

    def ring(self, cx, cy, r, w=1.8, start=0.0, end=360.0):
        def inside(px, py):
            d = math.hypot(px - cx, py - cy)
            if abs(d - r) > w / 2:
                return False
            ang = math.degrees(math.atan2(py - cy, px - cx)) % 360
            return start <= ang <= end if start <= end else (ang >= start or ang <= end)
        self.cover(inside)

    def png(self, path):
        raw = bytearray()
        for row in self.a:
            raw.append(0)
            for v in row:
                raw += bytes((*INK, int(round(v * 255))))

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
        data = b"\x89PNG\r\n\x1a\n"
        data += chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
        data += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
        data += chunk(b"IEND", b"")
        with open(path, "wb") as f:
            f.write(data)


def arrow_left(c):
    c.polygon([(4, 10), (11, 3.5), (11, 7.5), (16, 7.5), (16, 12.5), (11, 12.5), (11, 16.5)])


def arrow_right(c):
    c.polygon([(16, 10), (9, 3.5), (9, 7.5), (4, 7.5), (4, 12.5), (9, 12.5), (9, 16.5)])


def arrow_up(c):
    c.polygon([(10, 4), (16.5, 11), (12.5, 11), (12.5, 16), (7.5, 16), (7.5, 11), (3.5, 11)])


def arrow_down(c):
    c.polygon([(10, 16), (16.5, 9), (12.5, 9), (12.5, 4), (7.5, 4), (7.5, 9), (3.5, 9)])


def bookmark(c):
    c.polygon([(5, 3), (15, 3), (15, 17), (10, 12.5), (5, 17)])


def pencil(c):
    c.line(6, 14, 14.5, 5.5, 3.2)
    c.polygon([(3.5, 16.5), (4.5, 12.8), (7.2, 15.5)])


def note(c):
    c.frame(4, 3, 16, 17)
    for y in (7, 10, 13):
        c.line(6.5, y, 13.5, y, 1.2)


def notes(c):
    c.frame(6, 2, 17, 14)
    c.frame(3, 5, 14, 18)
    c.erase(lambda px, py: 4.5 <= px <= 12.5 and 6.5 <= py <= 16.5)
    for y in (9, 12, 15):
        c.line(5.5, y, 11.5, y, 1.2)


def cross(c):
    c.line(5, 5, 15, 15, 2.2)
    c.line(15, 5, 5, 15, 2.2)


def clear(c):
    c.disc(10, 10, 7.5)
    c.erase(lambda px, py: (math.hypot(px - 10, py - 10) <= 7.5 and
                            (abs((px - py)) <= 1.1 or abs((px + py) - 20) <= 1.1) and
                            abs(px - 10) <= 3.5 and abs(py - 10) <= 3.5))


def plus(c):
    c.line(10, 4, 10, 16, 2.2)
    c.line(4, 10, 16, 10, 2.2)


def add_link(c):
    c.ring(7, 10, 3.5, 1.5)
    c.ring(12, 10, 3.5, 1.5)
    c.line(15, 2, 15, 8, 1.6)
    c.line(12, 5, 18, 5, 1.6)


def chevrons(c):
    for x in (4, 10):
        c.line(x, 5, x + 5, 10, 2)
        c.line(x + 5, 10, x, 15, 2)


def dots(c):
    for x in (4.5, 10, 15.5):
        c.disc(x, 10, 1.8)


def triangle_down(c):
    c.polygon([(5, 8), (15, 8), (10, 14)])


def compare(c):
    c.frame(2, 4, 9, 16, 1.3)
    c.frame(11, 4, 18, 16, 1.3)
    for y in (8, 11):
        c.line(4, y, 7, y, 1.1)
        c.line(13, y, 16, y, 1.1)


def horizontal(c):
    c.frame(3, 3, 17, 9, 1.4)
    c.frame(3, 11, 17, 17, 1.4)


def recycle(c):
    c.ring(10, 10, 6, 2, 40, 320)
    c.polygon([(14, 2.5), (17.5, 7.5), (12, 8)])


def info(c):
    c.ring(10, 10, 7.5, 1.5)
    c.disc(10, 6.3, 1.3)
    c.line(10, 9, 10, 14.5, 2)


def outline(c):
    for y in (5, 10, 15):
        c.disc(4.5, y, 1.4)
        c.line(8, y, 16, y, 1.6)


def versions(c):
    c.frame(6, 2, 17, 14, 1.3)
    c.erase(lambda px, py: 3 <= px <= 14 and 5 <= py <= 18)
    c.frame(3, 5, 14, 18, 1.3)


def magnifier(sign):
    def draw(c):
        c.ring(8.5, 8.5, 5, 1.6)
        c.line(12.2, 12.2, 17, 17, 2.4)
        c.line(6, 8.5, 11, 8.5, 1.4)
        if sign == "+":
            c.line(8.5, 6, 8.5, 11, 1.4)
    return draw


def enlarge(c):
    c.frame(3, 3, 17, 17, 1.3)
    c.polygon([(9, 5), (15, 5), (15, 11)])
    c.polygon([(5, 9), (5, 15), (11, 15)])


def restore(c):
    c.frame(3, 3, 17, 17, 1.3)
    c.polygon([(14, 6), (14, 10), (10, 10), (10, 6)])
    c.line(10, 10, 6, 14, 1.6)


def language(c):
    c.frame(2, 5, 18, 15, 1.3)
    for x in (5, 8, 11, 14):
        c.rect(x - 0.7, 7.5, x + 0.7, 9)
    c.rect(6, 11.3, 14, 12.6)


def missing(c):
    c.frame(3, 3, 17, 17, 1.3)
    c.line(3.5, 3.5, 16.5, 16.5, 1.2)
    c.line(16.5, 3.5, 3.5, 16.5, 1.2)


def chevron_left(c):
    c.line(12.5, 4.5, 7, 10, 2.2)
    c.line(7, 10, 12.5, 15.5, 2.2)


def chevron_right(c):
    c.line(7.5, 4.5, 13, 10, 2.2)
    c.line(13, 10, 7.5, 15.5, 2.2)


def small_cross(c):
    c.line(6.5, 6.5, 13.5, 13.5, 1.8)
    c.line(13.5, 6.5, 6.5, 13.5, 1.8)


def tie(c):
    c.ring(7, 10, 3.5, 1.6)
    c.ring(13, 10, 3.5, 1.6)


def scope(bars):
    # One, two or three stacked bars: the search reaches an article, a
    # paragraph or a section.
    def draw(c):
        c.frame(3, 3, 17, 17, 1.3)
        for k in range(bars):
            top = 6 + k * 3.5
            c.rect(6, top, 14, top + 2)
    return draw


def flex(on):
    def draw(c):
        pts = [(3 + i * 0.5, 10 + 3.5 * math.sin((3 + i * 0.5) * 0.8)) for i in range(29)]
        for (x1, y1), (x2, y2) in zip(pts, pts[1:]):
            c.line(x1, y1, x2, y2, 1.8 if on else 1.0)
    return draw


def letter_a(height):
    # A capital A of that height, standing on the same line for both sizes.
    def draw(c):
        bottom, top = 16.0, 16.0 - height
        half = height * 0.4
        c.line(10 - half, bottom, 10, top, 1.5)
        c.line(10, top, 10 + half, bottom, 1.5)
        bar = bottom - height * 0.35
        c.line(10 - half * 0.55, bar, 10 + half * 0.55, bar, 1.2)
    return draw


def minus(c):
    c.rect(4, 9, 16, 11)


def funnel(c):
    c.polygon([(3, 4), (17, 4), (11.5, 10.5), (11.5, 16), (8.5, 14.5), (8.5, 10.5)])


def amplify(c):
    # An arrow carrying the row into the open text.
    c.line(3, 10, 12, 10, 2.0)
    c.polygon([(11, 5.5), (16.5, 10), (11, 14.5)])


# Picture number -> glyph. Control items ask for 10000 + their icon number.
GLYPHS = {
    10320: plus,           # library: add files
    10321: compare,        # compare-text options
    10322: amplify,        # library: amplify to a row
    10323: info,           # library: a row's about box
    10331: info,           # about box button
    10350: language,       # go-to bar blank language
    10400: horizontal,     # all panes horizontal
    10450: missing,        # picture that cannot be read
    10490: enlarge,        # magnify zone
    10491: restore,        # restore zone
    10496: small_cross,    # close a zone
    10498: cross,          # close
    10500: clear,          # clear a search field
    10518: triangle_down,  # a tab's menu
    10630: triangle_down,  # condition row pop-up
    10654: dots,           # hover-pick / own tools options
    10660: flex(True),     # flexible search on
    10661: flex(False),    # flexible search off
    10665: scope(1),       # tool search scope: article
    10666: scope(2),       # tool search scope: paragraph
    10667: scope(3),       # tool search scope: section
    10702: chevrons,       # more (side browser)
    10960: outline,        # contents toggle
    11005: arrow_left,     # prior link
    11006: arrow_right,    # next link
    11007: arrow_up,       # go-to bar: previous
    11008: arrow_down,     # go-to bar: next
    11040: recycle,        # recycle
    11041: tie,            # a tab's tie menu
    11046: plus,           # add a row
    11047: minus,          # remove all rows
    11050: chevron_right,  # tabs scrolled right
    11051: chevron_left,   # tabs scrolled left
    11053: add_link,       # add a link
    11054: chevrons,       # overflow
    11130: letter_a(7),    # smaller text
    11131: letter_a(12),   # larger text
    11133: versions,       # versions pop-up
    11134: magnifier("+"),
    11135: magnifier("-"),
    11550: funnel,         # library: section filter
    11250: bookmark,       # margin bookmark
    11251: bookmark,       # go-to bar bookmark button
    11255: pencil,         # add a note
    11260: note,           # one note
    11261: notes,          # several notes
}


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "resources", "icons")
    for number, draw in sorted(GLYPHS.items()):
        path = os.path.join(root, "%d.png" % number)
        if os.path.exists(path) and "--force" not in sys.argv:
            continue
        c = Canvas()
        draw(c)
        c.png(path)


if __name__ == "__main__":
    main()
