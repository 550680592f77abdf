#pragma once
// A 2018 demo database of its own for each balance-layout test, the global
// data module connected to it, and a 2018 generator set up for the balance
// run of an entity list. Helpers insert small, known accounting data for
// entities of their own, so that expected lines do not depend on the demo's
// volumes.

#include "baseleiautes.h"
#include "generation/2018/tdmarqs_2018.h"
#include "tests/generation/basedemoteste.h"

#include <gtest/gtest.h>

class BaseBalanco2018 : public ::testing::Test {
protected:
    BaseBalanco2018() : base(2018) {}
    ~BaseBalanco2018() override { g.reset(); }

    // The generator as the run control leaves it before the balance writers.
    TDMArqs_2018& gerador(const QString& entidades) {
        g = std::make_unique<TDMArqs_2018>();
        g->setObserver(&obs);
        quarv::gen::ContextoExecucao ctx;
        for (const QString& e : entidades.split(QLatin1Char(',')))
            ctx.entidades.push_back(e.trimmed().toInt());
        ctx.exercicio = 2018;
        ctx.pasta = base.saida();
        g->preparar(ctx, base.umValor(QStringLiteral("select cod_munic from cadcli")),
                    QDate::currentDate().toString(QStringLiteral("ddMMyyyy")));
        return *g;
    }

    int executa(const QString& sql, const quarv::db::Params& params = {}) {
        return base.dm().Conexao.execute(sql, params);
    }
    QString umValor(const QString& sql, const quarv::db::Params& params = {}) {
        const auto r = base.dm().Conexao.query(sql, params);
        return r.physicalRowCount() ? quarv::db::valueToText(r.physicalRow(0).at(0)) : QString();
    }

    // An entity of the test (type 3: no organ-type rule applies).
    void entidade(int empresa, int codOrgao, int codUnidade, const QString& nome = QStringLiteral("FUNDO TESTE"),
                  int tipo = 3) {
        using quarv::db::val;
        executa(QStringLiteral("insert into tabempresa (empresa, nome, cgc, tipo, codaudesp, cod_unid, endereco, "
                               "bairro, cep) values (?, ?, '11222333000181', ?, ?, ?, 'Rua do Teste', 'Centro', "
                               "'75990000')"),
                {val(empresa), val(nome), val(tipo), val(codOrgao), val(codUnidade)});
    }
    // An account of the chart (created or retitled).
    void conta(const QString& balco, const QString& titulo, const QString& indicador) {
        using quarv::db::val;
        executa(QStringLiteral("update or insert into conpla_tce (balco, titco, identificador_sup_finan) "
                               "values (?, ?, ?) matching (balco)"),
                {val(balco), val(titulo), val(indicador)});
    }
    // A diary row (its key from the diary's generator).
    void lancamento(int ug, const QString& balco, int ie, const QDate& data, const char* debito,
                    const char* credito) {
        using quarv::db::val;
        executa(QStringLiteral("insert into condia_tce (ug, balco, ie, datae, debit, credi) values (?, ?, ?, ?, "
                               "cast(? as numeric(15,2)), cast(? as numeric(15,2)))"),
                {val(ug), val(balco), val(ie), val(data), val(QString::fromLatin1(debito)),
                 val(QString::fromLatin1(credito))});
    }

    QStringList linhas(const QString& arquivo) const { return linhasArquivo(base.saida(), arquivo); }
    QStringList codigos() { return codigosDoLog(*g); }
    QString campoLog(int registro, const char* campo) { return campoDoLog(*g, registro, campo); }

    BaseDemoTeste base;
    ObservadorGravador obs;
    std::unique_ptr<TDMArqs_2018> g;
};

// An amount as kind "V" writes it: two decimals, a decimal comma, zeros on
// the left, a minus sign in the first position.
inline QString Vl(const QString& valor, int largura = 13) {
    if (valor.startsWith(QLatin1Char('-')))
        return QStringLiteral("-") + valor.mid(1).rightJustified(largura - 1, QLatin1Char('0'));
    return valor.rightJustified(largura, QLatin1Char('0'));
}
