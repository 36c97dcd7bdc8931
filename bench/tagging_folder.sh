# shellcheck shell=sh
# Sourced by the benchmarks of the tagging run (tagging_bench.sh,
# print_bench.sh): a folder with a first database of N generated taglines,
# the same taglines as a fortune file with its index, 24 more configured
# databases of 1,000 taglines (so the advertisement's count opens all 25
# slots), LORVANE.CFG with the opening screen off, and a message, MSG.ORIG.
# Everything is generated with a fixed seed.
#
# usage: make_tagging_folder BENCH_FOLDER FOLDER RECORDS
#        fortune=$(find_fortune)    (installs fortune-mod when it is missing)
#        new_work_folder            (sets work, removed when the script ends)

new_work_folder() {
  work=$(mktemp -d "${TMPDIR:-/tmp}/lorvane-bench-XXXXXX")
  # shellcheck disable=SC2064  # the folder is known now
  trap "rm -rf '$work'" EXIT
  echo "generating databases (fixed seed) in $work ..." >&2
}

find_fortune() {
  if ! command -v strfile >/dev/null 2>&1; then
    echo "installing fortune-mod for the comparison" >&2
    apt-get install -y fortune-mod >/dev/null
  fi
  command -v fortune || echo /usr/games/fortune
}

make_tagging_folder() {
  mkdir -p "$2"
  (
    cd "$2" || exit 1
    python3 "$1/make_database.py" LORVANE.TLN "$3" taglines
    strfile -s taglines taglines.dat
    names="LORVANE.TLN"
    for slot in $(seq 2 25); do
      python3 "$1/make_database.py" "TAGS$slot.TLN" 1000
      names="$names TAGS$slot.TLN"
    done
    # shellcheck disable=SC2086
    python3 "$1/make_config.py" LORVANE.CFG $names
    printf 'Hello Sam,\r\n\r\nThe modem works again.\r\n\r\nBye\r\n--- timEd 1.10\r\n * Origin: Home (1:2/3)\r\n' > MSG.ORIG
  )
}
