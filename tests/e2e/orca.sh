#!/usr/bin/env bash
# What Orca, the screen reader, says as the program is driven with keys only: each row
# presses keys, then waits for the words Orca must have spoken. Orca runs on a private
# session and accessibility bus with fresh settings and writes what it speaks to its
# debug file ("SPEECH OUTPUT: '...'"); no speech server or sound card is needed for that.
# Orca now and then takes many seconds over a step on a busy machine; a row waits only
# until its words come, so a long deadline costs a passing run nothing.
E2E_TIMEOUT=${E2E_TIMEOUT:-30}
source "$(dirname "$0")/lib.sh"
private_buses "$@"
setup_e2e
start_display
start_accessibility_bus

# Fresh settings: nothing of the machine's user changes what Orca says.
export HOME=$WORK/home XDG_CONFIG_HOME=$WORK/home/.config XDG_DATA_HOME=$WORK/home/.local/share \
    XDG_CACHE_HOME=$WORK/home/.cache
mkdir -p "$HOME"
SPOKEN=$WORK/orca-debug.out
# Orca buffers its debug file, save on a terminal: script(1) gives it one and writes it out
# as it comes. Its shell becomes Orca and leaves its id to end it by, since script(1) ends
# as Orca does, not the other way round.
script -qfec "echo \$\$ >'$WORK/orca.pid'; exec orca --replace --debug-file=/dev/stdout" "$SPOKEN" \
    >/dev/null 2>&1 </dev/null &
OTHERS+=($!)
add_cleanup 'kill "$(cat "$WORK/orca.pid")" 2>/dev/null'
await "$E2E_TIMEOUT" grep -qas "SPEECH OUTPUT: 'Screen reader on" "$SPOKEN" || fail "Orca did not start"

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 run_program "$1"

# What Orca has spoken since the last row, one utterance a line; an utterance of several
# lines, its lines joined by spaces. Each ends where Orca's voice settings begin.
MARK=0
spoken_since() {
    tail -c +$((MARK + 1)) "$SPOKEN" | perl -0777 -ne \
        'while (/SPEECH OUTPUT: \x27(.*?)\x27 ?\{\x27established/sg) { (my $u = $1) =~ s/\s*\n\s*/ /g; print "$u\n" }'
}

# said KEYS... -- WORDS...: presses the keys, then each of the words must be spoken, in
# this order, each within an utterance.
said() {
    local keys=()
    while [ "$1" != "--" ]; do keys+=("$1"); shift; done
    shift
    MARK=$(stat -c %s "$SPOKEN")
    xdotool key --delay 40 "${keys[@]}"
    hear "${keys[*]}" "$@"
}

# typed TEXT WORDS...: as said, with the text typed.
typed() {
    local text=$1
    shift
    MARK=$(stat -c %s "$SPOKEN")
    type_text "$text"
    hear "typing $text" "$@"
}

# hear WHAT WORDS...: each of the words is spoken since MARK, in this order.
hear() {
    local what=$1 heard deadline=$((SECONDS + E2E_TIMEOUT))
    shift
    until heard=$(spoken_since) && in_order "$heard" "$@"; do
        [ "$SECONDS" -lt "$deadline" ] \
            || fail "$what: expected to hear «$*», heard:$(printf '\n  %s' "$heard")"
        sleep 0.1
    done
    echo "ok: $what → $*"
}

# closed KEYS...: presses the keys, which close a menu, and waits until it is gone:
# keys pressed before would still go to it.
closed() {
    MARK=$(stat -c %s "$SPOKEN")
    xdotool key --delay 40 "$@"
    await "$E2E_TIMEOUT" eval 'tail -c +$((MARK + 1)) "$SPOKEN" | grep -qa "showing for \[popup menu.*(0, 0,"' \
        || fail "$*: the menu did not close"
}

# unheard WHAT WORDS: the words were not spoken since MARK.
unheard() {
    local heard
    heard=$(spoken_since)
    [[ "$heard" != *"$2"* ]] || fail "$1: heard «$2»:$(printf '\n  %s' "$heard")"
    echo "ok: $1 → not «$2»"
}

# in_order TEXT WORDS...: each word is found in TEXT after the one before it.
in_order() {
    local rest=$1 word
    shift
    for word in "$@"; do
        [[ "$rest" == *"$word"* ]] || return 1
        rest=${rest#*"$word"}
    done
}

RED_NOTE="если вы увидели такой символ \" то  поменяйте его на такой '"

# The window as it opens: the ACTOR list has the focus; Down reaches its first entry,
# heard with its line.
hear "the start" "Команды ACTOR" "list"
said Down -- "$(catalogue_line "$1" ACTOR 0)"

# The notes beside the controls are heard as they show.
said Return -- "Скопировано"
said space -- "checked"
said ctrl+shift+c -- "Скопировано строк: 1"

# Shift+F10 opens a list's or a box's own menu, heard by its first command as it opens.
said shift+F10 -- "Копировать отмеченные"
said Escape -- "Команды ACTOR"
said space -- "not checked"
said Tab -- "Строка скрипта"
said shift+F10 -- "Отменить"
closed Escape

# The red note is heard with the line box, not with "копировать" as well.
said Tab -- "Команды CAR"
said Tab -- "Команды РАЗНОЕ"
BUTTON=$(stat -c %s "$SPOKEN")
said Tab -- "копировать" "push button"
said space -- "Скопировано"
MARK=$BUTTON unheard "копировать" "$RED_NOTE"

# "применить": the line it makes is heard, or why it makes none.
said Tab 1 Tab 2 Tab 3 Tab -- "применить"
said space -- "Подставлять некуда: в строке нет X, Y и Z"
said Tab Down Down Down Down Down Down Down -- "$(catalogue_line "$1" ACTOR 7)"
said shift+Tab -- "применить"
said space -- "0376: @18 = create random actor 1 2 3"

# The find dialog: from its query box, the number of results once typing stops, each
# result the arrows make current, and "ничего не найдено", in the list too.
found() {
    "$BINARY" --find "$1" | cut -f 3
}
BINARY=$1
said ctrl+f -- "Что найти"
typed marker "Найдено команд: $(found marker | wc -l)"
said Down -- "$(found marker | sed -n 2p)"
unheard "Down" "Поиск dialog"
said Up -- "$(found marker | sed -n 1p)"
typed zzz "ничего не найдено"
said Tab -- "Найденные команды" "ничего не найдено"
said Escape -- "применить"

keys alt+x
expect_exit 0
