#pragma once
// The SICOM generator of exercise 2019: run control, the file engine that
// every layout writer uses, the validation log and the layout writers.
//
// A writer is a member function that follows one pattern:
//
//   void TDmArqs_2019::ORGAO(const QString& Mes) {
//       Criar_Arquivo("ORGAO.TXT", 405);          // file name, trailer width
//       SQL("select ... where a.empresa in (" + TodasEntidades + ")");
//       for (CdsSql.first(); !CdsSql.eof(); CdsSql.next()) {
//           if (CdsSql["cpfgestor"].asString().trimmed().isEmpty())
//               Log("M.ORGAO.0001", "...", "E", Arq, "...", "...", Seq);
//           GravaRegistro({
//               {"tipoRegistro", "N", 2, "10"},
//               {"codOrgao", "N", 2, CdsSql["codaudesp"].asString()},
//               ...
//               Sequencial(),
//           });
//       }
//       Fechar_Arquivo();                          // trailer "99", blanks, line number
//   }
//
// Every line of a file must have the layout's length (trailer width + 2 + the
// width of the line number, or the length given to Criar_Arquivo for a layout
// without trailer); GravaLinha checks it for every line.

#include "generation/arquivosaida.h"
#include "generation/campo.h"
#include "generation/idmgeracao.h"
#include "generation/igeracaoobserver.h"
#include "generation/regrasmotor.h"
#include "platform/db/clientdataset.h"
#include "platform/db/dataset.h"
#include "platform/db/decimal.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <atomic>
#include <initializer_list>
#include <vector>

class TDmArqs_2019 : public QObject, public IDmGeracao {
public:
    // With an owner the generator is freed together with it.
    explicit TDmArqs_2019(QObject* Owner = nullptr, RegrasMotor regras = RegrasMotor::exercicio2019());
    ~TDmArqs_2019() override;

    // ---- IDmGeracao ----
    bool Gera_arquivos(const QString& Tipo, const QString& UG, const QString& Caminho, const QString& Mes,
                       bool _zipar) override;
    quarv::db::DataSet& GetDataSourceLog() override { return CdsLog; }
    int GetQuantidadeErros() const override { return ErrosGeral; }
    bool Cancelar() override;
    void PrintRelatorioErros(const QString& Entidade, const QString& Mes) override;
    void setObserver(IGeracaoObserver* observer) override;

    // ---- file engine ----
    // Formats one field (see formatacampo.h). A value that does not fit, or a
    // negative amount without room for its sign, is logged as an error of the
    // current file and line. A "V" value that is not a number or a date value
    // that is not a date ends the run (ErroGeracao).
    QString Ret(const QString& Tipo, const QString& Valor, int Tamanho);
    // Starts the file _File in PathTXT. Tambranco99: blanks of the trailer
    // ("99" line), 0 for none. TamanhoLinha: length of every line; -1 gives
    // Tambranco99 + 2 + TamSequencia (a layout without trailer gives its own
    // length; 0 for a file that holds no line). TamSequencia: width of the line
    // number in the trailer.
    void Criar_Arquivo(const QString& _File, int Tambranco99, int TamanhoLinha = -1, int TamSequencia = 6);
    // Opens the master query into CdsSql (all rows fetched); the "?" markers
    // take the params in order.
    void SQL(const QString& S, const quarv::db::Params& params = {});
    // Writes one line of the current file. A line whose length differs from
    // the layout's is logged as an error and cut or blank-padded to it.
    void GravaLinha(const QString& Linha);
    // Formats every field with Ret, logs every field that does not fit (file,
    // line and field name), joins them and writes the line.
    void GravaRegistro(std::initializer_list<Campo> campos);
    void GravaRegistro(const std::vector<Campo>& campos);
    // The same line without writing it.
    QString MontaRegistro(std::initializer_list<Campo> campos);
    QString MontaRegistro(const std::vector<Campo>& campos);
    // The line-number field of the line being built (kind "N", the file's width).
    Campo Sequencial() const;
    // Writes the trailer (when the file has one), closes the file and fills
    // its row of the file list.
    void Fechar_Arquivo();
    static QString Arredonda_ret_String(double Valor, int Decimal);
    static QString Arredonda_ret_String(const quarv::db::Decimal& Valor, int Decimal);

    // ---- validation log ----
    // The log's fields (erro, descricao, tipo, Arquivo, linha, problema,
    // solucao), defined on a closed in-memory dataset without fields.
    static void DefineCamposLog(quarv::db::DataSet& log);
    void Log(const QString& Erro, const QString& Descricao, const QString& Tipo, const QString& Arquivo,
             const QString& Problema, const QString& Solucao, int Linha);
    static QString IifStr(bool Quest, const QString& Var1, const QString& Var2) { return Quest ? Var1 : Var2; }

    // ---- file names ----
    // code + MM + the exercise's last two digits + ".txt" (monthly files).
    QString NomeMensal(const QString& codigo, const QString& Mes) const;
    // code + the four-digit exercise + ".txt" (planning files).
    QString NomeAnual(const QString& codigo) const;

