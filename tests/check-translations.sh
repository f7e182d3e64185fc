#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Selvarin developers
# SPDX-License-Identifier: MIT
# Every text of the program marked for translation has its English: lupdate, run over the sources
# into a copy of each .ts, leaves no entry unfinished (a new text, or one without its translation)
# and no translation with a Cyrillic letter. Usage: check-translations.sh LUPDATE SRC TS...
# With --refuses-untranslated it proves that it fails: on sources with one more marked text.
set -euo pipefail
if [[ $1 == --refuses-untranslated ]]; then
  shift
  copy=$(mktemp -d)
  trap 'rm -rf "$copy"' EXIT
  cp -r "$2"/. "$copy"
  printf '%s\n' '#include <QCoreApplication>' \
    'static const QString Untranslated = QCoreApplication::translate("Platform", "Непереведённый текст");' \
    >>"$copy/platform/widgets/Language.cpp"
  status=0
  out=$("$0" "$1" "$copy" "${@:3}") || status=$?
  echo "$out"
  [[ $status == 1 && $out == *"Непереведённый текст"* ]]
  exit
fi
lupdate=$1 src=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for ts in "$@"; do
  copy=$work/$(basename "$ts")
  cp "$ts" "$copy"
  "$lupdate" -silent -locations none -no-obsolete "$src" -ts "$copy" >/dev/null
  # One message per entry; the unfinished ones and the Cyrillic translations are named.
  python3 - "$copy" "$(basename "$ts")" <<'PY' || status=1
import re, sys, xml.etree.ElementTree as ET
bad = 0
for context in ET.parse(sys.argv[1]).getroot().iter('context'):
    name = context.findtext('name')
    for message in context.iter('message'):
        source, translation = message.findtext('source'), message.find('translation')
        if translation is None or translation.get('type') == 'unfinished' or not (translation.text or source == ''):
            print(f'{sys.argv[2]}: {name}: not translated: {source}')
            bad = 1
        elif re.search('[\u0400-\u04ff]', translation.text or ''):
            print(f'{sys.argv[2]}: {name}: Cyrillic in the translation of: {source}')
            bad = 1
sys.exit(bad)
PY
done
exit $status
