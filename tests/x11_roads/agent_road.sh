#!/usr/bin/env bash
# agent_road.sh tcp|pty: kdagent in real windows records from rvtsim at full
# speed with two r.m.s. conditions (Utrms1 below 207 V, above 253 V), so its
# R.m.s. events list fills as fast as the analyzer sends. Start and Stop five
# times over TCP, or over a pseudo-terminal whose analyzer vanishes in the
# first round (the recording goes on under the next restart number). After
# each round the agent is alive, its menu answers, and every file of the
# recording holds whole records.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/x11_lib.sh"

link=${1:-}
[ "$link" = tcp ] || [ "$link" = pty ] || {
    echo "usage: $0 tcp|pty" >&2
    exit 2
}
rounds=5
round_cycles=3000
# The analyzer of the pseudo-terminal vanishes for 8 s after this many cycles.
vanish_after=6000

start_display 1600x1000

# The demo's settings (ranges, measuring, the two r.m.s. conditions) are
# what its road saved: "default.par" and the sheets' "default*.pnl".
note "settings from kddemo"
"$KDDEMO" --hours 0.02 --out "$work/settings" >"$work/kddemo.log" 2>&1 || die "kddemo did not record"
test -s "$work/settings/defaultr.pnl" || die "kddemo saved no r.m.s. conditions"
cp "$work/settings/default.par" "$work"/settings/default*.pnl "$work/"

commands=$work/analyzer_commands.log
case $link in
tcp)
    "$RVTSIM" --tcp 0 --speed max --scenario events --log "$commands" >"$work/rvtsim.out" 2>"$work/rvtsim.log" &
    ;;
pty)
    "$RVTSIM" --pty --speed max --scenario events --fault "vanish=$vanish_after,8" --log "$commands" \
        >"$work/rvtsim.out" 2>"$work/rvtsim.log" &
    ;;
esac
pids+=($!)
wait_for 20 "rvtsim's first line (its link)" test -s "$work/rvtsim.out"
line=$(head -n1 "$work/rvtsim.out")
if [ "$link" = tcp ]; then
    echo "GPIB::7 tcp $line" >"$work/visa.conf"
else
    echo "ASRL3::INSTR serial $line" >"$work/visa.conf"
fi

copy_program "$KDAGENT"
mkdir "$work/rec"
(cd "$work" && exec ./kdagent) >"$work/kdagent.log" 2>&1 &
agent=$!
pids+=("$agent")
watch_program "$agent" kdagent

heard() { grep -c -- "$1" "$commands" 2>/dev/null || true; }

# The cycles in every recording of the folder (half-wave records of 320 bytes).
cycles() {
    local total=0 f
    for f in "$work"/rec/*.kdw; do
        [ -f "$f" ] && total=$((total + $(stat -c %s "$f") / 320))
    done
    echo "$total"
}

at_least() { [ "$("$1")" -ge "$2" ]; }
heard_more() { [ "$(heard "$1")" -gt "$2" ]; }

# Every file of every recording holds whole records (the sizes of
# shared/records.h: interval and r.m.s. event 1196, half-wave 320,
# frequency 84, signalling event 92 bytes) and every recording has its header.
whole_recordings() {
    local f size record
    for f in "$work"/rec/*; do
        case $f in
        *.kdr | *.ev) record=1196 ;;
        *.kdw) record=320 ;;
        *.kdf) record=84 ;;
        *.evf) record=92 ;;
        *) continue ;;
        esac
        size=$(stat -c %s "$f")
        [ $((size % record)) = 0 ] || return 1
        local base=${f%.*}
        [ -s "${base%_*}.hdr" ] || return 1
    done
}

# The search lists the analyzer once it has answered; a double click on its
# line asks where the project goes.
double_click_analyzer() {
    click_control kdagent "$agent" "KD Agent" "Instruments found" 0 2
    local deadline=$((SECONDS + 3))
    while [ $SECONDS -lt $deadline ]; do
        mapped_window "$agent" "Select KD project" >/dev/null && return 0
        sleep 0.1
    done
    return 1
}

# The start panel shares the main window's title and opens over it.
both_mapped() {
    local w n=0
    for w in $(windows_titled "$agent" "KD Agent"); do
        [ "$(map_state "$w")" = IsViewable ] && n=$((n + 1))
    done
    [ "$n" -ge 2 ]
}
wait_for 60 "the start panel \"KD Agent\" mapped beside the main window" both_mapped

note "direct measurement over $link"
click_control kdagent "$agent" "KD Agent" "Direct measurement"
wait_for 90 "the project's file selection after a double click on the analyzer's line" double_click_analyzer
type_file_name "$agent" "Select KD project" "$work/rec/road.hdr"
wait_window_gone "$agent" "Select KD project"

asked_or_started() { heard_more "CONT ON" "$1" || mapped_window "$agent" "Project exists" >/dev/null; }

for round in $(seq 1 $rounds); do
    note "round $round: Start"
    starts=$(heard "CONT ON")
    choose_menu kdagent "$agent" "KD Agent" Measurement Start
    wait_for 60 "the analyzer to hear CONT ON (or the question \"Project exists\")" asked_or_started "$starts"
    if mapped_window "$agent" "Project exists" >/dev/null; then
        press "$agent" "Project exists" Return
        wait_for 60 "the analyzer to hear CONT ON after \"Project exists\" Yes" heard_more "CONT ON" "$starts"
    fi
    from=$(cycles)
    wait_for 180 "$round_cycles more cycles in the recording (it holds $from)" at_least cycles $((from + round_cycles))
    if [ "$link" = pty ] && [ "$round" = 1 ]; then
        # Restart number 1 is the project road_1; its first part set is road_1_0.
        restarted() { [ -s "$work/rec/road_1_0.kdw" ]; }
        wait_for 180 "the recording to go on under restart number 1 after the analyzer vanished" restarted
    fi
    note "round $round: Stop with $(cycles) cycles recorded"
    stops=$(heard "^STOP")
    choose_menu kdagent "$agent" "KD Agent" Measurement Stop
    wait_for 180 "the analyzer to hear STOP" heard_more "^STOP" "$stops"
    note "round $round: the analyzer heard STOP"
    wait_for 30 "whole records in every file of the recordings" whole_recordings
    menu_answers kdagent "$agent" "KD Agent" File Quit
done

# Closed as a window is closed (File > Quit ends the program with status 1).
note "close"
close_window "$agent" "KD Agent"
ends "$agent" kdagent 60
note "done"
