#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws Vokabo's delivered images: the kana chart, the splash image, the
seven tool bar icons and the application icon in every size desktops ask for.

Run from the top of the source tree, with Debian's Python (not a pyenv one):

    /usr/bin/python3 tools/make_images.py            # writes into resources/
    /usr/bin/python3 tools/make_images.py OUTDIR     # writes into OUTDIR

Debian packages needed: python3-pil (Pillow) and fonts-noto-cjk (Noto Sans CJK).
The script only writes files; the PNGs it makes are committed, so building or
running the program does not need it.  Output is deterministic for a given
Pillow and font version.

Written files, relative to the output folder:
    kana_chart.png      hiragana and katakana with romaji, shown by GanaFrame.xrc
    splash.png          first-run splash image
    icons/notes.png, icons/kana.png, icons/help.png, icons/stats.png,
    icons/text.png, icons/sync.png, icons/donate.png, icons/quit.png
                        24x24 tool bar icons of the main window
    icons/app/vokabo-SIZE.png
                        the application icon (window icons, desktop entry,
                        software centre) for SIZE in APP_ICON_SIZES

The romaji of the chart are written the way the program's romanisation writes
them (kana/), not in textbook Hepburn: ふ is "hu" while フ is "fu", ぢ/づ are
"di"/"du" while ヂ/ヅ are "ji"/"zu", を is "wo" and ん is "n'".  Keep the
tables below in step with kana/ when the romanisation changes.
"""

import os
import sys

from PIL import Image, ImageDraw, ImageFont

FONT_DIR = "/usr/share/fonts/opentype/noto"
FONT_REGULAR = os.path.join(FONT_DIR, "NotoSansCJK-Regular.ttc")
FONT_BOLD = os.path.join(FONT_DIR, "NotoSansCJK-Bold.ttc")
# Face 0 of the collection is the Japanese one; the other faces draw some kana
# and kanji with Chinese or Korean glyph shapes.
JP_FACE = 0

INK = (32, 32, 36)
HIRA_INK = (28, 28, 32)
KATA_INK = (24, 78, 150)
ROMAJI_INK = (150, 40, 40)
GREY_INK = (140, 140, 145)
GRID = (190, 186, 178)
PAPER = (250, 248, 243)
HEADER_BG = (226, 221, 210)
NOTE_BG = (255, 244, 200)
OLD_BG = (238, 236, 232)


def font(size, bold=False):
    return ImageFont.truetype(FONT_BOLD if bold else FONT_REGULAR, size,
                              index=JP_FACE)


def text_width(draw, text, fnt):
    left, _, right, _ = draw.textbbox((0, 0), text, font=fnt)
    return right - left


def draw_centered(draw, cx, cy, text, fnt, fill):
    """Centres text on (cx, cy) by its ink box, so that kana and Latin sit alike."""
    draw.text((cx, cy), text, font=fnt, fill=fill, anchor="mm")


# ---------------------------------------------------------------------------
# Chart contents.  A cell is (hiragana, katakana, romaji of hiragana,
# romaji of katakana, kind) or None for an empty cell; kind is "" for an
# ordinary cell, "diff" where the two scripts are romanised differently and
# "old" for kana that modern spelling no longer uses.

def cell(hira, kata, romaji, kata_romaji=None, kind=""):
    if kata_romaji is None:
        kata_romaji = romaji
    elif kind == "":
        kind = "diff"
    return (hira, kata, romaji, kata_romaji, kind)


GOJUON = [
    ("", [cell("あ", "ア", "a"), cell("い", "イ", "i"), cell("う", "ウ", "u"),
          cell("え", "エ", "e"), cell("お", "オ", "o")]),
    ("k", [cell("か", "カ", "ka"), cell("き", "キ", "ki"), cell("く", "ク", "ku"),
           cell("け", "ケ", "ke"), cell("こ", "コ", "ko")]),
    ("s", [cell("さ", "サ", "sa"), cell("し", "シ", "shi"), cell("す", "ス", "su"),
           cell("せ", "セ", "se"), cell("そ", "ソ", "so")]),
    ("t", [cell("た", "タ", "ta"), cell("ち", "チ", "chi"), cell("つ", "ツ", "tsu"),
           cell("て", "テ", "te"), cell("と", "ト", "to")]),
    ("n", [cell("な", "ナ", "na"), cell("に", "ニ", "ni"), cell("ぬ", "ヌ", "nu"),
           cell("ね", "ネ", "ne"), cell("の", "ノ", "no")]),
    ("h", [cell("は", "ハ", "ha"), cell("ひ", "ヒ", "hi"), cell("ふ", "フ", "hu", "fu"),
           cell("へ", "ヘ", "he"), cell("ほ", "ホ", "ho")]),
    ("m", [cell("ま", "マ", "ma"), cell("み", "ミ", "mi"), cell("む", "ム", "mu"),
           cell("め", "メ", "me"), cell("も", "モ", "mo")]),
    ("y", [cell("や", "ヤ", "ya"), None, cell("ゆ", "ユ", "yu"), None,
           cell("よ", "ヨ", "yo")]),
    ("r", [cell("ら", "ラ", "ra"), cell("り", "リ", "ri"), cell("る", "ル", "ru"),
           cell("れ", "レ", "re"), cell("ろ", "ロ", "ro")]),
    ("w", [cell("わ", "ワ", "wa"), cell("ゐ", "ヰ", "wi", kind="old"), None,
           cell("ゑ", "ヱ", "we", kind="old"), cell("を", "ヲ", "wo")]),
    ("n'", [cell("ん", "ン", "n'"), None, None, None, None]),
]

DAKUON = [
    ("g", [cell("が", "ガ", "ga"), cell("ぎ", "ギ", "gi"), cell("ぐ", "グ", "gu"),
           cell("げ", "ゲ", "ge"), cell("ご", "ゴ", "go")]),
    ("z", [cell("ざ", "ザ", "za"), cell("じ", "ジ", "ji"), cell("ず", "ズ", "zu"),
           cell("ぜ", "ゼ", "ze"), cell("ぞ", "ゾ", "zo")]),
    ("d", [cell("だ", "ダ", "da"), cell("ぢ", "ヂ", "di", "ji"),
           cell("づ", "ヅ", "du", "zu"), cell("で", "デ", "de"), cell("ど", "ド", "do")]),
    ("b", [cell("ば", "バ", "ba"), cell("び", "ビ", "bi"), cell("ぶ", "ブ", "bu"),
           cell("べ", "ベ", "be"), cell("ぼ", "ボ", "bo")]),
    ("p", [cell("ぱ", "パ", "pa"), cell("ぴ", "ピ", "pi"), cell("ぷ", "プ", "pu"),
           cell("ぺ", "ペ", "pe"), cell("ぽ", "ポ", "po")]),
    ("v", [None, None, cell("ゔ", "ヴ", "vu"), None, None]),
]


def yoon_row(label, base_hira, base_kata, roots):
    small_hira = ["ゃ", "ゅ", "ょ"]
    small_kata = ["ャ", "ュ", "ョ"]
    return (label, [cell(base_hira + small_hira[i], base_kata + small_kata[i], roots[i])
                    for i in range(3)])


YOON = [
    yoon_row("ky", "き", "キ", ["kya", "kyu", "kyo"]),
    yoon_row("sh", "し", "シ", ["sha", "shu", "sho"]),
    yoon_row("ch", "ち", "チ", ["cha", "chu", "cho"]),
    yoon_row("ny", "に", "ニ", ["nya", "nyu", "nyo"]),
    yoon_row("hy", "ひ", "ヒ", ["hya", "hyu", "hyo"]),
    yoon_row("my", "み", "ミ", ["mya", "myu", "myo"]),
    yoon_row("ry", "り", "リ", ["rya", "ryu", "ryo"]),
    yoon_row("gy", "ぎ", "ギ", ["gya", "gyu", "gyo"]),
    yoon_row("j", "じ", "ジ", ["ja", "ju", "jo"]),
    yoon_row("by", "び", "ビ", ["bya", "byu", "byo"]),
    yoon_row("py", "ぴ", "ピ", ["pya", "pyu", "pyo"]),
]

NOTES = [
    ("ふ  フ", "ふ is written hu, フ is written fu: ふね hune, フランス furan'su."),
    ("ぢ  づ", "ぢ and づ are written di and du; ヂ and ヅ are ji and zu."),
    ("を", "を is written wo, although it is said o.  は and へ keep ha and he"
           " even where they are said wa and e."),
    ("ん  ン", "ん is always n' with an apostrophe: ほん hon', せんせい sen'sei,"
              " きんえん kin'en' (not kinen')."),
    ("っ  ッ", "A small tsu doubles the next consonant: がっこう gakkō,"
              " ざっし zasshi, まっちゃ matcha.  Before g, d, z, j and the"
              " other letters it stays t: ベッド betdo."),
    ("ああ おう", "Long vowels get a macron: ā (ああ), ē (ええ), ō (おお, おう),"
                 " ū (うう): きょう kyō, おかあさん okāsan'.  えい stays ei,"
                 " いい stays ii."),
    ("ー", "The katakana long mark ー is written as a hyphen: コーヒー ko-hi-."),
    ("ぁ ィ", "Small vowels are written as plain vowels: ティー tei-,"
             " ファイル fuairu."),
]


# ---------------------------------------------------------------------------
# Kana chart

CELL_W = 118
YOON_CELL_W = 168
CELL_H = 84
LABEL_W = 46
HEAD_H = 34


class Chart:
    def __init__(self, draw):
        self.draw = draw
        self.kana_font = font(36)
        self.yoon_font = font(32)
        self.romaji_font = font(21, bold=True)
        self.head_font = font(20, bold=True)
        self.label_font = font(19, bold=True)
        self.title_font = font(22, bold=True)

    def cell(self, x, y, w, content, yoon=False):
        d = self.draw
        if content is None:
            d.rectangle([x, y, x + w, y + CELL_H], fill=(242, 240, 235), outline=GRID)
            return
        hira, kata, r_hira, r_kata, kind = content
        bg = {"diff": NOTE_BG, "old": OLD_BG}.get(kind, (255, 255, 255))
        d.rectangle([x, y, x + w, y + CELL_H], fill=bg, outline=GRID)
        kfont = self.yoon_font if yoon else self.kana_font
        hira_ink = GREY_INK if kind == "old" else HIRA_INK
        kata_ink = GREY_INK if kind == "old" else KATA_INK
        ky = y + 30
        draw_centered(d, x + w * 0.28, ky, hira, kfont, hira_ink)
        draw_centered(d, x + w * 0.72, ky, kata, kfont, kata_ink)
        ry = y + CELL_H - 17
        if r_hira == r_kata:
            ink = GREY_INK if kind == "old" else ROMAJI_INK
            draw_centered(d, x + w / 2, ry, r_hira, self.romaji_font, ink)
        else:
            # Each romanisation under its own script, in that script's colour.
            draw_centered(d, x + w * 0.28, ry, r_hira, self.romaji_font, HIRA_INK)
            draw_centered(d, x + w * 0.72, ry, r_kata, self.romaji_font, KATA_INK)

    def table(self, x, y, title, heads, rows, cell_w, yoon=False):
        d = self.draw
        d.text((x, y), title, font=self.title_font, fill=INK)
        y += 38
        width = LABEL_W + cell_w * len(heads)
        d.rectangle([x, y, x + width, y + HEAD_H], fill=HEADER_BG, outline=GRID)
        for i, head in enumerate(heads):
            cx = x + LABEL_W + cell_w * i + cell_w / 2
            draw_centered(d, cx, y + HEAD_H / 2, head, self.head_font, INK)
        y += HEAD_H
        for label, cells in rows:
            d.rectangle([x, y, x + LABEL_W, y + CELL_H], fill=HEADER_BG, outline=GRID)
            draw_centered(d, x + LABEL_W / 2, y + CELL_H / 2, label, self.label_font, INK)
            for i, content in enumerate(cells):
                self.cell(x + LABEL_W + cell_w * i, y, cell_w, content, yoon)
            y += CELL_H
        return y


def wrap(draw, text, fnt, width):
    words = text.split(" ")
    lines, line = [], ""
    for word in words:
        if word == "":
            continue
        trial = word if not line else line + " " + word
        if text_width(draw, trial, fnt) <= width:
            line = trial
        else:
            lines.append(line)
            line = word
    if line:
        lines.append(line)
    return lines


def make_kana_chart(path):
    margin = 28
    gap = 36
    left_w = LABEL_W + CELL_W * 5
    right_w = LABEL_W + YOON_CELL_W * 3
    width = margin * 2 + left_w + gap + right_w
    height = 3000  # cropped to the drawn height at the end
    img = Image.new("RGB", (width, height), PAPER)
    d = ImageDraw.Draw(img)
    chart = Chart(d)

    y = margin
    d.text((margin, y), "Kana chart", font=font(34, bold=True), fill=INK)
    tx = margin + text_width(d, "Kana chart", font(34, bold=True)) + 18
    d.text((tx, y + 6), "ひらがな hiragana", font=font(26), fill=HIRA_INK)
    tx += text_width(d, "ひらがな hiragana", font(26)) + 22
    d.text((tx, y + 6), "カタカナ katakana", font=font(26), fill=KATA_INK)
    y += 52
    legend = font(19)
    d.text((margin, y), "In each cell: hiragana on the left (black), katakana on the right"
           " (blue), and below them the romaji as Vokabo writes them.", font=legend, fill=INK)
    y += 28
    d.rectangle([margin, y + 3, margin + 22, y + 21], fill=NOTE_BG, outline=GRID)
    d.text((margin + 30, y), "Yellow: the two scripts are romanised differently, each"
           " romaji under its own kana.", font=legend, fill=INK)
    y += 28
    d.rectangle([margin, y + 3, margin + 22, y + 21], fill=OLD_BG, outline=GRID)
    d.text((margin + 30, y), "Grey: old kana, found only in old texts and names.",
           font=legend, fill=INK)
    y += 44

    vowels = ["a", "i", "u", "e", "o"]
    left_x = margin
    right_x = margin + left_w + gap
    top = y
    y_left = chart.table(left_x, top, "Basic kana (gojūon)", vowels, GOJUON, CELL_W)
    chart.table(right_x, top, "Combined kana (yōon): small ゃ ゅ ょ", ["ya", "yu", "yo"],
                YOON, YOON_CELL_W, yoon=True)

    y = y_left + 34
    y_daku = chart.table(left_x, y, "Voiced kana: dakuten ゛ and handakuten ゜", vowels,
                         DAKUON, CELL_W)

    # Notes on the romaji, to the right of the voiced table.
    nx = right_x
    ny = y
    d.text((nx, ny), "How Vokabo writes romaji", font=chart.title_font, fill=INK)
    ny += 40
    note_font = font(18)
    key_font = font(22)
    text_x = nx + 112
    text_w = right_w - 112
    box_top = ny - 6
    for key, text in NOTES:
        d.text((nx + 8, ny - 2), key, font=key_font, fill=KATA_INK)
        for line in wrap(d, text, note_font, text_w):
            d.text((text_x, ny), line, font=note_font, fill=INK)
            ny += 25
        ny += 9
    d.rectangle([nx - 2, box_top - 4, nx + right_w, ny], outline=GRID)

    bottom = max(y_daku, ny) + margin
    img = img.crop((0, 0, width, bottom))
    img.save(path, optimize=True)
    return img.size


# ---------------------------------------------------------------------------
# Splash image

def make_splash(path):
    w, h = 480, 300
    img = Image.new("RGB", (w, h))
    d = ImageDraw.Draw(img)
    top, bottom = (255, 252, 246), (236, 226, 210)
    for yy in range(h):
        t = yy / (h - 1)
        colour = tuple(round(top[i] + (bottom[i] - top[i]) * t) for i in range(3))
        d.line([(0, yy), (w, yy)], fill=colour)
    # A soft red sun behind the kanji.
    sun = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    sd = ImageDraw.Draw(sun)
    sd.ellipse([w - 190, 28, w - 40, 178], fill=(200, 40, 50, 70))
    img.paste(sun, (0, 0), sun)
    d = ImageDraw.Draw(img)

    draw_centered(d, w / 2, 112, "日本語", font(96, bold=True), (40, 34, 30))
    draw_centered(d, w / 2, 200, "Vokabo", font(44, bold=True), (178, 34, 44))
    draw_centered(d, w / 2, 244, "Japanese vocabulary, one card at a time",
                  font(18), (70, 64, 58))
    draw_centered(d, w / 2, 272, "ことばを おぼえよう", font(15), (120, 110, 100))
    d.rectangle([0, 0, w - 1, h - 1], outline=(150, 140, 125))
    img.save(path, optimize=True)


# ---------------------------------------------------------------------------
# Tool bar icons: drawn four times larger and scaled down for smooth edges.

SCALE = 4
ICON = 24


def icon_canvas():
    size = ICON * SCALE
    return Image.new("RGBA", (size, size), (0, 0, 0, 0))


def finish_icon(img, path):
    img.resize((ICON, ICON), Image.LANCZOS).save(path, optimize=True)


def s(v):
    return v * SCALE


def icon_notes(path):
    img = icon_canvas()
    d = ImageDraw.Draw(img)
    # Cover, page, ruled lines, spiral rings on the left.
    d.rounded_rectangle([s(4), s(2), s(21), s(22)], radius=s(2), fill=(38, 92, 160))
    d.rectangle([s(7), s(3.5), s(19.5), s(20.5)], fill=(252, 250, 240))
    for yy in (7.5, 11, 14.5, 18):
        d.line([s(9.5), s(yy), s(18), s(yy)], fill=(120, 150, 190), width=round(s(1.1)))
    for yy in (5, 9, 13, 17):
        d.ellipse([s(2.5), s(yy), s(6.5), s(yy + 2.4)], outline=(70, 70, 75), width=round(s(0.9)))
    finish_icon(img, path)


def icon_kana(path):
    img = icon_canvas()
    d = ImageDraw.Draw(img)
    d.rounded_rectangle([s(1), s(1), s(23), s(23)], radius=s(4), fill=(178, 34, 44))
    draw_centered(d, s(12), s(11.6), "あ", font(s(19), bold=True), (255, 255, 255))
    finish_icon(img, path)


def icon_help(path):
    img = icon_canvas()
    d = ImageDraw.Draw(img)
    d.ellipse([s(1), s(1), s(23), s(23)], fill=(40, 110, 190))
    draw_centered(d, s(12), s(12.3), "?", font(s(19), bold=True), (255, 255, 255))
    finish_icon(img, path)


def icon_stats(path):
    img = icon_canvas()
    d = ImageDraw.Draw(img)
    # Three bars of a chart rising on a base line, in the blue of the help
    # icon and the green of the quit arrow, so the tool bar keeps one family
    # of colours.
    d.rounded_rectangle([s(1), s(1), s(23), s(23)], radius=s(4), fill=(245, 245, 240),
                        outline=(120, 120, 128), width=round(s(0.9)))
    bars = ((4, 14, (40, 110, 190)), (9.5, 9, (40, 110, 190)), (15, 5, (30, 150, 70)))
    for x, top, colour in bars:
        d.rectangle([s(x), s(top), s(x + 4.5), s(19)], fill=colour)
    d.line([s(3), s(19.6), s(21), s(19.6)], fill=(60, 60, 66), width=round(s(1.2)))
    finish_icon(img, path)


def icon_text(path):
    img = icon_canvas()
    d = ImageDraw.Draw(img)
    # A page of text with a word picked out of it in the help icon's blue.
    d.rounded_rectangle([s(3), s(1), s(21), s(23)], radius=s(2), fill=(255, 255, 255),
                        outline=(120, 120, 128), width=round(s(0.9)))
    for y in (5, 9.5, 14, 18.5):
        d.line([s(6), s(y), s(18), s(y)], fill=(150, 150, 158), width=round(s(1.4)))
    d.rounded_rectangle([s(9), s(11.5), s(19.5), s(21.5)], radius=s(1.5), fill=(40, 110, 190))
    draw_centered(d, s(14.25), s(16.3), "文", font(round(s(8.5)), bold=True), (255, 255, 255))
    finish_icon(img, path)


def icon_sync(path):
    img = icon_canvas()
    d = ImageDraw.Draw(img)
    # Two arrows chasing each other round a circle: two computers passing
    # the same progress back and forth, in the blue and green of the others.
    for start, end, colour in ((200, 340, (40, 110, 190)), (20, 160, (30, 150, 70))):
        d.arc([s(3), s(3), s(21), s(21)], start, end, fill=colour, width=round(s(2.6)))
    d.polygon([(s(19.8), s(6.2)), (s(22.8), s(12.4)), (s(16.4), s(11.6))], fill=(40, 110, 190))
    d.polygon([(s(4.2), s(17.8)), (s(1.2), s(11.6)), (s(7.6), s(12.4))], fill=(30, 150, 70))
    finish_icon(img, path)


def icon_donate(path):
    img = icon_canvas()
    d = ImageDraw.Draw(img)
    red = (214, 40, 60)
    d.ellipse([s(2), s(4), s(12.6), s(14.6)], fill=red)
    d.ellipse([s(11.4), s(4), s(22), s(14.6)], fill=red)
    d.polygon([(s(2.4), s(11)), (s(21.6), s(11)), (s(12), s(21.5))], fill=red)
    d.ellipse([s(5), s(6.5), s(8.5), s(9.5)], fill=(245, 140, 150))
    finish_icon(img, path)


def icon_quit(path):
    img = icon_canvas()
    d = ImageDraw.Draw(img)
    # An open door with an arrow leaving through it.
    d.rectangle([s(3), s(2), s(14), s(22)], fill=(110, 80, 55))
    d.polygon([(s(3), s(2)), (s(10), s(4.5)), (s(10), s(23.5)), (s(3), s(22))],
              fill=(160, 120, 80))
    d.ellipse([s(7.6), s(12), s(9.2), s(13.6)], fill=(250, 220, 120))
    green = (30, 150, 70)
    d.rectangle([s(12), s(10.4), s(18), s(13.6)], fill=green)
    d.polygon([(s(17), s(6.5)), (s(23), s(12)), (s(17), s(17.5))], fill=green)
    finish_icon(img, path)


# ---------------------------------------------------------------------------
# Application icon: a red tile with a white card showing a red あ, with a soft
# shadow below it.  Drawn on a 128-unit grid, four times larger than the
# size asked for, and scaled down, so that every size is sharp (the 256 one
# is not an enlarged 128 one).

APP_ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
APP_RED = (198, 47, 56)


def app_icon(size, path):
    scale = size * SCALE / 128.0

    def u(v):
        return v * scale

    img = Image.new("RGBA", (size * SCALE, size * SCALE), (0, 0, 0, 0))
    shadow = Image.new("RGBA", img.size, (0, 0, 0, 0))
    ImageDraw.Draw(shadow).rounded_rectangle(
        [u(5), u(8), u(123), u(125)], radius=u(22), fill=(0, 0, 0, 48))
    img.alpha_composite(shadow)
    d = ImageDraw.Draw(img)
    d.rounded_rectangle([u(4), u(4), u(121), u(119)], radius=u(22), fill=APP_RED)
    # Below 32 pixels the card's frame would blur into the tile; there the
    # white card is smaller in favour of a larger letter.
    if size >= 32:
        d.rounded_rectangle([u(14), u(14), u(111), u(109)], radius=u(13), fill=(255, 255, 255))
        draw_centered(d, u(62.5), u(60), "あ", font(round(u(80)), bold=True), APP_RED)
    else:
        d.rounded_rectangle([u(11), u(11), u(114), u(112)], radius=u(12), fill=(255, 255, 255))
        draw_centered(d, u(62.5), u(60), "あ", font(round(u(96)), bold=True), APP_RED)
    img.resize((size, size), Image.LANCZOS).save(path, optimize=True)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "resources")
    out = os.path.normpath(out)
    os.makedirs(os.path.join(out, "icons"), exist_ok=True)
    size = make_kana_chart(os.path.join(out, "kana_chart.png"))
    make_splash(os.path.join(out, "splash.png"))
    icon_notes(os.path.join(out, "icons", "notes.png"))
    icon_kana(os.path.join(out, "icons", "kana.png"))
    icon_help(os.path.join(out, "icons", "help.png"))
    icon_stats(os.path.join(out, "icons", "stats.png"))
    icon_text(os.path.join(out, "icons", "text.png"))
    icon_sync(os.path.join(out, "icons", "sync.png"))
    icon_donate(os.path.join(out, "icons", "donate.png"))
    icon_quit(os.path.join(out, "icons", "quit.png"))
    os.makedirs(os.path.join(out, "icons", "app"), exist_ok=True)
    for app_size in APP_ICON_SIZES:
        app_icon(app_size, os.path.join(out, "icons", "app", "vokabo-%d.png" % app_size))
    print("kana_chart.png %dx%d, splash.png, 7 icons, %d application icons written to %s"
          % (size[0], size[1], len(APP_ICON_SIZES), out))


if __name__ == "__main__":
    main()
