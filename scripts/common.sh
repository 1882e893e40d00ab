# Shared by scripts/run.sh and scripts/test.sh: the Debian packages the build
# needs, installed when missing (as root), otherwise named in the exact
# apt-get line to run.
MORVANTE_PACKAGES="build-essential cmake ninja-build pkg-config libsdl2-dev libpng-dev libgtest-dev libgmock-dev libbenchmark-dev libutf8proc-dev scdoc python3"
# What the suite's tests use besides the build (scripts/test.sh installs
# them; a test whose tool is missing is skipped): the validators of the
# package and the desktop files, the formatter whose layout style.format
# checks, and the window under Xvfb with and without a window manager.
MORVANTE_TEST_PACKAGES="lintian desktop-file-utils appstream clang-format xvfb openbox xdotool x11-apps x11-utils"
# What CI adds to those: debhelper, to build the Debian source package.
MORVANTE_CHECK_PACKAGES="$MORVANTE_TEST_PACKAGES debhelper"
# The second compiler CI builds and runs the suite with.
MORVANTE_CLANG_PACKAGES="clang"
# The formatter of scripts/format.sh (.clang-format is written for its
# version 14, Debian 12's).
MORVANTE_FORMAT_PACKAGES="clang-format"

morvante_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

morvante_need_packages() {
  local missing=() p
  for p in $MORVANTE_PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing ${missing[*]}" >&2
    export DEBIAN_FRONTEND=noninteractive
    apt-get install -y "${missing[@]}" || { apt-get update && apt-get install -y "${missing[@]}"; } || exit 1
  else
    echo "Missing Debian packages. Install them with:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
}

# Configures the build in $1 with the further CMake arguments given.
morvante_configure() {
  local dir=$1
  shift
  cmake -S "$morvante_root" -B "$dir" -G Ninja "$@" >/dev/null || exit 1
}

# Builds targets ($2...) in $1, or everything when none are named.
morvante_make() {
  local dir=$1
  shift
  ninja -C "$dir" -j "$(morvante_jobs)" "$@" || exit 1
}

morvante_jobs() {
  local n
  n=$(nproc 2>/dev/null || echo 2)
  [ "$n" -gt 8 ] && n=8
  echo "$n"
}

# The web build's tool chain: Debian's emscripten, and node's acorn module,
# which its linker loads from NODE_PATH.
MORVANTE_WEB_PACKAGES="emscripten node-acorn python3"
# And the page's browser tests: chromium (node and npm come with the tool
# chain's node or from Debian's npm).
MORVANTE_WEB_TEST_PACKAGES="emscripten node-acorn chromium"

morvante_need_web_packages() {
  MORVANTE_PACKAGES="$MORVANTE_PACKAGES $MORVANTE_WEB_PACKAGES" morvante_need_packages
}

# Whether the page's browser tests can run here: the web tool chain, node
# with npm, and Debian's chromium (MORVANTE_WEB_TESTS=0 leaves them out).
morvante_web_tests_possible() {
  [ "${MORVANTE_WEB_TESTS:-1}" != 0 ] && command -v emcc >/dev/null && command -v node >/dev/null &&
    command -v npm >/dev/null && [ -x "${MORVANTE_CHROMIUM:-/usr/bin/chromium}" ] &&
    [ -d /usr/share/nodejs/acorn ]
}

morvante_web_env() {
  export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
}

# Builds the page into $MORVANTE_WEB_BUILD_DIR (default ./build-web) and
# prints that directory; the page's files are in its web/ folder.
morvante_build_web() {
  local dir=${MORVANTE_WEB_BUILD_DIR:-$morvante_root/build-web}
  morvante_web_env
  if [ ! -f "$dir/build.ninja" ]; then
    emcmake cmake -S "$morvante_root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
      -DCMAKE_CXX_FLAGS_MINSIZEREL="-Oz -DNDEBUG" -DCMAKE_EXE_LINKER_FLAGS_MINSIZEREL=-Oz >&2 || return 1
  fi
  ninja -C "$dir" -j "$(morvante_jobs)" morvante-web >&2 || return 1
  echo "$dir"
}
