#!/bin/sh
# Runs every fuzz target found in tests/fuzz of the fuzz build folder for a
# bounded time each (default 60 seconds). Run from the fuzz build folder.
seconds=${1:-60}
status=0
for target in tests/fuzz/*_fuzz; do
  [ -x "$target" ] || continue
  name=$(basename "$target")
  mkdir -p "corpus/$name"
  echo "== $name ($seconds s)"
  "$target" -max_total_time="$seconds" -rss_limit_mb=2048 "corpus/$name" || status=1
done
exit $status
