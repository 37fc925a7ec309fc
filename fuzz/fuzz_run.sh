# The part every fuzz project's run_fuzz.sh shares, sourced by it first: reads the arguments,
# builds the project beside the script with clang, finds the shared corpus ($corpus, empty when
# there is none), makes a work folder ($work, with $work/seeds/ for the seed folders) and
# defines runTargets, which runs the targets and prints their figures.
# Arguments of every run script: [seconds per target (default 600)] [build-dir (default
# build-fuzz/<program>)]. The corpus is looked for in $RESTOOLS_SHARED_DIR (default: ../shared
# beside the repository).
set -euo pipefail
export LC_ALL=C

seconds=${1:-600}
[[ $seconds =~ ^[1-9][0-9]*$ ]] || { echo "seconds must be a positive integer" >&2; exit 2; }
here=$(cd "$(dirname "${BASH_SOURCE[1]}")" && pwd)
project=$(cd "$here/../.." && pwd)
build=${2:-$project/build-fuzz/$(basename "$here")}

cmake -S "$here" -B "$build" -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" -j2 >/dev/null

shared=${RESTOOLS_SHARED_DIR:-$project/../shared}
corpus=
if [[ -d $shared/corpus ]]; then
    corpus=$(cd "$shared/corpus" && pwd)
else
    echo "no corpus in $shared: starting from the project's own files or empty seeds"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/seeds"

# runTargets <target>:<seed folder under $work/seeds>...: runs each target for $seconds seconds
# and prints its last coverage line, executions and executions per second. Crash inputs are
# copied to <build-dir>/artifacts-<target>/ and make the script fail.
runTargets() {
    local status=0 pair target seeds
    for pair in "$@"; do
        target=${pair%%:*} seeds=$work/seeds/${pair#*:}
        mkdir -p "$seeds" "$work/found/$target" "$work/artifacts/$target"
        echo "== $target: $(ls "$seeds" | wc -l) seeds, $seconds s"
        if ! "$build/$target" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$work/artifacts/$target/" \
                "$work/found/$target" "$seeds" >"$work/$target.log" 2>&1; then
            status=1
            tail -n 40 "$work/$target.log"
            cp -r "$work/artifacts/$target" "$build/artifacts-$target" && echo "crash inputs kept in $build/artifacts-$target/"
        fi
        grep -E '^#[0-9]+.*(DONE|cov:)' "$work/$target.log" | tail -n 1
        grep -E 'stat::(number_of_executed_units|average_exec_per_sec|peak_rss_mb)' "$work/$target.log"
    done
    return $status
}
