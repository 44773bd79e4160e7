#!/bin/sh
# Makes Casarix the program that opens design files (.qro, .qdv, .qsh) for this user: a MIME
# type for them and a desktop entry that starts the Casarix beside this script. Run it once by
# hand; the program itself never does.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
data=${XDG_DATA_HOME:-$HOME/.local/share}
mkdir -p "$data/mime/packages" "$data/applications"
cat > "$data/mime/packages/casarix-design.xml" <<XML
<?xml version="1.0" encoding="UTF-8"?>
<mime-info xmlns="http://www.freedesktop.org/standards/shared-mime-info">
  <mime-type type="application/x-tarvo-domovia">
    <comment>Casarix Design</comment>
    <glob pattern="*.qro"/>
    <glob pattern="*.qdv"/>
    <glob pattern="*.qsh"/>
  </mime-type>
</mime-info>
XML
cat > "$data/applications/casarix.desktop" <<DESKTOP
[Desktop Entry]
Type=Application
Name=Casarix
Comment=Open with Casarix
Exec="$here/casarix" %f
Path=$here
MimeType=application/x-tarvo-domovia;
Terminal=false
Categories=Graphics;
DESKTOP
command -v update-mime-database >/dev/null && update-mime-database "$data/mime" || true
command -v update-desktop-database >/dev/null && update-desktop-database "$data/applications" || true
command -v xdg-mime >/dev/null && xdg-mime default casarix.desktop application/x-tarvo-domovia || true
echo "Casarix now opens .qro, .qdv and .qsh files."
