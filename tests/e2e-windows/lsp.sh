#!/usr/bin/env bash
# scenarnik.exe --lsp under Wine with a session piped through it: its answers must be these
# bytes exactly, and it ends with status 0 after shutdown and exit. In text mode the C
# library would read each CR LF of a header as LF and write each LF as CR LF, and no
# Content-Length would hold.
# Usage: lsp.sh EXE VERSION, with WINEPREFIX set.
set -euo pipefail
source "$(dirname "$0")/desktop.sh"
export LC_ALL=C.UTF-8
exe=$1 version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Each line a message's body, framed as the protocol frames it.
frame_lines() {
    local line
    while IFS= read -r line; do
        printf 'Content-Length: %d\r\n\r\n%s' "$(printf %s "$line" | LC_ALL=C wc -c)" "$line"
    done
}

frame_lines >"$work/in" <<'SESSION'
{"jsonrpc":"2.0","id":1,"method":"initialize","params":{"capabilities":{}}}
{"jsonrpc":"2.0","method":"initialized","params":{}}
{"jsonrpc":"2.0","method":"textDocument/didOpen","params":{"textDocument":{"uri":"file:///C:/mission.txt","languageId":"plaintext","version":1,"text":"Привет 00a1\r\n00A1: x\n"}}}
{"jsonrpc":"2.0","id":2,"method":"textDocument/hover","params":{"textDocument":{"uri":"file:///C:/mission.txt"},"position":{"line":1,"character":2}}}
{"jsonrpc":"2.0","id":3,"method":"textDocument/completion","params":{"textDocument":{"uri":"file:///C:/mission.txt"},"position":{"line":0,"character":11}}}
{"jsonrpc":"2.0","id":4,"method":"shutdown"}
{"jsonrpc":"2.0","method":"exit"}
SESSION

sed "s/@VERSION@/$version/" <<'ANSWERS' | frame_lines >"$work/expected"
{"id":1,"jsonrpc":"2.0","result":{"capabilities":{"completionProvider":{"resolveProvider":false},"hoverProvider":true,"positionEncoding":"utf-16","textDocumentSync":{"change":2,"openClose":true}},"serverInfo":{"name":"scenarnik","version":"@VERSION@"}}}
{"id":2,"jsonrpc":"2.0","result":{"contents":{"kind":"plaintext","value":"ACTOR 6: Перемещает актёра в заданные координаты.\n00A1: put actor $PLAYER_ACTOR at X Y Z"}}}
{"id":3,"jsonrpc":"2.0","result":{"isIncomplete":false,"items":[{"detail":"Перемещает актёра в заданные координаты.","documentation":"ACTOR 6","filterText":"00a1","insertTextFormat":1,"kind":1,"label":"00A1: put actor $PLAYER_ACTOR at X Y Z","sortText":"0000","textEdit":{"newText":"00A1: put actor $PLAYER_ACTOR at X Y Z","range":{"end":{"character":11,"line":0},"start":{"character":7,"line":0}}}}]}}
{"id":4,"jsonrpc":"2.0","result":null}
ANSWERS

status=0
timeout 120 wine "$exe" --lsp <"$work/in" >"$work/out" || status=$?
if [ "$status" -eq 0 ] && cmp "$work/expected" "$work/out"; then
    echo "ok: the session's answers, byte for byte, and status 0"
    exit 0
fi
echo "FAIL: status $status; the answers differ from those expected:" >&2
diff <(od -c "$work/expected") <(od -c "$work/out") | head -n 40 >&2
exit 1
