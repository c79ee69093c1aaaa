#!/usr/bin/env bash
# The viewer in real windows: a 9-h project opened, its first EN 50160
# protocol and its first dips and swells analysis, then each once more, which
# asks "Load measured data". Every result window must be mapped, and the main
# window's menu must answer again once it is closed.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/x11_lib.sh"

start_display 1600x1000
# Dips and swells, and no interruption, which would leave EN 50160 too few
# whole intervals.
note "a 9-h project from kdgen with dips and swells"
printf 'base = dips\nswell = 20, 0.2, 115, 1\n' >"$work/scenario.txt"
"$KDGEN" --hours 9 --scenario "$work/scenario.txt" --interval 1 --out "$work/project" --name road >"$work/kdgen.log" 2>&1 ||
    die "kdgen wrote no project: $(cat "$work/kdgen.log")"
copy_program "$KDVIEW"
(cd "$work" && exec ./kdview) >"$work/kdview.log" 2>&1 &
viewer=$!
pids+=("$viewer")
watch_program "$viewer" kdview

# At its start the viewer asks for a project.
type_file_name "$viewer" "Select KD project name to load data or cancel for no loading!" "$work/project/road_0.hdr"

# evaluate KIND RESULT [ANSWER]: the whole project in the analysis window,
# the kind chosen and started; ANSWER, when given, are the keys that answer
# "Load measured data". The opened project shows the analysis window by
# itself; after a result it is opened from the menu.
evaluate() {
    local kind=$1 result=$2 answer=${3:-}
    note "$kind${answer:+ again}"
    [ "$kind" = "EN 50160" ] && [ -z "$answer" ] || choose_menu kdview "$viewer" "KD Viewer" Results Analysis
    wait_window "$viewer" Analysis
    click_control kdview "$viewer" Analysis "Whole project"
    choose_item kdview "$viewer" Analysis "Kind of analysis" "$kind"
    click_control kdview "$viewer" Analysis Start
    if [ -n "$answer" ]; then
        press "$viewer" "Load measured data" "$answer"
        wait_window_gone "$viewer" "Load measured data" 20
    fi
    # A 9-h project takes a while under the sanitizers.
    wait_window "$viewer" "$result" 180
    note "\"$result\" is mapped"
    click_control kdview "$viewer" "$result" Close
    wait_window_gone "$viewer" "$result" 30
    menu_answers kdview "$viewer" "KD Viewer" Project "Open project..."
}

evaluate "EN 50160" "EN 50160 protocol"
evaluate "Dips and swells" "Dips and swells"
# The first of the question's buttons has the focus: load the measured data anew.
evaluate "EN 50160" "EN 50160 protocol" Return
# The second: the compiled data.
evaluate "Dips and swells" "Dips and swells" "Tab Return"

note "quit"
choose_menu kdview "$viewer" "KD Viewer" Project Quit
ends "$viewer" kdview 60
note "done"
