#!/usr/bin/env python3
"""An independent model of topic44's problem generator, written apart from the C++ code.

Prints the digests that EverySeedGivesTheSetsOfTheModel (generator_test.cpp) expects, and, with
`--show CLOCK LEVEL`, the set a clock second gives (used to work out the fixed-clock tests)."""
import math
import sys


class Random:
    """The clock-seeded generator: seed = clock mod 10000 made odd, then seed *= 15625 mod 2^16."""

    def __init__(self, clock):
        r = clock % 10000
        self.seed = r + 1 if r % 2 == 0 else r

    def unit(self):
        self.seed = (self.seed * 15625) % 65536
        return self.seed / 65536.0

    def int(self, lo, hi):
        return math.trunc(self.unit() * (hi - lo + 1) + lo)

    def signed(self, lo, hi):
        positive = self.int(0, 1) == 1
        m = self.int(lo, hi)
        return m if positive else -m


def sign(v):
    return '-' if v < 0 else '+'


def fa(x, y, c):
    return "%dx + %dy = %d" % (x, y, c)


def fb(x, s, y, c):
    return "%dx %c %dy = %d" % (x, s, y, c)


def generate(clock, level):
    r = Random(clock)
    problems = []
    for _ in range(3):
        correct = r.int(0, 3)
        while True:
            if level == 1:
                p = (r.signed(2, 9), r.int(2, 9), r.signed(1, 9))
                ok = math.gcd(p[0], p[1]) == 1
            elif level == 2:
                p = (r.signed(2, 9), r.int(2, 9), r.signed(1, 9), r.signed(1, 9))
                ok = math.gcd(p[0], p[1]) == 1
            else:
                p = (r.signed(1, 9), r.signed(1, 9), r.int(-9, 9), r.int(-9, 9))
                x1, y1, x2, y2 = p
                ok = (x2 >= x1 and abs(y1 - y2) >= 2 and abs(x2 - x1) >= 2 and math.gcd(y1 - y2, x2 - x1) == 1
                      and y1 * x2 - x1 * y2 != 0)
            if ok:
                break
        if level == 1:
            a, b, c = p
            text = "m = %d/%d, y-intercept %d" % p
            ch = [fa(-a, b, b * c), fb(b, sign(-a), abs(a), b * c), fa(a, b, b * c), fb(b, sign(a), abs(a), b * c)]
        elif level == 2:
            a, b, c, d = p
            text = "m = %d/%d, through (%d,%d)" % p
            k1, k2 = b * d - a * c, b * d + a * c
            ch = [fa(-a, b, k1), fb(b, sign(-a), abs(a), k1), fa(-a, b, k2), fb(b, sign(a), abs(a), k2)]
        else:
            x1, y1, x2, y2 = p
            k = y1 * x2 - x1 * y2
            text = "through (%d,%d) and (%d,%d)" % p
            ch = [fb(y1 - y2, sign(x2 - x1), abs(x2 - x1), k), fb(y2 - y1, sign(x2 - x1), abs(x2 - x1), k),
                  fb(y1 - y2, sign(x1 - x2), abs(x1 - x2), k), fb(y2 - y1, sign(x1 - x2), abs(x1 - x2), k)]
        at = [None] * 4
        for n in range(4):
            at[(correct + n) % 4] = ch[n]
        problems.append((correct, text, at))
    return problems


def fnv1a(data):
    h = 0xcbf29ce484222325
    for byte in data:
        h = ((h ^ byte) * 0x100000001b3) & 0xFFFFFFFFFFFFFFFF
    return h


def digest(level):
    lines = []
    for clock in range(1, 10000, 2):
        for correct, text, choices in generate(clock, level):
            lines.append("%d %s %s\n" % (correct, text, "|".join(choices)))
    return fnv1a("".join(lines).encode())


if __name__ == "__main__":
    if len(sys.argv) == 4 and sys.argv[1] == "--show":
        for problem in generate(int(sys.argv[2]), int(sys.argv[3])):
            print(problem)
    else:
        for level in (1, 2, 3):
            print("level %d: 0x%016x" % (level, digest(level)))
