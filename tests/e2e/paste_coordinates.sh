#!/usr/bin/env bash
# "Вставить координаты" with the real key and the real X clipboard: Ctrl+Shift+V fills
# X, Y and Z from a list and from a box, where Ctrl+Z then brings back that box's text;
# with words on the clipboard it does nothing, and types nothing into the line box.
source "$(dirname "$0")/lib.sh"
setup_e2e
start_program "$1"

# put TEXT: xclip takes the clipboard and serves TEXT.
put() {
    printf '%s' "$1" | xclip -selection clipboard -i
    expect_eventually "clipboard holds $1" "$1" clipboard
}

# From the ACTOR list with the focus: entry 7 picked afresh, "применить", "копировать".
# The focus ends on "копировать".
apply_to_entry_7_and_copy() {
    keys Home Down Down Down Down Down Down Down
    keys Tab Tab Tab Tab Tab Tab Tab Tab space
    keys shift+Tab shift+Tab shift+Tab shift+Tab space
}

put "2488.56, -1666.84, 13.34"
keys ctrl+shift+v
apply_to_entry_7_and_copy
expect_eventually "the key in a list" "0376: @18 = create random actor 2488.56 -1666.84 13.34" clipboard

put "1,5 2,5"
# "копировать", X, Y.
keys Tab Tab ctrl+shift+v ctrl+z
keys shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab
apply_to_entry_7_and_copy
expect_eventually "the key in Y, then Ctrl+Z there" \
    "0376: @18 = create random actor 1.5 -1666.84 13.34" clipboard

put "wait 0 ms"
# "копировать", the lists, the line box.
keys shift+Tab shift+Tab shift+Tab ctrl+shift+v ctrl+a ctrl+c
expect_eventually "no point, nothing changes" "0376: @18 = create random actor 1.5 -1666.84 13.34" clipboard

keys alt+x
expect_exit 0
