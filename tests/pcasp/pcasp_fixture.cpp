/*
 * Extends the demo main database and runs SQL fragments against it, so that a catalogue text can
 * be tested by execution and not just by comparison. Completion compares a DDL script and a list
 * of ledger columns with the Firebird system tables, then runs what is still needed as one script.
 * The runner wraps select items and a FROM clause in a one-row SELECT, and the shared join text is
 * such a FROM clause. Both steps use the fixture's main connection, and completion has to come
 * first for fragments that name added tables or columns.
 */
#include "tests/pcasp/pcasp_fixture.h"

#include "db/sqlscript.h"
#include "platform/db/dataset.h"

#include <QRegularExpression>

namespace pcasp_teste {

namespace {

// Only the CREATE TABLE statements here are checked against the existing schema. The ALTER TABLE
// statements run unconditionally, so a column the demo schema already has must not be listed in
// them.
const char* const kComplemento = R"SQL(
CREATE TABLE TABCATEC_SUB (
    CATECSUB VARCHAR(20) NOT NULL, VALIDO VARCHAR(1), IMPORTADO VARCHAR(1),
    EMPENHO_DEBITO VARCHAR(1000), EMPENHO_CREDITO VARCHAR(1000),
    CONTA_VARIACAO VARCHAR(20), CONTA_COMPETEN VARCHAR(20));
ALTER TABLE TABEMPRESA ADD ABERTURA_DIARIO VARCHAR(1), ADD DATA_EXT DATE, ADD DATA_INICIO DATE,
    ADD CONTA_MATRIZ VARCHAR(20);
CREATE TABLE DESALD (NLANC INTEGER NOT NULL, FICHA INTEGER NOT NULL, DTLAN DATE);
CREATE TABLE TABFUNCAOSUBFUNCAO (FUNCAO VARCHAR(2), SUBFUNCAO VARCHAR(3), CONTA_MATRIZ VARCHAR(20));
ALTER TABLE RECTAB ADD CODRENUMERO VARCHAR(25), ADD VALIDO VARCHAR(1), ADD CONTA_MATRIZ VARCHAR(20);
ALTER TABLE RECDIS ADD COD_TCE VARCHAR(25);
CREATE TABLE TABCATEC (CATEC VARCHAR(20), CONTA_MATRIZ VARCHAR(20));
CREATE TABLE LANC_MSC (
    UG INTEGER, BALCO VARCHAR(20), ISF VARCHAR(1), CODRE VARCHAR(25), FONTE_STN VARCHAR(12),
    CDCATEC VARCHAR(20), CDCATEC_STN VARCHAR(12), CDFUNCAO VARCHAR(2), CDSUBFUNCAO VARCHAR(3),
    TIPO_MSC VARCHAR(2), ANO_DOC VARCHAR(4), VALOR NUMERIC(15,2));
CREATE TABLE MATRIZ_MSC (BALCO VARCHAR(20), CONTA_MATRIZ VARCHAR(20));
CREATE TABLE DESPESA_ORC (
    CFPRO VARCHAR(21), FUNCAO VARCHAR(2), TIPO_KWEN VARCHAR(2), FONTE_STN VARCHAR(12),
    TIPO_MSC VARCHAR(2), BALCO VARCHAR(20), VALOR NUMERIC(15,2));
CREATE TABLE DESPESA_RESTOS (
    CFPRO_ANT VARCHAR(21), FUNCAO VARCHAR(2), TIPO_KWEN VARCHAR(2), FONTE_STN VARCHAR(12),
    TIPO_MSC VARCHAR(2), BALCO VARCHAR(20), VALOR NUMERIC(15,2));
CREATE TABLE DF_CONTR (CONTRATO VARCHAR(20), AUDESP_NUMERO VARCHAR(20), CODTIP VARCHAR(2), NOME VARCHAR(80));
CREATE TABLE DF_CONC (NUMCONV VARCHAR(20), NOME VARCHAR(80));
CREATE TABLE FONGRUPO (FONGRUPO VARCHAR(3), FONGRUPOTCE VARCHAR(3));
CREATE TABLE VINCODIGO (VINCODIGO VARCHAR(4), VINCODIGO_TCE VARCHAR(8));
)SQL";

// Ledger columns the current-account texts read that the demo's CONDIA_TCE lacks.
const char* const kColunasCondia[] = {
    "AD_PERIODO", "AGENCIA", "ANO_CONV", "ANO_DOC", "BANCO", "CDACAO", "CHAPA_PAT", "CODCONTRIBUICAO",
    "CODDIVIDA_FUNDADA", "CODLO", "CONTA_TIPO", "CONTA_XML", "CONTRATO_ADIT", "CONTRATO_ADIT_ANO",
    "CONTRATO_TIPO", "CONVENIO_ADIT", "CONVENIO_ADIT_ANO", "DECRETO", "DECRETO_TIPOALT", "DOC_FIN",
    "DOC_FIN_TIPO", "DVAGENCIA", "DVCONTA_XML", "EXERC_COMPET", "FONINDUSO", "FONRO", "FORN_IDENT",
    "FORN_TIPO", "GRUPO_DES", "GRUPO_PAT", "LICIT", "MES", "NUMCONTRATO", "NUMCONV", "NUMEROATO", "NUMLIC",
    "OBRA_ANO", "OBRA_NUMERO", "ORGAOCONCESSOR", "ORGAORECEBEDOR", "PROCESSO", "REGIMEDESPESA",
    "SUBDESDOBRO", "TIPOATO", "TIPO_MOV", "TPEM_NDOC", "UE", "VINCODIGO", "VINCODIGO_TCE", "ATO_DATA",
};

}  // namespace

