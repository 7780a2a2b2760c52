# Shared by the scripts: installs the Debian packages the project needs
# (only those missing), then configures and builds into a build directory.

# ensure_packages PACKAGE...: installs the packages that are not installed.
ensure_packages() {
  local missing=()
  for package in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$package")
    fi
  done
  if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
  fi
}

# The packages every build needs, and what its tests run: dos2unix for
# unix2dos, which a warning of the programs advises (iconv, which the other
# warning advises, comes with libc-bin), and dash, a shell that does not put
# the terminal back for a stopped job, for a test of Ctrl-Z.
BUILD_PACKAGES=(cmake make g++ libvterm-dev googletest libgtest-dev libgmock-dev mandoc dos2unix
  dash)

# What the Windows build and its tests need in addition: the mingw-w64
# cross compiler and wine, which runs the programs.
WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix wine64)

# What the ARM builds and their tests need in addition: Debian's cross
# compilers for arm64 and armhf, and qemu-user, which runs their programs.
ARM_PACKAGES=(g++-aarch64-linux-gnu g++-arm-linux-gnueabihf qemu-user)

# What making and checking the packages needs: dpkg-shlibdeps for the
# Debian package's dependencies, strip-nondeterminism, which makes the
# packages reproducible, lintian, man to find the pages of the installed
# package, git for the builds of the commit that are compared, and
# diffoscope to show where two of them differ.
PACKAGE_PACKAGES=(lintian man-db dpkg-dev strip-nondeterminism git diffoscope-minimal)

# What the fuzz tree needs in addition: clang and its libFuzzer and
# sanitizer runtimes.
FUZZ_PACKAGES=(clang libclang-rt-14-dev)

# build_tree DIR CMAKE-OPTIONS...: configures and builds the project in DIR.
build_tree() {
  local dir=$1
  shift
  cmake -S . -B "$dir" "$@" >/dev/null
  cmake --build "$dir" -j"$(nproc)"
}
