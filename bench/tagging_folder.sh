# shellcheck shell=sh
# Sourced by the benchmarks of the tagging run (tagging_bench.sh,
# print_bench.sh): a folder with a first database of N generated taglines,
# the same taglines as a fortune file with its index, 24 more configured
# databases of 1,000 taglines (so the advertisement's count opens all 25
# slots), LORVANE.CFG with the opening screen off, and a message, MSG.ORIG.
# Everything is generated with a fixed seed.
#
# usage: make_tagging_folder BENCH_FOLDER FOLDER RECORDS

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
