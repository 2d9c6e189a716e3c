#!/bin/bash
# The yasnippet files scenarnik writes, in a real Emacs with Debian's yasnippet, as a user
# has them: a text-mode folder under a snippet directory, for .txt files. Each trigger and
# TAB gives the entry's line exactly; X, Y and Z take typed numbers in their places.
# Usage: yasnippet.sh SCENARNIK SNIPPET_WRITER
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/cases.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$scenarnik" --snippets yasnippet "$work/snippets/text-mode"
"$writer" yasnippet "$work/snippets/text-mode" <<<"$hostile"

cat >"$work/test.el" <<'ELISP'
(package-initialize)
(require 'yasnippet)
(setq yas-snippet-dirs (list (expand-file-name "snippets" (getenv "WORK"))))
(yas-global-mode 1)
(defvar lines nil)
;; Each expansion alone in the buffer, with a line break after it: yasnippet adds one
;; after a field that ends the buffer.
(defun type-keys (keys)
  (yas-exit-all-snippets)
  (erase-buffer)
  (insert "\n")
  (goto-char (point-min))
  (execute-kbd-macro keys)
  (push (buffer-substring-no-properties (point-min) (line-end-position)) lines))
(find-file (expand-file-name "script.txt" (getenv "WORK")))
(type-keys (concat (getenv "TYPED_TRIGGER") "\t"
                   (mapconcat #'identity (split-string (getenv "POINT")) "\t")))
(push (format "column %d" (current-column)) lines)
(dolist (trigger (split-string (getenv "EXPAND_ONLY")))
  (type-keys (concat trigger "\t")))
(let ((mode major-mode))
  (with-temp-file (expand-file-name "out" (getenv "WORK"))
    (insert (mapconcat #'identity (reverse lines) "\n") (format "\n%s\n" mode))))
ELISP

WORK=$work EXPAND_ONLY="${expand_only[*]}" TYPED_TRIGGER=$typed_trigger POINT="${point[*]}" \
    timeout 120 emacs --batch -l "$work/test.el" </dev/null

[ -f "$work/out" ] || { echo "Emacs wrote nothing" >&2; exit 1; }

check_expansions "$work/out" text-mode
