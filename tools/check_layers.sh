#!/usr/bin/env bash
# Fails when a folder includes one it must not (the order is one way; docs/ARCHITECTURE.md):
#   common/                     includes nothing of ours
#   game/model/                 includes only common/ (neither SDL nor the engine)
#   engine/                     never includes game/
#   engine/core, engine/scene   include nothing of engine/ui, present, anim, render, audio, platform
#   game/core                   includes none of board, ui, proc, input, splash, story, ispy, app, audio
#   game/ (all but game/app)    never includes game/app
# An include written relative to its file ("../ui/X.h", "X.h") counts as the file it names.
set -u
root=${1:-.}
cd "$root" || exit 2
includes=$(mktemp) || exit 2
trap 'rm -f "$includes"' EXIT

# One line per include: the including file, its line, the path it names from the tree's root.
grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' common engine game \
  --include='*.h' --include='*.hpp' --include='*.cpp' 2>/dev/null |
  awk '
    function normal(path,    n, parts, out, i, k) {
      n = split(path, parts, "/")
      k = 0
      for (i = 1; i <= n; i++) {
        if (parts[i] == "" || parts[i] == ".") continue
        if (parts[i] == "..") { if (k > 0) k--; continue }
        out[++k] = parts[i]
      }
      path = ""
      for (i = 1; i <= k; i++) path = path (i > 1 ? "/" : "") out[i]
      return path
    }
    {
      file = $0; sub(/:.*/, "", file)
      rest = substr($0, length(file) + 2)
      line = rest; sub(/:.*/, "", line)
      text = substr(rest, length(line) + 2)
      quoted = text ~ /include[[:space:]]*"/
      name = text
      sub(/^[^<"]*[<"]/, "", name)
      sub(/[>"].*$/, "", name)
      # A quoted name that is relative, or names a file beside the includer, is taken from the
      # including file'"'"'s folder; every other name from the root of the tree.
      dir = file; sub(/\/[^\/]*$/, "", dir)
      if (quoted && (name ~ /^\.\.?\// || index(name, "/") == 0)) name = dir "/" name
      print file "\t" line "\t" normal(name) "\t" text
    }' >"$includes"

bad=0
# including files (regex), forbidden targets (regex), explanation, and optionally the files
# and targets (regexes) that the rule leaves alone
check() {
  local hits
  hits=$(awk -F'\t' -v from="$1" -v to="$2" -v fromOk="${4:-^$}" -v toOk="${5:-^$}" \
    '$1 ~ from && $1 !~ fromOk && $3 ~ to && $3 !~ toOk { print $1 ":" $2 ": " $4 }' "$includes")
  if [ -n "$hits" ]; then
    echo "layer order broken: $3"
    echo "$hits"
    bad=1
  fi
}
check '^common/' '^(engine|game|tools)/|^SDL' "common/ must include nothing of ours"
check '^game/model/' '^(engine|game|tools)/|^SDL' "game/model includes only common/" '' '^game/model/'
check '^engine/' '^game/' "engine/ never includes game code"
check '^engine/(core|scene)/' '^engine/(ui|present|anim|render|audio|platform)/' \
  "engine/core and engine/scene include nothing of the interface, drawing, animation, sound or platform"
check '^game/core/' '^game/(board|ui|proc|input|splash|story|ispy|app|audio)/' \
  "the game root (game/core) includes none of the scenes, the interface, the processor, input, audio or app"
check '^game/' '^game/app/' "only game/app includes game/app (the game's assembly)" '^game/app/'
[ $bad -eq 0 ] && echo "layer order holds"
exit $bad
