#!/usr/bin/env bash
# usage: play_help_test.sh GAME PLAY
# scripts/play answers --help with the game's own help, and without building: with no program to be found on the
# path, it could build nothing.
set -euo pipefail
game=$1 play=$2
expected=$("$game" --help)
for option in --help -h '--seed 3 --help'; do
    # shellcheck disable=SC2086 # the options are split on purpose
    answer=$(PATH=/nonexistent "$BASH" "$play" $option) || {
        echo "scripts/play $option failed without a path to build with" >&2
        exit 1
    }
    [[ $answer == "$expected" ]] || {
        echo "scripts/play $option answered otherwise than the game:" >&2
        diff <(echo "$expected") <(echo "$answer") >&2 || true
        exit 1
    }
done
