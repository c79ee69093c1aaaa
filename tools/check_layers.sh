#!/usr/bin/env bash
# Fails when a source file includes a folder its layer may not see, or when Qt
# is included outside the front end. Run from anywhere; reads the tracked
# sources of the repository it lives in.
#
# Layers, lowest first: platform, shared, writer and driver, agent, viewer and
# sim, gui, apps. tests/, bench/ and fuzz/ stand outside the layers.
set -euo pipefail
cd "$(dirname "$0")/.."

# What each layer may include besides itself.
declare -A allowed=(
    [platform]=""
    [shared]="platform"
    [writer]="platform shared"
    [driver]="platform"
    [agent]="platform shared writer driver"
    [viewer]="platform shared writer"
    [sim]="platform shared writer"
    [gui]="platform"
    [apps]="platform shared writer driver agent viewer sim gui"
)
qt_allowed="gui apps"

failed=0
while IFS= read -r entry; do
    file=${entry%%:*}
    rest=${entry#*:}
    line=${rest%%:*}
    text=${rest#*:}
    layer=${file%%/*}
    [ -n "${allowed[$layer]+set}" ] || continue
    if [[ $text =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([a-z_]+)/ ]]; then
        target=${BASH_REMATCH[1]}
        [ "$target" = "$layer" ] && continue
        [ -n "${allowed[$target]+set}" ] || continue
        if [[ " ${allowed[$layer]} " != *" $target "* ]]; then
            echo "$file:$line: $layer may not include $target/" >&2
            failed=1
        fi
    elif [[ $text =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\<(Q[A-Za-z0-9_]*)[/\>] ]]; then
        if [[ " $qt_allowed " != *" $layer "* ]]; then
            echo "$file:$line: Qt (${BASH_REMATCH[1]}) outside gui/ and apps/" >&2
            failed=1
        fi
    fi
done < <(git grep -n -E '^[[:space:]]*#[[:space:]]*include' -- '*.cpp' '*.h')

[ $failed -eq 0 ] && echo "layers: every include points down"
exit $failed
