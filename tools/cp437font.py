#!/usr/bin/env python3
"""Makes platform/Cp437Font.cpp, the 8 x 14 code page 437 font, from Linux
console fonts (PSF1 or PSF2, optionally gzip-compressed).

A console font is indexed by glyph position, not by code page, so every code
page 437 byte is turned into its Unicode point and the glyph is found through
the font's unicode table. Bytes 1 to 31 and 127 are the pictures the PC shows
for them (the triangle, the arrows ...), not control characters. A byte whose
point the font lacks is tried with a look-alike point, then in the next font
given; a byte no font has stops the conversion, since a silently blank
box-drawing piece would break every frame.

No single VGA-style face of the package covers all of code page 437.
Uni2-VGA14 gives most bytes, but it draws the double box lines as single ones
and the triangles as arrows; FullCyrSlav-VGA14 has the double lines,
FullGreek-VGA14 the triangles, and Uni2-Fixed14 six rarely seen signs that no
VGA face has (the peseta, the reversed not, the infinity, the intersection,
the identity and the superscript n).

Usage: tools/cp437font.py [--out OUT.cpp] [FONT.psf.gz...]
(defaults: the four faces above from /usr/share/consolefonts, of Debian's
package console-setup-linux, and platform/Cp437Font.cpp)
"""

import gzip
import os
import struct
import sys

FONT_DIR = "/usr/share/consolefonts"
DEFAULT_FONTS = ["Uni2-VGA14.psf.gz", "FullCyrSlav-VGA14.psf.gz",
                 "FullGreek-VGA14.psf.gz", "Uni2-Fixed14.psf.gz"]

# Entries whose bitmap is not the point the table names: several VGA faces
# list the superscript n for a copyright sign.
WRONG = {("Lat15-VGA14.psf.gz", 0x207F), ("FullGreek-VGA14.psf.gz", 0x207F),
         ("Arabic-VGA14.psf.gz", 0x207F), ("CyrKoi-VGA14.psf.gz", 0x207F),
         ("Hebrew-VGA14.psf.gz", 0x207F), ("Lat38-VGA14.psf.gz", 0x207F)}
DEFAULT_OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..",
                           "platform", "Cp437Font.cpp")

# The PC pictures of the control range; 0 is an empty cell.
LOW = [
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
]

# Points some fonts carry instead of the canonical one.
ALTERNATIVES = {
    0x25BA: [0x25B6], 0x25C4: [0x25C0], 0x2302: [0x2303],
    0x00DF: [0x03B2], 0x03B2: [0x00DF], 0x00B5: [0x03BC], 0x03BC: [0x00B5],
    0x2211: [0x03A3], 0x03A3: [0x2211], 0x2126: [0x03A9], 0x03A9: [0x2126],
    0x2205: [0x03C6, 0x00F8], 0x03C6: [0x2205, 0x00F8],
    0x2208: [0x03B5], 0x03B5: [0x2208],
    0x00A0: [0x0020], 0x0000: [0x0020],
}


def cp437_points():
    points = []
    for b in range(256):
        if b < 32:
            points.append(LOW[b])
        elif b == 127:
            points.append(0x2302)
        else:
            points.append(ord(bytes([b]).decode("cp437")))
    return points


def read_psf(data):
    """Returns (glyph bytes, height, width, the points of each glyph in the
    order the font lists them)."""
    if data[:4] == b"\x72\xb5\x4a\x86":
        (_, _, header, flags, count, charsize, height,
         width) = struct.unpack("<4sIIIIIII", data[:32])
        glyphs = [data[header + i * charsize: header + (i + 1) * charsize]
                  for i in range(count)]
        table = [[] for _ in range(count)]
        if flags & 1:
            pos = header + count * charsize
            for i in range(count):
                end = data.index(b"\xff", pos)
                entry = data[pos:end]
                pos = end + 1
                # Only the single points before the first sequence (0xFE).
                singles = entry.split(b"\xfe")[0]
                for ch in singles.decode("utf-8"):
                    table[i].append(ord(ch))
        return glyphs, height, width, table
    if data[:2] == b"\x36\x04":
        mode, charsize = data[2], data[3]
        count = 512 if mode & 1 else 256
        glyphs = [data[4 + i * charsize: 4 + (i + 1) * charsize]
                  for i in range(count)]
        table = [[] for _ in range(count)]
        if mode & 2:
            pos = 4 + count * charsize
            for i in range(count):
                seq = False
                while True:
                    (u,) = struct.unpack("<H", data[pos:pos + 2])
                    pos += 2
                    if u == 0xFFFF:
                        break
                    if u == 0xFFFE:
                        seq = True
                    elif not seq:
                        table[i].append(u)
        return glyphs, charsize, 8, table
    raise SystemExit("not a PSF font")


