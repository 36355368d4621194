# Sourced by scripts/run and scripts/test: installs the Debian packages a step needs, or says
# exactly which apt-get line installs them.

# need_packages PACKAGE...
need_packages() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$pkg")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -eq 0 ]; then
        echo "Installing: ${missing[*]}"
        export DEBIAN_FRONTEND=noninteractive
        apt-get update -qq && apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
    else
        echo "These Debian packages are missing. Install them with:" >&2
        echo "  sudo apt-get install -y ${missing[*]}" >&2
        exit 1
    fi
}

# What building the program needs, and what it needs to open its window in German: Qt's X11
# plugin (qt6-qpa-plugins), its Wayland plugin (qt6-wayland) and its German texts
# (qt6-translations-l10n).
BUILD_PACKAGES=(build-essential cmake ninja-build qt6-base-dev qt6-base-dev-tools libgl-dev
    qt6-qpa-plugins qt6-wayland fonts-dejavu-core qt6-translations-l10n)
