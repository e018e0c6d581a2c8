#!/usr/bin/env python3
"""Builds the program's three font files and the renderer's glyph tables.

Sources: Debian's console fonts (package console-setup-linux)
  /usr/share/consolefonts/Uni2-VGA16.psf.gz, Uni2-VGA14.psf.gz, Uni2-VGA8.psf.gz
read through their Unicode tables in code page 437 order (the mapping is taken
from src/platform/cp437.h). A glyph counts as present only when the code point
is the first Unicode entry of a non-empty font glyph; later entries are
stand-ins (the fonts show the double box lines as single ones and the
triangles as arrows).
Glyphs a font lacks are drawn here: triangles, block halves, the dark shade,
the double and mixed box lines (joined to the font's own single lines), a few
symbols taken from the sibling font of the other height, and a few 8-row
glyphs drawn by hand.

Outputs (run from the repository root: tools/build_fonts.py):
  data/VGA.FON      4096 bytes, 256 glyphs x 16 rows, bit 7 leftmost
  data/Herc.FON     3584 bytes, 256 glyphs x 14 rows
  data/CGAMed.FON   4096 bytes, 256 glyphs x 8 rows, two bytes per row as in
                    CGA four-colour memory (each pixel a bit pair, 11 = set)
  src/platform/render/glyph_tables.cpp   the 16-, 14- and 8-row tables
"""

import gzip
import pathlib
import re
import struct
import sys

FONT_DIR = pathlib.Path("/usr/share/consolefonts")
ROOT = pathlib.Path(__file__).resolve().parent.parent

PSF1_MAGIC = b"\x36\x04"
PSF1_MODE512 = 0x01
PSF1_SEPARATOR = 0xFFFF
PSF1_SEQUENCE_START = 0xFFFE


def read_cp437_table():
    """The 256 code points of code page 437 from src/platform/cp437.h."""
    text = (ROOT / "src/platform/cp437.h").read_text(encoding="utf-8")
    start = text.index("kCp437ToUnicode = {")
    body = text[start:text.index("};", start)]
    tokens = re.findall(r"U'(\\u[0-9A-Fa-f]{4}|\\\\|\\'|[^\\])'", body)
    table = []
    for token in tokens:
        if token.startswith("\\u"):
            table.append(int(token[2:], 16))
        elif token == "\\\\":
            table.append(ord("\\"))
        elif token == "\\'":
            table.append(ord("'"))
        else:
            table.append(ord(token))
    if len(table) != 256:
        sys.exit(f"cp437.h: expected 256 code points, found {len(table)}")
    return table


