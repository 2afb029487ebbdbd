#!/bin/sh
# Runs one test program with a home folder made for this run alone, and removes it after:
# Brimlow's data folder lies under the home, so two runs of the suite at once (in one build
# folder or in two) never read or remove each other's files.
#
#   run-with-own-home.sh <parent folder> <name> <program> [<argument>...]
set -u
parent=$1
name=$2
shift 2
mkdir -p "$parent" || exit 1
home=$(mktemp -d "$parent/$name.XXXXXX") || exit 1
trap 'rm -rf "$home"' EXIT
trap 'exit 143' TERM
trap 'exit 130' INT
HOME=$home "$@"
