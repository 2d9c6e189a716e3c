#!/bin/bash
# scenarnik --lsp in Emacs's eglot with yasnippet, as Debian ships them, in batch: a
# completion accepted on a line where Cyrillic stands before the opcode gives exactly the
# catalogue line, with X Y Z as live snippet fields the typed point goes into; a hover
# as eglot formats it (plain text, where Emacs has no markdown-mode); shutdown answered.
# Usage: lsp_eglot.sh SCENARNIK
set -euo pipefail
scenarnik=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat >"$work/test.el" <<'ELISP'
(package-initialize)
(require 'eglot)
(require 'yasnippet)
(yas-global-mode 1)
(setq eglot-sync-connect 30)
(defvar work (getenv "WORK"))
(defvar out nil)
(defun say (format-string &rest arguments)
  (push (apply #'format format-string arguments) out))
(defun current-line ()
  (buffer-substring-no-properties (line-beginning-position) (line-end-position)))
(condition-case problem
    (progn
      (find-file (expand-file-name "mission.txt" work))
      (insert "0001: wait 0 ms\nПривет, мир: 00A1")
      (eglot '(text-mode) (cons 'transient work) 'eglot-lsp-server
             (list (getenv "SCENARNIK") "--lsp") "plaintext")
      (let ((server (eglot-current-server)))
        (unless server (error "no server"))
        (say "snippets %s" (if (eglot--snippet-expansion-fn) "on" "off"))
        (goto-char (point-max))
        (completion-at-point)
        (say "line %s" (current-line))
        (let ((snippet (car (yas-active-snippets))))
          (say "fields %s" (and snippet
                                (mapconcat (lambda (field)
                                             (buffer-substring-no-properties
                                              (yas--field-start field) (yas--field-end field)))
                                           (yas--snippet-fields snippet) " "))))
        (execute-kbd-macro "2488.56\t-1666.84\t13.34")
        (say "typed %s" (current-line))
        (goto-char (point-min))
        (forward-char 2)
        (let ((hover (jsonrpc-request server :textDocument/hover (eglot--TextDocumentPositionParams))))
          (dolist (line (split-string (eglot--hover-info (plist-get hover :contents)) "\n"))
            (say "hover %s" line)))
        ;; An unanswered shutdown is an error here; eglot then kills the server at once.
        (eglot-shutdown server)
        (say "shut down")))
  (error (say "error %S" problem)))
(with-temp-file (expand-file-name "out" work)
  (insert (mapconcat #'identity (reverse out) "\n") "\n"))
ELISP

WORK=$work SCENARNIK=$scenarnik timeout 120 emacs --batch -l "$work/test.el" </dev/null
[ -f "$work/out" ] || { echo "Emacs wrote nothing" >&2; exit 1; }

source "$(dirname "$0")/lsp_out.sh"
put=$(line_of 00A1)
heading_of() { "$scenarnik" --list | awk -F'\t' -v opcode="$1" 'index($4, opcode ":") == 1 { print $1 " " $2 ": " $3 }'; }
expect "snippets on"
expect "line Привет, мир: $put"
expect "fields X Y Z"
expect "typed Привет, мир: ${put% X Y Z} 2488.56 -1666.84 13.34"
expect "hover $(heading_of 0001)"
expect "hover $(line_of 0001)"
expect "shut down"
verdict Emacs
echo "Emacs with eglot and yasnippet: completion, snippet fields, hover and shutdown as expected"
