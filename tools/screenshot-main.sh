#!/usr/bin/env bash
# Takes a screenshot of the main window on the demo database under a virtual
# X server. Usage: tools/screenshot-main.sh [output.png]
# (default: build/screenshots/principal.png, outside version control).
# QUARV_CAPTURA_BOTAO=btnGerar clicks that button before the picture is taken.
# It runs quarv-captura, the module built with the picture hook (the shipped
# programa/quarv has none).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${QUARV_BUILD_DIR:-build}"
SAIDA="${1:-$BUILD_DIR/screenshots/principal.png}"
mkdir -p "$(dirname "$SAIDA")"
SAIDA="$(cd "$(dirname "$SAIDA")" && pwd)/$(basename "$SAIDA")"

DEMO_DIR="${QUARV_DEMO_DIR:-demo}"
if [ ! -f "$DEMO_DIR/KWEN_8/KWEN.INI" ]; then
  "$BUILD_DIR/db/quarv-demodb" --pasta "$DEMO_DIR"
fi
export KWEN_INI_DIR
KWEN_INI_DIR="$(cd "$DEMO_DIR/KWEN_8" && pwd)"
export QUARV_MODULO_PRINCIPAL="TFrmPrincipalKWEN8-captura-$$"
export QUARV_CAPTURA_TELA="$SAIDA"
export QUARV_CAPTURA_ATRASO_MS="${QUARV_CAPTURA_ATRASO_MS:-1500}"

# shellcheck source=scripts/substituto-principal.sh
source scripts/substituto-principal.sh
iniciar_substituto "$BUILD_DIR" "${QUARV_DEMO_LOGIN:-CONTADOR}"

xvfb-run -a -s "-screen 0 1280x800x24" "$BUILD_DIR/tools/captura-tela/quarv-captura"
echo "Captura: $SAIDA"
