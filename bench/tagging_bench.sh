#!/bin/sh
# The tagging run against fortune: a random tagline from a database of a
# million taglines (and 24 more configured databases) put into a message,
# side by side with fortune drawing from the same taglines. Also the peak
# memory of the run at 10,000 and at 1,000,000 records.
#
# usage: bench/tagging_bench.sh [build folder] [runs]
# Not a test: run it on demand; it prints medians, the ratio and peak memory.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build}
runs=${2:-21}
program=$(cd "$build/dist" && pwd)/LORVANE.EXE
[ -x "$program" ] || { echo "no $program: build first" >&2; exit 1; }
if ! command -v strfile >/dev/null 2>&1; then
  echo "installing fortune-mod for the comparison" >&2
  apt-get install -y fortune-mod >/dev/null
fi
fortune=$(command -v fortune || echo /usr/games/fortune)

work=$(mktemp -d "${TMPDIR:-/tmp}/lorvane-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT

setup() {  # folder, records of the first database
  mkdir -p "$1"
  (
    cd "$1"
    python3 "$here/make_database.py" LORVANE.TLN "$2" taglines
    strfile -s taglines taglines.dat
    names="LORVANE.TLN"
    for slot in $(seq 2 25); do
      python3 "$here/make_database.py" "TAGS$slot.TLN" 1000
      names="$names TAGS$slot.TLN"
    done
    # shellcheck disable=SC2086
    python3 "$here/make_config.py" LORVANE.CFG $names
    printf 'Hello Sam,\r\n\r\nThe modem works again.\r\n\r\nBye\r\n--- timEd 1.10\r\n * Origin: Home (1:2/3)\r\n' > MSG.ORIG
  )
}

echo "generating databases (fixed seed) in $work ..." >&2
setup "$work/big" 1000000
setup "$work/small" 10000

python3 - "$program" "$fortune" "$work" "$runs" <<'PY'
import os, shutil, statistics, subprocess, sys, time

program, fortune, work, runs = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])

def timed(argv, folder, before=None):
    """Wall time and peak resident memory (KiB) of one run."""
    if before:
        before()
    with open(os.devnull, "rb") as nothing, open(os.devnull, "wb") as sink:
        start = time.perf_counter()
        child = subprocess.Popen(argv, cwd=folder, stdin=nothing, stdout=sink,
                                 stderr=sink, start_new_session=True)
        _, status, usage = os.wait4(child.pid, 0)
        elapsed = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit("%s failed with %d" % (argv[0], os.waitstatus_to_exitcode(status)))
    return elapsed, usage.ru_maxrss

def restore(folder):
    return lambda: shutil.copyfile(os.path.join(folder, "MSG.ORIG"), os.path.join(folder, "MSG.TXT"))

def measure(folder):
    lorvane = [program, "-NOASK", "-NOSIG", "-ADD3", "MSG.TXT"]
    ours, theirs, peak = [], [], 0
    for _ in range(runs):  # interleaved, so both see the same machine
        t, rss = timed(lorvane, folder, restore(folder))
        ours.append(t)
        peak = max(peak, rss)
        theirs.append(timed([fortune, os.path.join(folder, "taglines")], folder)[0])
    return statistics.median(ours), statistics.median(theirs), peak

big = os.path.join(work, "big")
small = os.path.join(work, "small")
timed([program, "-NOASK", "-NOSIG", "-ADD3", "MSG.TXT"], big, restore(big))  # warm the cache
ours, theirs, peak_big = measure(big)
_, _, peak_small = measure(small)
print("runs: %d each, interleaved" % runs)
print("LORVANE.EXE -NOASK -NOSIG -ADD3 MSG.TXT, 1,000,000 records + 24 x 1,000: median %.2f ms" % (ours * 1000))
print("fortune on the same 1,000,000 taglines:                       median %.2f ms" % (theirs * 1000))
print("ratio Lorvane / fortune: %.2f (target <= 1.5)" % (ours / theirs))
print("peak memory: %d KiB at 10,000 records, %d KiB at 1,000,000 records" % (peak_small, peak_big))
PY
