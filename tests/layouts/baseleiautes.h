#pragma once
// A demo database of its own for each layout test (scale 1), the global data
// module connected to it as the module connects, an output folder, and a
// generator of the database's exercise set up for one writer as the run
// control sets it up.

#include "app/tdm.h"
#include "generation/2018/tdmarqs_2018.h"
#include "generation/tdmarqs_2019.h"
#include "platform/db/cp1252.h"
#include "tests/generation/observadorgravador.h"
#include "tests/support/demodb_fixture.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <memory>
#include <ostream>

// The lines of a file of the output folder `pasta` (Windows-1252, CR LF),
// without their ends; a missing file, or a line without its CR, shows as a
// line of its own.
inline QStringList linhasArquivo(const QString& pasta, const QString& arquivo) {
    QFile f(pasta + arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return {QStringLiteral("<sem arquivo ") + arquivo + QLatin1Char('>')};
    const QByteArray bytes = f.readAll();
    QStringList r;
    for (const QByteArray& l : bytes.split('\n')) {
        if (l.isEmpty())
            continue;
        QByteArray x = l;
        if (x.endsWith('\r'))
            x.chop(1);
        else
            r.append(QStringLiteral("<linha sem CR LF>"));
        r.append(quarv::db::fromCp1252(x));
    }
    return r;
}
// The validation codes a generator logged, in order.
inline QStringList codigosDoLog(TDmArqs_2019& gerador) {
    QStringList r;
    auto& log = gerador.GetDataSourceLog();
    for (log.first(); !log.eof(); log.next())
        r.append(log[u"erro"].asString());
    return r;
}
// One field of the n-th record of a generator's log (1-based).
inline QString campoDoLog(TDmArqs_2019& gerador, int registro, const char* campo) {
    auto& log = gerador.GetDataSourceLog();
    log.setRecordNo(registro);
    return log[QString::fromLatin1(campo)].asString();
}

class BaseLeiautes {
public:
    // `exercicio`: the demo database's exercise (2019, or 2018 for the 2018 generator).
    explicit BaseLeiautes(int exercicio = 2019) : m_demo(exercicio) {
        m_saida = m_demo.pasta() + QStringLiteral("/saida/");
        QDir().mkpath(m_saida);
        m_dm = std::make_unique<TDM>();
        DM = m_dm.get();
        m_dm->conectar();
    }
    ~BaseLeiautes() {
        m_gerador.reset();
        DM = nullptr;
        m_dm.reset();
    }

    // Output folder, ending with "/".
    const QString& saida() const { return m_saida; }
    const quarv::test::DemoDb& demo() const { return m_demo; }
    int executa(const QString& sql, const quarv::db::Params& params = {}) {
        return m_dm->Conexao.execute(sql, params);
    }
    QString umValor(const QString& sql) {
        const auto r = m_dm->Conexao.query(sql);
        return r.physicalRowCount() ? quarv::db::valueToText(r.physicalRow(0).at(0)) : QString();
    }

    // A generator for the entity list, as the run control leaves it before
    // the writers (exercise, municipality, generation date, counters).
    // `mes`: the month of the monthly and payroll writers (0 for the planning run).
    // G: the generator's class; by default the one of the database's exercise
    // (TDMArqs_2018 for a 2018 database).
    template <class G = TDmArqs_2019>
    G& gerador(const QString& entidades = QStringLiteral("1"), int mes = 0) {
        const int exercicio = umValor(QStringLiteral("select mexer from cadcli")).toInt();
        std::unique_ptr<TDmArqs_2019> g;
        if constexpr (std::is_same_v<G, TDmArqs_2019>) {
            if (exercicio == 2018)
                g = std::make_unique<TDMArqs_2018>();
            else
                g = std::make_unique<TDmArqs_2019>();
        } else {
            g = std::make_unique<G>();
        }
        G& r = static_cast<G&>(*g);
        m_gerador = std::move(g);
        m_gerador->setObserver(&obs);
        quarv::gen::ContextoExecucao ctx;
        for (const QString& e : entidades.split(QLatin1Char(',')))
            ctx.entidades.push_back(e.trimmed().toInt());
        ctx.mes = mes;
        ctx.exercicio = exercicio;
        ctx.pasta = m_saida;
        m_gerador->preparar(ctx, umValor(QStringLiteral("select cod_munic from cadcli")),
                            QDate::currentDate().toString(QStringLiteral("ddMMyyyy")));
        return r;
    }
    // The generator of a 2018 database (BaseLeiautes(2018)).
    TDMArqs_2018& gerador2018(const QString& entidades = QStringLiteral("1"), int mes = 0) {
        return dynamic_cast<TDMArqs_2018&>(gerador(entidades, mes));
    }

    // The lines of an output file (Windows-1252, CR LF), without their ends.
    QStringList linhas(const QString& arquivo) const { return linhasArquivo(m_saida, arquivo); }

    // The validation codes logged, in order.
    QStringList codigos() { return codigosDoLog(*m_gerador); }
    // One field of the n-th record of the log (1-based).
    QString campoLog(int registro, const char* campo) { return campoDoLog(*m_gerador, registro, campo); }

    // A responsible person of an entity with a fixed address, telephone and
    // e-mail ("Rua das Flores,10", "Centro", "CIDADE TESTE", "GO", "75990000",
    // "6436210000", "<first name>@teste.go.gov.br"). An invalid end date is
    // an open term.
    void insereResponsavel(int empresa, int codigo, const QString& tipoResp, const QString& nome,
                           const QString& cpf, const QDate& inicio, const QDate& fim,
                           const QString& oab = QString()) {
        auto texto = [](const QString& s) {
            return s.isNull() ? quarv::db::Value(quarv::db::Null{}) : quarv::db::Value(s);
        };
        executa(QStringLiteral(
                    "insert into responsaveis (empresa, codigo, nome, cargo, cpf, endereco, numero, bairro, municipio, "
                    "estado, cep, dddfone, fone, data_inicio, data_fim, email, tipo_resp, crc, uf_crc, provimento, "
                    "cnpj_empresa_terc, razao_empresa_terc, escolaridade, oab, ufoab) values (?, ?, ?, ?, ?, "
                    "'Rua das Flores', '10', 'Centro', 'CIDADE TESTE', 'GO', '75990000', '64', '36210000', ?, ?, ?, "
                    "?, 'GO012345O5', 'GO', '3 - Terceirizado', '11.222.333/0001-44', 'Contabilidade Teste Ltda', "
                    "5, ?, 'GO')"),
                {quarv::db::val(empresa), quarv::db::val(codigo), quarv::db::val(nome),
                 quarv::db::val(QStringLiteral("Cargo de ") + nome.section(QLatin1Char(' '), 0, 0)),
                 quarv::db::val(cpf), quarv::db::val(inicio), quarv::db::val(fim),
                 quarv::db::val(nome.section(QLatin1Char(' '), 0, 0).toLower() + QStringLiteral("@teste.go.gov.br")),
                 quarv::db::val(tipoResp), texto(oab)});
    }

    ObservadorGravador obs;

private:
    quarv::test::DemoDb m_demo;
    QString m_saida;
    std::unique_ptr<TDM> m_dm;
    std::unique_ptr<TDmArqs_2019> m_gerador;
};

// Readable texts in the failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// Blank-padded text and zero-padded numbers, to write expected lines as the
// layouts' field tables read.
inline QString S(const QString& texto, int largura) { return texto.leftJustified(largura, QLatin1Char(' '), true); }
inline QString B(int largura) { return QString(largura, QLatin1Char(' ')); }
inline QString N(const QString& digitos, int largura) { return digitos.rightJustified(largura, QLatin1Char('0')); }
inline QString N(long long n, int largura) { return N(QString::number(n), largura); }
// An amount as kind "V" writes it ("1234,50" -> "0000001234,50", "-200,00" -> "-000000200,00" for 13).
inline QString V(const char* valor, int largura = 13) {
    const QString v = QString::fromLatin1(valor);
    return v.startsWith(QLatin1Char('-')) ? QStringLiteral("-") + N(v.mid(1), largura - 1) : N(v, largura);
}
// A decimal value for a fixture row, and SQL NULL.
inline quarv::db::Value dec(const char* v) { return quarv::db::val(*quarv::db::Decimal::parse(QString::fromLatin1(v))); }
inline quarv::db::Value nulo() { return quarv::db::Value(quarv::db::Null{}); }
// The closing line: "99", the trailer's blanks and its own line number.
inline QString trailer(int brancos, int seq) { return QStringLiteral("99") + B(brancos) + N(seq, 6); }