def read_psf1(name):
    """Returns (height, glyphs, main) where main maps a code point to the
    glyph whose first Unicode entry it is."""
    data = gzip.open(FONT_DIR / name).read()
    if data[:2] != PSF1_MAGIC:
        sys.exit(f"{name}: not a PSF1 font")
    mode, height = data[2], data[3]
    count = 512 if mode & PSF1_MODE512 else 256
    glyph_bytes = data[4:4 + count * height]
    glyphs = [list(glyph_bytes[i * height:(i + 1) * height]) for i in range(count)]
    table = data[4 + count * height:]
    values = struct.unpack(f"<{len(table) // 2}H", table[:len(table) // 2 * 2])
    main = {}
    glyph, first, in_sequence = 0, True, False
    for value in values:
        if value == PSF1_SEPARATOR:
            glyph, first, in_sequence = glyph + 1, True, False
        elif value == PSF1_SEQUENCE_START:
            in_sequence = True
        elif not in_sequence:
            if first:
                main.setdefault(value, glyph)
            first = False
    return height, glyphs, main


# ---- drawn glyphs -----------------------------------------------------------

def triangle_right(height):
    """► with its base in column 0 and its tip in column 6."""
    centre, reach = (3, 3) if height == 8 else (6, 5)
    rows = [0] * height
    for d in range(-reach, reach + 1):
        width = max(1, 7 - round(abs(d) * 6 / reach))
        rows[centre + d] = (0xFF << (8 - width)) & 0xFF
    return rows


def mirror(rows):
    """Mirrors a glyph drawn in columns 0-6 about column 3."""
    return [int(f"{row:08b}"[::-1], 2) << 1 & 0xFF for row in rows]


def triangle_up(height):
    first = {16: 4, 14: 3, 8: 2}[height]
    repeat = 1 if height == 8 else 2
    rows = [0] * height
    for step, width in enumerate((1, 3, 5, 7)):
        mask = ((0xFF << (8 - width)) & 0xFF) >> (3 - (width - 1) // 2)
        for k in range(repeat):
            rows[first + step * repeat + k] = mask
    return rows


def block_rows(height, top, bottom, mask):
    return [mask if top <= i < bottom else 0 for i in range(height)]


# Box-drawing characters: weight of the line going up, down, left, right
# (0 none, 1 single, 2 double).
BOX_ARMS = {
    0xB3: (1, 1, 0, 0), 0xB4: (1, 1, 1, 0), 0xB5: (1, 1, 2, 0), 0xB6: (2, 2, 1, 0),
    0xB7: (0, 2, 1, 0), 0xB8: (0, 1, 2, 0), 0xB9: (2, 2, 2, 0), 0xBA: (2, 2, 0, 0),
    0xBB: (0, 2, 2, 0), 0xBC: (2, 0, 2, 0), 0xBD: (2, 0, 1, 0), 0xBE: (1, 0, 2, 0),
    0xBF: (0, 1, 1, 0), 0xC0: (1, 0, 0, 1), 0xC1: (1, 0, 1, 1), 0xC2: (0, 1, 1, 1),
    0xC3: (1, 1, 0, 1), 0xC4: (0, 0, 1, 1), 0xC5: (1, 1, 1, 1), 0xC6: (1, 1, 0, 2),
    0xC7: (2, 2, 0, 1), 0xC8: (2, 0, 0, 2), 0xC9: (0, 2, 0, 2), 0xCA: (2, 0, 2, 2),
    0xCB: (0, 2, 2, 2), 0xCC: (2, 2, 0, 2), 0xCD: (0, 0, 2, 2), 0xCE: (2, 2, 2, 2),
    0xCF: (1, 0, 2, 2), 0xD0: (2, 0, 1, 1), 0xD1: (0, 1, 2, 2), 0xD2: (0, 2, 1, 1),
    0xD3: (2, 0, 0, 1), 0xD4: (1, 0, 0, 2), 0xD5: (0, 1, 0, 2), 0xD6: (0, 2, 0, 1),
    0xD7: (2, 2, 1, 1), 0xD8: (1, 1, 2, 2), 0xD9: (1, 0, 1, 0), 0xDA: (0, 1, 0, 1),
}


def draw_box(height, arms, column_mask, line_row):
    """Draws a box character from its arms so that it joins the font's single
    lines: a single vertical line in the columns of column_mask, a single
    horizontal line on line_row; double lines two columns (rows: one) either
    side of them. Double arms are drawn as a thick band with its middle cut
    out, single arms afterwards."""
    up, down, left, right = arms
    cols_single = [c for c in range(8) if column_mask & (0x80 >> c)]
    c0, c1 = cols_single[0], cols_single[-1]
    vertical = max(up, down)
    horizontal = max(left, right)
    # Extent of the crossing structures.
    vl, vr = (c0 - 2, c1 + 2) if vertical == 2 else (c0, c1)
    ht, hb = (line_row - 1, line_row + 1) if horizontal == 2 else (line_row, line_row)
    def rect(rows, cols):
        return {(r, c) for r in rows for c in cols}

    band, gap = set(), set()
    if up == 2:
        band |= rect(range(0, hb + 1), range(c0 - 2, c1 + 3))
        gap |= rect(range(0, line_row + 1), range(c0, c1 + 1))
    if down == 2:
        band |= rect(range(ht, height), range(c0 - 2, c1 + 3))
        gap |= rect(range(line_row, height), range(c0, c1 + 1))
    if left == 2:
        band |= rect(range(line_row - 1, line_row + 2), range(0, vr + 1))
        gap |= rect([line_row], range(0, c1 + 1))
    if right == 2:
        band |= rect(range(line_row - 1, line_row + 2), range(vl, 8))
        gap |= rect([line_row], range(c0, 8))
    pixels = band - gap

    # A single arm runs through the centre when the opposite arm exists, stops
    # at the near side of the crossing lines when they run on both sides, and
    # otherwise reaches their far side to close the corner.
    def reach(opposite, both_sides):
        return "centre" if opposite else ("near" if both_sides else "far")

    if up == 1:
        end = {"centre": line_row, "near": ht, "far": hb}[reach(down, left and right)]
        pixels |= rect(range(0, end + 1), cols_single)
    if down == 1:
        start = {"centre": line_row, "near": hb, "far": ht}[reach(up, left and right)]
        pixels |= rect(range(start, height), cols_single)
    if left == 1:
        end = {"centre": c1, "near": vl, "far": vr}[reach(right, up and down)]
        pixels |= rect([line_row], range(0, end + 1))
    if right == 1:
        start = {"centre": c0, "near": vr, "far": vl}[reach(left, up and down)]
        pixels |= rect([line_row], range(start, 8))
    rows = [0] * height
    for r, c in pixels:
        rows[r] |= 0x80 >> c
    return rows


# Drawn by hand for the 8-row font: five symbols it lacks, and twelve Greek
# letters whose bitmaps in Uni2-VGA8 (and every other 8-row console font of
# the package) show other characters than their Unicode entries say.
HAND_DRAWN_8 = {
    0x9E: ["####....", "##.##...", "##.##.#.", "####.###", "##....#.", "##....#.",
           "##.....#", "........"],                                     # ₧
    0xA9: ["........", "........", "........", "#######.", "##......", "##......",
           "........", "........"],                                     # ⌐
    0xE0: ["........", "........", ".###.##.", "##.###..", "##..##..", "##.###..",
           ".###.##.", "........"],                                     # α
    0xE2: ["#######.", "##...##.", "##......", "##......", "##......", "##......",
           "##......", "........"],                                     # Γ
    0xE3: ["........", "#######.", ".##.##..", ".##.##..", ".##.##..", ".##.##..",
           ".##..##.", "........"],                                     # π
    0xE4: ["#######.", "##...##.", ".##.....", "..##....", ".##.....", "##...##.",
           "#######.", "........"],                                     # Σ
    0xE5: ["........", "........", ".######.", "##.##...", "##..##..", "##..##..",
           ".####...", "........"],                                     # σ
    0xE7: ["........", "........", ".######.", "##.##...", "...##...", "...##...",
           "...###..", "........"],                                     # τ
    0xE8: ["...#....", ".#####..", "##.#.##.", "##.#.##.", "##.#.##.", ".#####..",
           "...#....", "........"],                                     # Φ
    0xE9: [".#####..", "##...##.", "##...##.", "#######.", "##...##.", "##...##.",
           ".#####..", "........"],                                     # Θ
    0xEA: [".#####..", "##...##.", "##...##.", "##...##.", ".##.##..", ".##.##..",
           "###.###.", "........"],                                     # Ω
    0xEB: ["..####..", ".##.....", "..##....", ".#####..", "##...##.", "##...##.",
           ".#####..", "........"],                                     # δ
    0xED: ["........", "....#...", ".#####..", "##.#.##.", "##.#.##.", ".#####..",
           "...#....", "...#...."],                                     # φ
    0xEE: ["........", "........", ".#####..", "##......", ".####...", "##......",
           ".#####..", "........"],                                     # ε
    0xEC: ["........", "........", ".##.##..", "#..#..#.", "#..#..#.", ".##.##..",
           "........", "........"],                                     # ∞
    0xEF: ["........", "..###...", ".##.##..", "##...##.", "##...##.", "##...##.",
           "##...##.", "........"],                                     # ∩
    0xF0: ["........", "#######.", "........", "#######.", "........", "#######.",
           "........", "........"],                                     # ≡
}


def from_picture(lines):
    return [int(line.replace("#", "1").replace(".", "0"), 2) for line in lines]


def resize(rows, height):
    """Fits a glyph of the sibling font: 14 to 16 rows by repeating the first
    and the last row, 16 to 14 by dropping them (they must be blank)."""
    if len(rows) + 2 == height:
        return [rows[0]] + rows + [rows[-1]]
    if len(rows) - 2 == height:
        if rows[0] or rows[-1]:
            return None
        return rows[1:-1]
    return None


def build(height, font, sibling, cp437):
    _, glyphs, main = font
    bar = glyphs[main[0x2502]]
    dash = glyphs[main[0x2500]]
    column_mask = bar[height // 2]
    line_row = dash.index(0xFF)
    light_shade = glyphs[main[0x2591]]
    drawn = {
        0x10: triangle_right(height),
        0x11: mirror(triangle_right(height)),
        0x1E: triangle_up(height),
        0x1F: triangle_up(height)[::-1],
        0xB2: [~row & 0xFF for row in light_shade],
        0xDC: block_rows(height, height // 2, height, 0xFF),
        0xDD: block_rows(height, 0, height, 0xF0),
        0xDE: block_rows(height, 0, height, 0x0F),
        0xDF: block_rows(height, 0, height // 2, 0xFF),
        0xFF: [0] * height,
    }
    table = []
    sources = {}
    for code, code_point in enumerate(cp437):
        rows = None
        own = glyphs[main[code_point]] if code_point in main and code != 0xFF else None
        if height == 8 and code in HAND_DRAWN_8:
            rows, sources[code] = from_picture(HAND_DRAWN_8[code]), "hand"
        elif own is not None and (any(own) or code_point == 0x20):  # a few glyphs are empty
            rows, sources[code] = own, "font"
        elif code in BOX_ARMS:
            rows, sources[code] = draw_box(height, BOX_ARMS[code], column_mask, line_row), "box"
        elif code in drawn:
            rows, sources[code] = drawn[code], "drawn"
        elif sibling is not None and code_point in sibling[2]:
            rows = resize(sibling[1][sibling[2][code_point]], height)
            sources[code] = "sibling"
        if rows is None or len(rows) != height:
            sys.exit(f"no glyph for code {code:02X} (U+{code_point:04X}) at height {height}")
        table.extend(rows)
    return bytes(table), sources


def cga_medium(glyphs8):
    """Each 8-pixel row as two bytes of bit pairs, leftmost pixel in the top pair."""
    out = bytearray()
    for row in glyphs8:
        word = 0
        for bit in range(8):
            if row & (0x80 >> bit):
                word |= 0b11 << (14 - 2 * bit)
        out += bytes((word >> 8, word & 0xFF))
    return bytes(out)


def cpp_array(name, data):
    lines = [f"const std::array<uint8_t, {len(data)}> {name} = {{"]
    for i in range(0, len(data), 16):
        lines.append("    " + ", ".join(f"0x{b:02X}" for b in data[i:i + 16]) + ",")
    lines.append("};")
    return "\n".join(lines)


def main():
    cp437 = read_cp437_table()
    vga16 = read_psf1("Uni2-VGA16.psf.gz")
    vga14 = read_psf1("Uni2-VGA14.psf.gz")
    vga8 = read_psf1("Uni2-VGA8.psf.gz")
    glyphs16, sources16 = build(16, vga16, vga14, cp437)
    glyphs14, sources14 = build(14, vga14, vga16, cp437)
    glyphs8, sources8 = build(8, vga8, None, cp437)
    data = ROOT / "data"
    data.mkdir(exist_ok=True)
    (data / "VGA.FON").write_bytes(glyphs16)
    (data / "Herc.FON").write_bytes(glyphs14)
    (data / "CGAMed.FON").write_bytes(cga_medium(glyphs8))
    source = "\n".join([
        "// Generated by tools/build_fonts.py from Debian's console fonts (source and licence:",
        "// data/README.md); do not edit.",
        "// The same glyphs as data/VGA.FON, data/Herc.FON and (one bit per pixel)",
        "// data/CGAMed.FON, for the renderer's text modes.",
        '#include "platform/render/glyph_tables.h"',
        "",
        "namespace platform::render {",
        "",
        cpp_array("kGlyphs16", glyphs16),
        "",
        cpp_array("kGlyphs14", glyphs14),
        "",
        cpp_array("kGlyphs8", glyphs8),
        "",
        "}  // namespace platform::render",
        "",
    ])
    (ROOT / "src/platform/render/glyph_tables.cpp").write_text(source, encoding="utf-8")
    for height, sources in ((16, sources16), (14, sources14), (8, sources8)):
        own = [f"{code:02X}" for code, how in sorted(sources.items()) if how != "font"]
        print(f"{height:2d} rows: not from the font: {' '.join(own)}")


if __name__ == "__main__":
    main()
