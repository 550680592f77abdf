#include "generation/2019/comuns_2019.h"

#include "generation/tdmarqs_2019.h"
#include "platform/db/dataset.h"

namespace quarv::gen {

QString CaseTipoOrgao(const QString& alias) {
    const QString a = alias + QLatin1Char('.');
    QString s = QStringLiteral("CASE WHEN %1NOME LIKE '%FUNDEB%' THEN '03' WHEN %1NOME LIKE '%FUNDEF%' THEN '03'").arg(a);
    static const struct {
        int tipo;
        const char* codigo;
    } tipos[] = {{1, "01"}, {2, "02"}, {4, "04"},  {5, "05"},  {6, "06"},  {7, "07"},  {9, "08"},
                 {8, "09"}, {12, "10"}, {13, "11"}, {14, "12"}, {15, "13"}, {16, "14"}};
    for (const auto& t : tipos)
        s += QStringLiteral(" WHEN %1TIPO = %2 THEN '%3'").arg(a).arg(t.tipo).arg(QLatin1String(t.codigo));
    s += QStringLiteral(" END");
    return s;
}

PeriodoReferencia PeriodoReferencia::mes(const QString& Mes, const QString& Exerc) {
    bool okMes = false, okAno = false;
    const int mes = Mes.trimmed().toInt(&okMes);
    const int ano = Exerc.trimmed().toInt(&okAno);
    PeriodoReferencia p;
    if (!okMes || !okAno || mes < 1 || mes > 12)
        return p;
    p.inicio = QDate(ano, mes, 1);
    if (p.inicio.isValid())
        p.fim = QDate(ano, mes, p.inicio.daysInMonth());
    return p;
}

PeriodoReferencia PeriodoReferencia::exercicio(const QString& Exerc) {
    bool ok = false;
    const int ano = Exerc.trimmed().toInt(&ok);
    PeriodoReferencia p;
    if (!ok)
        return p;
    p.inicio = QDate(ano, 1, 1);
    p.fim = QDate(ano, 12, 31);
    return p;
}

QString CondicaoMandato(const QString& alias, const QString& exprPrimeiroDia, const QString& exprUltimoDia) {
    return QStringLiteral("(%1.DATA_INICIO <= %3 AND (%1.DATA_FIM IS NULL OR %1.DATA_FIM >= %2))")
        .arg(alias, exprPrimeiroDia, exprUltimoDia);
}

QString CondicaoMandato(const QString& alias, const PeriodoReferencia& periodo) {
    if (!periodo.valido())
        return QStringLiteral("(1 = 0)");
    // Dates made here from a valid QDate, never from outside text.
    const auto literal = [](const QDate& d) {
        return QStringLiteral("DATE '") + d.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('\'');
    };
    return CondicaoMandato(alias, literal(periodo.inicio), literal(periodo.fim));
}

QString TipoResponsavel(const QString& alias) {
    return QStringLiteral("SUBSTRING(%1.TIPO_RESP FROM 1 FOR 1)").arg(alias);
}

QString InicioDoMes(const QString& Mes, const QString& Exerc) {
    return QStringLiteral("01") + Mes + Exerc;
}

QString FimDoMes(const QString& Mes, const QString& Exerc) {
    const PeriodoReferencia p = PeriodoReferencia::mes(Mes, Exerc);
    const QString dia = p.valido() ? QStringLiteral("%1").arg(p.fim.day(), 2, 10, QLatin1Char('0')) : QStringLiteral("00");
    return dia + Mes + Exerc;
}

QString EnderecoResponsavel(const QString& alias) {
    return QStringLiteral("%1.ENDERECO || ',' || COALESCE(%1.NUMERO, '0')").arg(alias);
}

QString FoneResponsavel(const QString& alias) {
    return QStringLiteral("COALESCE(%1.DDDFONE, '') || COALESCE(%1.FONE, '')").arg(alias);
}

QString InteiroOuNulo(const QString& expr) {
    return QStringLiteral("CASE WHEN TRIM(%1) SIMILAR TO '[0-9]{1,18}' THEN CAST(TRIM(%1) AS BIGINT) END").arg(expr);
}

QString TextoNaoInteiro(const QString& expr) {
    return QStringLiteral("CASE WHEN TRIM(%1) SIMILAR TO '[0-9]{1,18}' OR TRIM(%1) = '' THEN NULL ELSE %1 END").arg(expr);
}

void LogNaoInteiro(TDmArqs_2019& g, const QString& codigo, const QString& valor, const QString& campo,
                   const QString& solucao) {
    g.Log(codigo, QStringLiteral("Número inválido"), QStringLiteral("E"), g.Arq,
          QStringLiteral("Arquivo \"%1\", linha %2, campo \"%3\": o valor \"%4\" não é um número inteiro.")
              .arg(g.Arq)
              .arg(g.Seq)
              .arg(campo, valor),
          solucao, g.Seq);
}

std::optional<std::int64_t> LerInteiro(TDmArqs_2019& g, const QString& codigo, const QString& valor,
                                       const QString& campo, const QString& solucao) {
    const QString t = valor.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    const qlonglong n = t.toLongLong(&ok);
    if (!ok) {
        LogNaoInteiro(g, codigo, valor, campo, solucao);
        return std::nullopt;
    }
    return std::int64_t(n);
}

QString ColunasFonteRecurso(const QString& alias) {
    const QString grupo = alias + QStringLiteral(".FONGRUPO");
    const QString codigo = alias + QStringLiteral(".FONCODIGO");
    return InteiroOuNulo(grupo) + QStringLiteral(" AS FONGRUPO, ") + InteiroOuNulo(codigo) +
           QStringLiteral(" AS FONCODIGO, ") + TextoNaoInteiro(grupo) + QStringLiteral(" AS FONGRUPO_TEXTO, ") +
           TextoNaoInteiro(codigo) + QStringLiteral(" AS FONCODIGO_TEXTO");
}

QString FonteRecurso(TDmArqs_2019& g, quarv::db::DataSet& ds, const QString& codigo, const QString& solucao) {
    QString grupo = ds[u"FONGRUPO"].asString();
    if (!ds[u"FONGRUPO_TEXTO"].isNull()) {
        grupo = ds[u"FONGRUPO_TEXTO"].asString();
        LogNaoInteiro(g, codigo, grupo, QStringLiteral("FONGRUPO"), solucao);
    }
    QString fonte = QString::number(ds[u"FONCODIGO"].asInteger()).rightJustified(2, QLatin1Char('0'));
    if (!ds[u"FONCODIGO_TEXTO"].isNull()) {
        fonte = ds[u"FONCODIGO_TEXTO"].asString();
        LogNaoInteiro(g, codigo, fonte, QStringLiteral("FONCODIGO"), solucao);
    }
    return grupo + fonte;
}

QString NumeroLei(TDmArqs_2019& g, const QString& codigo, const QString& lei, const QString& campo,
                  const QString& solucao) {
    if (lei.trimmed().isEmpty())
        return QStringLiteral("0000");
    const auto n = LerInteiro(g, codigo, lei, campo, solucao);
    if (!n)
        return QStringLiteral("0000");
    const QString digitos = QString::number(*n < 0 ? -*n : *n).rightJustified(4, QLatin1Char('0'));
    return *n < 0 ? QLatin1Char('-') + digitos : digitos;
}

QString LiteralFiltro(const QString& valor) {
    QString v = valor;
    v.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + v + QLatin1Char('\'');
}

QString IgualFiltro(const QString& campo, const quarv::db::Field& valor) {
    if (valor.isNull())
        return campo + QStringLiteral(" IS NULL");
    return campo + QStringLiteral(" = ") + LiteralFiltro(valor.asString());
}

}  // namespace quarv::gen
