#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the Debian package that `cpack -G DEB` built: its content list (only what a person types
# on the PATH, the three programs in the package's own folder, pictures, icon, desktop entries,
# manual pages, metadata, examples, copyright and changelog), its dependencies and desktop entries
# (with desktop-file-validate where it is installed). Then, unpacked into a folder of its own: the
# AppStream metadata must be valid and fit the package, each manual page must render, and each
# launcher, started from an unrelated working directory, must bring up its own edition in the
# folder of the pictures.
# Usage: bash scripts/check-package.sh build/modellrechner_<Version>_<Architektur>.deb
set -euo pipefail

bash "$(dirname "$0")/install-deps.sh" paket

paket="${1:?Aufruf: check-package.sh <paket.deb>}"
[ -f "$paket" ] || { echo "Paket $paket fehlt" >&2; exit 1; }

fehler=0
melde() { echo "FEHLER: $*" >&2; fehler=1; }

ausgaben=(1.0 1.1 2.0)
programme=(pUXA1 pUxa11 pUxa2)
# Further programs that belong on the PATH, beside the three launchers; each answers --version.
werkzeuge=(modellrechner-lauf)
befehle=(modellrechner-1.0 modellrechner-1.1 modellrechner-2.0 "${werkzeuge[@]}")

inhalt="$(dpkg-deb -c "$paket" | awk '{print $1, $6}')"
erwarte() { # mode prefix and path
  grep -qxF -- "$1 ./$2" <<<"$inhalt" || melde "$2 fehlt (oder Rechte nicht $1)"
}

# Only what a person types lies on the PATH; the programs themselves live off it.
auf_dem_pfad="$(sed -n 's|^[^ ]* \./usr/bin/\(.\)|\1|p' <<<"$inhalt" | sort)"
[ "$auf_dem_pfad" = "$(printf '%s\n' "${befehle[@]}" | sort)" ] \
  || melde "in usr/bin liegt" $auf_dem_pfad "statt" "${befehle[@]}"
for b in "${befehle[@]}"; do
  erwarte -rwxr-xr-x "usr/bin/$b"
  erwarte -rw-r--r-- "usr/share/man/man1/$b.1.gz"
done
erwarte -rwxr-xr-x "usr/libexec/modellrechner/modellrechner-lauf-bilder"
for i in 0 1 2; do
  erwarte -rwxr-xr-x "usr/libexec/modellrechner/${programme[$i]}"
  erwarte -rw-r--r-- "usr/share/applications/modellrechner-${ausgaben[$i]}.desktop"
done
for bild in Steuerwerk.250x350.1.bmp Speicherwerk.250x350.1.bmp Rechenwerk.250x350.1.bmp IOWerk.250x120.1.bmp; do
  erwarte -rw-r--r-- "usr/share/modellrechner/$bild"
done
# The browser pages, when scripts/web.sh built them before the package.
for a in "${ausgaben[@]}"; do
  if [ -f "build-web/modellrechner-$a.html" ]; then
    erwarte -rw-r--r-- "usr/share/modellrechner/web/modellrechner-$a.html"
  fi
done
erwarte -rw-r--r-- usr/share/icons/hicolor/32x32/apps/modellrechner.png
erwarte -rw-r--r-- usr/share/icons/hicolor/64x64/apps/modellrechner.png
erwarte -rw-r--r-- usr/share/doc/modellrechner/beispiele/README.md
erwarte -rw-r--r-- usr/share/doc/modellrechner/copyright
erwarte -rw-r--r-- usr/share/doc/modellrechner/changelog.gz
erwarte -rw-r--r-- usr/share/metainfo/org.example.modellrechner.metainfo.xml

abhaengig="$(dpkg-deb -f "$paket" Depends)"
# libarchive13 comes from dpkg-shlibdeps: the runner opens the ZIP archives of a class's download.
for p in libqt6widgets6 libqt6gui6 libqt6core6 libarchive13 qt6-qpa-plugins qt6-translations-l10n fonts-liberation; do
  grep -qE "(^|, )$p( |,|$)" <<<"$abhaengig" || melde "Abhängigkeit $p fehlt: $abhaengig"
