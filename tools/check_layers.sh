#!/usr/bin/env bash
# Fails when a source file includes a folder its layer may not see, when a
# folder of agent/ or viewer/ includes one that is not below it, or when Qt is
# included outside the front end. Run from anywhere; reads the tracked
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

# Inside agent/ and viewer/ a folder includes only folders of a lower rank
# (the orders of agent/README.md and viewer/README.md).
declare -A rank=(
    [agent/panels]=1 [agent/state]=1 [agent/logger]=2 [agent/params]=2 [agent/conditions]=3
    [agent/resources]=3 [agent/storage]=3 [agent/ranges]=4 [agent/recording]=4 [agent/search]=5
    [agent/setup]=5 [agent/dialogs]=6 [agent/app]=7 [agent/road]=8
    [viewer/analysis]=1 [viewer/project]=1 [viewer/settings]=1 [viewer/time]=1 [viewer/prepare]=2
    [viewer/panels]=3 [viewer/en50160]=4 [viewer/dips]=5 [viewer/state]=5 [viewer/copy]=6
    [viewer/description]=6 [viewer/events]=6 [viewer/online]=6 [viewer/quantities]=6
    [viewer/statistics]=6 [viewer/export]=7 [viewer/open]=7 [viewer/graph]=8 [viewer/results]=8
    [viewer/subproject]=8 [viewer/language]=9 [viewer/launcher]=9 [viewer/views]=9 [viewer/app]=10
    [viewer/road]=11
)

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
        if [ "$target" = "$layer" ]; then
            if [[ ($layer == agent || $layer == viewer) && $file == */*/* &&
                $text =~ \"$layer/([a-z_0-9]+)/ ]]; then
                from=${file#*/}
                from=$layer/${from%%/*}
                to=$layer/${BASH_REMATCH[1]}
                if [ "$from" != "$to" ]; then
                    if [ -z "${rank[$from]+set}" ] || [ -z "${rank[$to]+set}" ]; then
                        echo "$file:$line: $from/ or $to/ has no place in the order of $layer/README.md" >&2
                        failed=1
                    elif [ "${rank[$to]}" -ge "${rank[$from]}" ]; then
                        echo "$file:$line: $from/ may not include $to/ (see $layer/README.md)" >&2
                        failed=1
                    fi
                fi
            fi
            continue
        fi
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
