#!/usr/bin/env bash
# "Копировать отмеченные" with the real key and the real X clipboard: three entries ticked
# with Space in two lists, a point typed into X and Y, then Ctrl+Shift+C in the Y box.
# The clipboard holds the three lines in screen order, LF between them, Z left standing;
# the primary selection is still what another program put there.
source "$(dirname "$0")/lib.sh"
setup_e2e
start_program "$1"

# ACTOR 7 ticked first, then ACTOR 6, then CAR 28.
keys Home Down Down Down Down Down Down Down space Up space
keys Tab Tab Home
for _ in $(seq 28); do keys Down; done
keys space
# РАЗНОЕ, "копировать", X, Y.
keys Tab Tab Tab
type_text "2488.56"
keys Tab
type_text "-1666.84"

printf 'primary before' | xclip -selection primary -i
printf 'clipboard before' | xclip -selection clipboard -i
expect_eventually "clipboard taken by xclip" "clipboard before" clipboard
keys ctrl+shift+c

expected="00A1: put actor \$PLAYER_ACTOR at 2488.56 -1666.84 Z
0376: @18 = create random actor 2488.56 -1666.84 Z
01B0:car \$my_car stopped  0 ()near_point  2488.56 -1666.84 Z radius 4.0 4.0 4.0"
expect_eventually "the block on the clipboard" "$expected" clipboard
expect_eq "the bytes: LF between lines, no CR, nothing after the last" "$(printf '%s' "$expected" | od -c)" \
    "$(clipboard | od -c)"
expect_eventually "primary selection untouched" "primary before" xclip -selection primary -o -t UTF8_STRING

keys alt+x
expect_exit 0
