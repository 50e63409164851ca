# Shared by scripts/play and scripts/test: install what is missing, then build.
# Sourced, not run.

TIRSU_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Parallel jobs for building and testing; TIRSU_JOBS=N to share the machine.
TIRSU_JOBS=${TIRSU_JOBS:-$(nproc)}

# Debian 12 packages the game and its tests need.
TIRSU_PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev libgl-dev fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev clang-format git
  xvfb xauth xdotool x11-utils imagemagick
  appstream desktop-file-utils shared-mime-info libglib2.0-bin qt6-svg-dev
  dpkg-dev lintian file man-db
  dbus at-spi2-core python3-pyatspi gir1.2-atspi-2.0
)

tirsu_install_missing() {
  local missing=()
  local pkg
  for pkg in "${TIRSU_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# tirsu_build <build-dir> [cmake options...] [-- build targets...]
# Configures and builds; fails when either step fails, also where the caller tests
# the result (set -e does not reach into a function called from an `if`).
tirsu_build() {
  local dir=$1
  shift
  local options=()
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do
    options+=("$1")
    shift
  done
  [ $# -gt 0 ] && shift
  local targets=()
  [ $# -gt 0 ] && targets=(--target "$@")
  cmake -S "$TIRSU_ROOT" -B "$dir" -G Ninja "${options[@]}" &&
    cmake --build "$dir" --parallel "$TIRSU_JOBS" "${targets[@]}"
}
