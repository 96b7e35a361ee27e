#!/usr/bin/env bash
# check-app-id.sh ID DESKTOP_FOLDER: the desktop entry and the AppStream file
# carry the application id the build gives the windows and the icons, so that a
# dock matches the running game with its entry. Prints each mismatch; 1 if any.
set -uo pipefail
id=$1
dir=$2
desktop=$dir/$id.desktop
metainfo=$dir/$id.metainfo.xml
bad=0
say() { echo "check-app-id: $*"; bad=1; }

[ -f "$desktop" ] || say "no desktop entry $desktop"
[ -f "$metainfo" ] || say "no AppStream file $metainfo"
if [ $bad -eq 0 ]; then
  for key in StartupWMClass Icon; do
    value=$(sed -n "s/^$key=//p" "$desktop")
    [ "$value" = "$id" ] || say "$desktop: $key is '$value', not '$id'"
  done
  value=$(sed -n 's:^ *<id>\(.*\)</id> *$:\1:p' "$metainfo")
  [ "$value" = "$id" ] || say "$metainfo: <id> is '$value', not '$id'"
  value=$(sed -n 's:^ *<launchable type="desktop-id">\(.*\)</launchable> *$:\1:p' "$metainfo")
  [ "$value" = "$id.desktop" ] || say "$metainfo: launchable is '$value', not '$id.desktop'"
fi
exit $bad
