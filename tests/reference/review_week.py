#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Expected figures for tests/e2e/test_review_week.sh: a learner's week in
the review deck, modelled from the published FSRS-5 formulas (the functions
of fsrs5_reference.py, itself written from the algorithm's description alone)
and the review deck's documented rules, sharing no code with the program.

The rules modelled:
  - each day the program starts at the same hour and the learner grades
    every card of the round, the grades taken in turn from a fixed repeating
    sequence, by the order of the presses over the whole week;
  - a word is due from the start of the local day its interval ends on;
  - the review deck: the words due (due <= now), ordered by due then id,
    then new words (never graded) in the source deck's order, up to the
    day's limit less the words started today;
  - the round: the first card is on display; a grade takes it out, and a
    word graded Again, or a new word (graded for the first time) graded
    Hard, goes back in so that 4 other cards come first (at the end when
    fewer are left); the card after it is shown next; the round is finished
    when no word is left;
  - a grade's memory state: FSRS-5 with the short-term formula for a review
    on the same local day (elapsed 0), elapsed days = whole local days since
    the last review; the interval is the grade's own of the four intervals
    of that review put in order.

Usage:
  review_week.py --start 2026-03-10 --hour 10 --days 7 --new-per-day 5 \
                 --grades "3 1 3 4 2 3 3 1" --new-words "1 2 3 ..."
Times are local (set TZ for a fixed zone). Output, one line each:
  day N START_TIMESTAMP DUE_AT_START DECK(ids,) LOG(id:grade:elapsed ...)
  final ID:DUE_TIMESTAMP:REPS:LAPSES ...   (every word graded, by id)
"""
import argparse
import datetime
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import fsrs5_reference as f  # noqa: E402

COME_BACK_AFTER = 5  # cards on: 4 others come first


def local_midnight(day):
    """Seconds since 1970 of the start of a local day (a datetime.date)."""
    return int(datetime.datetime(day.year, day.month, day.day).timestamp())


class Word:
    def __init__(self):
        self.s = self.d = None
        self.last_day = None
        self.due = None  # timestamp of the start of the due day
        self.reps = 0
        self.lapses = 0


def four_intervals(word, elapsed):
    if word.s is None:
        return f.ordered([f.interval(f.first(g)[0]) for g in range(1, 5)])
    return f.ordered([f.interval(f.next_s(word.s, word.d, elapsed, g)) for g in range(1, 5)])


def grade(word, g, today):
    """Applies grade g on local day `today`; returns the elapsed days logged."""
    first = word.s is None
    elapsed = 0 if first else max(0, (today - word.last_day).days)
    days = four_intervals(word, elapsed)[g - 1]
    if first:
        word.s, word.d = f.first(g)
    else:
        word.s, word.d = f.next_s(word.s, word.d, elapsed, g), f.next_d(word.d, g)
        word.lapses += 1 if g == 1 else 0
    word.reps += 1
    word.last_day = today
    word.due = local_midnight(today + datetime.timedelta(days=days))
    return elapsed


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--start", required=True)
    p.add_argument("--hour", type=int, default=10)
    p.add_argument("--days", type=int, default=7)
    p.add_argument("--new-per-day", type=int, required=True)
    p.add_argument("--grades", required=True)
    p.add_argument("--new-words", required=True)
    a = p.parse_args()
    pattern = [int(x) for x in a.grades.split()]
    source = [int(x) for x in a.new_words.split()]
    words = {}
    presses = 0
    start = datetime.date.fromisoformat(a.start)
    for n in range(a.days):
        today = start + datetime.timedelta(days=n)
        now = local_midnight(today) + a.hour * 3600
        due = sorted((w.due, i) for i, w in words.items() if w.due <= now)
        deck = [i for _, i in due]
        # The program starts each day afresh: no word started today yet.
        new = [i for i in source if i not in words][:a.new_per_day]
        deck += new
        queue = list(deck)
        log = []
        while queue:
            wid = queue.pop(0)
            word = words.setdefault(wid, Word())
            first = word.s is None
            g = pattern[presses % len(pattern)]
            presses += 1
            elapsed = grade(word, g, today)
            log.append("%d:%d:%d" % (wid, g, elapsed))
            if g == 1 or (first and g == 2):
                queue.insert(min(COME_BACK_AFTER - 1, len(queue)), wid)
        print("day %d %d %d %s %s" % (n + 1, now, len(due), ",".join(map(str, deck)) or "-",
                                      " ".join(log) or "-"))
    print("final " + " ".join("%d:%d:%d:%d" % (i, words[i].due, words[i].reps, words[i].lapses)
                              for i in sorted(words)))


if __name__ == "__main__":
    main()