def load(font):
    with open(font, "rb") as f:
        data = f.read()
    if data[:2] == b"\x1f\x8b":
        data = gzip.decompress(data)
    glyphs, height, width, lists = read_psf(data)
    if height != 14 or width != 8:
        raise SystemExit(f"{font}: {width}x{height}, need 8x14")
    if not any(lists):
        raise SystemExit(f"{font}: no unicode table")
    table = {}
    for i, points in enumerate(lists):
        for point in points:
            table.setdefault(point, []).append(i)
    # A glyph often stands in for several points (the arrow -> for the
    # triangle too); it belongs to the point listed first for it.
    first = {i: points[0] for i, points in enumerate(lists) if points}
    name = os.path.basename(font)
    for wrong_name, point in WRONG:
        if wrong_name == name:
            table.pop(point, None)
    return glyphs, table, first


def main():
    args = sys.argv[1:]
    out = DEFAULT_OUT
    if len(args) >= 2 and args[0] == "--out":
        out, args = args[1], args[2:]
    fonts = args or [os.path.join(FONT_DIR, f) for f in DEFAULT_FONTS]
    loaded = [load(f) for f in fonts]

    rows = []
    origin = []
    missing = []
    points = cp437_points()
    wanted = set(points)
    for b, point in enumerate(points):
        found = None
        for n, (glyphs, table, first) in enumerate(loaded):
            for p in [point] + ALTERNATIVES.get(point, []):
                for i in table.get(p, []):
                    # A stand-in for another byte's point would show that
                    # byte's picture twice: look further.
                    if first[i] != p and first[i] in wanted:
                        continue
                    found = (n, glyphs[i])
                    break
                if found:
                    break
            if found:
                break
        if found is None:
            if b == 0:
                rows.append(bytes(14))
                origin.append(0)
                continue
            missing.append(f"{b} (U+{point:04X})")
            continue
        origin.append(found[0])
        rows.append(found[1])
    if missing:
        raise SystemExit("no font has: " + ", ".join(missing))

    names = [os.path.basename(f) for f in fonts]
    command = "tools/cp437font.py" + "".join(
        " " + (f if args else os.path.join(FONT_DIR, os.path.basename(f))) for f in fonts)
    if not args:
        command = "tools/cp437font.py"
    lines = [
        "// Generated by: " + command,
        "// from the console fonts " + ", ".join(names),
        "// of Debian's package console-setup-linux (" + FONT_DIR + ").",
        "// Do not edit; run the command again instead.",
        "//",
        "// The 8 x 14 character font of code page 437, one entry a byte, the top",
        "// row first, the leftmost pixel in the highest bit.",
        '#include "platform/Cp437Font.h"',
        "",
        "namespace morv {",
        "",
        "const uint8_t kCp437Font[256][14] = {",
    ]
    for b, glyph in enumerate(rows):
        cells = ", ".join(f"0x{v:02X}" for v in glyph)
        note = f"  // {b}" + (f" from {names[origin[b]]}" if origin[b] else "")
        lines.append(f"    {{{cells}}},{note}")
    lines += ["};", "", "}  // namespace morv", ""]
    with open(out, "w") as f:
        f.write("\n".join(lines))


if __name__ == "__main__":
    main()
