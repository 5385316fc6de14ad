#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reference figures for tests/unit/test_fsrs.cpp and test_review_store.cpp.

Written from the published FSRS-5 formulas and default weights alone (the
open-spaced-repetition project's algorithm description), with the short-term
(same-day) formula in use, and sharing no code with the program: the tests
paste its output as literals, so a fault in the C++ cannot hide in its own
expected values.  Run it with plain Python 3:  python3 fsrs5_reference.py

The rules it applies:
  R(t, S) = (1 + F t / S)^C, C = -0.5, F = 0.9^(1/C) - 1
  I(r, S) = S / F (r^(1/C) - 1), rounded, within [1, 36500]
  S0(G) = w[G-1];  D0(G) = w4 - e^(w5 (G - 1)) + 1
  D' = D - w6 (G - 3) (10 - D) / 9;  D'' = w7 D0(4) + (1 - w7) D', in [1, 10]
  recalled   S' = S (e^w8 (11 - D) S^-w9 (e^(w10 (1 - R)) - 1) h b + 1)
  forgotten  S' = w11 D^-w12 ((S + 1)^w13 - 1) e^(w14 (1 - R)),
             at most S / e^(w17 w18) (the short-term formula is in use)
  same day   S' = S e^(w17 (G - 3 + w18))
  every new stability within [0.01, 36500]
  the four intervals of one review in order: Hard >= Again + 1,
  Good >= Hard + 1, Easy >= Good + 1, none above 36500.
"""
import math

W = [0.40255, 1.18385, 3.173, 15.69105, 7.1949, 0.5345, 1.4604, 0.0046,
     1.54575, 0.1192, 1.01925, 1.9395, 0.11, 0.29605, 2.2698, 0.2315,
     2.9898, 0.51655, 0.6621]
DECAY = -0.5
FACTOR = 0.9 ** (1 / DECAY) - 1
RETENTION = 0.9
S_MIN, S_MAX = 0.01, 36500.0
MAX_INTERVAL = 36500


def bound_s(s):
    return min(max(s, S_MIN), S_MAX)


def bound_d(d):
    return min(max(d, 1.0), 10.0)


def d0(g):
    return W[4] - math.exp(W[5] * (g - 1)) + 1


def first(g):
    return bound_s(W[g - 1]), bound_d(d0(g))


def retrievability(t, s):
    return (1 + FACTOR * t / s) ** DECAY


def next_d(d, g):
    damped = d + (-W[6] * (g - 3)) * (10 - d) / 9
    return bound_d(W[7] * d0(4) + (1 - W[7]) * damped)


def next_s(s, d, t, g):
    if t == 0:
        return bound_s(s * math.exp(W[17] * (g - 3 + W[18])))
    r = retrievability(t, s)
    if g == 1:
        f = W[11] * d ** -W[12] * ((s + 1) ** W[13] - 1) * math.exp(W[14] * (1 - r))
        return bound_s(min(f, s / math.exp(W[17] * W[18])))
    h = W[15] if g == 2 else 1.0
    b = W[16] if g == 4 else 1.0
    grow = math.exp(W[8]) * (11 - d) * s ** -W[9] * (math.exp(W[10] * (1 - r)) - 1) * h * b
    return bound_s(s * (grow + 1))


def run(reviews):
    """reviews: (grade, days since the review before) pairs; the first's days are ignored."""
    s, d = first(reviews[0][0])
    for g, t in reviews[1:]:
        s, d = next_s(s, d, t, g), next_d(d, g)
    return s, d


def interval(s):
    days = s / FACTOR * (RETENTION ** (1 / DECAY) - 1)
    # Halves rounded up, as the program's std::round does for positive days
    # (Python's round() would take them to even).
    return min(max(int(math.floor(days + 0.5)), 1), MAX_INTERVAL)


def ordered(days):
    out = [days[0]]
    for x in days[1:]:
        out.append(min(max(x, out[-1] + 1), MAX_INTERVAL))
    return out


def intervals_after(reviews, t):
    """The four ordered intervals a review t days after `reviews` offers (reviews empty: a new word)."""
    if not reviews:
        return ordered([interval(first(g)[0]) for g in range(1, 5)])
    s, d = run(reviews)
    return ordered([interval(next_s(s, d, t, g)) for g in range(1, 5)])


TEN_YEARS = 3650

MODEL_CASES = [
    ("first Again", [(1, 0)]),
    ("first Hard", [(2, 0)]),
    ("first Good", [(3, 0)]),
    ("first Easy", [(4, 0)]),
    ("Good, Good after 3 days", [(3, 0), (3, 3)]),
    ("Good, Good after 3, Good after 8", [(3, 0), (3, 3), (3, 8)]),
    ("Good, forgotten after 3 days", [(3, 0), (1, 3)]),
    ("Again, Good the same day", [(1, 0), (3, 0)]),
    ("Again, Again the same day", [(1, 0), (1, 0)]),
    ("Easy, Hard after 20 days", [(4, 0), (2, 20)]),
    ("Hard, Easy after 1 day", [(2, 0), (4, 1)]),
    ("Good, Good, forgotten after 30, Good after 1", [(3, 0), (3, 3), (1, 30), (3, 1)]),
    ("Good, Good, forgotten after ten years", [(3, 0), (3, 3), (1, TEN_YEARS)]),
    ("Good, Good, forgotten after ten years, Good the same day",
     [(3, 0), (3, 3), (1, TEN_YEARS), (3, 0)]),
    ("Easy, nine Easy the same day", [(4, 0)] + [(4, 0)] * 9),
    ("Easy, ten Easy the same day", [(4, 0)] + [(4, 0)] * 10),
    ("Again, ten Again the same day", [(1, 0)] + [(1, 0)] * 10),
]

INTERVAL_CASES = [
    ("a new word", [], 0),
    ("Good, then 3 days later", [(3, 0)], 3),
    ("Good, then the same day", [(3, 0)], 0),
    ("Again, then the same day", [(1, 0)], 0),
    ("Good, Good after 3, then ten years later", [(3, 0), (3, 3)], TEN_YEARS),
    ("Easy, nine Easy the same day, then the same day", [(4, 0)] + [(4, 0)] * 9, 0),
    ("Easy, ten Easy the same day, then the same day", [(4, 0)] + [(4, 0)] * 10, 0),
]

# New stabilities of Again, Hard, Good, Easy, as a review might give them
# (with other weights too), for the ordering alone.
ORDER_CASES = [
    ("already in order", [2.2, 9.4, 21.6, 55.0]),
    ("a new word's", [W[0], W[1], W[2], W[3]]),
    ("all under a day", [0.01, 0.2, 0.4, 0.45]),
    ("falling", [10.0, 5.0, 3.0, 1.0]),
    ("Hard and Good the same", [1.0, 4.0, 4.2, 30.0]),
    ("near the maximum", [36498.0, 36499.0, 36499.4, 36499.0]),
    ("at the maximum", [36500.0, 36500.0, 36500.0, 36500.0]),
]


def main():
    print("// stability, difficulty, interval")
    for name, reviews in MODEL_CASES:
        s, d = run(reviews)
        cpp = ", ".join("{%d, %d}" % r for r in reviews)
        print('    {"%s", {%s}, %.6f, %.6f, %d},' % (name, cpp, s, d, interval(s)))
    print("// the four ordered intervals")
    for name, reviews, t in INTERVAL_CASES:
        cpp = ", ".join("{%d, %d}" % r for r in reviews)
        print('    {"%s", {%s}, %d, {%s}},' % (name, cpp, t, ", ".join(map(str, intervals_after(reviews, t)))))
    print("// stabilities, the four ordered intervals")
    for name, stabilities in ORDER_CASES:
        print('    {"%s", {%s}, {%s}},' % (name, ", ".join("%r" % x for x in stabilities),
                                         ", ".join(map(str, ordered([interval(x) for x in stabilities])))))


if __name__ == "__main__":
    main()
