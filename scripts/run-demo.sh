#!/usr/bin/env bash
# Installs what is missing, builds, creates the demo databases in ./demo (once)
# and starts the module on them, answered by a stand-in for the suite's main
# module logged in as the demo user.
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

# The socket of the hand-off is named after the main module's window class.
SOCKET="${QUARV_MODULO_PRINCIPAL:-TFrmPrincipalKWEN8}"
LOGIN="${QUARV_DEMO_LOGIN:-CONTADOR}"

rm -f "${TMPDIR:-/tmp}/$SOCKET"
"$BUILD_DIR/tools/kwen-principal/kwen-principal" "$LOGIN" > /dev/null &
PRINCIPAL=$!
trap 'kill "$PRINCIPAL" 2>/dev/null || true; rm -f "${TMPDIR:-/tmp}/$SOCKET"' EXIT
# Wait until the stand-in listens.
for _ in $(seq 1 50); do
  [ -S "${TMPDIR:-/tmp}/$SOCKET" ] && break
  sleep 0.1
done

"$BUILD_DIR/app/quarv" "$@"
