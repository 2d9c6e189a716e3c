#!/bin/bash
# scenarnik --lsp in Neovim's built-in client, headless, with no user configuration: a
# hover on an opcode as Neovim's own Markdown conversion shows it in its floating window,
# and completions as the words Neovim would insert, one applied on a line where Cyrillic
# stands before the opcode; then Neovim's shutdown and exit end the server with status 0.
# Usage: lsp_neovim.sh SCENARNIK
set -euo pipefail
scenarnik=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat >"$work/test.lua" <<'LUA'
local work = os.getenv('WORK')
local out = {}
local function say(text) table.insert(out, text) end
local function finish()
  vim.fn.writefile(out, work .. '/out')
  vim.cmd('qall!')
end
local ok, problem = pcall(function()
  vim.cmd('edit ' .. work .. '/mission.txt')
  vim.api.nvim_buf_set_lines(0, 0, -1, false,
    { '  00a1: put actor $PLAYER_ACTOR at 1.0 2.0 3.0', 'Привет 00A', '' })
  local exited
  local id = vim.lsp.start_client({
    name = 'scenarnik', cmd = { os.getenv('SCENARNIK'), '--lsp' }, root_dir = work,
    on_exit = function(code) exited = code end,
  })
  assert(vim.lsp.buf_attach_client(0, id), 'not attached')
  assert(vim.wait(10000, function()
    local client = vim.lsp.get_client_by_id(id)
    return client ~= nil and client.initialized
  end, 10), 'not initialized')
  local uri = vim.uri_from_bufnr(0)
  local function ask(method, line, character)
    local answers = vim.lsp.buf_request_sync(0, method,
      { textDocument = { uri = uri }, position = { line = line, character = character } }, 10000)
    assert(answers and answers[id], method .. ': no answer')
    assert(not answers[id].err, method .. ': ' .. vim.inspect(answers[id].err))
    return answers[id].result
  end

  local hover = ask('textDocument/hover', 0, 4)
  local lines = vim.lsp.util.trim_empty_lines(vim.lsp.util.convert_input_to_markdown_lines(hover.contents))
  local shown = vim.lsp.util.open_floating_preview(lines, 'markdown', {})
  for _, line in ipairs(vim.api.nvim_buf_get_lines(shown, 0, -1, false)) do say('hover ' .. line) end
  say('no hover ' .. vim.inspect(ask('textDocument/hover', 2, 0)))

  -- Neovim's omnifunc keeps the words that start with the text before the cursor.
  local list = ask('textDocument/completion', 1, vim.str_utfindex('Привет 00A'))
  for _, item in ipairs(vim.lsp.util.text_document_completion_list_to_complete_items(list, '00A')) do
    say('word ' .. item.word)
  end
  for _, item in ipairs(list.items) do
    if item.label:find('^00A1:') then
      vim.lsp.util.apply_text_edits({ item.textEdit }, 0, 'utf-16')
    end
  end
  say('applied ' .. vim.api.nvim_buf_get_lines(0, 1, 2, false)[1])

  vim.lsp.stop_client(id)
  assert(vim.wait(10000, function() return exited ~= nil end, 10), 'the server did not end')
  say('exit ' .. exited)
end)
if not ok then say('error ' .. tostring(problem)) end
finish()
LUA

WORK=$work SCENARNIK=$scenarnik timeout 60 nvim --headless --clean -c "luafile $work/test.lua" </dev/null
[ -f "$work/out" ] || { echo "Neovim wrote nothing" >&2; exit 1; }

source "$(dirname "$0")/lsp_out.sh"
description_of() { "$scenarnik" --list | awk -F'\t' -v opcode="$1" 'index($4, opcode ":") == 1 { print $1 " " $2 "**: " $3 }'; }
put=$(line_of 00A1)
expect "hover **$(description_of 00A1)"
expect "hover $put"
expect "no hover nil"
expect "word $put"
expect "applied Привет $put"
expect "exit 0"
# Every word offered starts as typed, and every 00A… entry is offered.
if grep '^word ' "$work/out" | grep -v '^word 00A' >&2; then failed=1; fi
[ "$(grep -c '^word ' "$work/out")" -eq "$("$scenarnik" --list | cut -f4 | grep -c '^00A')" ] || failed=1
verdict Neovim
echo "Neovim: hover, completion and the life cycle as expected"
