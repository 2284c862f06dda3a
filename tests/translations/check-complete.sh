#!/usr/bin/env bash
# Every text the window shows is translated in every translation file:
# lupdate gathers the marked texts of src/ into a copy of each file (as the
# update_translations target does, obsolete entries dropped), and no entry of
# the copy may be left unfinished, which is how lupdate adds a text the file
# lacks or whose English changed.
# Usage: check-complete.sh LUPDATE SOURCE_ROOT WORK_DIR [LUPDATE OPTIONS...]
set -euo pipefail
lupdate=$1 root=$2 work=$3
shift 3
rm -rf "$work"
mkdir -p "$work"
status=0
found=0
for ts in "$root"/translations/tivoran_*.ts; do
  found=1
  copy=$work/$(basename "$ts")
  cp "$ts" "$copy"
  "$lupdate" -silent "$@" -no-obsolete "$root/src" -ts "$copy"
  unfinished=$(grep -c 'type="unfinished"' "$copy" || true)
  if [ "$unfinished" -ne 0 ]; then
    echo "$(basename "$ts"): $unfinished texts without a translation:"
    grep -B1 'type="unfinished"' "$copy" | grep '<source>' || true
    status=1
  fi
done
if [ "$found" -eq 0 ]; then
  echo "no translation file in $root/translations"
  exit 1
fi
exit $status
