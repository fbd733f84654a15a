#!/usr/bin/env bash
# Installs the build into a private prefix and checks what a desktop and a
# user get: the program runs from there and finds its sound set, the desktop
# entry and AppStream metadata validate and agree, the manual pages format
# cleanly and name every option of --help.
set -euo pipefail
build=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/celunova-install.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "install_test: $*"; exit 1; }

prefix=$work/usr
cmake --install "$build" --prefix "$prefix" >/dev/null
id=org.celunova.Celunova
for path in bin/celunova share/celunova/guia/index.html share/celunova/celunova/PLINIC.wav share/celunova/difones/DIFONES2.IND \
  share/man/man1/celunova.1 share/man/pt_BR/man1/celunova.1 share/applications/$id.desktop \
  share/icons/hicolor/scalable/apps/$id.svg share/metainfo/$id.metainfo.xml; do
  [ -f "$prefix/$path" ] || fail "cmake --install did not install $path"
done

# Started from elsewhere, the installed program finds its own recordings.
printf '<Wait 100>' >"$work/start.keys"
(cd "$work" && HOME=$work XDG_CONFIG_HOME=$work/config "$prefix/bin/celunova" \
  --keys start.keys --transcript transcript.txt)
[ "$(head -1 "$work/transcript.txt")" = "wav PLINIC.wav" ] ||
  fail "the installed program did not play its opening recording: $(head -3 "$work/transcript.txt")"

desktop=$prefix/share/applications/$id.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $id.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" >"$work/appstream.log" 2>&1 ||
  { cat "$work/appstream.log"; fail "appstreamcli rejects the metainfo"; }
grep -qx 'Exec=celunova --console window %f' "$desktop" || fail "the desktop entry does not start the window"
icon=$(sed -n 's/^Icon=//p' "$desktop")
[ -f "$prefix/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no installed icon named $icon"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" \
  "$prefix/share/metainfo/$id.metainfo.xml" || fail "the metainfo does not launch $id.desktop"

options=$("$prefix/bin/celunova" --help | grep -o -- '--[a-z-]*' | sort -u)
for page in man1/celunova.1 pt_BR/man1/celunova.1; do
  warnings=$(groff -man -K utf8 -ww -z "$prefix/share/man/$page" 2>&1)
  [ -z "$warnings" ] || fail "$page: $warnings"
  for option in $options; do
    grep -q -- "${option//-/\\\\-}" "$prefix/share/man/$page" || fail "$page does not describe $option"
  done
done
