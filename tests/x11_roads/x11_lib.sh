# Sourced by the roads: a private X server with openbox, a folder of our own,
# waits with a deadline that name what they waited for, and clicks on menu
# items and controls found by their labels (x11_places lays the window out
# on the same display to tell where they are). Keys go out only once their
# window holds the keyboard focus, a click only once the pointer is over its
# window; a road that fails says why and keeps its folder and a picture of
# the screen.
set -Eeuo pipefail

work=$(mktemp -d "${TMPDIR:-/tmp}/x11_road.XXXXXX")
export XDG_RUNTIME_DIR=$work/xdg
mkdir -m 700 "$XDG_RUNTIME_DIR"
pids=()
watched_pid="" watched_name=""

cleanup() {
    local status=$? p
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
    if [ "$status" != 0 ]; then echo "left in $work" >&2; else rm -rf "$work"; fi
}
trap cleanup EXIT

note() { echo "[$(date +%T)] $*"; }

# What the screen showed, for the report of a failure.
show_screen() {
    local shot="$work/failed.png"
    echo "--- windows on the screen ($(focus_now)):"
    xwininfo -root -tree 2>/dev/null | grep -E '^ +0x[0-9a-f]+ "' || true
    if command -v import >/dev/null && import -window root "$shot" 2>/dev/null; then
        echo "--- the screen: $shot"
    fi
}

die() {
    trap - ERR
    echo "FAILED: $*" >&2
    local log
    for log in "$work"/*.log; do
        [ -s "$log" ] || continue
        echo "--- the end of $(basename "$log"):" >&2
        tail -n 40 "$log" >&2
    done
    show_screen >&2
    exit 1
}

# A command that fails outside a wait or a test ends the road with its
# reason; in a subshell it is left to the command that started it.
command_failed() {
    [ "$BASH_SUBSHELL" = 0 ] || return 0
    die "\"$2\" failed with exit status $1 (${3##*/} line $4, in ${5:-the road})"
}
trap 'command_failed $? "$BASH_COMMAND" "${BASH_SOURCE[0]}" "$LINENO" "${FUNCNAME[*]:0}"' ERR
# A road stopped by its timeout still shows its screen and ends its X server
# and programs.
trap 'die "stopped by a signal (interrupted, or past the test'"'"'s TIMEOUT)"' INT TERM

# watch PID NAME: every wait fails at once once the program is gone.
watch_program() { watched_pid=$1 watched_name=$2; }

# poll SECONDS WHAT COMMAND...: polls COMMAND until it succeeds; false once
# the seconds are over. Fails the road at once when the watched program ended.
poll() {
    local deadline=$((SECONDS + $1)) what=$2 code
    shift 2
    while ! "$@" >/dev/null; do
        if [ -n "$watched_pid" ] && ! kill -0 "$watched_pid" 2>/dev/null; then
            wait "$watched_pid" 2>/dev/null && code=0 || code=$?
            die "$watched_name ended (exit status $code) while waiting for $what"
        fi
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.1
    done
}

# wait_for SECONDS WHAT COMMAND...: polls COMMAND until it succeeds. A
# caller's local $explain names a function whose words ($explain_args) say
# more when the wait fails. A long wait is noted with its time, so a slow
# machine shows where the road spends it.
wait_for() {
    local seconds=$1 what=$2 start=$SECONDS
    shift 2
    poll "$seconds" "$what" "$@" || die "no $what within $seconds s${explain:+; $($explain "${explain_args[@]}")}"
    [ $((SECONDS - start)) -lt 10 ] || note "  $((SECONDS - start)) s for $what"
}

# start_display WIDTHxHEIGHT: Xvfb on a display it picks itself, openbox on it.
start_display() {
    Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    pids+=($!)
    wait_for 20 "display number from Xvfb" test -s "$work/display"
    export DISPLAY=:$(head -n1 "$work/display")
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    pids+=($!)
    wait_for 20 "openbox managing the screen" wm_running
}

wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# copy_program PATH: the program beside its settings in our folder (it reads
# them from the folder it runs from).
copy_program() { cp "$1" "$work/$(basename "$1")"; }

# Window ids of PID with the exact title, in the X server's order.
windows_titled() { xdotool search --all --pid "$1" --name "^$2\$" 2>/dev/null || true; }

map_state() { xwininfo -id "$1" 2>/dev/null | sed -n 's/^ *Map State: //p'; }

# mapped_window PID TITLE: prints the viewable window of that title, the
# topmost when several share it (the X server lists frames bottom to top).
mapped_window() {
    local w found=""
    for w in $(windows_titled "$1" "$2"); do
        [ "$(map_state "$w")" = IsViewable ] && found=$w
    done
    [ -n "$found" ] && echo "$found"
}

no_mapped_window() { ! mapped_window "$1" "$2" >/dev/null; }

