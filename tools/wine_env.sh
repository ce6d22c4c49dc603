# The Wine environment of every run here, sourced with $root set by
# tools/harness.sh and tools/wine-run: the private prefix under build/, no
# debug output, 64-bit, and no Mono and Gecko install prompts in a fresh
# prefix.
export WINEPREFIX="$root/build/wineprefix"
export WINEDEBUG=-all
export WINEARCH=win64
export WINEDLLOVERRIDES="mscoree,mshtml="
