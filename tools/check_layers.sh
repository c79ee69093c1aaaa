#!/usr/bin/env bash
# Fails when a source file includes a folder its layer may not see, when a
# folder of agent/ or viewer/ includes one that is not below it, or when Qt is
# included outside the front end. Run from anywhere; reads the tracked
# sources of the repository it lives in.
#
# An include is resolved as the compiler resolves it: a quoted name first
# beside the including file, then from the repository root (the one include
# folder every library has); an angled name from the root only. What resolves
# to a file of the repository belongs to that file's layer, whatever the
# spelling ("../writer/x.h", <writer/x.h>). What does not is a system header,
# and it is Qt when it names a Qt module folder or a header of Qt's include
# folders (QLabel, qglobal.h).
#
# Layers, lowest first: platform, shared, writer and driver, agent, viewer and
# sim, gui, apps. tests/, bench/ and fuzz/ stand outside the layers; a source
# file anywhere else (a new top-level folder, the root, directly in agent/ or
# viewer/) has no place yet and is refused until it is given one here. An
# include line the check cannot read (a macro for the name, a comment before
# it, a line continuation) is refused too, so nothing slips past unread.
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
outside="tests bench fuzz tools cmake"

# Inside agent/ and viewer/ a folder includes only folders of a lower rank
# (the orders of agent/README.md and viewer/README.md).
declare -A rank=(
    [agent/app]=7 [agent/conditions]=3 [agent/dialogs]=6 [agent/logger]=2 [agent/panels]=1
    [agent/params]=2 [agent/ranges]=4 [agent/recording]=4 [agent/resources]=3 [agent/road]=8
    [agent/search]=5 [agent/setup]=5 [agent/state]=1 [agent/storage]=3 [viewer/analysis]=3
    [viewer/app]=12 [viewer/copy]=7 [viewer/description]=7 [viewer/dips]=4 [viewer/en50160]=4
    [viewer/events]=7 [viewer/export]=8 [viewer/graph]=9 [viewer/language]=10 [viewer/launcher]=11
    [viewer/online]=7 [viewer/open]=10 [viewer/panels]=5 [viewer/prepare]=2 [viewer/project]=1
    [viewer/quantities]=7 [viewer/results]=9 [viewer/road]=13 [viewer/settings]=1 [viewer/state]=6
    [viewer/statistics]=7 [viewer/subproject]=11 [viewer/time]=1 [viewer/views]=10
    [viewer/writes]=1
)

# The folders of viewer/ that compute (the library kd_eval): they include no
# folder of viewer/ that shows (see viewer/CMakeLists.txt).
eval_folders="viewer/project viewer/time viewer/writes viewer/prepare viewer/analysis viewer/en50160 viewer/dips"

sources=('*.c' '*.cc' '*.cpp' '*.cxx' '*.c++' '*.h' '*.hh' '*.hpp' '*.hxx' '*.h++' '*.inl' '*.ipp' '*.tpp'
         '*.inc' '*.def')

