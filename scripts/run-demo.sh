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

# The hand-off socket: QUARV_MODULO_PRINCIPAL, by default the main module's
# window class name, in $XDG_RUNTIME_DIR when set (else in the temporary folder).
LOGIN="${QUARV_DEMO_LOGIN:-CONTADOR}"
# shellcheck source=scripts/substituto-principal.sh
source scripts/substituto-principal.sh
iniciar_substituto "$BUILD_DIR" "$LOGIN"

"$BUILD_DIR/app/quarv" "$@"