# A window that a modal step hides and shows again is mapped twice: it
# counts once it is still the mapped one a moment later. Sets $window.
steadily_mapped() {
    local w
    w=$(mapped_window "$1" "$2") || return 1
    sleep 0.2
    [ "$(mapped_window "$1" "$2")" = "$w" ] || return 1
    window=$w
}

# What the X server knows of the windows of a title, for a failed wait.
window_states() {
    local w states=""
    for w in $(windows_titled "$1" "$2"); do states="$states $w $(map_state "$w")"; done
    echo "windows titled \"$2\":${states:- none}"
}

# wait_window PID TITLE [SECONDS]: sets $window to the mapped window.
wait_window() {
    local explain=window_states explain_args=("$1" "$2")
    wait_for "${3:-60}" "mapped window \"$2\"" steadily_mapped "$1" "$2"
}

wait_window_gone() { wait_for "${3:-60}" "window \"$2\" to be closed (it stays mapped)" no_mapped_window "$1" "$2"; }

# The window's size inside its frame, "WIDTH HEIGHT".
window_size() { xwininfo -id "$1" | awk '/^ *Width:/ {w=$2} /^ *Height:/ {h=$2} END {print w, h}'; }
window_origin() { xwininfo -id "$1" | awk '/Absolute upper-left X:/ {x=$4} /Absolute upper-left Y:/ {y=$4} END {print x, y}'; }

# A window's id and title as a failed wait names them.
window_name() { echo "$1 \"$(xdotool getwindowname "$1" 2>/dev/null || true)\""; }

# A popup of PID is up: a mapped window that the window manager leaves alone
# (a menu, a ring's list).
popup_window() {
    local w
    for w in $(xwininfo -root -children | awk '/^ +0x/ {print $1}'); do
        xwininfo -id "$w" 2>/dev/null | grep -q 'Override Redirect State: yes' || continue
        [ "$(map_state "$w")" = IsViewable ] || continue
        [ "$(xprop -id "$w" _NET_WM_PID 2>/dev/null | awk '{print $3}')" = "$1" ] || continue
        echo "$w"
        return 0
    done
    return 1
}

no_popup() { ! popup_window "$1" >/dev/null; }

# The X server sends the keys to WINDOW (xdotool names the program's window,
# not the frame openbox puts around it). openbox is asked again each second:
# a request made while the window was still being mapped may come to nothing.
focus_asked=0
holds_focus() {
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ] && return 0
    [ $((focus_asked++ % 10)) != 0 ] || xdotool windowactivate "$1" 2>/dev/null || true
    return 1
}

focus_now() { echo "the focus is on $(window_name "$(xdotool getwindowfocus 2>/dev/null || echo none)")"; }

# focus WINDOW TITLE: waits until WINDOW holds the keyboard focus; a window
# given the focus is on top, too.
focus() {
    local explain=focus_now explain_args=()
    focus_asked=0
    wait_for 20 "window \"$2\" to hold the keyboard focus" holds_focus "$1"
}

# The pointer stands at X Y over WINDOW: the top window there is WINDOW, or
# the frame around it. A move the X server has not made yet is asked again.
pointer_over() {
    # shellcheck disable=SC2034  # xdotool names the screen too
    local X Y SCREEN WINDOW
    eval "$(xdotool getmouselocation --shell 2>/dev/null)" || return 1
    if [ "$X" != "$2" ] || [ "$Y" != "$3" ]; then
        xdotool mousemove "$2" "$3" 2>/dev/null || true
        return 1
    fi
    [ $((WINDOW)) = $(($1)) ] || xwininfo -tree -id "$WINDOW" 2>/dev/null | grep -qi "^ *$(printf '0x%x' "$1") "
}

pointer_now() {
    # shellcheck disable=SC2034  # xdotool names the screen too
    local X Y SCREEN WINDOW
    eval "$(xdotool getmouselocation --shell 2>/dev/null)" || true
    echo "the pointer is at ${X:-?},${Y:-?} over $(window_name "${WINDOW:-none}")"
}

# point_and_click WINDOW X Y WHAT [CLICKS]: clicks at X Y of the screen once
# the pointer stands there over WINDOW.
point_and_click() {
    local explain=pointer_now explain_args=()
    xdotool mousemove "$2" "$3"
    wait_for 20 "the pointer over $4 at $2,$3" pointer_over "$1" "$2" "$3"
    xdotool click --repeat "${5:-1}" --delay 80 1
}

# click WINDOW TITLE X Y [CLICKS]: a click at X Y of a program's window, once
# it holds the focus and so lies on top.
click() {
    local ox oy
    focus "$1" "$2"
    read -r ox oy <<<"$(window_origin "$1")"
    point_and_click "$1" $((ox + $3)) $((oy + $4)) "window \"$2\"" "${5:-}"
}

