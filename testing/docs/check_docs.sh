#!/usr/bin/env bash
# Checks the guides of a source tree: every relative link and picture of README.md and of the
# Markdown files under docs/ leads to a file or folder that is there, and no line of README.md is
# longer than 120 characters. Links to other sites and to places in the same page are not
# followed. Code (fenced blocks and `spans`) is not read for links.
#
# Targets that another change is still bringing may be listed, one a line, in awaited.txt beside
# this script: a missing one listed there is printed and passes; one listed there that is present
# fails, so that the list only shrinks.
#
#   check_docs.sh <source tree> [awaited list]
set -uo pipefail
export LC_ALL=C.UTF-8
root=${1:?usage: check_docs.sh <source tree> [awaited list]}
awaited_list=$(realpath -m "${2:-$(dirname "$0")/awaited.txt}")
cd "$root" || exit 2

declare -A awaited=()
if [ -f "$awaited_list" ]; then
  while IFS= read -r line; do
    line=${line%%#*}
    line=${line//[[:space:]]/}
    [ -n "$line" ] && awaited[$line]=1
  done <"$awaited_list"
fi

faults=0
declare -A seen_awaited=()
files=()
[ -f README.md ] && files+=(README.md)
if [ -d docs ]; then
  while IFS= read -r f; do files+=("$f"); done < <(find docs -name '*.md' -type f | sort)
fi

# The part of a path that names a file: "a/./b/../c" as "a/c".
normal_path() {
  local IFS=/ part out=()
  for part in $1; do
    case "$part" in
      ''|.) ;;
      ..) [ ${#out[@]} -gt 0 ] && unset 'out[${#out[@]}-1]' ;;
      *) out+=("$part") ;;
    esac
  done
  echo "${out[*]}"
}

for file in "${files[@]}"; do
  dir=$(dirname "$file")
  # Line number and target of every [text](target) and ![text](target) outside code.
  while IFS=$'\t' read -r number target; do
    case "$target" in
      ''|'#'*|http://*|https://*|mailto:*) continue ;;
    esac
    target=${target%%#*}
    target=${target%% *}
    path=$(normal_path "$dir/$target")
    if [ -e "$path" ]; then
      [ -n "${awaited[$path]:-}" ] && seen_awaited[$path]=present
      continue
    fi
    if [ -n "${awaited[$path]:-}" ]; then
      seen_awaited[$path]=missing
      echo "$file:$number: awaited, not here yet: $target ($path)"
      continue
    fi
    echo "$file:$number: the link leads nowhere: $target ($path)"
    faults=$((faults + 1))
  done < <(awk '
      /^[[:space:]]*```/ { code = !code; next }
      code { next }
      {
        line = $0
        gsub(/`[^`]*`/, "", line)
        while (match(line, /\]\([^)]*\)/)) {
          printf "%d\t%s\n", NR, substr(line, RSTART + 2, RLENGTH - 3)
          line = substr(line, RSTART + RLENGTH)
        }
      }' "$file")
done

for path in "${!awaited[@]}"; do
  if [ "${seen_awaited[$path]:-}" = present ] || { [ -z "${seen_awaited[$path]:-}" ] && [ -e "$path" ]; }; then
    echo "$awaited_list: $path is here now: take it off the list"
    faults=$((faults + 1))
  fi
done

# Lengths in characters, not bytes.
if [ -f README.md ]; then
  number=0
  while IFS= read -r line || [ -n "$line" ]; do
    number=$((number + 1))
    if [ "${#line}" -gt 120 ]; then
      echo "README.md:$number: the line is ${#line} characters long (at most 120)"
      faults=$((faults + 1))
    fi
  done <README.md
fi

echo "${#files[@]} files read, $faults fault(s)"
[ "$faults" -eq 0 ]
