#!/usr/bin/env bash
# Sets up the machine, builds and runs tolvane with the given arguments.
# With no display the app runs headless.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
install_packages
build "$ROOT/build" -DTOLVANE_BENCH=OFF
args=("$@")
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  case " ${args[*]-} " in *" --headless "*) ;; *) args=(--headless "${args[@]}");; esac
fi
exec "$ROOT/build/tolvane" "${args[@]}"
