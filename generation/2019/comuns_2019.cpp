/*
 * Builds the SQL fragments and converts the row values that several record writers share. The
 * fragment functions only return text for a larger select, so the caller's query must bind the
 * alias it passes in. Text columns that should hold whole numbers are split in SQL into a number
 * and a leftover text; FonteRecurso joins the halves again row by row and reports the leftovers
 * through LogNaoInteiro. ComResponsavelDoMes is the one function here that runs queries, using the
 * entities and the month of the run's context.
 */
#include "generation/2019/comuns_2019.h"

#include "generation/motorarquivos.h"
#include "generation/tdmarqs_2019.h"
#include "platform/db/dataset.h"
#include "platform/db/indicechave.h"

namespace quarv::gen {

Consulta CaseTipoOrgao(const QString& alias) {
    const NomeSql a = nomeSql(alias);
    Consulta q;
    // The first matching WHEN wins, so the name tests must stay ahead of the TIPO tests: an entity
    // of TIPO 5 with FUNDEB in its name gives '03', not '05'.
    q << "CASE WHEN " << a << ".NOME LIKE '%FUNDEB%' THEN '03' WHEN " << a << ".NOME LIKE '%FUNDEF%' THEN '03'";
    q << " WHEN " << a << ".TIPO = 1 THEN '01'";
    q << " WHEN " << a << ".TIPO = 2 THEN '02'";
    q << " WHEN " << a << ".TIPO = 4 THEN '04'";
    q << " WHEN " << a << ".TIPO = 5 THEN '05'";
    q << " WHEN " << a << ".TIPO = 6 THEN '06'";
    q << " WHEN " << a << ".TIPO = 7 THEN '07'";
    // Codes and types part ways from here on: 9 and 8 cross over, and from 12 up the code is the
    // type less two (16 gives '14'), so padding TIPO cannot replace this list.
    q << " WHEN " << a << ".TIPO = 9 THEN '08'";
    q << " WHEN " << a << ".TIPO = 8 THEN '09'";
    q << " WHEN " << a << ".TIPO = 12 THEN '10'";
    q << " WHEN " << a << ".TIPO = 13 THEN '11'";
    q << " WHEN " << a << ".TIPO = 14 THEN '12'";
    q << " WHEN " << a << ".TIPO = 15 THEN '13'";
    q << " WHEN " << a << ".TIPO = 16 THEN '14'";
    q << " END";
    return q;
}

Consulta CondicaoMandato(const QString& alias, const QDate& inicio, const QDate& fim) {
    Consulta q;
    // A constant false condition keeps the caller's "and ..." valid SQL, and no invalid date
    // reaches valor().
    if (!inicio.isValid() || !fim.isValid()) {
        q << "(1 = 0)";
        return q;
    }
    const NomeSql a = nomeSql(alias);
    // Both ends are inclusive: for March, a term that ended on 1 March counts and one that ended
    // on 28 February does not. The inner parentheses keep the OR from swallowing the start test.
    q << "(" << a << ".DATA_INICIO <= " << valor(fim) << " AND (" << a << ".DATA_FIM IS NULL OR " << a
      << ".DATA_FIM >= " << valor(inicio) << "))";
    return q;
}

Consulta TipoResponsavel(const QString& alias) {
    Consulta q;
    q << "SUBSTRING(" << nomeSql(alias) << ".TIPO_RESP FROM 1 FOR 1)";
    return q;
}

QString InicioDoMes(const QDate& inicio) {
    // The day comes from the date as given, it is not forced to 01; 1 March 2019 gives "01032019"
    // and an invalid date gives an empty text.
    return inicio.isValid() ? inicio.toString(QStringLiteral("ddMMyyyy")) : QString();
}

QString FimDoMes(const QDate& fim) {
    return fim.isValid() ? fim.toString(QStringLiteral("ddMMyyyy")) : QString();
}

Consulta EnderecoResponsavel(const QString& alias) {
    const NomeSql a = nomeSql(alias);
    Consulta q;
    // Only the number has a default. Since || with NULL is NULL in SQL, a row without a street
    // gives NULL for the whole address.
    q << a << ".ENDERECO || ',' || COALESCE(" << a << ".NUMERO, '0')";
    return q;
}

Consulta FoneResponsavel(const QString& alias) {
    const NomeSql a = nomeSql(alias);
    Consulta q;
    // Each part has its own default, so a missing area code does not turn the whole telephone into
    // NULL.
    q << "COALESCE(" << a << ".DDDFONE, '') || COALESCE(" << a << ".FONE, '')";
    return q;
}

Consulta InteiroOuNulo(const QString& coluna) {
    const NomeSql c = nomeSql(coluna);
    Consulta q;
    // The limit of 18 digits keeps the CAST from overflowing, as any such number fits a BIGINT. A
    // sign or a decimal point fails the pattern and gives NULL.
    q << "CASE WHEN TRIM(" << c << ") SIMILAR TO '[0-9]{1,18}' THEN CAST(TRIM(" << c << ") AS BIGINT) END";
    return q;
}

Consulta TextoNaoInteiro(const QString& coluna) {
    const NomeSql c = nomeSql(coluna);
    Consulta q;
    // Uses the same pattern as InteiroOuNulo, and the two must change together so that a filled
    // value shows up in exactly one of them. A NULL column falls to the ELSE and stays NULL.
    q << "CASE WHEN TRIM(" << c << ") SIMILAR TO '[0-9]{1,18}' OR TRIM(" << c << ") = '' THEN NULL ELSE " << c
      << " END";
    return q;
}

void LogNaoInteiro(TDmArqs_2019& g, const QString& codigo, const QString& valor, const QString& campo,
                   const QString& solucao) {
    // The place reported is the engine's current file and line, so call this while the record
    // concerned is being prepared.
    MotorArquivos& m = g.motor();
    m.LogLinha(codigo, QStringLiteral("Número inválido"), QStringLiteral("E"),
               QStringLiteral("Arquivo \"%1\", linha %2, campo \"%3\": o valor \"%4\" não é um número inteiro.")
                   .arg(m.arquivo())
                   .arg(m.linha())
                   .arg(campo, valor),
               solucao);
}

std::optional<std::int64_t> LerInteiro(TDmArqs_2019& g, const QString& codigo, const QString& valor,
                                       const QString& campo, const QString& solucao) {
    const QString t = valor.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    // Also fails beyond 64 bits, so an overflow is logged like a text. A sign is accepted here,
    // unlike in InteiroOuNulo: " -12 " gives -12.
    const qlonglong n = t.toLongLong(&ok);
    if (!ok) {
        LogNaoInteiro(g, codigo, valor, campo, solucao);
        return std::nullopt;
    }
    return std::int64_t(n);
}

Consulta ColunasFonteRecurso(const QString& alias) {
    const QString grupo = alias + QStringLiteral(".FONGRUPO");
    const QString codigo = alias + QStringLiteral(".FONCODIGO");
    Consulta q;
    // These four aliases are the names PosicoesFonte looks up; rename them in both places.
    q << InteiroOuNulo(grupo) << " AS FONGRUPO, " << InteiroOuNulo(codigo) << " AS FONCODIGO, "
      << TextoNaoInteiro(grupo) << " AS FONGRUPO_TEXTO, " << TextoNaoInteiro(codigo) << " AS FONCODIGO_TEXTO";
    return q;
}

PosicoesFonte::PosicoesFonte(const db::DataSet& ds)
    : grupo(posicaoColuna(ds, "FONGRUPO")),
      codigo(posicaoColuna(ds, "FONCODIGO")),
      grupoTexto(posicaoColuna(ds, "FONGRUPO_TEXTO")),
      codigoTexto(posicaoColuna(ds, "FONCODIGO_TEXTO")) {}

QString FonteRecurso(TDmArqs_2019& g, const std::vector<db::Value>& linha, const PosicoesFonte& p,
                     const QString& codigo, const QString& solucao) {
    QString grupo = texto(linha[std::size_t(p.grupo)]);
    if (!db::isNull(linha[std::size_t(p.grupoTexto)])) {
        grupo = texto(linha[std::size_t(p.grupoTexto)]);
        LogNaoInteiro(g, codigo, grupo, QStringLiteral("FONGRUPO"), solucao);
    }
    const db::Value& cod = linha[std::size_t(p.codigo)];
    // A NULL code counts as 0 and becomes "00". A code that is text also arrives here as NULL and
    // is replaced below.
    const std::int64_t n = std::holds_alternative<std::int64_t>(cod) ? std::get<std::int64_t>(cod) : 0;
    // Pads but never cuts: 5 gives "05" and 110 stays "110", so group 1 with code 5 gives "105".
    QString fonte = QString::number(n).rightJustified(2, QLatin1Char('0'));
    if (!db::isNull(linha[std::size_t(p.codigoTexto)])) {
        fonte = texto(linha[std::size_t(p.codigoTexto)]);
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
    // The sign is set aside before padding, otherwise -45 would become "0-45" instead of "-0045".
    const QString digitos = QString::number(*n < 0 ? -*n : *n).rightJustified(4, QLatin1Char('0'));
    return *n < 0 ? QLatin1Char('-') + digitos : digitos;
}

db::Decimal decimalDe(const db::Value& v) {
    if (const auto* d = std::get_if<db::Decimal>(&v))
        return *d;
    if (const auto* i = std::get_if<std::int64_t>(&v))
        return db::Decimal::fromInt(*i);
    if (const auto* f = std::get_if<double>(&v))
        return db::Decimal::fromDouble(*f, 6);
    return {};
}

db::DataSet ComResponsavelDoMes(TDmArqs_2019& g, const Consulta& consulta, const char* colunaEmpresa, LiteralSql marca,
                                LiteralSql colunas) {
    const ContextoExecucao& ctx = g.contexto();
    // The entity comes first and `colunas` must add exactly two columns, because positions 1 and 2
    // are read below.
    Consulta qr("select z.empresa, ");
    qr << colunas << " from responsaveis z where " << marca << " = 'S' and z.empresa " << emLista(ctx.entidades)
       << " and " << CondicaoMandato(QStringLiteral("z"), ctx.inicioMes(), ctx.fimMes()) << " order by z.empresa, z.codigo";
    const db::DataSet pessoas = g.Abrir(qr);
    const db::IndiceChave pessoasDa(pessoas, {QStringLiteral("empresa")});
    std::vector<db::FieldDef> campos;
    std::vector<std::vector<db::Value>> linhas;
    int empresa = -1;
    const db::Value nulo = db::Null{};
    // The first callback must run before any row, since it sets the `empresa` position that the
    // second one indexes with.
    g.Percorrer(consulta, {[&](const db::DataSet& estrutura) {
                               for (int c = 0; c < estrutura.fieldCount(); ++c)
                                   campos.push_back(estrutura.fieldDef(c));
                               empresa = posicaoColuna(estrutura, colunaEmpresa);
                               for (int c : {1, 2}) {
                                   // As a subquery's column: no table of its own, maybe NULL.
                                   db::FieldDef f = pessoas.fieldDef(c);
                                   f.nullable = true;
                                   f.relation.clear();
                                   f.origin.clear();
                                   campos.push_back(std::move(f));
                               }
                           },
                           [&](const std::vector<db::Value>& l) {
                               // The entity's first person (the rows come by entity, then code).
                               const auto& achadas = pessoasDa.linhas({l[std::size_t(empresa)]});
                               // A row whose entity has no person is kept, with NULL in both added
                               // columns.
                               const std::vector<db::Value>* pessoa =
                                   achadas.empty() ? nullptr : &pessoas.physicalRow(achadas.front());
                               std::vector<db::Value> linha;
                               linha.reserve(l.size() + 2);
                               linha.insert(linha.end(), l.begin(), l.end());
                               linha.push_back(pessoa ? (*pessoa)[1] : nulo);
                               linha.push_back(pessoa ? (*pessoa)[2] : nulo);
                               linhas.push_back(std::move(linha));
                           }});
    db::DataSet resultado(std::move(campos), std::move(linhas));
    // Counted on the result, because `linhas` has been moved from.
    g.motor().observador().progParcialPartes(resultado.physicalRowCount());
    return resultado;
}

std::vector<db::Value> primeiraLinha(const db::DataSet& ds) {
    if (ds.physicalRowCount() > 0)
        return ds.physicalRow(0);
    // One NULL per field keeps every column position valid on an empty result.
    return std::vector<db::Value>(std::size_t(ds.fieldCount()), db::Value(db::Null{}));
}

QString textoColuna(const db::DataSet& ds, const std::vector<db::Value>& linha, const char* coluna) {
    // Looks the name up on every call; loops over many rows should keep the position instead.
    return texto(linha[std::size_t(posicaoColuna(ds, coluna))]);
}

}  // namespace quarv::gen
