#!/usr/bin/env bash
# The MSI under Wine's msiexec: installed (both programs in Program Files,
# the Start-menu entry, velmora-cli.exe runs from there), upgraded by a newer
# version (which removes the older one), and removed (nothing left behind).
#
# Usage: windows_msi_check.sh SOURCE_DIR BUILD_DIR   (WINEPREFIX set by CTest)
set -euo pipefail
root=$1 build=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

version=$(sed -n 's/^project(VelmoraWindows VERSION \([0-9.]*\) .*/\1/p' "$root/windows/CMakeLists.txt")
IFS=. read -r major minor patch <<<"$version"
newer=$major.$minor.$((patch + 1))
"$root/scripts/package-windows" "$build" "$work/velmora.msi" >/dev/null
"$root/scripts/package-windows" "$build" "$work/velmora-newer.msi" "$newer" >/dev/null

programs=$(winepath -u 'C:\Program Files\Velmora')
# The Start menu of all users; Wine's msiexec puts a per-machine shortcut in
# the installing user's own instead, which counts here as well.
menus=("$(winepath -u 'C:\ProgramData\Microsoft\Windows\Start Menu\Programs')"
  "$(winepath -u "$(wine cmd /c echo %APPDATA% 2>/dev/null | tr -d '\r')")/Microsoft/Windows/Start Menu/Programs")
shortcut() { for m in "${menus[@]}"; do [ -f "$m/Velmora.lnk" ] && echo "$m/Velmora.lnk"; done; true; }
fail() { echo "FAIL: $*"; exit 1; }
msiexec() { wine msiexec "$@" /qn >/dev/null 2>&1 || fail "msiexec $*"; }
installed_versions() {  # the DisplayVersion of every installed Velmora
  wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s 2>/dev/null |
    tr -d '\r' | awk '/DisplayName/ && /Velmora/ {found = 1} /DisplayVersion/ && found {print $3; found = 0}'
}

# A copy left by an earlier, interrupted run goes first.
wine msiexec /x "$work/velmora-newer.msi" /qn >/dev/null 2>&1 || true
wine msiexec /x "$work/velmora.msi" /qn >/dev/null 2>&1 || true

msiexec /i "$work/velmora.msi"
for exe in velmora.exe velmora-cli.exe; do
  [ -f "$programs/$exe" ] || fail "$exe is not in $programs"
done
[ -n "$(shortcut)" ] || fail "no Start-menu entry in ${menus[*]}"
wine "$programs/velmora-cli.exe" --help 2>/dev/null | grep -q 'velmora-cli' ||
  fail "the installed velmora-cli.exe does not run"
[ "$(installed_versions)" = "$version" ] || fail "installed: $(installed_versions), not $version"
echo "ok: installed $version"

msiexec /i "$work/velmora-newer.msi"
[ "$(installed_versions)" = "$newer" ] ||
  fail "after the upgrade, installed: $(installed_versions | tr '\n' ' '), not $newer alone"
[ -f "$programs/velmora.exe" ] || fail "the upgrade removed velmora.exe"
echo "ok: upgraded to $newer"

# An older version does not install over a newer one.
if wine msiexec /i "$work/velmora.msi" /qn >/dev/null 2>&1; then
  [ "$(installed_versions)" = "$newer" ] || fail "the older version replaced the newer one"
fi
echo "ok: no downgrade"

msiexec /x "$work/velmora-newer.msi"
[ -z "$(installed_versions)" ] || fail "still installed after removal: $(installed_versions)"
for left in "$programs/velmora.exe" "$programs/velmora-cli.exe"; do
  [ ! -e "$left" ] || fail "$left is left after removal"
done
[ -z "$(shortcut)" ] || fail "$(shortcut) is left after removal"
echo "ok: removed"