    // ---- datasets ----
    quarv::db::DataSet CdsLog;  // erro, descricao, tipo, Arquivo, linha, problema, solucao
    quarv::db::ClientDataSet CdsSql, CdsSql2, CdsSql3, CdsSql4, CdsSql5, CdsSql6;
    quarv::db::ClientDataSet qratualiza;  // update statements: qratualiza.connection()->execute(...)
    quarv::db::DataSet CdsTemp;           // scratch table of the fuel stock layout
    quarv::db::DataSet cdsArqsAux;        // action rows of the planning run (fields set by its writers)

    // ---- run state (read by the writers) ----
    std::atomic<bool> Cancela{false};
    bool zipar = false;
    int QtdLinha = 0;    // lines written to the current file
    int QtdErros = 0;    // error records of the current file
    int Seq = 1;         // number of the next line of the current file
    int ILst = -1;       // row of the current file in the file list
    QStringList ListaArq;
    ArquivoSaida Arquivo;
    QString PathTXT;
    QString NomeZip;
    QString Arq;         // current file name (without folder)
    QString TipoErro;    // "ERRO" / "ADVERTENCIA" / empty
    QString Entidade;
    QString EntidadeTCE;
    QString TodasEntidades;
    QString CodMun;
    QString Exerc;
    QString TipoArq;
    QString DtGeracao;
    int ErrosGeral = 0;

    const RegrasMotor& regras() const { return m_regras; }
    IGeracaoObserver& observador() { return *m_obs; }

    // ---- monthly run (month as two digits) ----
    void IDE(const QString& Mes);
    void ORGAO(const QString& Mes);
    void ISI(const QString& Mes);
    void UOC(const QString& Mes);
    void REC(const QString& Mes);
    void ARE(const QString& Mes);
    void AOC(const QString& Mes);
    void COB(const QString& Mes);
    void EMP(const QString& Mes);
    void ANL(const QString& Mes);
    void EOC(const QString& Mes);
    void LQD(const QString& Mes);
    void ALQ(const QString& Mes);
    void EXT(const QString& Mes);
    void AEX(const QString& Mes);
    void OPS(const QString& Mes);
    void AOP(const QString& Mes);
    void CON(const QString& Mes);
    void RSP(const QString& Mes);
    void CTB(const QString& Mes);
    void TRB(const QString& Mes);
    void CVC(const QString& Mes);
    void ECL(const QString& Mes);
    void DMR(const QString& Mes);
    void TFR(const QString& Mes);
    void DCL(const QString& Mes);
    void DIC(const QString& Mes);
    void PAR(const QString& Mes);
    void DFR(const QString& Mes);
    void AAL(const QString& Mes);
    void PCT(const QString& Mes);
    void LNC(const QString& Mes);
    void ABL(const QString& Mes);
    void RPL(const QString& Mes);
    void HBL(const QString& Mes);
    void JGL(const QString& Mes);
    void HML(const QString& Mes);
    void PRL(const QString& Mes);
    void ARP(const QString& Mes);
    void DSI(const QString& Mes);
    // ---- planning-law run ----
    void IDE_LOA();
    void ORGAO_LOA();
    void UOCAAAA_LOA();
    void ISIAAAA_LOA();
    void LPPAAAA_LOA();
    void PROAAAA_LOA();
    void AMPAAAA_LOA();
    void LDOAAAA_LOA();
    void LOCAAAA_LOA();
    void RECAAAA_LOA();
    void DSPAAAA_LOA();
    void PPACCCAA_DOC();
    void LDOCCCAA_DOC();
    void LOACCCAA_DOC();
    // ---- payroll run ----
    void EFP(const QString& Mes);

    // A layout not generated yet in this version: its file holds only the
    // trailer, and a warning names the layout.
    void LeiautePendente(const QString& leiaute, const QString& _File, int Tambranco99, int TamanhoLinha = -1);
    // A layout the court receives without records in this exercise: its file
    // holds only the trailer.
    void LeiauteSemRegistros(const QString& _File, int Tambranco99);

private:
    void verificaCancelamento();
    void fecharSemTrailer();
    QString formatar(const char* nome, QLatin1StringView tipo, const QString& valor, int tamanho);
    QString montar(const Campo* campos, size_t n);
    bool verificaConfiguracao(const QString& Tipo, const QString& Mes);
    bool preChecagens();
    bool verificaEntidades();
    bool verificaMunicipio();
    bool verificaSequencial(const QString& Mes);
    void geraMensal(const QString& Mes);
    void geraLoa();
    void geraFolha(const QString& Mes);
    bool compacta(const QString& mesArgumento);
    void criaLog();
    QString nomeFornecedor() const;

    RegrasMotor m_regras;
    IGeracaoObserver m_semObservador;
    IGeracaoObserver* m_obs = &m_semObservador;
    int m_trailer = 0;
    int m_tamanhoLinha = 0;
    int m_tamanhoSequencia = 6;
    bool m_emExecucao = false;
};
