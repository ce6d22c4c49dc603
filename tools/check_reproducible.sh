#!/usr/bin/env bash
# `make check-reproducible`: builds the release zip of the committed HEAD
# twice, in two fresh clones at different depths under build/reproducible/,
# one after the other, the second with another time zone and umask, and
# compares the two zips byte for byte. Uncommitted changes are not built.
#   tools/check_reproducible.sh [JOBS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${1:-4}
work="$root/build/reproducible"
commit=$(git -C "$root" rev-parse HEAD)
rm -rf "$work"
mkdir -p "$work"

build() {  # CLONE_DIR
  git clone -q --no-checkout "$root" "$1"
  git -C "$1" checkout -q --detach "$commit"
  make -C "$1" --no-print-directory dist JOBS="$jobs" | grep -v '^\[' || true
}

build "$work/a"
(umask 077; TZ=Asia/Tokyo build "$work/second/build-b")

first=$(find "$work/a/build/dist" -name '*.zip')
second=$(find "$work/second/build-b/build/dist" -name '*.zip')
if cmp "$first" "$second"; then
  echo "check-reproducible: the two builds of $commit are the same bytes"
  sha256sum "$first"
  exit 0
fi
echo "check-reproducible: the two builds of $commit differ; by entry:" >&2
python3 - "$first" "$second" <<'PY' >&2
import sys, zipfile
a, b = (zipfile.ZipFile(p) for p in sys.argv[1:])
for x, y in zip(a.infolist(), b.infolist()):
    same = (x.filename, x.date_time, x.external_attr) == (y.filename, y.date_time, y.external_attr)
    print(f"  {x.filename}: {'same' if same and a.read(x) == b.read(y) else 'differs'}")
PY
exit 1
