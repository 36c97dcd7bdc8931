#!/bin/sh
# Installs what building and testing Lorvane needs, when it is missing.
# Debian packages: a C++20 compiler, CMake, GoogleTest, the terminfo library
# of ncurses, tmux for the end-to-end tests that drive a real terminal, and
# the mail and news readers those tests run Lorvane under (mutt, neomutt,
# slrn).
set -e

missing=""
need_cmd() { command -v "$1" >/dev/null 2>&1 || missing="$missing $2"; }
need_file() { [ -e "$1" ] || missing="$missing $2"; }

need_cmd g++ g++
need_cmd make make
need_cmd cmake cmake
need_cmd tmux tmux
need_cmd mutt mutt
need_cmd neomutt neomutt
need_cmd slrn slrn
need_file /usr/include/gtest/gtest.h libgtest-dev
need_file /usr/include/gmock/gmock.h libgmock-dev
need_file /usr/include/term.h libncurses-dev

[ -z "$missing" ] && exit 0

echo "Installing:$missing"
if [ "$(id -u)" -eq 0 ]; then
  sudo=""
elif command -v sudo >/dev/null 2>&1; then
  sudo="sudo"
else
  echo "Please install as root:$missing" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q || true
$sudo apt-get install -y -q --no-install-recommends $missing
