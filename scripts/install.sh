#!/usr/bin/env bash
# Installs, from Debian's packages only, whatever this machine lacks to build,
# test and run the module. Safe to run again: it does nothing when all is there.
set -euo pipefail
PACKAGES=(
  g++ cmake ninja-build ccache pkg-config
  qt6-base-dev libqt6printsupport6 qt6-l10n-tools qt6-translations-l10n qt6-qpa-plugins fonts-dejavu-core
  firebird-dev libfbclient2 firebird3.0-server-core firebird3.0-utils firebird3.0-server
  libzip-dev libssl-dev libcurl4-openssl-dev libpcre2-dev
  libgtest-dev
  libp11-dev libengine-pkcs11-openssl opensc softhsm2
  xvfb xauth poppler-utils unzip
)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Instalando: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
  # The server package is here for its binary only: the tests start private
  # servers of their own. A system service it may have just started would sit
  # on port 3050 and start again at every boot, so it is stopped and disabled;
  # a server installed before this script ran is left as it was.
  if printf '%s\n' "${missing[@]}" | grep -qx firebird3.0-server; then
    if command -v systemctl >/dev/null 2>&1; then
      $SUDO systemctl disable firebird3.0.service >/dev/null 2>&1 || true
      [ -d /run/systemd/system ] && { $SUDO systemctl stop firebird3.0.service >/dev/null 2>&1 || true; }
    fi
    if [ -x /etc/init.d/firebird3.0 ]; then
      $SUDO /etc/init.d/firebird3.0 stop >/dev/null 2>&1 || true
      $SUDO update-rc.d firebird3.0 disable >/dev/null 2>&1 || true
    fi
  fi
fi
