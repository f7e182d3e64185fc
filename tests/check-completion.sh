#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Selvarin developers
# SPDX-License-Identifier: MIT
# The bash completion completes as a user types: check-completion.sh COMPLETION [DATA_DIRS].
# With DATA_DIRS (the package check's unpacked package) the completion is found by
# bash-completion's own loader in DATA_DIRS/bash-completion/completions, as an installed one is;
# without, the file is sourced. Each case is a command line (the cursor at its end) and the
# completions bash then offers.
set -euo pipefail
completion=$(realpath "$1") data_dirs=${2:-}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/folder"
touch "$scratch/folder/zadacha.selvarin" "$scratch/folder/zametki.txt"
cd "$scratch/folder"
status=0
check() {  # command line, expected completions (one argument each)
  local line=$1 got
  shift
  got=$(COMPLETION=$completion DATA_DIRS=$data_dirs LINE=$line bash --norc --noprofile -c '
    if [ -n "$DATA_DIRS" ]; then
      source /usr/share/bash-completion/bash_completion
      XDG_DATA_DIRS=$DATA_DIRS __load_completion selvarin || exit 3
    else
      source "$COMPLETION"
    fi
    read -r -a COMP_WORDS <<<"$LINE"
    [[ $LINE == *" " ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1)) COMP_LINE=$LINE COMP_POINT=${#LINE}
    function=$(complete -p selvarin | sed -E "s/.* -F ([^ ]+) .*/\1/")
    "$function" selvarin "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    printf "%s\n" "${COMPREPLY[@]}" | sort') || got="(failed: $?)"
  local expected
  expected=$(printf '%s\n' "$@" | sort)
  if [ "$got" != "$expected" ]; then
    echo "completing '$line' gave '${got//$'\n'/ }', not '${expected//$'\n'/ }'" >&2
    status=1
  fi
}
check "selvarin --so" --solve
check "selvarin --s" --solve
check "selvarin --e" --encoding
check "selvarin --format " text tsv json
check "selvarin --format = j" json
check "selvarin --encoding u" utf-8
check "selvarin --solve za" zadacha.selvarin zametki.txt
check "selvarin --solve zadacha.selvarin --o" --output
exit $status