// The left joins keep a ledger row even where a lookup has no match. Some join keys, such as
// CODLO, NUMCONV and VINCODIGO, are in the list of ledger columns to add, so
// completarBasePrincipal must have run before this text is used.
const char* const kDeCondiaTce =
    "CONDIA_TCE LEFT JOIN CONPLA_TCE ON CONPLA_TCE.BALCO = CONDIA_TCE.BALCO "
    "LEFT JOIN DESFOR ON DESFOR.CODIF = CONDIA_TCE.CODIF "
    "LEFT JOIN DF_CONTR ON DF_CONTR.CONTRATO = CONDIA_TCE.CONTRATO "
    "LEFT JOIN DF_CONC ON DF_CONC.NUMCONV = CONDIA_TCE.NUMCONV "
    "LEFT JOIN RECTAB ON RECTAB.CODRE = CONDIA_TCE.CODRE "
    "LEFT JOIN TABUNIDADE ON TABUNIDADE.CODLO = CONDIA_TCE.CODLO "
    "LEFT JOIN FONGRUPO ON FONGRUPO.FONGRUPO = CONDIA_TCE.FONGRUPO "
    "LEFT JOIN VINCODIGO ON VINCODIGO.VINCODIGO = CONDIA_TCE.VINCODIGO "
    "LEFT JOIN DESCON ON DESCON.CONTA = CONDIA_TCE.CONTA "
    "LEFT JOIN DESCON_DETALHE ON DESCON_DETALHE.CONTA = CONDIA_TCE.CONTA "
    "AND DESCON_DETALHE.CONTAD = CONDIA_TCE.CONTAD";

// Call this once per database copy: a second run would repeat the ALTER TABLE statements and try
// to add columns that are already there.
void PCASPBase::completarBasePrincipal()
{
    // Tables the demo's schema already has (its fragments grow) are kept as they are.
    QStringList tabelas;
    // Firebird pads system names with blanks, so without TRIM the comparison with the captured
    // table name would not match.
    quarv::db::DataSet relacoes = kwen.query(QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS"));
    for (relacoes.first(); !relacoes.eof(); relacoes.next())
        tabelas << relacoes.field(0).asString();
    // Captures the table name of a CREATE TABLE statement; an ALTER TABLE gives no match and is
    // therefore never filtered out.
    static const QRegularExpression criacao(QStringLiteral("^\\s*CREATE TABLE (\\w+)"));
    QString script;
    for (const auto& comando : quarv::demodb::SqlScript::split(QString::fromLatin1(kComplemento))) {
        const auto m = criacao.match(comando.text);
        // An existing table is skipped whole, without comparing its columns. For example, CREATE
        // TABLE TABCATEC is dropped when TABCATEC is in the list, while ALTER TABLE RECTAB is kept
        // in either case.
        if (!m.hasMatch() || !tabelas.contains(m.captured(1)))
            script += comando.text + QStringLiteral(";\n");
    }
    quarv::db::DataSet existentes = kwen.query(QStringLiteral(
        "SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'CONDIA_TCE'"));
    QStringList tem;
    for (existentes.first(); !existentes.eof(); existentes.next())
        tem << existentes.field(0).asString();
    QStringList novas;
    // Added columns get one text type whatever they hold, which is enough for the fragments to
    // resolve their names.
    for (const char* c : kColunasCondia)
        if (!tem.contains(QLatin1String(c)))
            novas << QStringLiteral("ADD %1 VARCHAR(30)").arg(QLatin1String(c));
    // With no column to add, the statement would be an ALTER TABLE without a clause, which is not
    // valid SQL.
    if (!novas.isEmpty())
        script += QStringLiteral("ALTER TABLE CONDIA_TCE %1;\n").arg(novas.join(QLatin1String(", ")));
    quarv::demodb::SqlScript::run(kwen, script, QStringLiteral("complemento"));
}

void PCASPBase::executar(const QString& itens, const QString& de)
{
    // The result is discarded because success means that nothing was thrown. On an empty ledger
    // the statement is still prepared, so unknown names are caught, but no expression is evaluated
    // on data.
    kwen.query(QStringLiteral("SELECT FIRST 1 %1 FROM %2").arg(itens, de));
}

}  // namespace pcasp_teste
