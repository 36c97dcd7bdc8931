#!/usr/bin/env python3
"""Writes a tagline database of N records (77 bytes each) with a fixed seed,
and optionally the same taglines as a fortune text file (one per entry).

usage: make_database.py OUT.TLN N [FORTUNE_TEXT]
"""
import random
import sys

WORDS = ("cat dog modem byte tagline fido node echo point zone net reader editor "
         "origin tear line quip coffee bug disk floppy batch config sysop mail "
         "packet baud carrier dial hang ring boot crash sort dupe").split()


def checksum(data):
    x = 0
    for b in data:
        x = ((x << 1) | (x >> 15)) & 0xFFFF
        x ^= 0xABCD
        x ^= b
    return x


def record(text, deleted=0):
    """One 77-byte record, as the program writes it; the benchmark scripts
    beside this one build their databases with it too."""
    data = text.encode("cp437")[:72]
    body = bytes([len(data)]) + data
    value = checksum(body)
    return bytes([2]) + body + bytes(72 - len(data)) + bytes([value & 0xFF, value >> 8, deleted])


def tagline(rng, number):
    words = [rng.choice(WORDS) for _ in range(rng.randint(3, 9))]
    return ("%d: " % number + " ".join(words).capitalize() + ".")[:72]


def main(argv):
    if len(argv) < 3:
        sys.exit(__doc__)
    rng = random.Random(1994)
    fortune = open(argv[3], "w", encoding="ascii") if len(argv) > 3 else None
    with open(argv[1], "wb") as out:
        for n in range(int(argv[2])):
            text = tagline(rng, n + 1)
            out.write(record(text))
            if fortune:
                fortune.write(text + "\n%\n")
    if fortune:
        fortune.close()


if __name__ == "__main__":
    main(sys.argv)
