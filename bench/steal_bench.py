#!/usr/bin/env python3
"""Times stealing 1,000 candidates with Always Yes and duplicate detection on
into a database of 1,000,000 records, running LORVANE.EXE as a user would.

usage: bench/steal_bench.py [BUILD_DIR] [RUNS] [RECORDS] [CANDIDATES]
  BUILD_DIR   build folder holding dist/LORVANE.EXE   (default: build)
  RUNS        timed runs; the median is reported     (default: 3)
  RECORDS     records of the database                 (default: 1000000)
  CANDIDATES  candidate lines of the steal file       (default: 1000)

The database and the steal file are generated once with a fixed seed (1994)
into $STEAL_BENCH_DIR (default /tmp/lorvane-steal-bench) and reused; each
run starts from a fresh copy of the database. The program runs without a
controlling terminal (its plain backend: the screen as text on standard
output, keys from standard input through a pipe). Keys: "y" to steal, "y"
for the first candidate (the full search), "a" (Always Yes) for the second,
then "n" at the delete prompt, each sent once the program waits for it.

Reported per run: the first search (one pass over the whole database that
builds the index), the Always Yes part (998 candidates), the steal from the
first answer to the delete prompt, the whole run, the peak memory, and the
records the database gained beside what a search through every record per
candidate lets in. The plain search itself is timed by steal_bench.cpp.
"""
import os
import random
import select
import shutil
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import make_config  # noqa: E402  (the configuration writer next to this script)
from make_database import record  # noqa: E402

SEED = 1994
RECORD_SIZE = 77
IMPORT_OFFSET, IMPORT_MAX = 1487, 52
SYLLABLES = ("ba be bi bo bu da de di do du ka ke ki ko ku la le li lo lu ma me mi mo mu "
             "na ne ni no nu ra re ri ro ru sa se si so su ta te ti to tu za ze zi zo zu").split()
PUNCTUATION = [".", "!", "?", "...", ",", ""]




def tagline(rng):
    words = ["".join(rng.choice(SYLLABLES) for _ in range(rng.randint(1, 3)))
             for _ in range(rng.randint(3, 9))]
    return (" ".join(words).capitalize() + rng.choice(PUNCTUATION))[:72]


def fuzzy_key(text):
    """The key the duplicate test compares: upper-cased, only 65..122 kept."""
    data = text.encode("cp437")[:72].upper()
    return bytes(b for b in data if 65 <= b <= 122)[:72]


def expected_gain(database, steal):
    """What a search through every record per candidate lets in."""
    keys = set()
    with open(database, "rb") as records:
        while True:
            block = records.read(RECORD_SIZE * 65536)
            if not block:
                break
            for at in range(0, len(block), RECORD_SIZE):
                if block[at + 76] == 0:
                    length = min(block[at + 1], 72)
                    keys.add(fuzzy_key(block[at + 2:at + 2 + length].decode("cp437")))
    gained = 0
    with open(steal, encoding="cp437", newline="") as lines:
        for line in (whole[:80] for whole in lines.read().split("\r\n")):
            for marker in ("... ", " \u25a0 SLMR 2.1a \u25a0 ", " * RM 1.3 * ", " X SLMR 2.1a X "):
                if line.startswith(marker):
                    key = fuzzy_key(line[len(marker):].rstrip(" "))
                    if key not in keys:
                        keys.add(key)
                        gained += 1
    return gained


def near_copy(text, rng):
    """The same fuzzy key: other case, blanks, digits and punctuation."""
    return (text.upper() if rng.random() < 0.5 else text.lower()).replace(" ", "  ", 1) + " 2!"


def steal_line(text, rng):
    style = rng.randrange(4)
    if style == 0:
        return "... " + text
    if style == 1:
        return " \u25a0 SLMR 2.1a \u25a0 " + text
    if style == 2:
        return " * RM 1.3 * " + text
    return " X SLMR 2.1a X " + text


def generate(folder, records, candidates):
    size = "%d-%d" % (records, candidates)
    database = os.path.join(folder, "BENCH-%s.TLN" % size)
    steal = os.path.join(folder, "STEAL-%s.TXT" % size)
    # The stamp holds the first two candidates: the run waits for them.
    stamp = os.path.join(folder, "made-%s" % size)
    if os.path.exists(stamp):
        with open(stamp, encoding="utf-8") as made:
            return database, steal, made.read().splitlines()
    rng = random.Random(SEED)
    texts = []
    with open(database, "wb") as out:
        for _ in range(records):
            text = tagline(rng)
            texts.append(text)
            out.write(record(text))
    lines, stolen = [], []
    for n in range(candidates):
        roll = rng.random()
        if n >= 2 and roll < 0.05:        # near copy of a record anywhere in the database
            text = near_copy(rng.choice(texts), rng)
        elif n >= 2 and roll < 0.10:      # a candidate met earlier in the file
            text = near_copy(rng.choice(stolen), rng)
        else:
            text = tagline(rng) + " (new)"
        stolen.append(text)
        lines += ["From: Someone", "Hello there, all.", "", steal_line(text, rng), " * Origin: A BBS (1:2/3)", ""]
    with open(steal, "wb") as out:
        out.write("\r\n".join(lines).encode("cp437") + b"\r\n")
    with open(stamp, "w", encoding="utf-8") as made:
        made.write("\n".join(stolen[:2]) + "\n")
    return database, steal, stolen[:2]


