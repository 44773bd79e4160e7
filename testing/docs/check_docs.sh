#!/usr/bin/env bash
# Checks the guides of a source tree: README.md, the folders' READMEs and the Markdown files under
# docs/. Every relative link and picture leads to a file or folder that is there, every path and
# code name in `spans` is in the tree (below), and no line of README.md is longer than 120
# characters. Links to other sites and to places in the same page are not followed. Code (fenced
# blocks and `spans`) is not read for links; fenced blocks are not read at all. The fixture trees
# of the checks (folders named planted) are not read.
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
while IFS= read -r f; do files+=("$f"); done < <(
  find . \( -name .git -o -name build -o -name 'build-*' -o -name planted -o -path ./docs \) -prune -o \
    -mindepth 2 -name README.md -type f -printf '%P\n' | sort)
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

# reach <file> <line> <target as told> <path> <fault>: whether a link's or a span's target is there.
# One on the awaited list that is missing is told and passes; one there is marked, so that the
# list can be told to shrink.
reach() {
  local file=$1 number=$2 told=$3 path=$4 fault=$5
  if [ -e "$path" ]; then
    [ -n "${awaited[$path]:-}" ] && seen_awaited[$path]=present
    return
  fi
  if [ -n "${awaited[$path]:-}" ]; then
    seen_awaited[$path]=missing
    echo "$file:$number: awaited, not here yet: $told"
    return
  fi
  echo "$file:$number: $fault: $told"
  faults=$((faults + 1))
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
    reach "$file" "$number" "$target ($path)" "$path" "the link leads nowhere"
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

# Paths and code names in `spans` outside fenced blocks, which are what go stale when a file moves or a
# name changes. A span with a slash and no space that ends in a file ending or a slash is a path of
# the tree: it must be there, from the tree's root or from the page's folder (a path with a
# placeholder, <program>, or one into the build, build/ or build-san/, or outside the tree, / ~ $,
# is passed over). A span that is one identifier, maybe qualified (a::b) or followed by (), is a
# code name when it is written in camel case (ObjectKind, kToolSelect) or with the (): it must
# appear as a word in a file of the tree that is not Markdown. Other spans (command lines, keys,
# messages, file names alone, UPPER_CASE names) are passed over.
names_wanted=$(mktemp)
names_found=$(mktemp)
spans=$(mktemp)
trap 'rm -f "$names_wanted" "$names_found" "$spans"' EXIT
for file in "${files[@]}"; do
  awk -v file="$file" '
      /^[[:space:]]*```/ { code = !code; next }
      code { next }
      {
        line = $0
        while (match(line, /`[^`]+`/)) {
          span = substr(line, RSTART + 1, RLENGTH - 2)
          line = substr(line, RSTART + RLENGTH)
          if (span ~ /^[^[:space:]<>*:=~$\/][^[:space:]<>*:=]*$/ && span ~ /\/(.*\.[A-Za-z0-9]+)?$/ &&
              span !~ /^build(-san)?\//)
            printf "%s\t%s\t%d\t%s\n", (span ~ /^[^\/]+\/$/ ? "folder" : "path"), file, NR, span
          else if (span ~ /^[A-Za-z_][A-Za-z0-9_]*(::[A-Za-z_][A-Za-z0-9_]*)*(\(\))?$/) {
            name = span
            parens = sub(/\(\)$/, "", name)
            sub(/^.*::/, "", name)
            if (parens || name ~ /[a-z0-9][A-Z]/) printf "name\t%s\t%d\t%s\t%s\n", file, NR, span, name
          }
        }
      }' "$file"
done >"$spans"

declare -A folder_names=()
while IFS= read -r name; do folder_names[$name]=1; done < <(
  find . \( -name .git -o -name build -o -name 'build-*' \) -prune -o -type d -printf '%f\n' | sort -u)
while IFS=$'\t' read -r kind file number span name; do
  [ "$kind" = path ] || [ "$kind" = folder ] || continue
  dir=$(dirname "$file")
  path=$(normal_path "$span")
  [ -e "$path" ] || { [ -e "$(normal_path "$dir/$span")" ] && path=$(normal_path "$dir/$span"); }
  [ "$kind" = folder ] && [ -n "${folder_names[${span%/}]:-}" ] && continue
  reach "$file" "$number" "$span" "$path" "the path is not in the tree"
done <"$spans"

awk -F'\t' '$1 == "name" { print $5 }' "$spans" | sort -u >"$names_wanted"
if [ -s "$names_wanted" ]; then
  grep -rhowIF -f "$names_wanted" --exclude='*.md' --exclude-dir=.git --exclude-dir=build \
    --exclude-dir='build-*' . 2>/dev/null | sort -u >"$names_found"
fi
while IFS=$'\t' read -r kind file number span name; do
  [ "$kind" = name ] || continue
  grep -qxF -- "$name" "$names_found" && continue
  echo "$file:$number: the name is not in the code: $span"
  faults=$((faults + 1))
done <"$spans"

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
