# Sourced by the roads: a private X server with openbox, a folder of our own,
# waits with a deadline that name what they waited for, and clicks on menu
# items and controls found by their labels (x11_places lays the window out
# on the same display to tell where they are).
set -euo pipefail

work=$(mktemp -d "${TMPDIR:-/tmp}/x11_road.XXXXXX")
export XDG_RUNTIME_DIR=$work/xdg
mkdir -m 700 "$XDG_RUNTIME_DIR"
pids=()
watched_pid="" watched_name=""

cleanup() {
    local p
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
    if [ "${keep_work:-0}" = 1 ]; then echo "left in $work"; else rm -rf "$work"; fi
}
trap cleanup EXIT
# A road stopped by its timeout still ends its X server and programs.
trap "exit 1" INT TERM

note() { echo "[$(date +%T)] $*"; }

# What the screen showed, for the report of a failed wait.
show_screen() {
    local shot="$work/failed.png"
    echo "--- windows on the screen:"
    xwininfo -root -tree 2>/dev/null | grep -E '^ +0x[0-9a-f]+ "' || true
    if command -v import >/dev/null && import -window root "$shot" 2>/dev/null; then
        keep_work=1
        echo "--- the screen: $shot"
    fi
}

die() {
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

# watch PID NAME: every wait fails at once once the program is gone.
watch_program() { watched_pid=$1 watched_name=$2; }

# wait_for SECONDS WHAT COMMAND...: polls COMMAND until it succeeds. A
# caller's local $explain names a function whose words ($explain_args) say
# more when the wait fails.
wait_for() {
    local seconds=$1 what=$2
    shift 2
    local deadline=$((SECONDS + seconds))
    while ! "$@" >/dev/null; do
        if [ -n "$watched_pid" ] && ! kill -0 "$watched_pid" 2>/dev/null; then
            wait "$watched_pid" 2>/dev/null && code=0 || code=$?
            die "$watched_name ended (exit status $code) while waiting for $what"
        fi
        [ $SECONDS -lt $deadline ] || die "no $what within $seconds s${explain:+; $($explain "${explain_args[@]}")}"
        sleep 0.1
    done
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
# counts once it is still the mapped one a moment later.
steadily_mapped() {
    local w
    w=$(mapped_window "$1" "$2") || return 1
    sleep 0.2
    [ "$(mapped_window "$1" "$2")" = "$w" ]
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
    window=$(mapped_window "$1" "$2")
}

wait_window_gone() { wait_for "${3:-60}" "window \"$2\" to be closed (it stays mapped)" no_mapped_window "$1" "$2"; }

# The window's size inside its frame, "WIDTH HEIGHT".
window_size() { xwininfo -id "$1" | awk '/^ *Width:/ {w=$2} /^ *Height:/ {h=$2} END {print w, h}'; }
window_origin() { xwininfo -id "$1" | awk '/Absolute upper-left X:/ {x=$4} /Absolute upper-left Y:/ {y=$4} END {print x, y}'; }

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

# raise WINDOW: on top with the focus, so a click at its coordinates reaches it.
raise() { xdotool windowactivate --sync "$1" >/dev/null 2>&1 || true; }

click() {
    raise "$1"
    xdotool mousemove --sync --window "$1" "$2" "$3" click 1
}

# choose_menu PROGRAM PID TITLE MENU ITEM: the item of the window's menu bar
# by a click on the menu's title and one on the item.
choose_menu() {
    local program=$1 pid=$2 title=$3 menu=$4 item=$5 places
    places=$("$X11_PLACES" "$program" menu "$title" "$menu" "$item") || die "no menu item $menu > $item in \"$title\""
    read -r mx my ix iy <<<"$places"
    wait_window "$pid" "$title"
    local main=$window
    click "$main" "$mx" "$my"
    wait_for 20 "menu \"$menu\" of \"$title\" to open (the window ignores its menu)" popup_window "$pid"
    local popup ox oy
    popup=$(popup_window "$pid")
    read -r ox oy <<<"$(window_origin "$popup")"
    xdotool mousemove --sync $((ox + ix)) $((oy + iy)) click 1
}

# menu_answers PROGRAM PID TITLE MENU: the menu opens on a click on its title,
# and closes again with Esc.
menu_answers() {
    local program=$1 pid=$2 title=$3 menu=$4 places
    places=$("$X11_PLACES" "$program" menu "$title" "$menu" "$5") || die "no menu $menu in \"$title\""
    read -r mx my _ _ <<<"$places"
    wait_window "$pid" "$title"
    click "$window" "$mx" "$my"
    wait_for 20 "menu \"$menu\" of \"$title\" to open (the window ignores its menu)" popup_window "$pid"
    xdotool key Escape
    wait_for 20 "menu \"$menu\" of \"$title\" to close" no_popup "$pid"
}

# click_control PROGRAM PID TITLE LABEL [ROW] [CLICKS]: a click (or more) on
# the control, or on row ROW of its list.
click_control() {
    local program=$1 pid=$2 title=$3 label=$4 row=${5:-} clicks=${6:-1} places
    wait_window "$pid" "$title"
    local size
    size=$(window_size "$window")
    # shellcheck disable=SC2086
    places=$("$X11_PLACES" "$program" control "$title" "$label" $size $row) || die "no control \"$label\" in \"$title\""
    read -r x y <<<"$places"
    raise "$window"
    xdotool mousemove --sync --window "$window" "$x" "$y" click --repeat "$clicks" --delay 80 1
}

# type_into PID TITLE TEXT: the text and Return into the focused field of a
# mapped window (a file dialog's name).
type_into() {
    wait_window "$1" "$2"
    raise "$window"
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 5 "$3"
    xdotool key Return
}

# press PID TITLE KEYS: keys (separated by blanks) into that mapped window.
press() {
    wait_window "$1" "$2"
    raise "$window"
    # shellcheck disable=SC2086
    xdotool key $3
}

# close_window PID TITLE: the window manager's Close (openbox: Alt+F4).
close_window() {
    wait_window "$1" "$2"
    raise "$window"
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
