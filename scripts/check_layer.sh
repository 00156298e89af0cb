#!/usr/bin/env bash
# Refuses a layer that reaches above itself.
#
#   check_layer.sh VIEW "FOLDER..." ARCHIVE [ARCHIVE_BELOW...]
#
# VIEW is the layer's include view (its own source folders and those of the layers below it,
# and nothing else); FOLDER... are the layer's own folders inside it. Every quoted include in
# those folders must name a file in the view, headers that no source of the layer includes
# among them. Every symbol of the game's namespace that ARCHIVE needs must be defined in it or
# in an archive below: a call upward that got past the includes, by a declaration written by
# hand, fails here instead of in some later link.
set -euo pipefail

view=$1
folders=$2
archive=$3
shift 3

status=0

for folder in $folders; do
    while IFS= read -r hit; do
        file=${hit%%:*}
        rest=${hit#*:}
        line=${rest%%:*}
        included=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]*)".*/\1/' <<<"${rest#*:}")
        # No parent steps: they would leave the view by the side door.
        if [[ $included == *..* || ! -f $view/$included ]]; then
            echo "${file#"$view"/}:$line: \"$included\" is not in this layer or below it" >&2
            status=1
        fi
    done < <(grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$view/$folder/" || true)
done

# Mangled names of the game's namespace carry "7holdout".
needed=$(nm -P --undefined-only "$archive" 2>/dev/null | awk 'NF >= 2 && $2 == "U" && $1 ~ /7holdout/ {print $1}' | sort -u)
defined=$(for a in "$archive" "$@"; do nm -P --defined-only "$a" 2>/dev/null | awk 'NF >= 2 && $1 ~ /7holdout/ {print $1}'; done | sort -u)
missing=$(comm -23 <(printf '%s\n' "$needed" | sed '/^$/d') <(printf '%s\n' "$defined" | sed '/^$/d'))
if [[ -n $missing ]]; then
    echo "$(basename "$archive") needs what no layer below it defines:" >&2
    c++filt <<<"$missing" | sed 's/^/  /' >&2
    status=1
fi

exit $status
