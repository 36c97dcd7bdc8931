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

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_config  # noqa: E402  (the writers beside this script)
from make_database import record  # noqa: E402

WORDS = ("the a of to and in is it you that he was for on are with as I his they be at one "
         "have this from or had by hot word but what some we can out other were all there when "
         "up use your how said an each she which do their time if will way about many then them "
         "tagline modem byte sysop fidonet echo netmail BBS DOS Windows cat dog coffee bug disk "
         "floppy batch config packet baud carrier dial hang ring boot crash sort dupe").split()
PUNCT = ["", "", "", ".", ",", "!", "?", "...", ";", ":"]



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
        cfg.write(make_config.build(["LORVANE.TLN"]))


if __name__ == "__main__":
    main()
