# Shared by the program's test scripts (sourced, not run): a fresh work folder removed on exit, and
# `check NAME CONDITION...`, which prints "ok:" or "FAILED:" and counts into $passes and $failures.
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
passes=0
check() {  # check NAME CONDITION...
  local name="$1"; shift
  if "$@"; then echo "ok: $name"; passes=$((passes + 1)); else echo "FAILED: $name"; failures=$((failures + 1)); fi
}
