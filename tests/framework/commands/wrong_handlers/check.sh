#!/bin/bash
# check.sh COMPILER PROBE INCLUDE_FOLDER...
#
# The correct case must compile, so that a failure of the others cannot come from the set-up; each
# wrong case must fail, and for the reason that the probe expects.
set -u
compiler=$1
probe=$2
shift 2
flags=(-std=c++20 -fsyntax-only -DUNICODE -D_UNICODE -DNOMINMAX)
for folder in "$@"; do
    flags+=(-I "$folder")
done

compile() { "$compiler" "${flags[@]}" -DPROBE_CASE="$1" "$probe" 2>&1; }

passed=0
failed=0
if output=$(compile 0); then
    passed=$((passed + 1))
else
    echo "The correct case does not compile:"
    echo "$output" | head -20
    failed=$((failed + 1))
fi

while read -r number message; do
    if output=$(compile "$number"); then
        echo "Case $number compiles, but must not."
        failed=$((failed + 1))
    elif ! grep -qF -- "$message" <<<"$output"; then
        echo "Case $number fails for another reason than \"$message\":"
        echo "$output" | grep -m 5 error
        failed=$((failed + 1))
    else
        passed=$((passed + 1))
    fi
done < <(sed -n 's|^// expect \([0-9]*\): \(.*\)$|\1 \2|p' "$probe")

echo "$passed passed, $failed failed"
((failed == 0))
