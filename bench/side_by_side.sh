#!/usr/bin/env bash
# Builds a benchmark of this tree and the same benchmark source against
# another commit's code, then runs them side by side (the bench's own
# --against: alternating rounds, each figure with its ratio this / other).
#
#   bench/side_by_side.sh <commit> <bench target> [rounds]
#
# The other commit is checked out into build-base/src (a detached worktree)
# with this tree's bench/ sources copied over it, so both measure the same
# thing; it builds into build-base/build with this tree's build type.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
base=${1:?commit}
target=${2:?bench target}
rounds=${3:-5}
work="$root/build-base"
src="$work/src"
mkdir -p "$work"
if [ ! -e "$src/.git" ]; then git -C "$root" worktree add --detach "$src" "$base" >/dev/null; fi
git -C "$src" checkout -q --detach "$base"
git -C "$src" checkout -q -- bench
cp -r "$root/bench/." "$src/bench/"
# A commit from before the bindings had one folder per namespace: the bench
# includes name bindings/<ns>/... and bindings/runtime/... from the repository
# root, so that tree gets links of those names to its own files.
if [ -d "$src/manual" ]; then
  (cd "$src" && git ls-files auto manual templates | while read -r f; do
    case $f in
      templates/*) to=bindings/runtime/${f#templates/} ;;
      manual/core/*) to=bindings/runtime/${f#manual/core/} ;;
      auto/*) to=bindings/${f#auto/} ;;
      *) to=bindings/${f#manual/} ;;
    esac
    mkdir -p "$(dirname "$to")" && ln -sfn "$src/$f" "$to"
  done)
  echo 'include_directories(${PROJECT_SOURCE_DIR})' >> "$src/bench/CMakeLists.txt"
fi
# The other side is built as this build is: its type comes from this build's cache.
cache="$root/build/CMakeCache.txt"
if [ ! -f "$cache" ]; then
  echo "side_by_side.sh: no $cache; configure and build this tree in build/ first" >&2
  exit 1
fi
build_type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$cache")
if [ -z "$build_type" ]; then
  echo "side_by_side.sh: build/ has no CMAKE_BUILD_TYPE; configure it with one" >&2
  exit 1
fi
other_type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$work/build/CMakeCache.txt" 2>/dev/null || true)
generator=()
if command -v ninja >/dev/null; then generator=(-G Ninja); fi
if [ ! -f "$work/build/CMakeCache.txt" ] || [ "$other_type" != "$build_type" ]; then
  cmake -S "$src" -B "$work/build" "${generator[@]}" -DCMAKE_BUILD_TYPE="$build_type" >/dev/null
fi
cmake --build "$work/build" --target "$target" --parallel "$(nproc)" >/dev/null
cmake --build "$root/build" --target "$target" --parallel "$(nproc)" >/dev/null
"$root/build/bench/$target" --against "$work/build/bench/$target" "$rounds"
