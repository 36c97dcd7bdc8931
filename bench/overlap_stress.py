#!/usr/bin/env python3
"""Stress of runs that overlap and runs that are ended from outside, many
times over, with the staged programs in a folder of their own. Each round:

  tag     20 messages tagged by 20 runs of "-NOASK -NOSIG -ADD3" started
          together; every message must keep its own body, tearline and origin
  steal   a steal (answers "y", "a", "n" from a file) and a "-SORT" started
          a random moment later; every stolen tagline must end in the database
  sort    "-SORT" of a database of RECORDS records, sent SIGINT, SIGTERM,
          SIGHUP or (to its whole process group) SIGKILL at a random moment;
          after SIGKILL a second "-SORT" must repair the folder
  dupe    the same with "-DUPE"
  message "-ADD3" of a message of 24 MB, sent a signal at a random moment

and checks the exit code (0 or 128 + the signal), the file in work (all of
its old content or the complete new one), and that nothing of the run stays
in the folder. It prints the runs, the signals that reached a live run, the
failures, and the taglines and message bytes lost (the goal is 0 of each).

usage: bench/overlap_stress.py [BUILD_DIR] [ROUNDS] [RECORDS]
  BUILD_DIR  build folder holding dist/LORVANE.EXE and dist/LORVANE.OVR (default: build)
  ROUNDS     rounds of the five parts (default: 20)
  RECORDS    records of the database of the sort and dupe parts (default: 200000)
The work folder is $OVERLAP_STRESS_DIR (default: /tmp/lorvane-overlap-stress);
the random moments come from a fixed seed.
"""
import os
import random
import shutil
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_config import IMPORT_MAX, IMPORT_OFFSET, RIPPLE, build as config_bytes, put_string  # noqa: E402
from make_database import record  # noqa: E402

KEEP = {"LORVANE.EXE", "LORVANE.OVR", "LORVANE.CFG", "LORVANE.TLN"}
SIGNALS = [signal.SIGINT, signal.SIGTERM, signal.SIGHUP, signal.SIGKILL]
STOLEN = 3000


class Tally:
    def __init__(self):
        self.runs = self.signals = self.failures = self.taglines_lost = self.bytes_lost = 0

    def fail(self, what):
        self.failures += 1
        print("  FAILED:", what, flush=True)


def letters(i, width=4):
    text = ""
    for _ in range(width):
        text = chr(ord("a") + i % 26) + text
        i //= 26
    return text


def database(texts):
    return b"".join(record(text) for text in texts)


def texts_of(data):
    texts = []
    for at in range(0, len(data) - len(data) % 77, 77):
        length = min(data[at + 1], 72)
        texts.append(data[at + 2:at + 2 + length].decode("cp437"))
    return texts


def read(name):
    with open(name, "rb") as f:
        return f.read()


def write(name, data):
    with open(name, "wb") as f:
        f.write(data)


def leftovers(expected=()):
    return sorted(n for n in os.listdir(".") if n not in KEEP and n not in expected)


def start(arguments, stdin="/dev/null", env=None):
    with open(stdin, "rb") as keys, open(os.devnull, "wb") as out:
        return subprocess.Popen(["./LORVANE.EXE"] + arguments, stdin=keys, stdout=out, stderr=out,
                                start_new_session=True, env=env)


def end_after(process, number, delay):
    """Sends the signal after delay seconds; true when it reached a live run."""
    time.sleep(delay)
    if process.poll() is not None:
        return False
    try:
        if number == signal.SIGKILL:
            os.killpg(process.pid, number)
        else:
            process.send_signal(number)
    except ProcessLookupError:
        return False
    return True


def finish(process):
    code = process.wait(timeout=120)
    return 128 - code if code < 0 else code  # Popen gives -N for a death by signal N


def message_parts(i):
    body = b"Hello %02d,\r\nBody of message %02d.\r\n\r\n" % (i, i)
    tail = b"--- GoldED+/LNX 1.1.5\r\n * Origin: Point %02d (2:123/456.%02d)\r\n" % (i, i)
    return body, tail


