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
    [agent/app]=7 [agent/conditions]=3 [agent/dialogs]=6 [agent/logger]=2 [agent/panels]=1
    [agent/params]=2 [agent/ranges]=4 [agent/recording]=4 [agent/resources]=3 [agent/road]=8
    [agent/search]=5 [agent/setup]=5 [agent/state]=1 [agent/storage]=3 [viewer/analysis]=3
    [viewer/app]=12 [viewer/copy]=7 [viewer/description]=7 [viewer/dips]=6 [viewer/en50160]=5
    [viewer/events]=7 [viewer/export]=8 [viewer/graph]=9 [viewer/language]=10 [viewer/launcher]=11
    [viewer/online]=7 [viewer/open]=10 [viewer/panels]=4 [viewer/prepare]=2 [viewer/project]=1
    [viewer/quantities]=7 [viewer/results]=9 [viewer/road]=13 [viewer/settings]=1 [viewer/state]=6
    [viewer/statistics]=7 [viewer/subproject]=11 [viewer/time]=1 [viewer/views]=10
    [viewer/writes]=1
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
