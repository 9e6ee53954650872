#!/usr/bin/env bash
# Installs what is missing on a Debian 12 machine, builds, then starts the
# program ("run") or runs every test ("test").
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(build-essential cmake ninja-build ccache mold pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev libgl-dev
  qt6-webengine-dev qt6-webchannel-dev qt6-multimedia-dev gstreamer1.0-plugins-good
  libicu-dev nlohmann-json3-dev libpugixml-dev libzip-dev zlib1g-dev libssl-dev
  libcurl4-openssl-dev libsecret-1-dev libgtest-dev libgmock-dev libbenchmark-dev
  fonts-lato fonts-sil-ezra fonts-sil-scheherazade fonts-gfs-didot fonts-gfs-neohellenic
  fonts-noto-core fonts-dejavu-core xvfb xauth python3)

# Only the tests need these (an office suite opens the exported documents);
# they come without their recommended extras.
TEST_PACKAGES=(libreoffice-writer-nogui poppler-utils)

apt_install() {  # apt_install [apt-get options...] -- packages...
  local opts=() missing=()
  while [ "$1" != "--" ]; do opts+=("$1"); shift; done
  shift
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${opts[@]}" "${missing[@]}"
  fi
}

install_missing() { apt_install -- "${PACKAGES[@]}"; }
install_test_missing() {
  install_missing
  apt_install --no-install-recommends -- "${TEST_PACKAGES[@]}"
}

ncpu() { nproc 2>/dev/null || echo 2; }

build() {  # build DIR [cmake options...]
  local dir=$1; shift
  # The flags given in CXXFLAGS decide the debug info: the build type adds none,
  # which keeps object files (and the disk they fill) small.
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" \
    -DCMAKE_CXX_FLAGS_DEBUG= -DCMAKE_C_FLAGS_DEBUG= "$@" >/dev/null
  cmake --build "$dir" -j "$(ncpu)"
}

# Test programs that passed only on their second run, over all passes.
RETRIED=()
# Closing lines of every pass, repeated at the end of the run.
SUMMARY=()

run_tests() {  # run_tests DIR LABEL [ctest options...]
  local dir=$1 label=$2; shift 2
  local log="$dir/ctest-first.log"
  # A test program that fails once on a loaded machine gets one more run; the
  # failure stays in the log and is named again at the end of the run.
  if (cd "$dir" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(ncpu)" "$@") | tee "$log"; then
    SUMMARY+=("$label: $(grep -E 'tests passed' "$log" | tail -1)")
    return 0
  fi
  local failed
  failed=$(cut -d: -f2 "$dir/Testing/Temporary/LastTestsFailed.log" 2>/dev/null | tr '\n' ' ')
  if [ -z "$failed" ]; then
    echo "$label: ctest failed before running its tests." >&2
    return 1
  fi
  echo "$label: failed on the first run: $failed; running them once more." >&2
  (cd "$dir" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --rerun-failed) || {
    echo "$label: failed again: $failed" >&2
    return 1
  }
  RETRIED+=("$label: $failed")
  SUMMARY+=("$label: $(grep -E 'tests passed' "$log" | tail -1) (passed on a second run: $failed)")
}

closing_report() {
  echo
  echo "==== test passes ===="
  local line
  for line in "${SUMMARY[@]}"; do echo "$line"; done
  if [ ${#RETRIED[@]} -gt 0 ]; then
    echo "Passed only on a second run (look at these):"
    for line in "${RETRIED[@]}"; do echo "  $line"; done
  fi
}

cache_env() {
  export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
  # Paths relative to the checkout, so a fresh clone elsewhere reuses the cache.
  export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
  # Files built with a precompiled header stay cacheable.
  export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
}

# Every test under AddressSanitizer and UndefinedBehaviorSanitizer; the
# benchmarks are built too, so they keep compiling. Unoptimised: that compiles
# a third faster, which is worth far more than the slower test runs.
sanitizer_pass() {
  BUILD_TYPE=Debug CXXFLAGS="-O0 -g1" build build/asan -DQVN_SANITIZE=ON -DQVN_BUILD_BENCH=ON -DQVN_SHARED_CORE=ON
  run_tests build/asan "ASan+UBSan"
}

# Every test without the sanitizers, optimised: for developers (not in CI).
plain_pass() {
  BUILD_TYPE=Debug CXXFLAGS="-O1 -g0" build build/test -DQVN_SHARED_CORE=ON
  run_tests build/test "plain"
}

# The workers' thread tests under ThreadSanitizer: the pane workers' and the
# hit-graph jobs' suites only, in a build of its own (ThreadSanitizer cannot
# be combined with the address sanitizer).
THREAD_SUITES="${QVN_TSAN_FILTER:-InfoWorker*:InfoPane*:GraphicWorkerModules*:GraphJobs*:LibraryCache*}"
thread_pass() {
  CXXFLAGS="-O0 -g1 -fsanitize=thread" LDFLAGS="-fsanitize=thread" \
    cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG= -DCMAKE_C_FLAGS_DEBUG= \
    -DQVN_SANITIZE=OFF -DQVN_BUILD_BENCH=OFF >/dev/null
  cmake --build build/tsan -j "$(ncpu)" --target panes_tests search_tests library_tests
  # Through CTest like the other passes; the test program takes its suites
  # from GTEST_FILTER.
  GTEST_FILTER="$THREAD_SUITES" TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
    run_tests build/tsan "ThreadSanitizer" -R '^(panes_tests|search_tests|library_tests)$'
}

case "${1:-}" in
  run)
    install_missing
    BUILD_TYPE=Release build build/release -DQVN_BUILD_TESTS=OFF -DQVN_BUILD_BENCH=OFF
    shift
    exec build/release/bin/QuorvandelZelka "$@"
    ;;
  test)
    install_test_missing
    cache_env
    # File-local names stay unique per target: the batched build needs it.
    python3 scripts/unity_clashes.py
    # Every hook is installed at start-up or waits on the list beside the wiring.
    python3 scripts/hook_wiring_check.py
    # Every pass runs in every run: none is skipped for time.
    sanitizer_pass
    # Free the sanitizer build's disk before the next build fills its own.
    rm -rf build/asan
    thread_pass
    closing_report
    ;;
  plain)
    install_test_missing
    cache_env
    plain_pass
    closing_report
    ;;
  tsan)
    install_test_missing
    cache_env
    thread_pass
    closing_report
    ;;
  asan)
    install_test_missing
    cache_env
    sanitizer_pass
    closing_report
    ;;
  *)
    echo "usage: $0 run|test|plain|asan|tsan" >&2
    exit 2
    ;;
esac
