#!/usr/bin/env bash
# Installs what is missing, builds, creates the demo databases in ./demo (once)
# and starts the module on them, answered by a stand-in for the suite's main
# module logged in as the demo user and by the local stand-in of the COLARE
# services (fictional certificates; both stop when the module ends).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install.sh
bash scripts/build.sh
BUILD_DIR="${QUARV_BUILD_DIR:-build}"

DEMO_DIR="${QUARV_DEMO_DIR:-demo}"
if [ ! -f "$DEMO_DIR/KWEN_8/KWEN.INI" ]; then
  echo "Criando as bases de demonstração em $DEMO_DIR ..."
  "$BUILD_DIR/db/quarv-demodb" --pasta "$DEMO_DIR"
fi
export KWEN_INI_DIR
KWEN_INI_DIR="$(cd "$DEMO_DIR/KWEN_8" && pwd)"

# The hand-off socket: QUARV_MODULO_PRINCIPAL, by default the main module's
# window class name, in $XDG_RUNTIME_DIR when set (else in the temporary folder).
LOGIN="${QUARV_DEMO_LOGIN:-CONTADOR}"
# shellcheck source=scripts/substituto-principal.sh
source scripts/substituto-principal.sh
iniciar_substituto "$BUILD_DIR" "$LOGIN"

# The COLARE stand-in on the port the demo's KWEN.INI names (a demo folder made
# before it existed has none: regenerate it with --substituir).
COLARE_PID=""
COLARE_PORTA="$(sed -n 's|^URL_PASSAPORTE=https://127\.0\.0\.1:\([0-9]*\).*|\1|p' "$DEMO_DIR/KWEN_8/KWEN.INI" | head -n 1)"
if [ -n "$COLARE_PORTA" ] && [ -d "$DEMO_DIR/KWEN_8/COLARE" ]; then
  "$BUILD_DIR/tools/colare-substituto/colare-substituto" --porta "$COLARE_PORTA" --pasta "$DEMO_DIR/KWEN_8/COLARE" > /dev/null &
  COLARE_PID=$!
fi
encerrar_colare() {
  if [ -n "$COLARE_PID" ]; then
    kill "$COLARE_PID" 2>/dev/null || true
    wait "$COLARE_PID" 2>/dev/null || true
  fi
}
trap 'encerrar_colare; encerrar_substituto' EXIT

"$BUILD_DIR/programa/quarv" "$@"
