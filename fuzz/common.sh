# Shared by fuzz/run and fuzz/check, which source it from the top of the
# tree: the fuzz tree, its scratch space, and how a finding is shown.
source scripts/setup.sh

FUZZ_BUILD=build/fuzz
FUZZ_TARGETS=(template textfile tagrec decode screen_source pure conv)

# build_fuzz_tree: installs what is missing, configures build/fuzz (clang,
# libFuzzer, the sanitizers; no tests) and builds the fuzz targets. The
# build's output is shown only when it fails.
build_fuzz_tree() {
  ensure_packages "${BUILD_PACKAGES[@]}" "${FUZZ_PACKAGES[@]}"
  mkdir -p "$FUZZ_BUILD/logs"
  local log="$FUZZ_BUILD/logs/build.log"
  if ! { cmake -S . -B "$FUZZ_BUILD" -DCMAKE_CXX_COMPILER=clang++ \
           -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMO_FUZZ=ON -DBUILD_TESTING=OFF &&
         cmake --build "$FUZZ_BUILD" --target velmo_fuzzers -j"$(nproc)"; } >"$log" 2>&1; then
    cat "$log"
    echo "fuzz: the fuzz tree does not build (log $log)" >&2
    exit 1
  fi
}

# make_scratch NAME: prints a new folder for the targets' files and new
# inputs, in memory where there is a /dev/shm ($TMPDIR when set).
make_scratch() {
  local base=${TMPDIR:-}
  if [ -z "$base" ]; then
    base=/tmp
    [ -w /dev/shm ] && base=/dev/shm
  fi
  mktemp -d "$base/velmo-$1.XXXXXX"
}

# findings_dir TARGET: prints the absolute folder that keeps the target's
# findings, and makes it.
findings_dir() {
  local dir
  dir="$(pwd)/$FUZZ_BUILD/findings/$1"
  mkdir -p "$dir"
  echo "$dir"
}

# show_finding TARGET LOG: what broke, from the log, and how to reproduce it.
show_finding() {
  local target=$1 log=$2 found
  { grep -A4 '^==== fuzz' "$log"; grep -E '^==[0-9]+==ERROR|^SUMMARY' "$log"; } |
    head -12 | sed 's/^/  | /' || true
  found=$(sed -n 's/.*Test unit written to \(.*\)$/\1/p' "$log" | tail -1)
  if [ -n "$found" ]; then
    echo "  reproducer: $found"
    echo "  reproduce:  $FUZZ_BUILD/fuzz_bin/fuzz_$target $found"
  fi
}
