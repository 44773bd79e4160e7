#!/usr/bin/env bash
# The install as the desktop and the package tools see it: `cmake --install` into a scratch
# prefix, whose desktop entries pass desktop-file-validate, whose AppStream file passes appstreamcli
# (where installed), whose file types the MIME database takes, and whose icons are there for
# every entry; every file of the build's program folder but what a run writes there is installed;
# each launcher has its manual page; removing what the install's manifest lists leaves nothing;
# Casarix's --register-file-types in a scratch home, after which xdg-mime names the
# design type of a design file and Casarix as its program; and the Debian package (cpack), laid
# into a scratch root with dpkg and removed again, its files where the package says, with no error
# of lintian's (where installed).
#
#   install_check.sh <build folder> <a design file>
#
# Exit status 77 (skipped) when desktop-file-validate or update-mime-database is not installed.
set -uo pipefail

build_dir=$1
design=$2
source_dir=$(cd "$(dirname "$0")/../.." && pwd)

for tool in desktop-file-validate update-mime-database; do
  command -v "$tool" >/dev/null 2>&1 || { echo "SKIPPED: $tool is not installed"; exit 77; }
done
scratch=$(mktemp -d /tmp/casarix-install-check.XXXXXX)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }
check() {  # check <what> <command...>
  local what=$1
  shift
  if "$@"; then echo "ok: $what"; else fail "$what"; fi
}
quiet() { "$@" >>"$scratch/quiet.log" 2>&1 || { tail -n 20 "$scratch/quiet.log"; return 1; }; }

prefix=$scratch/usr
manifest=$build_dir/install_manifest_Unspecified.txt
# Installed as one component, so that its manifest is its own (install_manifest_Unspecified.txt),
# not that of another install from the same build running beside it.
if ! cmake --install "$build_dir" --prefix "$prefix" --strip --component Unspecified >"$scratch/install.log" 2>&1; then
  tail -n 20 "$scratch/install.log"
  echo "FAILED: cmake --install"
  exit 1
fi
cp "$manifest" "$scratch/manifest.txt"

# ----- the install's layout
for program in casarix scalekit shapewright PlugIns/Davurezi/davurezi PlugIns/Carcassa/carcassa; do
  check "lib/casarix/$program is a program" test -x "$prefix/lib/casarix/$program"
done
for launcher in casarix casarix-scalekit casarix-animator casarix-carcassa casarix-shapewright; do
  check "bin/$launcher starts a program of lib/casarix" \
    bash -c "readlink -f '$prefix/bin/$launcher' | grep -q '^$prefix/lib/casarix/' && test -x '$prefix/bin/$launcher'"
done
check "the install holds no settings, hand-overs or marker of the build" \
  test -z "$(cd "$prefix/lib/casarix" && find . -maxdepth 1 \( -name '*PREFS.INI' -o -name '*.TMP' -o -name Casarix.portable \))"
# Every file of the build's program folder is installed, but for what a run of the programs writes
# there (the one list of those, which the install rules leave out): the content a run reads, the
# library's category files among it.
run_written=$(grep -v '^#' "$source_dir/cmake/run_written_files.txt" | grep . | paste -sd'|')
listing() { (cd "$1" && find . -mindepth 1 \( -type f -o -type l \) | sed 's|^\./||' | LC_ALL=C sort); }
listing "$build_dir/program" | grep -Ev "^($run_written)\$" >"$scratch/shipped.txt"
listing "$prefix/lib/casarix" >"$scratch/installed.txt"
LC_ALL=C comm -23 "$scratch/shipped.txt" "$scratch/installed.txt" >"$scratch/not-installed.txt"
check "every file of the build's program folder that no run writes is installed" test ! -s "$scratch/not-installed.txt"
head -n 20 "$scratch/not-installed.txt"
check "nothing that a run writes is installed" bash -c "! grep -Eq '^($run_written)\$' '$scratch/installed.txt'"
for category in Object Template Trim Door Window Plant Paint Symbol Accessories CustomMaterials; do
  check "the library's ${category}Cat.ini is installed as the build made it" \
    cmp -s "$build_dir/program/${category}Cat.ini" "$prefix/lib/casarix/${category}Cat.ini"
done

