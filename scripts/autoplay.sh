# Shared by the scripts that have the game played. Source it; do not run it.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

install_packages check
make_scratch
content=$root/content
level_table=$content/Configs/values/levels.json
stages=$(jq '[.levelSet.gameLevelStage[].gameLevels[]] | length' "$level_table")
# Every run tries something new unless SEED repeats an old one.
seed=${SEED:-$((SRANDOM % 1000000 * 1000))}
export ASAN_OPTIONS=hard_rss_limit_mb=4096 UBSAN_OPTIONS=print_stacktrace=1

# drive PLAYTEST SAVE_FOLDER SEED COMMAND...: prints the answers, or fails with the end of the log if the game logged
# an error or crashed, a command was refused, or the autoplayer got stuck. The array playtest_options adds options.
playtest_options=()
drive() {
    local playtest=$1 save=$2 seed=$3 answers
    shift 3
    if answers=$(printf '%s\n' "$@" |
        "$playtest" --content "$content" --save-dir "$save" --seed "$seed" "${playtest_options[@]}" 2>"$save.log") &&
        jq --slurp --exit-status 'all(.stuck == null and .error == null)' <<<"$answers" >/dev/null; then
        echo "$answers"
        return
    fi
    printf '%s\n' "$(tail -n 40 "$save.log")" "$(cut -c1-2000 <<<"$answers")" >&2
    fail "FAULT in $save with --seed $seed: $(IFS=';' && echo "$*")"
}

# make_saves: plays the campaign, and leaves in $scratch/saves/ROW a game quit at some moment of each stage.
make_saves() {
    local row
    build default playtest
    mkdir "$scratch/saves" "$scratch/campaign"
    for ((row = 0; row < stages; ++row)); do
        cp -r "$scratch/campaign" "$scratch/saves/$row"
        drive "$build_dir/playtest" "$scratch/saves/$row" $((seed + row)) \
            "play $((1 + (seed / 1000 + row) * 1237 % 4000)) rewards" >/dev/null
        drive "$build_dir/playtest" "$scratch/campaign" $((seed + row)) 'autoplay 1 rewards' >/dev/null
    done
    rm "$scratch"/saves/*.log
}
