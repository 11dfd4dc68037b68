#!/usr/bin/env bash
# Fails when a layer includes a layer above it:
#   common/      includes nothing of ours
#   game/model/  includes only common/ (neither SDL nor the engine)
#   engine/      never includes game/
set -u
root=${1:-.}
cd "$root" || exit 2
bad=0
check() { # folder, forbidden include pattern, explanation
  local hits
  hits=$(grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"]($2)" "$1" --include='*.h' --include='*.hpp' --include='*.cpp' 2>/dev/null)
  if [ -n "$hits" ]; then
    echo "layer order broken: $3"
    echo "$hits"
    bad=1
  fi
}
check common "engine/|game/|SDL" "common/ must include nothing of ours"
check game/model "engine/|game/(core|board|ispy|story|ui|audio|services)/|SDL" "game/model includes only common/"
check engine "game/" "engine/ never includes game code"
[ $bad -eq 0 ] && echo "layer order holds"
exit $bad
