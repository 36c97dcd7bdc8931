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
# shellcheck source=bench/tagging_folder.sh
. "$here/tagging_folder.sh"
fortune=$(find_fortune)

new_work_folder
make_tagging_folder "$here" "$work/big" 1000000
make_tagging_folder "$here" "$work/small" 10000

PYTHONPATH=$here python3 - "$program" "$fortune" "$work" "$runs" <<'PY'
import os, shutil, statistics, sys
from whole_run import timed

program, fortune, work, runs = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])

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
