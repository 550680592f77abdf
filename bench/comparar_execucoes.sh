#!/usr/bin/env bash
# Compares every run of a demo database between two builds, file by file:
#
#   bench/comparar_execucoes.sh DEMO_DIR OLD_BUILD NEW_BUILD OUT_DIR [--exercicio 2018] [--meses 01,05]
#
# DEMO_DIR holds a demo made by quarv-demodb (left untouched: each build runs on
# a copy of its own, since the runs write to the database); OLD_BUILD and
# NEW_BUILD are build folders with bench/bench_todas_execucoes. The files of
# each build go to OUT_DIR/antes and OUT_DIR/depois, then diff -r compares them
# (the validation list of each run included). Exit status 0: identical.
set -euo pipefail
demo="$1"; antigo="$2"; novo="$3"; saida="$4"; shift 4
mkdir -p "$saida"
demo="$(cd "$demo" && pwd)"
saida="$(cd "$saida" && pwd)"
for lado in antes depois; do
    rm -rf "$saida/base_$lado" "$saida/$lado"
    cp -r "$demo" "$saida/base_$lado"
    # The copy's KWEN.INI leads to the copy's databases.
    sed -i "s#$demo/#$saida/base_$lado/#g" "$saida/base_$lado/KWEN_8/KWEN.INI"
done
"$antigo/bench/bench_todas_execucoes" --pasta "$saida/base_antes" --saida "$saida/antes" "$@" > "$saida/antes.log" &
"$novo/bench/bench_todas_execucoes" --pasta "$saida/base_depois" --saida "$saida/depois" "$@" > "$saida/depois.log"
wait
rm -rf "$saida/base_antes" "$saida/base_depois"
echo "files compared: $(find "$saida/depois" -type f | wc -l)"
diff -r "$saida/antes" "$saida/depois" && echo "identical"
