#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, but only those
# that are missing.
set -euo pipefail
needed=(g++ cmake ninja-build pkg-config libgtest-dev libbenchmark-dev libncurses-dev libvterm-dev tmux
        clang libclang-rt-14-dev clang-format clang-tidy util-linux nlohmann-json3-dev python3
        chromium python3-html5lib python3-pil)
missing=()
for pkg in "${needed[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=""
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd="sudo"; fi
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${missing[@]}" >/dev/null
fi
