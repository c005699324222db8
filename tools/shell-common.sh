# Sourced by run-game and the shell tools in tools/: where the game's programs are built and
# how, and what every tool's command line does alike. Not a command of its own.
#
# build-game/ holds the programs without the tests (Release, -DBUILD_TESTING=OFF): the game's
# window, the simulator, the storm and the other tools. The tests live in build/, which
# ./run-tests builds whole, so that ctest there always finds every test it lists built.

toyshop_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
toyshop_game_build="$toyshop_root/build-game"

# game_build DIR TARGET...: configures DIR as above when it holds no build yet, then builds the
# targets in it. CMake's and the compiler's lines go to standard error.
game_build() {
  local dir=$1
  shift
  if [ ! -f "$dir/CMakeCache.txt" ]; then
    cmake -S "$toyshop_root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >&2
  fi
  cmake --build "$dir" --target "$@" -j"${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" >&2
}

# absolute_folder TOOL OPTION DIR: prints DIR made absolute; where it is no folder, says so in
# one line instead and fails with status 2 (`build=$(absolute_folder ...) || exit 2`).
absolute_folder() {
  if [ ! -d "$3" ]; then
    echo "$1: $2 names no folder: $3 (see --help)" >&2
    return 2
  fi
  (cd "$3" && pwd)
}

# print_usage SCRIPT: the comment at the head of SCRIPT, from its second line to the line
# `set -euo pipefail`, as its --help on standard output; the first of those lines is the usage.
print_usage() {
  sed -n '2,/^set -euo/p' "$1" | sed '$d; s/^# \{0,1\}//; 1s/^/usage: /'
}
