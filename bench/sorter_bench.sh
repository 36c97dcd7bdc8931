#!/usr/bin/env bash
# Times the sorter (ORDANEX) against GNU sort on generated tagline-like lines,
# checks that both give the same lines in the same order (up to the order of
# lines that compare equal), and measures the sorter's peak memory.
#
# usage: bench/sorter_bench.sh [BUILD_DIR] [RUNS] [LINES] [BIG_LINES]
#   BUILD_DIR  build folder holding bin/ORDANEX      (default: build)
#   RUNS       timed runs of each command; medians  (default: 5)
#   LINES      lines of the timed input             (default: 1000000)
#   BIG_LINES  lines of the memory-only input; 0 skips it (default: 10000000)
# Inputs are generated once with a fixed seed (437) into $SORTER_BENCH_DIR
# (default: /tmp/lorvane-sorter-bench) as TL<lines> and reused.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
runs=${2:-5}
lines=${3:-1000000}
big_lines=${4:-10000000}
[[ $build = /* ]] || build="$here/$build"
sorter="$build/bin/ORDANEX"
work=${SORTER_BENCH_DIR:-/tmp/lorvane-sorter-bench}
seed=437

[ -x "$sorter" ] || { echo "no sorter at $sorter (build the ordanex target)" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "GNU time is missing: apt-get install time" >&2; exit 1; }
command -v python3 >/dev/null || { echo "python3 is needed to generate the input" >&2; exit 1; }
mkdir -p "$work"
cd "$work"

# Tagline-like lines: mixed-case words with punctuation, 10 to 72 characters,
# no tabs and no trailing blanks (GNU sort does no line cleaning), LF line
# ends as a Unix editor writes them, so both programs read the same file.
generate() {
  python3 - "$1" "$seed" <<'PY'
import random, sys
words = ("the a of to and in is it you that he was for on are with as I his they be at one have "
         "this from or had by hot word but what some we can out other were all there when up use "
         "your how said an each she which do their time if will way about many then them write "
         "would like so these her long make thing see him two has look more day could go come did "
         "number sound no most people my over know water than call first who may down side been "
         "now find any new work part take get place made live where after back little only round "
         "man year came show every good me give our under name very through just form sentence "
         "great think say help low line differ turn cause much mean before move right boy old too "
         "same tell does set three want air well also play small end put home read hand port large "
         "spell add even land here must big high such follow act why ask men change went light "
         "kind off need house picture try us again animal point mother world tagline modem byte "
         "sysop fidonet echo netmail BBS DOS Windows cat dog coffee").split()
punct = [".", ",", "!", "?", "...", ";", ":", " -", "'s", "\"", ")"]
count, rng = int(sys.argv[1]), random.Random(int(sys.argv[2]))
def styled(word):
    roll = rng.random()
    return word.upper() if roll < 0.15 else word.capitalize() if roll < 0.45 else word
def tagline():
    target, parts, length = rng.randint(10, 72), [], 0
    while length < target:
        word = styled(rng.choice(words))
        if rng.random() < 0.2:
            word += rng.choice(punct)
        parts.append(word)
        length += len(word) + 1
    line = " ".join(parts)[:target].rstrip()
    while len(line) < 10:
        line += rng.choice("xyzXYZ")
    return line
out, batch = sys.stdout, []
for _ in range(count):
    batch.append(tagline())
    if len(batch) == 10000:
        out.write("\n".join(batch) + "\n")
        batch = []
if batch:
    out.write("\n".join(batch) + "\n")
PY
}

input_for() {  # the sorter takes 12 characters of an input name
  local name="TL$1"
  if [ ! -s "$name" ]; then
    echo "generating $1 lines into $work/$name ..." >&2
    generate "$1" > "$name.part" && mv "$name.part" "$name"
  fi
  echo "$name"
}

seconds_of() {  # runs a command, prints its wall time in seconds
  local start=$EPOCHREALTIME
  "$@" > /dev/null
  echo "$EPOCHREALTIME - $start" | bc -l
}

median() { sort -g | awk '{ v[NR] = $1 } END { m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; printf "%.3f\n", m }'; }

run_sorter() { rm -f OUT.TXT; "$sorter" "$1" OUT.TXT; }   # an existing OUT.TXT would be merged in
gnu_single() { LC_ALL=C sort -f --parallel=1 "$1" > GNU1.TXT; }
gnu_threads() { LC_ALL=C sort -f "$1" > GNU.TXT; }

peak_of() {  # peak resident set and wall time of one sorter run
  rm -f OUT.TXT
  /usr/bin/time -v "$sorter" "$1" OUT.TXT 2>&1 >/dev/null | awk -F': ' '
    /Maximum resident set size/ { kb = $2 }
    /Elapsed \(wall clock\)/ { wall = $2 }
    END { printf "%s KB (one run, %s wall)\n", kb, wall }'
}

input=$(input_for "$lines")
declare -A times
for command in run_sorter gnu_single gnu_threads; do
  "$command" "$input"   # warm the page cache
  times[$command]=$(for ((i = 0; i < runs; i++)); do seconds_of "$command" "$input"; done | median)
done

# Same lines, same order up to lines that compare equal: ours is in order by
# the folded comparison alone, and holds exactly the lines GNU sort wrote.
run_sorter "$input"
tr -d '\r' < OUT.TXT > OURS.LF
same=yes
LC_ALL=C sort -c -s -f OURS.LF || same=NO
cmp -s <(LC_ALL=C sort OURS.LF) <(LC_ALL=C sort GNU.TXT) || same=NO

echo "input: $lines lines, $(stat -c %s "$input") bytes; medians of $runs runs"
printf "%-36s %8s s\n" "ORDANEX" "${times[run_sorter]}" \
  "LC_ALL=C sort -f --parallel=1" "${times[gnu_single]}" \
  "LC_ALL=C sort -f ($(nproc) cpus)" "${times[gnu_threads]}"
printf "speed-up over sort -f --parallel=1: %.2f (target >= 1.5)\n" \
  "$(echo "${times[gnu_single]} / ${times[run_sorter]}" | bc -l)"
printf "speed-up over sort -f (threads):    %.2f (target >= 1.0)\n" \
  "$(echo "${times[gnu_threads]} / ${times[run_sorter]}" | bc -l)"
echo "same lines, in order: $same"
echo "peak RSS at $lines lines: $(peak_of "$input")"
if [ "$big_lines" -gt 0 ]; then
  big=$(input_for "$big_lines")
  echo "peak RSS at $big_lines lines: $(peak_of "$big")"
fi
rm -f OUT.TXT OURS.LF GNU.TXT GNU1.TXT
[ "$same" = yes ]
