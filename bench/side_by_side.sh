#!/usr/bin/env bash
# Runs a benchmark of this tree and the same benchmark source built against
# another commit, alternately, and prints each figure's median over the runs
# and the ratio (this tree / the other commit).
#
#   bench/side_by_side.sh <commit> <bench target> [runs=5]
#
# The other commit is checked out into build-base/src (a detached worktree)
# with this tree's bench/ sources copied over it, so both measure the same
# thing; it builds into build-base/build with this tree's build flags.
# A benchmark takes part by printing lines "figure <name> <value>".
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
base=${1:?commit}
target=${2:?bench target}
runs=${3:-5}
work="$root/build-base"
src="$work/src"
mkdir -p "$work"
if [ ! -d "$src/.git" ] && [ ! -f "$src/.git" ]; then
  git -C "$root" worktree add --detach "$src" "$base" >/dev/null
fi
git -C "$src" checkout -q --detach "$base"
git -C "$src" checkout -q -- bench
cp -r "$root/bench/." "$src/bench/"
generator=()
if command -v ninja >/dev/null; then generator=(-G Ninja); fi
if [ ! -f "$work/build/CMakeCache.txt" ]; then
  launcher=()
  if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache); fi
  cmake -S "$src" -B "$work/build" "${generator[@]}" "${launcher[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$work/build" --target "$target" --parallel "$(nproc)" >/dev/null
cmake --build "$root/build" --target "$target" --parallel "$(nproc)" >/dev/null
new="$root/build/bench/$target"
old="$work/build/bench/$target"
out=$(mktemp -d)
for i in $(seq "$runs"); do
  "$old" | grep '^figure ' >>"$out/old" || true
  "$new" | grep '^figure ' >>"$out/new" || true
done
python3 - "$out/old" "$out/new" "$base" <<'PY'
import statistics, sys
def read(path):
    figures = {}
    for line in open(path):
        _, name, value = line.split()
        figures.setdefault(name, []).append(float(value))
    return {k: statistics.median(v) for k, v in figures.items()}
old, new = read(sys.argv[1]), read(sys.argv[2])
print(f"{'figure':32} {'base ' + sys.argv[3][:10]:>16} {'this tree':>12} {'ratio':>8}")
for name in new:
    if name in old and old[name] > 0:
        print(f"{name:32} {old[name]:16.4f} {new[name]:12.4f} {new[name] / old[name]:8.3f}")
PY
rm -rf "$out"
