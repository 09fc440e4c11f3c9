#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the Debian package that `cpack -G DEB` built: its content list (programs, launchers,
# pictures, icon, desktop entries, examples), its dependencies, the desktop entries (with
# desktop-file-validate where it is installed) and that each launcher runs its program in the
# folder of the pictures.
# Usage: bash scripts/check-package.sh build/modellrechner_2.0_amd64.deb
set -euo pipefail

paket="${1:?Aufruf: check-package.sh <paket.deb>}"
[ -f "$paket" ] || { echo "Paket $paket fehlt" >&2; exit 1; }

fehler=0
melde() { echo "FEHLER: $*" >&2; fehler=1; }

inhalt="$(dpkg-deb -c "$paket" | awk '{print $1, $6}')"
erwarte() { # mode prefix and path
  grep -qxF -- "$1 ./$2" <<<"$inhalt" || melde "$2 fehlt (oder Rechte nicht $1)"
}

programme=(pUXA1 pUxa11 pUxa2)
ausgaben=(1.0 1.1 2.0)
for i in 0 1 2; do
  erwarte -rwxr-xr-x "usr/bin/${programme[$i]}"
  erwarte -rwxr-xr-x "usr/bin/modellrechner-${ausgaben[$i]}"
  erwarte -rw-r--r-- "usr/share/applications/modellrechner-${ausgaben[$i]}.desktop"
done
for bild in Steuerwerk.250x350.1.bmp Speicherwerk.250x350.1.bmp Rechenwerk.250x350.1.bmp IOWerk.250x120.1.bmp; do
  erwarte -rw-r--r-- "usr/share/modellrechner/$bild"
done
erwarte -rw-r--r-- usr/share/icons/hicolor/32x32/apps/modellrechner.png
erwarte -rw-r--r-- usr/share/icons/hicolor/64x64/apps/modellrechner.png
erwarte -rw-r--r-- usr/share/modellrechner/beispiele/README.md

abhaengig="$(dpkg-deb -f "$paket" Depends)"
for p in libqt6widgets6 libqt6gui6 libqt6core6 qt6-qpa-plugins qt6-translations-l10n fonts-liberation; do
  grep -qE "(^|, )$p( |,|$)" <<<"$abhaengig" || melde "Abhängigkeit $p fehlt: $abhaengig"
done

baum="$(mktemp -d)"
trap 'rm -rf "$baum"' EXIT
dpkg-deb -x "$paket" "$baum"

for i in 0 1 2; do
  a="${ausgaben[$i]}"
  eintrag="$baum/usr/share/applications/modellrechner-$a.desktop"
  [ -f "$eintrag" ] || continue
  if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$eintrag" || melde "modellrechner-$a.desktop ist ungültig"
  fi
  grep -qx "Exec=modellrechner-$a" "$eintrag" || melde "modellrechner-$a.desktop startet nicht modellrechner-$a"
  grep -qx "Icon=modellrechner" "$eintrag" || melde "modellrechner-$a.desktop nennt das Symbol nicht"
  grep -qx "Name=Modellrechner $a" "$eintrag" || melde "modellrechner-$a.desktop: Name fehlt"

  # The launcher must start its own program in the folder of the pictures: a stand-in program
  # reports where it runs.
  starter="$baum/usr/bin/modellrechner-$a"
  programm="$baum/usr/bin/${programme[$i]}"
  [ -f "$starter" ] && [ -f "$programm" ] || continue
  cp "$programm" "$programm.echt"
  printf '#!/bin/sh\necho "%s $(pwd)"\n' "${programme[$i]}" >"$programm"
  chmod +x "$programm"
  ausgabe="$(cd / && "$starter")" || melde "modellrechner-$a endet mit Fehler"
  mv "$programm.echt" "$programm"
  [ "$ausgabe" = "${programme[$i]} $baum/usr/share/modellrechner" ] \
    || melde "modellrechner-$a startet '$ausgabe' statt ${programme[$i]} in $baum/usr/share/modellrechner"
done

if [ "$fehler" -ne 0 ]; then
  echo "Paket $paket: nicht in Ordnung" >&2
  exit 1
fi
echo "Paket $paket: in Ordnung"