# open_menu PROGRAM PID TITLE MENU ITEM: a click on the menu's title in the
# window's menu bar; sets $popup to the open menu and $item_x $item_y to the
# item's place on the screen.
open_menu() {
    local program=$1 pid=$2 title=$3 menu=$4 item=$5 places mx my ix iy ox oy
    places=$("$X11_PLACES" "$program" menu "$title" "$menu" "$item") || die "no menu item $menu > $item in \"$title\""
    read -r mx my ix iy <<<"$places"
    wait_window "$pid" "$title"
    click "$window" "$title" "$mx" "$my"
    wait_for 20 "menu \"$menu\" of \"$title\" to open (the window ignores its menu)" popup_window "$pid"
    popup=$(popup_window "$pid")
    read -r ox oy <<<"$(window_origin "$popup")"
    item_x=$((ox + ix)) item_y=$((oy + iy))
}

# choose_menu PROGRAM PID TITLE MENU ITEM: the item of the window's menu bar
# by a click on the menu's title and one on the item.
choose_menu() {
    open_menu "$@"
    point_and_click "$popup" "$item_x" "$item_y" "the item \"$5\" of menu \"$4\""
}

# menu_answers PROGRAM PID TITLE MENU ITEM: the menu opens on a click on its
# title, and closes again with Esc (an open menu takes the keys itself).
menu_answers() {
    open_menu "$@"
    xdotool key Escape
    wait_for 20 "menu \"$4\" of \"$3\" to close" no_popup "$2"
}

# click_control PROGRAM PID TITLE LABEL [ROW] [CLICKS]: a click (or more) on
# the control, or on row ROW of its list.
click_control() {
    local program=$1 pid=$2 title=$3 label=$4 row=${5:-} clicks=${6:-1} places size x y
    wait_window "$pid" "$title"
    size=$(window_size "$window")
    # shellcheck disable=SC2086
    places=$("$X11_PLACES" "$program" control "$title" "$label" $size $row) || die "no control \"$label\" in \"$title\""
    read -r x y <<<"$places"
    click "$window" "$title" "$x" "$y" "$clicks"
}

# choose_item PROGRAM PID TITLE LABEL TEXT: TEXT from the ring's list, by its
# row: Home and Down keys choose it however slowly the program takes them
# (a typed name is searched only while its keys come quickly).
choose_item() {
    local program=$1 pid=$2 title=$3 label=$4 text=$5 row keys=Home
    row=$("$X11_PLACES" "$program" item "$title" "$label" "$text") || die "no item \"$text\" in \"$label\" of \"$title\""
    click_control "$program" "$pid" "$title" "$label"
    wait_for 20 "the list of \"$label\" to open" popup_window "$pid"
    for _ in $(seq "$row"); do keys="$keys Down"; done
    # shellcheck disable=SC2086
    xdotool key $keys Return
    wait_for 20 "the list of \"$label\" to close" no_popup "$pid"
}

# The text of the display's primary selection: what a field holds once all
# of it is selected.
selected_text() { "$X11_PLACES" selection 2>/dev/null || true; }
selection_is() { [ "$(selected_text)" = "$1" ]; }

# type_file_name PID TITLE TEXT: TEXT and Return into the "File name" field
# of a mapped file dialog. Alt+N takes the field (its label's key), Ctrl+A
# selects what it holds, so that the text replaces it and then reads back
# from the selection; a dialog that did not take the text gets it once more.
type_file_name() {
    local pid=$1 title=$2 text=$3 attempt
    for attempt in 1 2; do
        wait_window "$pid" "$title"
        focus "$window" "$title"
        xdotool key --clearmodifiers alt+n ctrl+a
        xdotool type --clearmodifiers --delay 5 "$text"
        xdotool key --clearmodifiers ctrl+a
        if poll 20 "the file name to read back" selection_is "$text"; then
            focus "$window" "$title"
            xdotool key Return
            return 0
        fi
        note "\"$title\" did not take the file name (its field reads \"$(selected_text)\"; attempt $attempt)"
    done
    die "the field of \"$title\" reads \"$(selected_text)\", not the name typed twice, \"$text\""
}

# press PID TITLE KEYS: keys (separated by blanks) into that mapped window.
press() {
    wait_window "$1" "$2"
    focus "$window" "$2"
    # shellcheck disable=SC2086
    xdotool key $3
}

# close_window PID TITLE: the window manager's Close (openbox: Alt+F4).
close_window() {
    wait_window "$1" "$2"
    focus "$window" "$2"
    xdotool key alt+F4
}

# ends PID NAME SECONDS: the program ends by itself, with exit status 0.
ends() {
    watched_pid=""
    wait_for "$3" "$2 to end" sh -c "! kill -0 $1 2>/dev/null"
    local code=0
    wait "$1" || code=$?
    [ "$code" = 0 ] || die "$2 ended with exit status $code"
}
