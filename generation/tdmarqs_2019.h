#pragma once
// The SICOM generator of exercise 2019: the run's state (context, file
// engine, municipality, generation date), run control, the validation log and
// the services the layout writers use. The writers are not members: each is a
// free function of its own source, declared and listed in its exercise's
// catalogue (catalogo_2019.h):
//
//   constexpr auto kDCL10 = campos(fixo("tipoRegistro", N, 2, "10"), col("codOrgao", N, 2, "CodOrgao"), ...);
//   static_assert(largura(kDCL10) + 6 == linhaMensal2019("DCL"));
//
//   void quarv::gen::escreverDCL(TDmArqs_2019& g) {
//       g.Criar_Arquivo(ExecucaoLeiaute::Mensal, "DCL");
//       Consulta q("select ... from quarv_dcl a where a.empresa ");
//       q << emLista(g.contexto().entidades) << " and a.mesref = " << valor(g.contexto().mesTexto());
//       const auto ds = g.Abrir(q);
//       const RegistroVinculado r10(kDCL10, ds);
//       for (const auto& linha : Linhas{ds})
//           g.motor().grava(r10, linha);
//       g.Fechar_Arquivo();
//   }
//
// and its row in the catalogue, with its file name rule, line and trailer:
//
//   escrito(E::Mensal, "DCL", R::Mensal, 82, &escreverDCL),

#include "generation/catalogo.h"
#include "generation/consulta.h"
#include "generation/contextoexecucao.h"
#include "generation/idmgeracao.h"
#include "generation/igeracaoobserver.h"
#include "generation/motorarquivos.h"
#include "generation/regrasmotor.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/db/decimal.h"

#include <QObject>
#include <QString>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

class TDmArqs_2019 : public QObject, public IDmGeracao {
public:
    // With an owner the generator is freed together with it.
    explicit TDmArqs_2019(QObject* Owner = nullptr, RegrasMotor regras = RegrasMotor::exercicio2019());
    ~TDmArqs_2019() override;

    // ---- IDmGeracao ----
    bool Gera_arquivos(const quarv::gen::ContextoExecucao& contexto) override;
    quarv::db::DataSet& GetDataSourceLog() override { return m_motor.log(); }
    int GetQuantidadeErros() const override { return m_motor.erros(); }
    bool Cancelar() override;
    void PrintRelatorioErros(const QString& Entidade, const QString& Mes) override;
    void setObserver(IGeracaoObserver* observer) override;

    // ---- the run ----
    // Sets the generator up as the run control leaves it before the writers
    // (context with its exercise, municipality, generation date "ddMMyyyy"),
    // so that a writer can be called alone.
    void preparar(const quarv::gen::ContextoExecucao& contexto, const QString& codMun, const QString& dtGeracao);
    const quarv::gen::ContextoExecucao& contexto() const { return m_ctx; }
    quarv::gen::MotorArquivos& motor() { return m_motor; }
    // Writes one layout of the catalogue (its writer, or its trailer-only file).
    void geraLeiaute(const quarv::gen::Leiaute& leiaute);
    // The file name of a layout in this run.
    QString nomeArquivo(const quarv::gen::Leiaute& leiaute) const;
    // The name of the run's archive: "QUARV_" + run + "_" + entity ("CONSOLIDADO"
    // for several) + "_" + month ("00" for the planning-law run) + ".zip".
    QString nomeZip() const;
    // The exercise's layouts of every run, in the court's order.
    virtual std::span<const quarv::gen::Leiaute> catalogo() const;
    // The layout `codigo` of run `execucao` in this exercise's catalogue.
    const quarv::gen::Leiaute& leiaute(quarv::gen::ExecucaoLeiaute execucao,
                                       std::string_view codigo) const;

    static QString Arredonda_ret_String(const quarv::db::Decimal& Valor, int Decimal);

    // ---- what the writers use ----
    // Starts the file of the catalogue's layout `codigo` of run `execucao`.
    void Criar_Arquivo(quarv::gen::ExecucaoLeiaute execucao, std::string_view codigo);
    void Fechar_Arquivo() { m_motor.fechar(); }
    // Runs a query (all rows fetched) with the cancellation checks and the
    // progress of the current file.
    quarv::db::DataSet Abrir(const quarv::gen::Consulta& consulta);
    // A single pass over a large master result (the month's diary): each row
    // goes to the sink as it is fetched and is not kept, so the writing
    // overlaps nothing but costs no copy of the result either. The sink's
    // `start` resolves the columns; cancellation is checked as rows arrive.
    void Percorrer(const quarv::gen::Consulta& consulta, const quarv::db::RowSink& sink);
    // Runs the commands in one transaction, committed only when every one of
    // them ran and the run was not cancelled: otherwise nothing is stored.
    void Gravar(const std::vector<quarv::gen::Consulta>& comandos);
    // A problem of the current file and line.
    void LogLinha(const QString& Erro, const QString& Descricao, const QString& Tipo, const QString& Problema,
                  const QString& Solucao) {
        m_motor.LogLinha(Erro, Descricao, Tipo, Problema, Solucao);
    }
    // Receives every query a writer runs (benchmarks and tests).
    void setObservadorConsultas(std::function<void(const quarv::gen::Consulta&)> f) { m_consultas = std::move(f); }
    const QString& CodMun() const { return m_codMun; }
    const QString& DtGeracao() const { return m_dtGeracao; }

protected:
    // The exercise's own checks, in the run control's order. The 2019 run has
    // no check of the whole database and no balance run.
    virtual bool preChecagens();
    virtual bool verificaSequencial();

private:
    void esquecerCancelamento();
    bool verificaEntidades();
    bool verificaMunicipio();
    // Before the balance layouts (only exercises whose catalogue has a balance
    // run reach it): the year's closing entries must be in the diary.
    bool verificaBalanco();
    bool temBalanco() const;
    void geraExecucao(quarv::gen::ExecucaoLeiaute execucao);
    // Packs the run's files; on failure the reason is in m_motivoZip.
    bool compacta(bool comAguarde = true);
    // A cancellation that came before this call (packing included) takes the
    // run's new archive away and ends the run as cancelled (throws
    // CancelamentoGeracao); one that comes after finds the run over.
    void encerraSeCancelado();
    QString nomeFornecedor() const;
    void leiautePendente(const quarv::gen::Leiaute& leiaute);

    quarv::gen::MotorArquivos m_motor;
    quarv::gen::ContextoExecucao m_ctx;
    QString m_codMun;
    QString m_dtGeracao;
    QString m_entidadeTCE;
    QString m_nomeZip;
    QString m_motivoZip;
    bool m_emExecucao = false;
    std::function<void(const quarv::gen::Consulta&)> m_consultas;
};

// The rows of a fetched result in order, for range-for.
struct Linhas {
    const quarv::db::DataSet& ds;
    struct It {
        const quarv::db::DataSet* ds;
        int i;
        const std::vector<quarv::db::Value>& operator*() const { return ds->physicalRow(i); }
        It& operator++() {
            ++i;
            return *this;
        }
        bool operator!=(const It& o) const { return i != o.i; }
    };
    It begin() const { return {&ds, 0}; }
    It end() const { return {&ds, ds.physicalRowCount()}; }
};