def lost_bytes(now, body, tail):
    """Bytes of the body (up to its last line's CR) and of the tail that the
    tagged message no longer holds where they belong."""
    kept = body[:-1]
    prefix = len(os.path.commonprefix([now, kept]))
    suffix = len(os.path.commonprefix([now[::-1], tail[::-1]]))
    return (len(kept) - prefix) + (len(tail) - suffix)


def tag_part(tally, rng):
    write("LORVANE.TLN", database(["One quip.", "Another quip.", "A third quip."]))
    for i in range(1, 21):
        body, tail = message_parts(i)
        write("M%02d.MSG" % i, body + tail)
    runs = [start(["-NOASK", "-NOSIG", "-ADD3", "M%02d.MSG" % i]) for i in range(1, 21)]
    for i, run in enumerate(runs, 1):
        tally.runs += 1
        code = finish(run)
        body, tail = message_parts(i)
        now = read("M%02d.MSG" % i)
        lost = lost_bytes(now, body, tail)
        tally.bytes_lost += lost
        if code != 0 or lost or now.count(b"\n... ") != 1:
            tally.fail("tag M%02d.MSG: exit %d, %d bytes lost" % (i, code, lost))
    for i in range(1, 21):
        os.unlink("M%02d.MSG" % i)


def prepare_steal():
    original = ["Original tagline " + letters(i) for i in range(50)]
    stolen = ["Stolen tagline " + letters(i) for i in range(STOLEN)]
    write("LORVANE.TLN", database(original[::-1]))
    write("EXPORTED.MSG", b"".join(b"Hi!\r\n\r\n... " + t.encode() + b"\r\n--- Reader\r\n\r\n" for t in stolen))
    write("KEYS", b"yan")
    config = bytearray(config_bytes(["LORVANE.TLN"]))
    put_string(config, IMPORT_OFFSET, "EXPORTED.MSG", IMPORT_MAX)
    config[RIPPLE] = 0
    write("LORVANE.CFG", bytes(config))
    return original, stolen


def end_steal():
    write("LORVANE.CFG", config_bytes(["LORVANE.TLN"]))
    for name in ("EXPORTED.MSG", "KEYS", "T"):
        if os.path.exists(name):
            os.unlink(name)


def timed_steal():
    prepare_steal()
    begun = time.time()
    start(["-NOASK"], stdin="KEYS").wait()
    lasted = time.time() - begun
    end_steal()
    return lasted


def steal_part(tally, rng, steal_lasts):
    original, stolen = prepare_steal()
    stealing = start(["-NOASK"], stdin="KEYS")
    time.sleep(rng.uniform(0, steal_lasts))
    sorting = start(["-SORT"])
    for run, name in ((stealing, "steal"), (sorting, "sort")):
        tally.runs += 1
        code = finish(run)
        if code != 0:
            tally.fail("%s of the steal-and-sort part: exit %d" % (name, code))
    now = set(texts_of(read("LORVANE.TLN")))
    lost = len(set(original + stolen) - now)
    tally.taglines_lost += lost
    if lost:
        tally.fail("steal and sort: %d taglines lost" % lost)
    end_steal()


def signal_part(tally, rng, switch, old, new, longest):
    write("LORVANE.TLN", old)
    number = rng.choice(SIGNALS)
    run = start([switch])
    tally.runs += 1
    if end_after(run, number, rng.uniform(0, longest)):
        tally.signals += 1
    code = finish(run)
    now = read("LORVANE.TLN")
    if now not in (old, new):
        lost = len(set(texts_of(old)) - set(texts_of(now)))
        tally.taglines_lost += lost
        tally.fail("%s, signal %d: the database is neither old nor new (%d taglines lost)" % (switch, number, lost))
    if number == signal.SIGKILL:
        tally.runs += 1
        code = finish(start([switch]))
        if code != 0 or read("LORVANE.TLN") != new:
            tally.fail("%s after a kill: exit %d" % (switch, code))
    elif code not in (0, 128 + number):
        tally.fail("%s, signal %d: exit %d" % (switch, number, code))
    left = leftovers()
    if left or not os.path.exists("LORVANE.OVR"):
        tally.fail("%s, signal %d: left %r" % (switch, number, left))
        for name in left:
            shutil.rmtree(name) if os.path.isdir(name) else os.unlink(name)
        if os.path.exists("ORDANEX.EXE"):
            os.rename("ORDANEX.EXE", "LORVANE.OVR")


