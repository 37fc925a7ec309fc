#!/bin/sh
# Builds the attribute value fuzz target with clang's libFuzzer, ASan and UBSan, seeds it with
# the attribute texts of the shared corpus, and runs it.
# Usage: fuzz/svdconv/run_attribute_values_fuzz.sh [seconds (default 600)] [corpus dir]
set -u
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
seconds=${1:-600}
corpus=${2:-$root/../shared/corpus}
work=${FUZZ_WORK_DIR:-$root/build-fuzz/attribute_values}
mkdir -p "$work/seeds" "$work/corpus" "$work/findings"

src="$root/svdconv/svg"
clang++ -std=c++17 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I "$root/svdconv" "$here/attribute_values_fuzz.cpp" \
  "$src/svg_attribute_parser.cpp" "$src/svg_paint_parser.cpp" "$src/svg_value_types.cpp" \
  "$src/svg_color.cpp" "$src/svg_length.cpp" "$src/svg_style_properties.cpp" \
  -o "$work/attribute_values_fuzz" || exit 1

# One seed per distinct quoted attribute text of the corpus documents, behind a name byte.
if [ -d "$corpus" ] && [ -z "$(ls -A "$work/seeds")" ]; then
  python3 - "$corpus" "$work/seeds" <<'PY'
import pathlib, re, sys
corpus, seeds = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
values = set()
for path in list(corpus.glob("svg/**/*.svg")) + list(corpus.glob("vd/**/*.xml")) + list(corpus.glob("avd/**/*.xml")):
    values.update(re.findall(rb'="([^"]{1,300})"', path.read_bytes()))
for index, value in enumerate(sorted(values)[:20000]):
    (seeds / f"seed{index}").write_bytes(bytes([index % 14]) + value)
PY
fi

cd "$work"
./attribute_values_fuzz -max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix="$work/findings/" "$work/corpus" "$work/seeds" >"$work/fuzz.log" 2>&1
status=$?
# The last progress line carries the coverage reached; the final stats the executions per second.
grep -E '^#[0-9]+' "$work/fuzz.log" | tail -1
grep -E '^stat::' "$work/fuzz.log"
exit $status
