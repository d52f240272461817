#!/usr/bin/env bash
# The layers of the code, checked on its includes: every folder below may
# include its own headers and those of the folders its row names, nothing
# else. Prints each include that runs the wrong way and fails if there is
# one. The build refuses most of them already (each library sees only the
# folders it links); this also catches what a path like "../" would slip by.
set -euo pipefail
cd "$(dirname "$0")/.."

declare -A allowed=(
  [platform]=""
  [terminal]="platform"
  [printing]="platform"
  [data]="platform"
  [ui]="platform"
  [league]="data platform"
  [nflverse]="data platform"
  [pages]="league data platform"
  [shell]="ui data terminal platform"
  [utilities]="shell ui data platform"
  [reports]="shell ui league data printing platform"
  [import]="shell ui data platform"
  [stats]="nflverse data platform"
  # QRV checks a statistics file with the import's own reader before it
  # starts QRVIMPRT.
  [qrv]="shell pages nflverse import league ui data terminal platform"
  [tools]="data platform"
)

wrong=0
for folder in "${!allowed[@]}"; do
  [ -d "$folder" ] || continue
  ok=" $folder ${allowed[$folder]} "
  while IFS=: read -r file _ line; do
    target="${line#*\"}"
    target="${target%%/*}"
    if [[ "$line" != *'"'*/* ]] || [[ "$ok" != *" $target "* ]]; then
      echo "$file: ${line#\#include }"
      wrong=$((wrong + 1))
    fi
  done < <(grep -rn --include='*.h' --include='*.cpp' '^#include "' "$folder" || true)
done
echo "$wrong include(s) against the layers"
[ "$wrong" -eq 0 ]
