#!/usr/bin/env bash
# svdconv's folders are layers: each may include only the folders below it, so data travels one
# way. Lists every include that runs the other way (or sideways) and fails when there is one.
# Usage: svdconv_layers.sh <svdconv source folder>
set -euo pipefail
cd "${1:?usage: svdconv_layers.sh <svdconv folder>}"

layers=(gfx xml values package svg vector top)  # bottom to top; "top" is the folder itself
rank() {
    local i
    for i in "${!layers[@]}"; do
        if [[ ${layers[$i]} == "$1" ]]; then echo "$i"; return; fi
    done
    echo -1
}

bad=0
while IFS= read -r file; do
    from=$(dirname "$file"); from=${from#./}; [[ $from == . ]] && from=top
    from_rank=$(rank "$from")
    if (( from_rank < 0 )); then
        echo "$file: folder $from is not a known layer"; bad=1; continue
    fi
    while IFS= read -r included; do
        to=$(dirname "$included")
        if [[ $to == . ]]; then
            # A bare name is a header of the same folder, of the program at the top, or of the
            # shared library.
            [[ -f $(dirname "$file")/$included || ! -f $included ]] && continue
            to=top
        fi
        to_rank=$(rank "$to")
        (( to_rank < 0 )) && continue  # not one of svdconv's folders
        if (( to_rank > from_rank )) || { (( to_rank == from_rank )) && [[ $to != "$from" ]]; }; then
            echo "$file includes $included: $from may include only layers below it"
            bad=1
        fi
    done < <(sed -n 's/^#include "\([^"]*\)".*/\1/p' "$file")
done < <(find . -name '*.h' -o -name '*.cpp' | sort)
exit $bad
