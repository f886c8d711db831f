# Sourced by the web scripts: where the browser build keeps its libraries and
# how emscripten is run. Debian's emscripten ships a read-only ("frozen")
# system-library cache; a writable copy of it lets emcc add the few libraries
# that cache lacks.
web_cache="${AEROVELT_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/aerovelt-web}"
web_prefix="$web_cache/prefix"
export EM_CACHE="$web_cache/emcache"
export EM_FROZEN_CACHE=0
# emcc's optimiser needs Debian's node modules (acorn) when node is not Debian's own.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
web_jobs="${AEROVELT_WEB_JOBS:-3}"
