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
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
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
