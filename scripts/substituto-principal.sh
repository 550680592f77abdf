# Sourced by the demo scripts: starts the stand-in for the suite's main module
# and, when the script ends, stops it and removes the socket it created (and
# only that one: a socket someone else listens on makes the stand-in refuse
# to start and is left alone).
#   iniciar_substituto BUILD_DIR LOGIN
iniciar_substituto() {
  local build_dir="$1" login="$2"
  SUBSTITUTO_SAIDA="$(mktemp)"
  SUBSTITUTO_SOCKET=""
  "$build_dir/tools/kwen-principal/kwen-principal" "$login" > "$SUBSTITUTO_SAIDA" &
  SUBSTITUTO_PID=$!
  trap 'encerrar_substituto' EXIT
  # Wait until the stand-in listens; it prints "pronto <socket path>".
  for _ in $(seq 1 50); do
    if grep -q '^pronto ' "$SUBSTITUTO_SAIDA"; then
      SUBSTITUTO_SOCKET="$(sed -n 's/^pronto //p' "$SUBSTITUTO_SAIDA" | head -n 1)"
      return 0
    fi
    kill -0 "$SUBSTITUTO_PID" 2>/dev/null || break
    sleep 0.1
  done
  echo "O substituto do módulo principal não iniciou." >&2
  return 1
}

encerrar_substituto() {
  kill "$SUBSTITUTO_PID" 2>/dev/null || true
  wait "$SUBSTITUTO_PID" 2>/dev/null || true
  if [ -n "$SUBSTITUTO_SOCKET" ] && [ -S "$SUBSTITUTO_SOCKET" ]; then
    rm -f "$SUBSTITUTO_SOCKET"
  fi
  rm -f "$SUBSTITUTO_SAIDA"
}
