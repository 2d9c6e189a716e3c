#!/bin/bash
# The UltiSnips file scenarnik writes, in a real Vim with UltiSnips, as a user has it: in
# an UltiSnips/ folder on the runtime path, for .txt files. Each trigger and Tab gives
# the entry's line exactly; X, Y and Z take typed numbers in their places, Ctrl+J going on.
# Usage: ultisnips.sh SCENARNIK SNIPPET_WRITER
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/cases.sh"

work=$(mktemp -d)
keep_open=
trap '[ -z "$keep_open" ] || kill "$keep_open" 2>/dev/null; rm -rf "$work"' EXIT
mkdir "$work/UltiSnips"
"$scenarnik" --snippets ultisnips >"$work/UltiSnips/text_scenarnik.snippets"
"$writer" ultisnips <<<"$hostile" >"$work/UltiSnips/text_hostile.snippets"

cat >"$work/vimrc" <<VIMRC
set nocompatible encoding=utf-8 noesckeys hidden
let &runtimepath .= ',$work'
filetype plugin on
let g:UltiSnipsExpandTrigger = '<Tab>'
let g:UltiSnipsJumpForwardTrigger = '<C-j>'
VIMRC

# The keys go in one step at a time, from a timer, as a user types them: UltiSnips feeds
# keys of its own after an expansion or a jump, and they must come before the next step.
# Each case has a file of its own. The case whose stops are typed over comes first: the
# snippet of a case left with its stops untouched would stay Ctrl+J's.
{
    cat <<'VIM'
let g:lines = []
function! Open()
  execute 'edit ' . $WORK . '/script' . len(g:lines) . '.txt'
endfunction
function! Collect()
  call add(g:lines, getline('.'))
endfunction
function! Column()
  call add(g:lines, 'column ' . (col('.') - 1))
endfunction
function! Next(timer)
  if empty(g:steps)
    call writefile(g:lines + [&filetype], $WORK . '/out')
    qall!
  endif
  let Step = remove(g:steps, 0)
  if type(Step) == v:t_func
    call Step()
  else
    call feedkeys(Step, 't')
  endif
endfunction
VIM
    printf 'let g:steps = [function("Open"), "i%s\\<Tab>", "%s", "\\<C-j>", "%s", "\\<C-j>", "%s", function("Collect"), function("Column"), "\\<Esc>"]\n' \
        "$typed_trigger" "${point[@]}"
    for trigger in "${expand_only[@]}"; do
        printf 'let g:steps += [function("Open"), "i%s\\<Tab>", function("Collect"), "\\<Esc>"]\n' "$trigger"
    done
    echo "call timer_start(20, 'Next', {'repeat': -1})"
} >"$work/steps.vim"

# Vim waits for keys from its standard input, which must stay open for the timer to run.
exec {input}< <(exec sleep 120)
keep_open=$!
WORK=$work timeout 60 vim --not-a-term -X -N -i NONE -n -u "$work/vimrc" -S "$work/steps.vim" \
    <&"$input" >/dev/null 2>&1 || true

[ -f "$work/out" ] || { echo "Vim wrote nothing" >&2; exit 1; }
check_expansions "$work/out" text
