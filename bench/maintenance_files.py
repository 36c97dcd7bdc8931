#!/usr/bin/env python3
"""Writes the files of the maintenance benchmark into a folder: a tagline
database LORVANE.TLN of N records (77 bytes each), the configuration
LORVANE.CFG (opening screen off), and TEXTS.TXT holding the texts of the
live records, one per line, for GNU sort. Fixed seed: every run writes the
same files. About one record in forty is deleted and one in twenty repeats
an earlier tagline with other punctuation or case, so -DUPE has work to do.

usage: maintenance_files.py FOLDER N [SEED]
"""
import os
import random
import sys

WORDS = ("the a of to and in is it you that he was for on are with as I his they be at one "
         "have this from or had by hot word but what some we can out other were all there when "
         "up use your how said an each she which do their time if will way about many then them "
         "tagline modem byte sysop fidonet echo netmail BBS DOS Windows cat dog coffee bug disk "
         "floppy batch config packet baud carrier dial hang ring boot crash sort dupe").split()
PUNCT = ["", "", "", ".", ",", "!", "?", "...", ";", ":"]

CONFIG_SIZE = 1612
CONFIG_VERSION = 6
TAGLINE_FILES_OFFSET = 12
OPENING_SCREEN_OFFSET = 1610


def tagline(rng):
    target = rng.randint(10, 72)
    words = []
    length = 0
    while length < target:
        word = rng.choice(WORDS)
        if rng.random() < 0.3:
            word = word.capitalize()
        word += rng.choice(PUNCT)
        words.append(word)
        length += len(word) + 1
    line = " ".join(words)[:target].rstrip()
    while len(line) < 10:
        line += rng.choice("xyzXYZ")
    return line


def variant(text, rng):
    if rng.random() < 0.5:
        return text.upper()[:72]
    return (text.rstrip(".!?,;:") + rng.choice(["!", ".", "..."]))[:72]


def checksum(data):
    x = 0
    for b in data:
        x = ((x << 1) | (x >> 15)) & 0xFFFF
        x ^= 0xABCD
        x ^= b
    return x


def record(text, deleted):
    data = text.encode("cp437")[:72]
    body = bytes([len(data)]) + data
    value = checksum(body)
    return bytes([2]) + body + bytes(72 - len(data)) + bytes([value & 0xFF, value >> 8, deleted])


def config():
    data = bytearray(CONFIG_SIZE)
    defaults = {1601: 20, 1602: 20, 1603: 0, 1604: 1, 1605: 1, 1606: 1, 1607: 1, 1608: 0,
                1609: 1, 1610: 0, 1611: 1}
    data[0] = CONFIG_VERSION
    for offset, value in defaults.items():
        data[offset] = value
    name = b"LORVANE.TLN"
    data[TAGLINE_FILES_OFFSET] = len(name)
    data[TAGLINE_FILES_OFFSET + 1:TAGLINE_FILES_OFFSET + 1 + len(name)] = name
    data[OPENING_SCREEN_OFFSET] = 0
    return bytes(data)


def main():
    folder, count = sys.argv[1], int(sys.argv[2])
    rng = random.Random(int(sys.argv[3]) if len(sys.argv) > 3 else 437)
    os.makedirs(folder, exist_ok=True)
    recent = []
    with open(os.path.join(folder, "LORVANE.TLN"), "wb") as db, \
            open(os.path.join(folder, "TEXTS.TXT"), "wb") as texts:
        for _ in range(count):
            if recent and rng.random() < 0.05:
                text = variant(rng.choice(recent), rng)
            else:
                text = tagline(rng)
                recent = (recent + [text])[-1000:]
            deleted = 1 if rng.random() < 0.025 else 0
            db.write(record(text, deleted))
            if not deleted:
                texts.write(text.encode("cp437") + b"\r\n")
    with open(os.path.join(folder, "LORVANE.CFG"), "wb") as cfg:
        cfg.write(config())


if __name__ == "__main__":
    main()