# The names Qt's include folders hold, so that a lowercase header such as
# qglobal.h is known as Qt; without Qt installed, Qt's naming stands in.
declare -A qt_headers=()
qt_include=$(pkg-config --variable=includedir Qt6Core 2>/dev/null || true)
for dir in "$qt_include" /usr/include/*/qt6 /usr/include/qt6; do
    [ -n "$dir" ] && [ -d "$dir" ] || continue
    while IFS= read -r name; do qt_headers[$name]=1; done < <(find "$dir" -maxdepth 2 -type f -printf '%f\n' 2>/dev/null)
done

is_qt() {
    local name=$1
    [[ $name =~ ^Qt[A-Za-z0-9]*/ ]] && return 0
    [[ $name == */* ]] && return 1
    [ -n "${qt_headers[$name]+set}" ] && return 0
    [[ $name =~ ^Q[A-Z][A-Za-z0-9]*$ || $name =~ ^q[a-z0-9_]+\.h$ ]]
}

# Folds "." and ".." out of a relative path into REPLY; REPLY is empty when
# the path leaves the repository. (No subshells: the check runs for every
# include of the tree.)
normalize() {
    local IFS=/ part out=()
    REPLY=
    for part in $1; do
        case $part in
        '' | .) ;;
        ..)
            [ ${#out[@]} -eq 0 ] && return 0
            unset 'out[-1]'
            ;;
        *) out+=("$part") ;;
        esac
    done
    [ ${#out[@]} -gt 0 ] && REPLY="${out[*]}"
    return 0
}

# The repository file an include names into REPLY; empty for a system header.
resolve() {
    local file=$1 form=$2 name=$3
    REPLY=
    [[ $name == /* ]] && return 0
    if [ "$form" = '"' ]; then
        normalize "${file%/*}/$name"
        [ -n "$REPLY" ] && [ -f "$REPLY" ] && return 0
    fi
    normalize "$name"
    [ -n "$REPLY" ] && [ -f "$REPLY" ] && return 0
    REPLY=
}

failed=0
# Every source file has a place: a layer (inside agent/ and viewer/ one of
# their folders) or one of the folders outside the layers.
while IFS= read -r file; do
    top=${file%%/*}
    if [ "$top" = "$file" ]; then
        echo "$file: a source file at the root has no layer" >&2
        failed=1
    elif [[ " $outside " == *" $top "* ]]; then
        continue
    elif [ -z "${allowed[$top]+set}" ]; then
        echo "$file: $top/ has no place in the layers (tools/check_layers.sh)" >&2
        failed=1
    elif [[ ($top == agent || $top == viewer) && $file != */*/* ]]; then
        echo "$file: a source file directly in $top/ has no place in the order of $top/README.md" >&2
        failed=1
    fi
done < <(git ls-files -- "${sources[@]}")

while IFS= read -r entry; do
    file=${entry%%:*}
    rest=${entry#*:}
    line=${rest%%:*}
    text=${rest#*:}
    layer=${file%%/*}
    [ -n "${allowed[$layer]+set}" ] || continue
    if [[ $text =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]]; then
        form='"'
    elif [[ $text =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\<([^\>]+)\> ]]; then
        form='<'
    else
        echo "$file:$line: an include the layer check cannot read (name it in quotes or angles)" >&2
        failed=1
        continue
    fi
    name=${BASH_REMATCH[1]}
    resolve "$file" "$form" "$name"
    target_file=$REPLY
    if [ -z "$target_file" ]; then
        if is_qt "$name" && [[ " $qt_allowed " != *" $layer "* ]]; then
            echo "$file:$line: Qt ($name) outside gui/ and apps/" >&2
            failed=1
        fi
        continue
    fi
    target=${target_file%%/*}
    if [ "$target" = "$layer" ]; then
        if [[ ($layer == agent || $layer == viewer) && $file == */*/* && $target_file == */*/* ]]; then
            from=${file#*/}
            from=$layer/${from%%/*}
            to=${target_file#*/}
            to=$layer/${to%%/*}
            if [ "$from" != "$to" ]; then
                if [ -z "${rank[$from]+set}" ] || [ -z "${rank[$to]+set}" ]; then
                    echo "$file:$line: $from/ or $to/ has no place in the order of $layer/README.md" >&2
                    failed=1
                elif [ "${rank[$to]}" -ge "${rank[$from]}" ]; then
                    echo "$file:$line: $from/ may not include $to/ (see $layer/README.md)" >&2
                    failed=1
                elif [[ " $eval_folders " == *" $from "* && " $eval_folders " != *" $to "* ]]; then
                    echo "$file:$line: $from/ computes and may not include $to/, which shows" >&2
                    failed=1
                fi
            fi
        fi
        continue
    fi
    [ -n "${allowed[$target]+set}" ] || {
        echo "$file:$line: $layer may not include $target/ (outside the layers)" >&2
        failed=1
        continue
    }
    if [[ " ${allowed[$layer]} " != *" $target "* ]]; then
        echo "$file:$line: $layer may not include $target/" >&2
        failed=1
    fi
done < <(git grep -n -E '^[[:space:]]*#[[:space:]]*include' -- "${sources[@]}")

[ $failed -eq 0 ] && echo "layers: every include points down"
exit $failed
