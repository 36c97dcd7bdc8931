#!/bin/sh
# lorvane-tag.sh MESSAGE [SWITCH...]
#
# The one-step form: adds a tagline to a message that has been written,
#
#     LORVANE.EXE -ADD3 MESSAGE [SWITCH...]
#
# run from the Lorvane folder, where LORVANE.CFG and the databases live, with
# the message handed over by absolute path. Call it after the editor, from a
# reader's hook or a script of your own. Installed by `make install`, it
# stands beside the lorvane command and lets it start Lorvane.
#
# Settings, from the environment:
#   LORVANE_DIR    the Lorvane folder (default: the lorvane command's, or the
#                  folder of this script)
#   LORVANE_EXE    the program to run there (default: LORVANE.EXE)
#   LORVANE_ARGS   further switches, put in front of those given here
#
# The exit code is Lorvane's.

if [ $# -lt 1 ] || [ -z "$1" ]; then
    echo "usage: lorvane-tag.sh MESSAGE [SWITCH...]" >&2
    exit 2
fi

case $1 in
    /*) message=$1 ;;
    *) message=$(pwd)/$1 ;;
esac
shift

here=$(cd "$(dirname "$0")" && pwd)
dir=${LORVANE_DIR:-$here}
program=${LORVANE_EXE:-LORVANE.EXE}

# shellcheck disable=SC2086
[ -x "$here/lorvane" ] && exec "$here/lorvane" -ADD3 "$message" $LORVANE_ARGS "$@"
if [ ! -x "$dir/$program" ]; then
    echo "lorvane-tag.sh: no $program in $dir (set LORVANE_DIR)" >&2
    exit 2
fi

# shellcheck disable=SC2086
cd "$dir" && exec "./$program" -ADD3 "$message" $LORVANE_ARGS "$@"