def timed(arguments, database_bytes, name):
    write(name, database_bytes)
    begun = time.time()
    start(arguments).wait()
    return time.time() - begun


def message_part(tally, rng, body, tail, longest):
    write("BIG.MSG", body + tail)
    number = rng.choice(SIGNALS[:3])
    run = start(["-NOASK", "-NOSIG", "-ADD3", "BIG.MSG"])
    tally.runs += 1
    if end_after(run, number, rng.uniform(0, longest)):
        tally.signals += 1
    code = finish(run)
    now = read("BIG.MSG")
    if now != body + tail:
        lost = lost_bytes(now, body, tail)
        tally.bytes_lost += lost
        if lost or now.count(b"\n... ") != 1:
            tally.fail("message, signal %d: %d bytes lost" % (number, lost))
    if code not in (0, 128 + number):
        tally.fail("message, signal %d: exit %d" % (number, code))
    left = leftovers(["BIG.MSG"])
    if left:
        tally.fail("message, signal %d: left %r" % (number, left))


def main(argv):
    here = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    build = argv[1] if len(argv) > 1 else "build"
    rounds = int(argv[2]) if len(argv) > 2 else 20
    records = int(argv[3]) if len(argv) > 3 else 200000
    build = build if os.path.isabs(build) else os.path.join(here, build)
    work = os.environ.get("OVERLAP_STRESS_DIR", "/tmp/lorvane-overlap-stress")
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    for program in ("LORVANE.EXE", "LORVANE.OVR"):
        shutil.copy(os.path.join(build, "dist", program), work)
    os.chdir(work)
    write("LORVANE.CFG", config_bytes(["LORVANE.TLN"]))
    texts = ["Tagline %s of the stress" % letters(i) for i in range(records)]
    old, new = database(texts[::-1]), database(texts)
    body = b"Hello All,\r\n" + b"Quoted text of a long thread, line after line of it.\r\n" * 460000
    tail = b"--- GoldED+/LNX 1.1.5\r\n * Origin: Point (2:123/456.7)\r\n"
    rng = random.Random(1994)
    tally = Tally()
    # The signals come at random moments within the time an undisturbed run
    # takes here.
    write("BIG.MSG", body + tail)
    lasts = {switch: timed(["-NOASK", "-NOSIG", "-ADD3", "BIG.MSG"] if switch == "message" else [switch],
                           old, "LORVANE.TLN") for switch in ("-SORT", "-DUPE", "message")}
    os.unlink("BIG.MSG")
    lasts["steal"] = timed_steal()
    print("undisturbed: -SORT %.3f s, -DUPE %.3f s, -ADD3 of the large message %.3f s, the steal %.3f s"
          % (lasts["-SORT"], lasts["-DUPE"], lasts["message"], lasts["steal"]), flush=True)
    started = time.time()
    for round_number in range(1, rounds + 1):
        tag_part(tally, rng)
        steal_part(tally, rng, lasts["steal"])
        signal_part(tally, rng, "-SORT", old, new, lasts["-SORT"])
        signal_part(tally, rng, "-DUPE", old, new, lasts["-DUPE"])
        message_part(tally, rng, body, tail, lasts["message"])
        os.unlink("BIG.MSG")
        print("round %d: %d runs, %d signals, %d failures" % (round_number, tally.runs, tally.signals, tally.failures),
              flush=True)
    print("rounds %d, runs %d, signals to live runs %d, failures %d, taglines lost %d, message bytes lost %d, %.0f s"
          % (rounds, tally.runs, tally.signals, tally.failures, tally.taglines_lost, tally.bytes_lost,
             time.time() - started))
    return 1 if tally.failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
