# Shared by the scripts: finds the repository, installs packages and builds. Source it; do not run it.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=${JOBS:-$(nproc)}

fail() {
    echo "$*" >&2
    exit 1
}

# make_scratch: leaves a fresh folder's path in $scratch. It is removed at the end, unless the script fails.
make_scratch() {
    scratch=$(mktemp -d -t bannerhold-XXXXXX)
    trap 'if (($? == 0)); then rm -rf "$scratch"; else echo "Its files are kept in $scratch" >&2; fi' EXIT
}

# install_packages HEADING: installs what packages.txt lists under that heading and the machine lacks.
install_packages() {
    local missing=() package sudo=()
    for package in $(awk -v want="[$1]" '/^\[/ {on = $0 == want; next} on && !/^#/' "$root/scripts/packages.txt"); do
        [[ $(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || missing+=("$package")
    done
    ((${#missing[@]})) || return 0
    echo "Installing ${missing[*]}" >&2
    ((EUID == 0)) || sudo=(sudo)
    # Two scripts may install at once, as the checks do beside the web version's libraries, and the package manager
    # refuses a second at once: ours take turns, and wait a while for any other that holds it.
    (
        flock 9
        local wait=(-o DPkg::Lock::Timeout=900)
        "${sudo[@]}" apt-get "${wait[@]}" update -qq
        "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "${wait[@]}" install -y -qq --no-install-recommends \
            "${missing[@]}"
    ) 9>"${TMPDIR:-/tmp}/bannerhold-packages.lock"
}

# build PRESET [TARGET...]: configures and builds, and leaves the build folder's path in $build_dir.
build() {
    local preset=$1
    shift
    build_dir=$root/build
    [[ $preset == default ]] || build_dir=$root/build-$preset
    install_packages play
    [[ -f $build_dir/build.ninja ]] || cmake -S "$root" --preset "$preset" --log-level=WARNING >&2
    cmake --build "$build_dir" --parallel "$jobs" ${1:+--target "$@"} >&2
}

# in_parallel FUNCTION ARGUMENT...: calls the function once for each argument, and returns whether every call succeeded.
in_parallel() {
    local function=$1 argument
    shift
    for argument; do
        while (($(jobs -rp | wc -l) >= jobs)); do wait -n || true; done
        { ("$function" "$argument") || touch "$scratch/failed"; } &
    done
    wait
    [[ ! -e $scratch/failed ]]
}

# first_purchase_route WIDTH HEIGHT PUSH: how a finger plays from the start to the first purchase on a screen of that
# many pixels, as "BUTTON_X BUTTON_Y PILE_X PILE_Y PAD_X PAD_Y BUILDING": where PLAY is, from the bottom left; the
# stick's push, PUSH pixels long, towards the starter pile and then towards the building's pad; and the building's key.
# Where things are is asked of the game itself (build/playtest). The hero goes to the starter pile, to which the
# tutorial points, and stops about half a stride within its reach.
first_purchase_route() {
    printf '%s\n' 'step 60' 'tap StartButton' 'step 5' 'entities Game Player' 'entities Game StarterMoney' \
        'entities Game BotSpawnPoint' | "$root/build/playtest" --size "$1x$2" 2>/dev/null |
        jq --slurp -r --argjson push "$3" '
            def place: [.at[0], .at[2]];
            def minus($other): [.[0] - $other[0], .[1] - $other[1]];
            def size: hypot(.[0]; .[1]);
            def resized($length): (size as $old | map(. * $length / $old));
            .[3].entities[0] as $hero
            | (.[4].entities | map(place) | min_by(minus($hero | place) | size)) as $pile
            | ($pile | minus($hero | place)) as $to_pile
            | ($pile | minus($to_pile | resized($hero.components.PlayerCollectMoneyRadius - 0.5))) as $stop
            | (.[5].entities | max_by(.components.Bounds.extents[0])) as $pad
            | [.[1].at, ($to_pile | resized($push)), ($pad | place | minus($stop) | resized($push))]
            | flatten | map(round + 0) + [$pad.components.DataKey] | join(" ")'
}
