# Timing helpers of the benchmark scripts, sourced by them: wall-clock, CPU and peak memory of a
# command, medians and ratios. measure and peakOf keep scratch files in $work, which the sourcing
# script creates (and removes).

# Sets childSeconds to the CPU seconds used so far by waited-for children, from the shell's own
# `times` (millisecond resolution); it must run in this shell, not in a command substitution.
childCpu() {
    times >"$work/times"
    childSeconds=$(awk 'NR == 2 { for (i = 1; i <= 2; ++i) { split($i, t, /[ms]/); sum += t[1] * 60 + t[2] } }
                        END { printf "%.3f", sum }' "$work/times")
}

# Runs one command under /usr/bin/time; sets elapsed (wall seconds), cpu (user + system
# seconds) and peak (max resident set, KiB); its standard output is kept in $work/stdout. A
# failing command has its standard error shown and makes measure return 1.
measure() {
    local start end cpuStart
    childCpu
    cpuStart=$childSeconds
    start=$EPOCHREALTIME
    if ! /usr/bin/time -f '%M' -o "$work/time" "$@" >"$work/stdout" 2>"$work/stderr"; then
        echo "failed: $*" >&2
        cat "$work/stderr" >&2
        return 1
    fi
    end=$EPOCHREALTIME
    childCpu
    elapsed=$(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.6f", e - s }')
    cpu=$(awk -v s="$cpuStart" -v e="$childSeconds" 'BEGIN { printf "%.3f", e - s }')
    peak=$(tail -n 1 "$work/time")
}

# Runs a command and adds its wall-clock and CPU seconds (user + system, at millisecond
# resolution) to wall and cpu; the shell's own `time`, so nothing but the command is counted,
# for commands that take only a few milliseconds. A failing command ends the script.
timed() {
    local times w u s TIMEFORMAT='%3R %3U %3S'
    if ! times=$( { time "$@" >/dev/null 2>"$work/stderr"; } 2>&1 ); then
        echo "failed: $*" >&2
        cat "$work/stderr" >&2
        exit 1
    fi
    read -r w u s <<<"$times"
    wall=$(awk -v a="$wall" -v b="$w" 'BEGIN { printf "%.3f", a + b }')
    cpu=$(awk -v a="$cpu" -v u="$u" -v s="$s" 'BEGIN { printf "%.3f", a + u + s }')
}

# Peak memory (KiB) of one command, from a run of its own under /usr/bin/time.
peakOf() {
    /usr/bin/time -f '%M' -o "$work/time" "$@" >/dev/null 2>&1
    tail -n 1 "$work/time"
}

median() {
    printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 }
        END { printf "%.3f", NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }'; }
