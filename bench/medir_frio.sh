#!/usr/bin/env bash
# The cold monthly run at several scales, against the independent floor, and
# the growth of the run and of LNC with the month's diary lines:
#
#   bench/medir_frio.sh BUILD WORK [--escalas 5,20,50,170] [--meses 05,12] [--rodadas 7]
#
# BUILD is a build folder (bench/bench_monthly_run, bench/piso_fbq); WORK holds
# one demo per scale (WORK/escala-N, made there when missing, reused when
# whole) and the logs. Each scale and month is measured by
# `bench_monthly_run --frio` (the run, its own floor and the independent floor
# alternated, each a fresh process, R rounds after one not counted); then the
# table: min / median / max of run / independent floor and of LNC / its own
# floor, and the cost of 1,000 more diary lines (least squares over the
# scales) for the run, the independent floor, LNC and LNC's own floor.
set -euo pipefail
build="$(cd "$1" && pwd)"; trabalho="$2"; shift 2
escalas="5,20,50,170"; meses="05,12"; rodadas=7
while [ $# -gt 0 ]; do
    case "$1" in
        --escalas) escalas="$2"; shift 2 ;;
        --meses) meses="$2"; shift 2 ;;
        --rodadas) rodadas="$2"; shift 2 ;;
        *) echo "unknown option: $1" >&2; exit 2 ;;
    esac
done
mkdir -p "$trabalho"
trabalho="$(cd "$trabalho" && pwd)"
resumos="$trabalho/resumos.txt"
: > "$resumos"
for e in ${escalas//,/ }; do
    for m in ${meses//,/ }; do
        log="$trabalho/frio-$e-$m.log"
        echo "scale $e, month $m: $log" >&2
        "$build/bench/bench_monthly_run" --pasta "$trabalho/escala-$e" --escala "$e" --mes "$m" --frio \
            --repeticoes "$rodadas" > "$log"
        grep '^resumo ' "$log" >> "$resumos"
    done
done
python3 - "$resumos" <<'EOF'
import sys
linhas = []
for l in open(sys.argv[1]):
    d = dict(p.split("=", 1) for p in l.split()[1:])
    linhas.append(d)
print("scale month  diary lines   run s  floor s  run/floor (min/med/max)   LNC s  LNC floor s  LNC/floor (min/med/max)")
for d in linhas:
    print(f"{d['escala']:>5} {d['mes']:>5} {d['linhas_diario']:>12} {float(d['execucao']):7.3f} "
          f"{float(d['piso_independente']):8.3f}  {d['razao']:>24}  {float(d['lnc']):6.3f} {float(d['piso_lnc']):12.3f}  "
          f"{d['razao_lnc']:>22}")

def inclinacao(pontos):
    n = len(pontos)
    if n < 2:
        return float("nan")
    mx = sum(x for x, _ in pontos) / n
    my = sum(y for _, y in pontos) / n
    sxx = sum((x - mx) ** 2 for x, _ in pontos)
    return sum((x - mx) * (y - my) for x, y in pontos) / sxx if sxx else float("nan")

print("cost of 1,000 more diary lines of the month (least squares over the scales), seconds:")
for mes in sorted({d["mes"] for d in linhas}):
    ds = [d for d in linhas if d["mes"] == mes and int(d["linhas_diario"]) > 0]
    x = [int(d["linhas_diario"]) / 1000 for d in ds]
    f = lambda k: inclinacao(list(zip(x, [float(d[k]) for d in ds])))
    run, floor, lnc, lncfloor = f("execucao"), f("piso_independente"), f("lnc"), f("piso_lnc")
    print(f"  month {mes}: run {run:.4f}, independent floor {floor:.4f} (run/floor {run / floor:.2f}); "
          f"LNC {lnc:.4f}, its own floor {lncfloor:.4f} (LNC/floor {lnc / lncfloor:.2f})")
EOF
