#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Selvarin developers
# SPDX-License-Identifier: MIT
# The manual pages agree with each other and with the program: check-manuals.sh PROGRAM RU.scd
# EN.scd RU.1 EN.1. Both sources name the same options in their option lists (the lines that
# begin with an option), the same exit statuses and as many sections; every option that
# `PROGRAM --help` prints is in them; both made pages render without groff's warnings.
# With --refuses-missing-option first, it proves that it fails, naming the option, when the
# English page lacks one option of the Russian one.
set -euo pipefail
if [ "${1:-}" = --refuses-missing-option ]; then
  shift
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' EXIT
  # The English page without its --encoding entry (the option line and its indented text).
  awk '/^\*--encoding\*/ { skip = 1; next } skip && /^\t/ { next } { skip = 0; print }' "$3" >"$scratch/en.scd"
  if out=$("$0" "$1" "$2" "$scratch/en.scd" "$4" "$5" 2>&1); then
    echo "the check passed an English page without --encoding" >&2
    exit 1
  fi
  grep -q -- "--encoding" <<<"$out" || { echo "the check failed without naming --encoding: $out" >&2; exit 1; }
  exit 0
fi
program=$1 ru=$2 en=$3
fail() { echo "manual pages: $*" >&2; exit 1; }

# The options of a source's option lists, one a line, sorted.
options() {
  grep -E '^\*-' "$1" | grep -oE '(^|[^A-Za-z0-9-])(--?[A-Za-z][A-Za-z0-9-]*|--)\*' |
    sed -E 's/^[^-]*//; s/\*$//' | sort -u
}
statuses() { grep -oE '^\*[0-9]+\*$' "$1" | sort -u; }
sections() { grep -cE '^# ' "$1"; }

ru_options=$(options "$ru")
en_options=$(options "$en")
[ -n "$ru_options" ] || fail "no option list in $ru"
only_ru=$(comm -23 <(echo "$ru_options") <(echo "$en_options") | tr '\n' ' ')
only_en=$(comm -13 <(echo "$ru_options") <(echo "$en_options") | tr '\n' ' ')
[ -z "$only_ru" ] || fail "options in the Russian page only: $only_ru"
[ -z "$only_en" ] || fail "options in the English page only: $only_en"
[ "$(statuses "$ru")" = "$(statuses "$en")" ] ||
  fail "exit statuses differ: $(statuses "$ru" | tr '\n' ' ') / $(statuses "$en" | tr '\n' ' ')"
[ "$(sections "$ru")" = "$(sections "$en")" ] ||
  fail "the Russian page has $(sections "$ru") sections, the English one $(sections "$en")"

help=$(QT_QPA_PLATFORM=offscreen "$program" --help 2>&1) || fail "$program --help failed: $help"
help_options=$(grep -oE '(^|[ ,[|])--?[A-Za-z][A-Za-z0-9-]*' <<<"$help" | sed -E 's/^[^-]*//' | sort -u)
[ -n "$help_options" ] || fail "no option in the output of --help: $help"
missing=$(comm -23 <(echo "$help_options") <(echo "$ru_options") | tr '\n' ' ')
[ -z "$missing" ] || fail "options that --help prints and the pages lack: $missing"

for page in "$4" "$5"; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "$page: $warnings"
done
