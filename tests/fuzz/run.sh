#!/bin/bash
# The language server's fuzz target for a bounded time, from the seeds of real sessions
# (Neovim's and Emacs's, recorded) in a corpus of its own; any crash, sanitizer report or
# broken answer fails, and so does a single allocation past the memory limit (a huge
# Content-Length must not be allocated).
# Usage: run.sh LSP_FUZZ SEEDS DICTIONARY [SECONDS]
set -euo pipefail
fuzzer=$(realpath "$1") seeds=$(realpath "$2") dictionary=$(realpath "$3") seconds=${4:-20}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/corpus"
cp "$seeds"/* "$work/corpus/"
cd "$work"
"$fuzzer" -max_total_time="$seconds" -max_len=16384 -timeout=10 -rss_limit_mb=2048 \
    -dict="$dictionary" -print_final_stats=1 corpus
