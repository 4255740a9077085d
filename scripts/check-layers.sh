#!/usr/bin/env bash
# Checks that includes point one way through the whole tree, along the link lists of the
# libraries: a folder's files may include the folders of the libraries its CMakeLists.txt links
# (pitwright_layer(...)), and theirs in turn; nothing else. So the graph of the layers is written
# once, in the build. Besides:
#   app/program/, the programs' entry points, may use what the program links (the window and the
#   command line).
#   Inside src/app: commands may use window, dialogs and widgets; window may use dialogs and
#   widgets; dialogs may use widgets; widgets use none of them.
#   The data core never includes widgets or OpenGL.
set -uo pipefail
cd "$(dirname "$0")/../src"

# Each library's folder and its direct pitwright_* dependencies, read from the build.
declare -A folder_of deps_of
one_line() { tr '\n' ' ' < "$1"; }
for list in $(find core preview app cli -name CMakeLists.txt); do
  dir=$(dirname "$list")
  for call in $(one_line "$list" | grep -o 'pitwright_layer( *[a-z_]*[^)]*)' | tr ' ' '#'); do
    words=$(echo "$call" | tr '#()' '   ')
    set -- $words
    target=$2; shift 2
    folder_of[$target]=$dir
    deps_of[$target]="${deps_of[$target]-} $(printf '%s\n' "$@" | grep '^pitwright_' | tr '\n' ' ')"
  done
done
# The interface library of the whole data core and the program itself: link lists of their own.
link_list() {  # file, target: the pitwright_* libraries of its target_link_libraries
  one_line "$1" | grep -o "target_link_libraries( *$2 [^)]*)" | tr '()' '  ' | tr ' ' '\n' |
    grep '^pitwright_' | grep -vx "$2" | tr '\n' ' '
}
deps_of[pitwright_core]=$(link_list core/CMakeLists.txt pitwright_core)
folder_of[pitwright_core]=""
deps_of[pitwright]=$(link_list app/CMakeLists.txt pitwright)
folder_of[pitwright]=main

# The folders of these libraries and of everything they link, transitively.
reachable() {
  local -A seen=()
  local todo=("$@") t
  while ((${#todo[@]})); do
    t=${todo[0]}; todo=("${todo[@]:1}")
    [ -n "${seen[$t]-}" ] && continue
    seen[$t]=1
    todo+=(${deps_of[$t]-})
    [ -n "${folder_of[$t]-}" ] && echo "${folder_of[$t]}"
  done
}
declare -A allowed
for target in "${!folder_of[@]}"; do
  [ -n "${folder_of[$target]}" ] || continue
  allowed[${folder_of[$target]}]=$(reachable ${deps_of[$target]} | sort -u | tr '\n' ' ')
done
# The entry point uses what the program links directly, not what those use.
allowed[main]=$(for t in ${deps_of[pitwright]}; do echo "${folder_of[$t]}"; done | tr '\n' ' ')
# The folder (a key of `allowed`) of a file or include path.
layer_of() {
  case $1 in app/program/*) echo main;; core/*) local rest=${1#core/}; echo "core/${rest%%/*}";; *) echo "${1%%/*}";; esac
}
app_rank() { case $1 in widgets) echo 1;; dialogs) echo 2;; window) echo 3;; commands) echo 4;; *) echo 0;; esac; }

bad=0
while IFS= read -r f; do
  from=$(layer_of "$f")
  if [ -z "${allowed[$from]+set}" ]; then echo "$f: folder $from is not in scripts/check-layers.sh"; bad=1; continue; fi
  for inc in $(grep -o '^#include "[a-z]*/[^"]*"' "$f" | sed 's|#include "||;s|"||'); do
    to=$(layer_of "$inc")
    [ "$to" = "$from" ] && continue
    case " ${allowed[$from]} " in *" $to "*) ;; *) echo "$f includes $inc"; bad=1;; esac
  done
  case $from in core/*)
    if grep -qE '^#include <(QtWidgets|QtOpenGL|QOpenGL|QWidget|QApplication|GL/)' "$f"; then
      echo "$f: the data core includes widgets or OpenGL"; bad=1
    fi;;
  esac
  case $f in app/widgets/*|app/dialogs/*|app/window/*|app/commands/*)
    sub=${f#app/}; sub=${sub%%/*}
    for inc in $(grep -o '^#include "app/[a-z]*/' "$f" | sed 's|#include "app/||;s|/||'); do
      if [ "$(app_rank "$inc")" -gt "$(app_rank "$sub")" ]; then echo "$f includes app/$inc"; bad=1; fi
    done;;
  esac
done < <(find core preview app cli -name '*.cpp' -o -name '*.h' 2>/dev/null)
exit $bad
