#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need, when any is missing.
# Sourced by run.sh and test.sh.
LS_PACKAGES="g++ cmake ninja-build pkg-config ccache libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev
libsdl2-image-dev libbox2d-dev nlohmann-json3-dev libgtest-dev libbenchmark-dev clang-format
fonts-noto-core fonts-noto-cjk fonts-dejavu-core clang-14 libclang-rt-14-dev"
ls_install_deps() {
  local missing=()
  for p in $LS_PACKAGES; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq && apt-get install -y -qq "${missing[@]}" >/dev/null || {
      echo "error: apt-get could not install: ${missing[*]}" >&2; return 1; }
  else
    echo "Missing Debian packages. Run this, then try again:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    return 1
  fi
}