done

# Unpacked, the package is an installation under another prefix, as `cmake --install` makes one.
baum="$(readlink -f "$(mktemp -d)")"
trap 'rm -rf "$baum"' EXIT
mkdir "$baum/paket" "$baum/anderswo"
dpkg-deb -x "$paket" "$baum/paket"
wurzel="$baum/paket"

for i in 0 1 2; do
  a="${ausgaben[$i]}"
  eintrag="$wurzel/usr/share/applications/modellrechner-$a.desktop"
  [ -f "$eintrag" ] || continue
  if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$eintrag" || melde "modellrechner-$a.desktop ist ungültig"
  fi
  grep -qx "Exec=modellrechner-$a" "$eintrag" || melde "modellrechner-$a.desktop startet nicht modellrechner-$a"
  grep -qx "Icon=modellrechner" "$eintrag" || melde "modellrechner-$a.desktop nennt das Symbol nicht"
  grep -qx "Name=Modellrechner $a" "$eintrag" || melde "modellrechner-$a.desktop: Name fehlt"
done

# The AppStream metadata is valid without a single remark, launches exactly the package's desktop
# entries, provides exactly the programs on the PATH, and its newest release is the package's.
version="$(dpkg-deb -f "$paket" Version)"
metainfo="$wurzel/usr/share/metainfo/org.example.modellrechner.metainfo.xml"
if [ -f "$metainfo" ]; then
  appstreamcli validate --no-net --strict "$metainfo" || melde "AppStream-Metadaten ungültig"
  startbar="$(sed -n 's|^ *<launchable type="desktop-id">\(.*\)</launchable>$|\1|p' "$metainfo" | sort)"
  eintraege="$(ls "$wurzel/usr/share/applications" | sort)"
  [ "$startbar" = "$eintraege" ] || melde "Metadaten starten" $startbar "statt" $eintraege
  geliefert="$(sed -n 's|^ *<binary>\(.*\)</binary>$|\1|p' "$metainfo" | sort)"
  [ "$geliefert" = "$auf_dem_pfad" ] || melde "Metadaten liefern" $geliefert "statt" $auf_dem_pfad
  neueste="$(sed -n 's|^ *<release version="\([^"]*\)".*|\1|p' "$metainfo" | head -n 1)"
  [ "$neueste" = "$version" ] || melde "neueste Version in den Metadaten: $neueste statt $version"
fi

# Every program on the PATH has a German manual page that man renders without a warning: the name
# line names the program, and the headings keep their umlauts.
for b in "${befehle[@]}"; do
  seite="$wurzel/usr/share/man/man1/$b.1.gz"
  [ -f "$seite" ] || continue
  text="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$seite" 2>"$baum/warnungen")" \
    || melde "man kann $b.1.gz nicht darstellen"
  if [ -s "$baum/warnungen" ]; then
    melde "man warnt bei $b.1.gz:" "$(cat "$baum/warnungen")"
  fi
  grep -qE "^ +${b//./\\.} - [[:alpha:]]" <<<"$text" || melde "$b.1.gz: keine Zeile „$b - …“ unter BEZEICHNUNG"
  for ueberschrift in BEZEICHNUNG ÜBERSICHT BESCHREIBUNG RÜCKGABEWERT; do
    grep -qx "$ueberschrift" <<<"$text" || melde "$b.1.gz: Abschnitt $ueberschrift fehlt"
  done
done

# The other programs on the PATH tell the package's version.
for w in "${werkzeuge[@]}"; do
  [ -x "$wurzel/usr/bin/$w" ] || continue
  "$wurzel/usr/bin/$w" --version | grep -qw -- "$version" || melde "$w --version nennt nicht $version"
done

# The runner, started from an unrelated folder, finds the installed pictures, runs an example
# with its inputs and checks the example hand-ins against their answer key.
lauf="$wurzel/usr/bin/modellrechner-lauf"
beispiele="$wurzel/usr/share/doc/modellrechner/beispiele"
if [ -x "$lauf" ]; then
  ergebnis="$(cd "$baum/anderswo" && timeout 120 "$lauf" -e 3 -e 4 "$beispiele/unterprogramm.txt" 2>&1)" \
    || melde "modellrechner-lauf endet mit Fehler:" "$ergebnis"
  grep -qx "  Ausgaben: 25" <<<"$ergebnis" || melde "modellrechner-lauf: falsche Ausgabe:" "$ergebnis"
  ergebnis="$(cd "$baum/anderswo" && timeout 120 "$lauf" --pruefe "$beispiele/unterprogramm.faelle" \
                "$beispiele/abgaben/anna.txt" 2>&1)" || melde "modellrechner-lauf --pruefe endet mit Fehler:" "$ergebnis"
  grep -q "Gesamt: 5 von 5 Fällen bestanden" <<<"$ergebnis" || melde "modellrechner-lauf --pruefe:" "$ergebnis"
  # Pictures of the window come from the program off the PATH that the runner hands them to.
  ergebnis="$(cd "$baum/anderswo" && timeout 120 "$lauf" --bilder "$baum/bilder" -e 3 -e 4 \
                "$beispiele/unterprogramm.txt" 2>&1)" || melde "modellrechner-lauf --bilder endet mit Fehler:" "$ergebnis"
  [ -s "$baum/bilder/schritt-000.png" ] || melde "modellrechner-lauf --bilder: kein Bild des Starts" "$ergebnis"
  # An exercise page from the installed page of its edition, found beside the runner's bin.
  if [ -f "$wurzel/usr/share/modellrechner/web/modellrechner-2.0.html" ]; then
    ergebnis="$(cd "$baum/anderswo" && timeout 120 "$lauf" --pruefe "$beispiele/maximum.faelle" \
                  --aufgabentext "$beispiele/maximum.md" --aufgabenseite "$baum/maximum.html" 2>&1)" \
      || melde "modellrechner-lauf --aufgabenseite endet mit Fehler:" "$ergebnis"
    grep -q 'id="Aufgabendaten"' "$baum/maximum.html" 2>/dev/null \
      || melde "modellrechner-lauf --aufgabenseite: keine Übungsseite" "$ergebnis"
  fi
fi

# Each launcher, started from an unrelated folder, must run its own edition in the folder of the
# pictures, with Qt's German texts and the icon. The program describes its window on standard
# output and closes it at once (UXA_SELBSTAUSKUNFT); the timeout only ends a start that hangs.
for i in 0 1 2; do
  a="${ausgaben[$i]}"
  starter="$wurzel/usr/bin/modellrechner-$a"
  [ -x "$starter" ] || continue
  if ! auskunft="$(cd "$baum/anderswo" && UXA_SELBSTAUSKUNFT=1 QT_QPA_PLATFORM=offscreen \
                     timeout 120 "$starter" 2>"$baum/fehlerausgabe")"; then
    melde "modellrechner-$a endet mit Fehler:" "$auskunft" "$(cat "$baum/fehlerausgabe")"
    continue
  fi
  for zeile in "Titel: Modellrechner (UXA $a)" "Ausgabe: $a" "Qt-Text: &Rückgängig" "Symbol: ja" \
               "Arbeitsordner: $wurzel/usr/share/modellrechner"; do
    grep -qxF -- "$zeile" <<<"$auskunft" || melde "modellrechner-$a: „$zeile“ fehlt in:" "$auskunft"
  done
done

if [ "$fehler" -ne 0 ]; then
  echo "Paket $paket: nicht in Ordnung" >&2
  exit 1
fi
echo "Paket $paket: in Ordnung"
