#!/bin/sh
# lorvane-edit.sh MESSAGE
#
# Stands in for the external editor of a mail reader (GoldED+, msged, ...):
# the reader calls it with the message file, and it runs the two-phase form
#
#     LORVANE.EXE -ADD1 MESSAGE    remember the message's size
#     EDITOR MESSAGE               let the user write
#     LORVANE.EXE -ADD2 MESSAGE    tag the message, unless the edit was aborted
#
# Lorvane keeps LORVANE.CFG, its databases and LORVANE.DAT in its own folder
# and must be started there, so the message is handed over by absolute path.
# Installed by `make install`, the script stands beside the lorvane command
# and lets it start Lorvane in the user's Lorvane folder.
#
# Settings, from the environment:
#   LORVANE_DIR      the Lorvane folder (default: the lorvane command's, or
#                    the folder of this script)
#   LORVANE_EXE      the program to run there (default: LORVANE.EXE)
#   LORVANE_ARGS     further switches for Lorvane, e.g. "-NOASK -NOSIG"
#   LORVANE_EDITOR   the editor (default: $EDITOR, else vi); may carry options
#
# The exit code is the editor's: the reader learns whether the edit worked,
# whatever Lorvane made of it.

if [ $# -ne 1 ] || [ -z "$1" ]; then
    echo "usage: lorvane-edit.sh MESSAGE" >&2
    exit 2
fi

case $1 in
    /*) message=$1 ;;
    *) message=$(pwd)/$1 ;;
esac

here=$(cd "$(dirname "$0")" && pwd)
dir=${LORVANE_DIR:-$here}
program=${LORVANE_EXE:-LORVANE.EXE}
editor=${LORVANE_EDITOR:-${EDITOR:-vi}}

# LORVANE_ARGS is split into words on purpose: it holds several switches.
# shellcheck disable=SC2086
if [ -x "$here/lorvane" ]; then
    lorvane() { "$here/lorvane" "$@" $LORVANE_ARGS; }
else
    lorvane() { (cd "$dir" && "./$program" "$@" $LORVANE_ARGS); }
fi

tagging=yes
if [ ! -x "$here/lorvane" ] && [ ! -x "$dir/$program" ]; then
    echo "lorvane-edit.sh: no $program in $dir (set LORVANE_DIR); the message is not tagged" >&2
    tagging=no
elif ! lorvane -ADD1 "$message"; then
    echo "lorvane-edit.sh: $program -ADD1 failed; the message is not tagged" >&2
    tagging=no
fi

# The editor string may carry options ("nano -w"), so it is split too.
# shellcheck disable=SC2086
$editor "$message"
status=$?

if [ "$tagging" = yes ]; then
    lorvane -ADD2 "$message" || echo "lorvane-edit.sh: $program -ADD2 ended with code $?" >&2
fi
exit $status
