#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need, only when some are
# missing. `install-deps.sh fuzz` adds clang for the fuzz targets.
set -euo pipefail
packages=(
    build-essential cmake pkg-config libicu-dev
    qt6-base-dev qt6-base-dev-tools libgl-dev qt6-tools-dev qt6-l10n-tools
    libgmp-dev libgtest-dev libgmock-dev googletest libbenchmark-dev
    xvfb xauth shared-mime-info desktop-file-utils xdg-utils appstream libglib2.0-bin
    fonts-liberation libcups2-dev cups-daemon cups-client poppler-utils
    openbox wmctrl xdotool x11-utils x11-apps netpbm
)
[ "${1:-}" = fuzz ] && packages+=(clang)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
        echo "These Debian packages are missing: ${missing[*]}" >&2
        echo "Install them as root, then run this again:" >&2
        echo "    apt-get install ${missing[*]}" >&2
        exit 1
    fi
    sudo="sudo"
fi
$sudo apt-get update
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
