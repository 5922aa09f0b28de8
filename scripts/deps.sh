#!/usr/bin/env bash
# Installs the Debian packages the build needs when any is missing.
# Sourced by scripts/play and scripts/test so that both work on a fresh
# Debian 12 machine with nothing but the repository.
gm_packages=(
    cmake ninja-build g++ pkg-config
    libsdl2-dev libx11-dev libepoxy-dev libglm-dev libimgui-dev libbullet-dev
    libsqlite3-dev nlohmann-json3-dev libstb-dev libpng-dev fonts-dejavu-core
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth libgl1-mesa-dri
)

gm_ensure_packages() {
    local missing=()
    local p
    for p in "${gm_packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" ||
            missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "Missing packages. Run as root:" >&2
        echo "  apt-get install -y ${missing[*]}" >&2
        return 1
    fi
    if [ -z "$(ls -A /var/lib/apt/lists 2>/dev/null | grep -v -e lock -e partial)" ]; then
        apt-get update
    fi
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}" ||
        { apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"; }
}
