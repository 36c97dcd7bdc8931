#!/bin/sh
# The print switch against fortune, as a mail reader's signature pipe runs
# them: a random tagline block on standard output from a database of a
# million taglines (and 24 more configured databases), side by side with
# fortune drawing from the same taglines. Timed: LORVANE.EXE -PRINT in the
# Lorvane folder, the lorvane command (--print, from another folder, as the
# shell script that make install puts on the PATH), and for comparison the
# -NOASK run that tags a message.
#
# usage: bench/print_bench.sh [build folder] [runs]
# Not a test: run it on demand; it prints medians and ratios.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build}
runs=${2:-31}
dist=$(cd "$build/dist" && pwd)
[ -x "$dist/LORVANE.EXE" ] || { echo "no $dist/LORVANE.EXE: build first" >&2; exit 1; }
# shellcheck source=bench/tagging_folder.sh
. "$here/tagging_folder.sh"
fortune=$(find_fortune)

new_work_folder
make_tagging_folder "$here" "$work/big" 1000000
# The lorvane command as make install writes it, naming the built programs.
sed "s|@PROGRAMS@|$dist|" "$here/../scripts/lorvane.in" > "$work/lorvane"
chmod 755 "$work/lorvane"
mkdir "$work/elsewhere"

PYTHONPATH=$here python3 - "$dist" "$fortune" "$work" "$runs" <<'PY'
import os, shutil, statistics, sys
from whole_run import timed

dist, fortune, work, runs = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
big = os.path.join(work, "big")
elsewhere = os.path.join(work, "elsewhere")
command_env = dict(os.environ, LORVANE_DIR=big)

def restore():
    shutil.copyfile(os.path.join(big, "MSG.ORIG"), os.path.join(big, "MSG.TXT"))

runs_of = {
    "print": lambda: timed([os.path.join(dist, "LORVANE.EXE"), "-PRINT"], big)[0],
    "command": lambda: timed([os.path.join(work, "lorvane"), "--print"], elsewhere, env=command_env)[0],
    "noask": lambda: timed([os.path.join(dist, "LORVANE.EXE"), "-NOASK", "-NOSIG", "-ADD3", "MSG.TXT"],
                           big, restore)[0],
    "fortune": lambda: timed([fortune, os.path.join(big, "taglines")], big)[0],
}
for run in runs_of.values():  # warm the cache; the command links the programs in
    run()
times = {name: [] for name in runs_of}
for _ in range(runs):  # interleaved, so all see the same machine
    for name, run in runs_of.items():
        times[name].append(run())
median = {name: statistics.median(values) * 1000 for name, values in times.items()}
print("runs: %d each, interleaved; 1,000,000 records + 24 x 1,000" % runs)
print("LORVANE.EXE -PRINT                        median %.2f ms" % median["print"])
print("lorvane --print (the installed command)   median %.2f ms" % median["command"])
print("LORVANE.EXE -NOASK -NOSIG -ADD3 MSG.TXT   median %.2f ms" % median["noask"])
print("fortune on the same taglines              median %.2f ms" % median["fortune"])
for name in ("print", "command", "noask"):
    print("ratio %-8s / fortune: %.2f" % (name, median[name] / median["fortune"]))
print("target: LORVANE.EXE -PRINT / fortune at most 1.2")
PY
