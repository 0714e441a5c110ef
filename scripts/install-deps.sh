#!/bin/sh
# Installs what building and running Nox Lumisto needs on Debian 12.
# With --test it adds what the tests need, with --package what cpack -G DEB needs
# (dpkg-shlibdeps and file). Only asks apt when something is missing.
set -eu

PACKAGES="cmake ninja-build g++ ccache pkg-config qt6-base-dev qt6-translations-l10n libsqlite3-dev
  libqpdf-dev qpdf libturbojpeg0-dev libexif-dev libcups2-dev libical-dev libpng-dev fonts-liberation2 fonts-liberation fonts-dejavu-core"
for option in "$@"; do
  case $option in
    --test) PACKAGES="$PACKAGES xvfb xauth xdotool imagemagick faketime libimage-exiftool-perl poppler-utils
      cups printer-driver-cups-pdf libjpeg-turbo-progs fonts-urw-base35 appstream groff img2pdf clang-14 libfuzzer-14-dev" ;;
    --package) PACKAGES="$PACKAGES dpkg-dev file" ;;
    *) echo "install-deps.sh: unknown option $option (--test, --package)" >&2; exit 1 ;;
  esac
done

missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
# shellcheck disable=SC2086
$SUDO apt-get install -y -q --no-install-recommends $missing
