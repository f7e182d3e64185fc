#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Selvarin developers
# SPDX-License-Identifier: MIT
# The problem file's type as the desktop's database holds it: check-mime-type.sh MIME_XML compiles
# the package's shared-mime-info file with update-mime-database into a scratch XDG_DATA_HOME, as
# an install's trigger does; there xdg-mime gives a saved problem file the type, and its comment
# (what a file manager calls the type) is English, with the Russian translation for Russian.
set -euo pipefail
xml=$(realpath "$1")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/data/mime/packages" "$scratch/home"
cp "$xml" "$scratch/data/mime/packages/"
printf '# Selvarin: задача о рюкзаке\r\nпредметов 4\r\n3\t5\r\n4\t6\r\n2\t3\r\n1\t2\r\nобъем 5\r\n' >"$scratch/zadacha.selvarin"
in_scratch() {
  env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION -u KDE_FULL_SESSION \
    HOME="$scratch/home" XDG_DATA_HOME="$scratch/data" XDG_DATA_DIRS=/usr/share "$@"
}
in_scratch update-mime-database "$scratch/data/mime"
status=0
type=application/x-selvarin-problem
got=$(in_scratch xdg-mime query filetype "$scratch/zadacha.selvarin")
[ "$got" = "$type" ] || { echo "xdg-mime gives a problem file the type '$got', not $type"; status=1; }
# File::MimeInfo, which xdg-mime reads the database with, names the type in a language.
for case in "en:Selvarin problem" "C:Selvarin problem" "ru:Задача Selvarin"; do
  language=${case%%:*} comment=${case#*:}
  got=$(PERL_UNICODE=SO in_scratch mimetype --describe --language="$language" "$scratch/zadacha.selvarin")
  [ "$got" = "$scratch/zadacha.selvarin: $comment" ] ||
    { echo "in the language $language the type is called '${got#*: }', not '$comment'"; status=1; }
done
# The English comment is the one without a language, as freedesktop expects, and it comes first.
first=$(grep -m1 '<comment' "$scratch/data/mime/application/x-selvarin-problem.xml")
[[ $first == *"<comment>Selvarin problem</comment>"* ]] || { echo "the first comment is not the English one: $first"; status=1; }
exit $status
