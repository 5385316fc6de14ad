#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The figures of the frequency rank (table word_rank) of a word database.

    tools/rank/rank_figure.py DICT.sqlite [--deck CODE]...

Prints how many of 40 everyday nouns are among the first 1,000 nouns in
frequency order, once for the nouns of all three noun decks taken together
(common, adverbial and temporal nouns: 今日 and 明日 are temporal) and once
for the common-noun deck alone, which lacks 今日 and 明日; the same for a
second list of 40 nouns (in the three decks), the missing ones with their
places; then the first 100
nouns, and those of them that are numerals or symbols. A target counts as
found when a word among the first 1,000 has it as a written form or reading.
Reads the file only.
"""
import argparse
import re
import sqlite3
import sys

EVERYDAY_NOUNS = ("薬 果物 下 姉 傘 お茶 宿題 誕生日 空 妹 明日 教室 写真 銀行 足 医者 牛乳 花 北 机 "
                  "体 朝 顔 国 電車 車 学校 西 切手 今日 椅子 川 木 弟 男 天気 頭 後ろ 父 病院").split()
# A second list, not used for choosing the rank's weights: it checks that
# they are no fit to the first.
HELD_OUT_NOUNS = ("水 山 犬 猫 本 目 耳 口 雨 雪 駅 店 友達 先生 学生 時間 名前 仕事 会社 家 部屋 窓 魚 肉 "
                  "野菜 卵 鳥 手紙 新聞 映画 音楽 時計 電話 自転車 飛行機 台所 夜 夏 冬 母").split()
NOUN_DECKS = ["&n;", "&n-adv;", "&n-t;"]
# A digit, 〇, or a headword without a letter (kana, kanji or Latin).
DIGIT = re.compile(r"[0-9０-９〇]")
LETTER = re.compile(r"[ぁ-ゖァ-ヺー一-鿿㐀-䶿々A-Za-zＡ-Ｚａ-ｚ]")
NUMERAL = re.compile(r"^[一二三四五六七八九十百千万億兆零ぁ-ゖ]+$")


def ranked_nouns(db, codes):
    marks = ",".join("?" * len(codes))
    sql = ("SELECT w.main_id FROM word_rank w WHERE w.main_id IN "
           f"(SELECT main_id FROM category WHERE category IN ({marks})) ORDER BY w.rank")
    return [row[0] for row in db.execute(sql, codes)]


def forms(db, word_id):
    kanji = [r[0] for r in db.execute("SELECT kanji FROM kanji WHERE main_id = ? ORDER BY rowid", (word_id,))]
    kana = [r[0] for r in db.execute("SELECT hirakata FROM hirakata WHERE main_id = ? ORDER BY rowid", (word_id,))]
    return kanji, kana


def found_among(db, ids, targets=EVERYDAY_NOUNS):
    seen = set()
    for word_id in ids:
        kanji, kana = forms(db, word_id)
        seen.update(kanji)
        seen.update(kana)
    return [t for t in targets if t in seen]


def places(db, ids, targets):
    """The place (from 1) of the first noun among ids with each target as a form."""
    found = {}
    for place, word_id in enumerate(ids, 1):
        kanji, kana = forms(db, word_id)
        for text in kanji + kana:
            if text in targets and text not in found:
                found[text] = place
        if len(found) == len(targets):
            break
    return found


def missing_with_places(db, ids, missing):
    where = places(db, ids, set(missing))
    return " ".join(f"{t} ({where[t]:,})" if t in where else f"{t} (not a noun)" for t in missing) or "none"


def is_numeral_or_symbol(headword):
    return bool(DIGIT.search(headword)) or not LETTER.search(headword) or (
        bool(NUMERAL.match(headword)) and any(c in "一二三四五六七八九十百千万億兆零" for c in headword))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("database")
    parser.add_argument("--first", type=int, default=1000, help="how many nouns count (1000)")
    args = parser.parse_args()
    db = sqlite3.connect(f"file:{args.database}?mode=ro", uri=True)
    if db.execute("SELECT COUNT(*) FROM word_rank").fetchone()[0] == 0:
        sys.exit(f"{args.database}: table word_rank is empty")
    for title, codes in (("the three noun decks", NOUN_DECKS), ("the common-noun deck (&n;)", NOUN_DECKS[:1])):
        nouns = ranked_nouns(db, codes)
        found = found_among(db, nouns[:args.first])
        missing = [t for t in EVERYDAY_NOUNS if t not in found]
        print(f"{title}: {len(found)} of {len(EVERYDAY_NOUNS)} everyday nouns among the first "
              f"{args.first} of {len(nouns)} nouns; not among them: {missing_with_places(db, nouns, missing)}")
    nouns = ranked_nouns(db, NOUN_DECKS)
    found = found_among(db, nouns[:args.first], HELD_OUT_NOUNS)
    missing = [t for t in HELD_OUT_NOUNS if t not in found]
    print(f"second list, the three noun decks: {len(found)} of {len(HELD_OUT_NOUNS)} among the first "
          f"{args.first}; not among them: {missing_with_places(db, nouns, missing)}")
    heads = []
    for word_id in nouns[:100]:
        kanji, kana = forms(db, word_id)
        heads.append((kanji or kana or ["?"])[0])
    print("The first 100 nouns:", " ".join(heads))
    odd = [h for h in heads if is_numeral_or_symbol(h)]
    print("Numerals or symbols among them:", " ".join(odd) if odd else "none")


if __name__ == "__main__":
    main()
