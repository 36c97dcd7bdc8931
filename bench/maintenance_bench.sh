#!/usr/bin/env bash
# Times LORVANE.EXE -SORT and -DUPE on a generated database against GNU sort
# on the same texts as a text file (LC_ALL=C sort -f), side by side, and
# prints the medians and the ratios. The runs go through tmux at 80 x 25, so
# the program has its terminal (with standard input from /dev/null) as a
# user running it from a batch file would.
#
# usage: bench/maintenance_bench.sh [BUILD_DIR] [RUNS] [RECORDS]
#   BUILD_DIR  build folder holding dist/LORVANE.EXE and dist/LORVANE.OVR (default: build)
#   RUNS       timed runs of each command; medians        (default: 5)
#   RECORDS    records of the generated database           (default: 1000000)
# The database is generated once with a fixed seed into
# $MAINTENANCE_BENCH_DIR (default: /tmp/lorvane-maintenance-bench); nothing
# is committed.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
runs=${2:-5}
records=${3:-1000000}
[[ $build = /* ]] || build="$here/$build"
work=${MAINTENANCE_BENCH_DIR:-/tmp/lorvane-maintenance-bench}
socket="lorv-maint-bench-$$"

for tool in tmux python3 /usr/bin/time sort; do
  command -v "$tool" >/dev/null || { echo "$tool is needed" >&2; exit 1; }
done
[ -x "$build/dist/LORVANE.EXE" ] && [ -f "$build/dist/LORVANE.OVR" ] ||
  { echo "no staged programs in $build/dist (build first)" >&2; exit 1; }
trap 'tmux -L "$socket" kill-server 2>/dev/null || true' EXIT

mkdir -p "$work"
cd "$work"
if [ ! -f ORIGINAL.TLN ] || [ "$(stat -c %s ORIGINAL.TLN)" != "$((records * 77))" ]; then
  echo "generating $records records..."
  python3 "$here/bench/maintenance_files.py" gen "$records"
  mv gen/LORVANE.TLN ORIGINAL.TLN
  mv gen/TEXTS.TXT TEXTS.TXT
  mv gen/LORVANE.CFG LORVANE.CFG
  rmdir gen
fi
cp "$build/dist/LORVANE.EXE" "$build/dist/LORVANE.OVR" .

# Runs one command in the tmux pane and prints its wall time in seconds.
run_in_terminal() {
  rm -f DONE TIME
  tmux -L "$socket" new-session -d -x 80 -y 25 -c "$work" \
    "/usr/bin/time -f %e -o TIME $1 < /dev/null; echo \$? > DONE"
  while [ ! -f DONE ]; do sleep 0.05; done
  [ "$(cat DONE)" = 0 ] || { echo "'$1' ended with $(cat DONE)" >&2; exit 1; }
  cat TIME
}

time_gnu_sort() {
  rm -f SORTED.TXT
  /usr/bin/time -f %e -o TIME env LC_ALL=C sort -f TEXTS.TXT -o SORTED.TXT
  cat TIME
}

time_lorvane() {
  cp ORIGINAL.TLN LORVANE.TLN
  sync LORVANE.TLN
  run_in_terminal "./LORVANE.EXE $1"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

gnu=() sorts=() dupes=()
for ((i = 1; i <= runs; i++)); do
  gnu+=("$(time_gnu_sort)")
  sorts+=("$(time_lorvane -SORT)")
  [ "$i" = 1 ] && cp LORVANE.TLN AFTER_SORT.TLN
  dupes+=("$(time_lorvane -DUPE)")
  echo "run $i: sort -f ${gnu[-1]} s, -SORT ${sorts[-1]} s, -DUPE ${dupes[-1]} s"
done

# The sorted database must hold the live texts in GNU sort's order (lines
# equal but for case may stand in either order).
python3 - <<'PY'
texts = []
data = open("AFTER_SORT.TLN", "rb").read()
for at in range(0, len(data), 77):
    texts.append(data[at + 2:at + 2 + data[at + 1]].upper())
lines = [line.upper() for line in open("SORTED.TXT", "rb").read().split(b"\r\n")[:-1]]
assert texts == lines, "the sorted database differs from sort -f"
dupe = open("LORVANE.TLN", "rb").read()
print(f"checked: -SORT kept {len(texts)} records in sort -f order; -DUPE left {len(dupe) // 77}")
PY

g=$(printf '%s\n' "${gnu[@]}" | median)
s=$(printf '%s\n' "${sorts[@]}" | median)
d=$(printf '%s\n' "${dupes[@]}" | median)
echo "medians of $runs runs, $records records: sort -f $g s, -SORT $s s, -DUPE $d s"
awk -v g="$g" -v s="$s" -v d="$d" 'BEGIN { printf "ratios to sort -f: -SORT %.2f, -DUPE %.2f (limit 2.00)\n", s / g, d / g }'
