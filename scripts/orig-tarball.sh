#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Selvarin developers
# SPDX-License-Identifier: MIT
# Makes the upstream tarball of the Debian source package, selvarin_VERSION.orig.tar.xz in FOLDER
# (by default beside the checkout, where dpkg-buildpackage looks for it), from a commit with git archive: every file of the commit but debian/, under the
# top folder selvarin-VERSION, with the commit's time as every file's time, so that the same
# commit gives the same bytes anywhere. VERSION is the upstream part of debian/changelog's.
# With --worktree the commit is one made (without touching the checkout, its index or its
# branches) of the files as they are now, committed or not, less what git ignores, dated as the
# last commit: the package check builds what is being changed. Prints the tarball's path.
# Usage: orig-tarball.sh [--worktree] [FOLDER]
set -euo pipefail
worktree=0
if [ "${1:-}" = --worktree ]; then
  worktree=1
  shift
fi
folder=$(cd "${1:-$(dirname "$0")/../..}" && pwd)
cd "$(dirname "$0")/.."
version=$(dpkg-parsechangelog -SVersion)
upstream=${version%-*}
commit=HEAD
if [ "$worktree" = 1 ]; then
  # The made commit and its files go to a scratch object store that reads the checkout's own.
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' EXIT
  index=$scratch/index
  GIT_ALTERNATE_OBJECT_DIRECTORIES=$(cd "$(git rev-parse --git-path objects)" && pwd)
  export GIT_OBJECT_DIRECTORY=$scratch/objects GIT_ALTERNATE_OBJECT_DIRECTORIES
  mkdir "$GIT_OBJECT_DIRECTORY"
  GIT_INDEX_FILE=$index git add -A .
  tree=$(GIT_INDEX_FILE=$index git write-tree)
  date=$(git log -1 --format=%cI)
  commit=$(GIT_AUTHOR_NAME="Selvarin developers" GIT_AUTHOR_EMAIL=info@selvarin.example.org \
    GIT_COMMITTER_NAME="Selvarin developers" GIT_COMMITTER_EMAIL=info@selvarin.example.org \
    GIT_AUTHOR_DATE=$date GIT_COMMITTER_DATE=$date git commit-tree "$tree" -p HEAD -m "The checkout as it is")
fi
out=$folder/selvarin_$upstream.orig.tar.xz
git archive --format=tar --prefix="selvarin-$upstream/" "$commit" -- . ':(exclude)debian' | xz -6 -T1 -c >"$out.new"
mv "$out.new" "$out"
echo "$out"
