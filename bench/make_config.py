#!/usr/bin/env python3
"""Writes a LORVANE.CFG: one 1612-byte record, strings with a length byte.

usage: make_config.py OUT.CFG [--opening-screen] [--no-advert] TAGLINE_FILE...
The tagline files fill slots 1 to 25 in order.
"""
import sys

SIZE = 1612
VERSION_TEXT_OFFSET, VERSION_TEXT_MAX = 1, 10
TAGLINE_FILES_OFFSET, TAGLINE_FILE_STRIDE, TAGLINE_FILE_MAX = 12, 59, 58
IMPORT_OFFSET, IMPORT_MAX = 1487, 52
EXPORT_OFFSET, EXPORT_MAX = 1540, 60
SPOTLIGHT, RIPPLE, CHECK_SNOW, DIRECT_VIDEO = 1601, 1602, 1603, 1604
ADVERT, COUNT, DUPES, MONO, FUZZY, OPENING, SELECTION = range(1605, 1612)


def put_string(record, offset, text, limit):
    data = text.encode("cp437")[:limit]
    record[offset] = len(data)
    record[offset + 1:offset + 1 + len(data)] = data


def build(files, opening_screen=False, advert=True):
    record = bytearray(SIZE)
    record[0] = 6
    put_string(record, VERSION_TEXT_OFFSET, "v1.00", VERSION_TEXT_MAX)
    for slot, name in enumerate(files[:25]):
        put_string(record, TAGLINE_FILES_OFFSET + TAGLINE_FILE_STRIDE * slot, name, TAGLINE_FILE_MAX)
    put_string(record, IMPORT_OFFSET, "Q.", IMPORT_MAX)
    put_string(record, EXPORT_OFFSET, "T.", EXPORT_MAX)
    record[SPOTLIGHT] = record[RIPPLE] = 20
    record[DIRECT_VIDEO] = 1
    record[ADVERT] = record[COUNT] = 1 if advert else 0
    record[DUPES] = record[FUZZY] = 1
    record[OPENING] = 1 if opening_screen else 0
    record[SELECTION] = 1
    return bytes(record)


def main(argv):
    if len(argv) < 2:
        sys.exit(__doc__)
    flags = {a for a in argv[2:] if a.startswith("--")}
    files = [a for a in argv[2:] if not a.startswith("--")] or ["LORVANE.TLN"]
    with open(argv[1], "wb") as out:
        out.write(build(files, "--opening-screen" in flags, "--no-advert" not in flags))


if __name__ == "__main__":
    main(sys.argv)