# ----- desktop entries, icons, file types and metadata
entries=("$prefix"/share/applications/*.desktop)
check "five desktop entries" test "${#entries[@]}" -eq 5
for entry in "${entries[@]}"; do
  check "$(basename "$entry") passes desktop-file-validate" bash -c "desktop-file-validate '$entry' | (! grep -q 'error:')"
  exec_program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
  check "$(basename "$entry") starts an installed launcher" test -x "$exec_program"
  # The class of the program's windows is its executable's name, which the desktop matches to
  # the entry.
  check "$(basename "$entry") names the class of its program's windows" \
    test "$(sed -n 's/^StartupWMClass=//p' "$entry")" = "$(basename "$(readlink -f "$exec_program")")"
  icon=$(sed -n 's/^Icon=//p' "$entry")
  for size in 16 22 24 32 48 64 128 256; do
    file="$prefix/share/icons/hicolor/${size}x${size}/apps/$icon.png"
    [ "$(identify -format '%wx%h' "$file" 2>/dev/null || echo "${size}x${size}")" = "${size}x${size}" ] && [ -s "$file" ] ||
      fail "$(basename "$entry")'s icon at $size pixels"
  done
done
if command -v appstreamcli >/dev/null 2>&1; then
  check "the AppStream metadata passes appstreamcli" appstreamcli validate --no-net "$prefix"/share/metainfo/*.xml
fi
# The install refreshed its MIME database; the tool takes the file types again in a copy of it,
# so that nothing the install's manifest does not list is made under the prefix.
cp -r "$prefix/share/mime" "$scratch/mime"
check "the MIME database takes the file types" update-mime-database "$scratch/mime"
check "the install refreshed the MIME database of its prefix" test -s "$prefix/share/mime/mime.cache"
for type in application/x-tarvo-domovia application/x-tarvo-object application/x-tarvo-template application/x-tarvo-symbol; do
  check "the MIME database knows $type" grep -qx "$type" "$prefix/share/mime/types"
done
check "a design file's name is of the design type" grep -q '^50:application/x-tarvo-domovia:\*\.qro$' "$prefix/share/mime/globs2"

for launcher in casarix casarix-scalekit casarix-animator casarix-carcassa casarix-shapewright; do
  check "bin/$launcher has its manual page" test -s "$prefix/share/man/man1/$launcher.1.gz"
done
check "the install has its copyright file and changelog" \
  test -s "$prefix/share/doc/casarix/copyright" -a -s "$prefix/share/doc/casarix/changelog.gz"

# ----- the file association of a user: Casarix registers itself in a scratch home
home=$scratch/home
mkdir -p "$home"
cp "$design" "$home/house.qro"
user_env=(env -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_DATA_DIRS -u XDG_CONFIG_DIRS HOME="$home" QT_QPA_PLATFORM=offscreen)
check "casarix --register-file-types registers without asking in a new home" \
  "${user_env[@]}" CASARIX_BUS_DIR="$scratch/bus" "$prefix/bin/casarix" --register-file-types
check "the user's design type is in the user's MIME database" grep -q 'application/x-tarvo-domovia' "$home/.local/share/mime/globs2"
if command -v xdg-mime >/dev/null 2>&1 && command -v gio >/dev/null 2>&1; then
  # GLib's desktop, so that xdg-mime asks the shared MIME database (through gio) for the type.
  check "xdg-mime names the design type of a design file" \
    test "$("${user_env[@]}" XDG_CURRENT_DESKTOP=GNOME xdg-mime query filetype "$home/house.qro")" = application/x-tarvo-domovia
  check "xdg-mime names Casarix's entry as the program of design files" \
    test "$("${user_env[@]}" XDG_CURRENT_DESKTOP=GNOME xdg-mime query default application/x-tarvo-domovia)" = org.casarix.DomoviaFile.desktop
  check "the user's entry passes desktop-file-validate" \
    bash -c "desktop-file-validate '$home/.local/share/applications/org.casarix.DomoviaFile.desktop' | (! grep -q 'error:')"
fi

# ----- removing what the install's manifest lists leaves nothing of it: no launcher, desktop
# entry or database of the desktop's that names what was removed
while read -r file || [ -n "$file" ]; do rm -f "$file"; done <"$scratch/manifest.txt"
(cd "$prefix" && find . \( -type f -o -type l \) | sort) >"$scratch/left.txt"
check "removing what the manifest lists leaves no file of the install" test ! -s "$scratch/left.txt"
head -n 20 "$scratch/left.txt"

# ----- the Debian package, laid into a scratch root and removed again
if command -v cpack >/dev/null 2>&1 && command -v dpkg >/dev/null 2>&1; then
  if cpack --config "$build_dir/CPackConfig.cmake" -G DEB -B "$scratch/package" >"$scratch/cpack.log" 2>&1; then
    deb=$(ls "$scratch"/package/*.deb | head -n1)
    check "the package is named casarix" test "$(dpkg-deb -f "$deb" Package)" = casarix
    root=$scratch/root
    mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
    touch "$root/var/lib/dpkg/status"
    check "the package installs into a scratch root" \
      quiet dpkg --root="$root" --force-depends --log=/dev/null -i "$deb"
    missing=0
    while read -r path; do
      [ -e "$root/$path" ] || [ -L "$root/$path" ] || missing=$((missing + 1))
    done < <(dpkg-deb -c "$deb" | sed -E 's/^([^ ]+ +){5}//; s/ -> .*$//')
    check "every file of the package is where the package says" test "$missing" -eq 0
    check "its launcher starts the program under /usr/lib/casarix" \
      test "$(readlink "$root/usr/bin/casarix")" = ../lib/casarix/casarix
    check "its desktop entry starts /usr/bin/casarix" grep -q '^Exec=/usr/bin/casarix %f$' \
      "$root/usr/share/applications/org.casarix.Casarix.desktop"
    check "the package ships no database of the desktop's" \
      test -z "$(dpkg-deb -c "$deb" | grep -E 'mime\.cache|mimeinfo\.cache|/mime/types$|icon-theme\.cache')"
    if command -v file >/dev/null 2>&1; then
      check "the package's programs are stripped" bash -c "! file -L '$root/usr/lib/casarix/casarix' | grep -q 'with debug_info'"
    fi
    if command -v lintian >/dev/null 2>&1; then
      lintian --tag-display-limit 0 "$deb" >"$scratch/lintian.txt" 2>&1
      check "lintian finds no error in the package" bash -c "! grep -q '^E:' '$scratch/lintian.txt'"
      grep '^E:' "$scratch/lintian.txt" | head -n 20
    fi
    check "the package removes cleanly" quiet dpkg --root="$root" --log=/dev/null -r casarix
    check "nothing of the package stays" test ! -e "$root/usr"
  else
    tail -n 20 "$scratch/cpack.log"
    fail "cpack makes the Debian package"
  fi
fi

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "the install lays out a desktop program of the system"