class Run:
    """LORVANE.EXE without a terminal; keys go in when the screen says so."""

    def __init__(self, program, folder):
        self.output = b""
        self.process = subprocess.Popen([program, "-NOASK"], cwd=folder, stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, start_new_session=True)

    def wait_for(self, text, timeout=600):
        deadline = time.monotonic() + timeout
        wanted = text.encode()
        while wanted not in self.output:
            left = deadline - time.monotonic()
            if left <= 0 or self.process.poll() is not None and not self._read(0):
                raise RuntimeError("no %r on the screen; last output:\n%s" % (text, self.output[-2000:].decode(errors="replace")))
            self._read(min(left, 1.0))
        return time.monotonic()

    def _read(self, timeout):
        ready, _, _ = select.select([self.process.stdout], [], [], timeout)
        if not ready:
            return False
        chunk = os.read(self.process.stdout.fileno(), 65536)
        self.output += chunk
        return bool(chunk)

    def peak_memory_mb(self):
        """The program's own peak so far (the rusage of a child would also
        count the pages of this script that the fork copied)."""
        with open("/proc/%d/status" % self.process.pid) as status:
            for line in status:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1]) / 1024
        return float("nan")

    def keys(self, text):
        self.process.stdin.write(text.encode())
        self.process.stdin.flush()

    def finish(self):
        self.process.stdin.close()
        while self._read(1.0):
            pass
        return self.process.wait()


def one_run(program, work, database, steal, first_two, records):
    folder = os.path.join(work, "run")
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    shutil.copy(database, os.path.join(folder, "LORVANE.TLN"))
    shutil.copy(steal, os.path.join(folder, "STEAL.TXT"))
    config = bytearray(make_config.build(["LORVANE.TLN"]))
    make_config.put_string(config, IMPORT_OFFSET, "STEAL.TXT", IMPORT_MAX)
    # No animations: the plain backend prints the screen when the program
    # reads a key, not while an effect waits for one.
    config[make_config.RIPPLE] = config[make_config.SPOTLIGHT] = 0
    with open(os.path.join(folder, "LORVANE.CFG"), "wb") as out:
        out.write(config)
    start = time.monotonic()
    run = Run(program, folder)
    run.wait_for("Steal taglines:")
    run.keys("y")
    first_answer = run.wait_for(first_two[0])
    run.keys("y")
    second_answer = run.wait_for(first_two[1])
    run.keys("a")
    delete_prompt = run.wait_for("Delete this stolen taglines file:")
    peak_mb = run.peak_memory_mb()
    run.keys("n")
    code = run.finish()
    end = time.monotonic()
    gained = os.path.getsize(os.path.join(folder, "LORVANE.TLN")) // RECORD_SIZE - records
    if code != 0:
        raise RuntimeError("LORVANE.EXE ended with %d" % code)
    return {"first search": second_answer - first_answer, "always yes": delete_prompt - second_answer,
            "steal": delete_prompt - first_answer, "whole run": end - start, "peak MB": peak_mb,
            "gained": gained}


def main(argv):
    build = argv[1] if len(argv) > 1 else "build"
    runs = int(argv[2]) if len(argv) > 2 else 3
    records = int(argv[3]) if len(argv) > 3 else 1000000
    candidates = int(argv[4]) if len(argv) > 4 else 1000
    if not os.path.isabs(build):
        build = os.path.join(HERE, "..", build)
    program = os.path.join(build, "dist", "LORVANE.EXE")
    if not os.access(program, os.X_OK):
        sys.exit("no program at %s (build it first)" % program)
    work = os.environ.get("STEAL_BENCH_DIR", "/tmp/lorvane-steal-bench")
    os.makedirs(work, exist_ok=True)
    database, steal, first_two = generate(work, records, candidates)
    results = [one_run(program, work, database, steal, first_two, records) for _ in range(runs)]
    print("%d records, %d candidates, %d runs (medians):" % (records, candidates, runs))
    for key in ("first search", "always yes", "steal", "whole run"):
        values = [r[key] for r in results]
        print("  %-13s %7.3f s   (runs: %s)" % (key, statistics.median(values),
                                               " ".join("%.3f" % v for v in values)))
    print("  %-13s %7.0f MB (peak up to the delete prompt, largest run)" % ("memory", max(r["peak MB"] for r in results)))
    print("  %-13s %7d records (a search through every record: %d)"
          % ("gained", results[0]["gained"], expected_gain(database, steal)))


if __name__ == "__main__":
    main(sys.argv)
