#pragma once
// What the 2018 procurement writers (ABL, RPL, PRL, DSI, HBL, JGL, HML, ARP)
// share: which processes of the purchasing tables belong to the month, the
// court's organ and unit codes of a process, the bidder's document, the
// latest session, the lote / item rows of a process (estimates and final
// prices, each in its GLOBAL, LOTE and ITEM branch), a bidder's certificates
// and the narrowing of the detail rows to their process.
//
// Every query names the process tables the same way: `c` CADLIC, `l`
// CADLICITACAO, `e` TABEMPRESA. Every query returns the process keys under
// the same names (codOrgao, codUnidade, exercicioLicitacao,
// nroProcessoLicitatorio); the organ and unit codes are 0 when the process
// has none, in the masters and in the details alike, so that a process
// without a unit keeps its details (its records carry "00").

#include "generation/consulta.h"
#include "generation/contextoexecucao.h"
#include "generation/registro.h"
#include "platform/db/dataset.h"
#include "platform/db/indicechave.h"

#include <QHash>
#include <QString>
#include <array>
#include <vector>

class TDmArqs_2019;

namespace quarv::gen {

// Which modalities a layout reports.
enum class ConjuntoLicitacao {
    Dispensa,     // DI01, DI02, IN01
    Competitivo,  // every other modality
    Adesao        // CON4, CON7, PP01, PE01 with price registration and adhesion
};

// The joined process tables: "cadlicitacao l inner join cadlic c ... inner join tabempresa e".
Consulta TabelasLicitacao();
// The process tables joined to a detail table by its process column `numlic`
// (" inner join cadlic c on c.numlic = <numlic> inner join cadlicitacao l ...").
Consulta JuncaoLicitacao(LiteralSql numlic);
// The month's processes of the set: completed (COMP "3"), homologated within
// the run's month, of the run's entities, of the set's modalities.
Consulta FiltroLicitacao(const ContextoExecucao& ctx, ConjuntoLicitacao conjunto);
// The process keys: codOrgao, codUnidade, exercicioLicitacao, nroProcessoLicitatorio.
Consulta ColunasChaveLicitacao();
// tipoProcesso of a dispensation or inexigibility (l CADLICITACAO, a missing
// public-call flag counting as "N"): DI01/DI02 1, IN01 2, IN01 with a public
// call 3, DI01/DI02 with a public call 4, else 0.
Consulta TipoProcessoDispensa();
// The latest session of the process of CADLIC `c` (SQL scalar).
Consulta UltimaSessaoLicitacao();
// tipoDocumento and nroDocumento of the DESFOR row `alias` ("01": 2 and the
// tax number, "02": 1 and the tax number, else 3 and the foreign document).
Consulta ColunasDocumento(const QString& alias);

// The estimate rows of the month's processes in their latest session (the
// three branches, repeated rows removed), as a derived table's body. Columns:
// ramo, numlic, sessao, the process keys, nroLote (as stored), nroItem,
// dscItem, vlCotPrecosUnitario, quantidade, unidade, dtCotacao.
Consulta EstimativasLicitacao(const ContextoExecucao& ctx, ConjuntoLicitacao conjunto);
// The final-price rows (all bidders, or the winners only) as a derived
// table's body. Columns: ramo, numlic, sessao, codif, subem, the process keys,
// tipoDocumento, nroDocumento, nomeRazaoSocial, nroInscricaoEstadual,
// ufInscricaoEstadual, nroLote, nroItem, dscItem, quantidade, unidade,
// vlUnitario, percDesconto, percDescontoInteiro, dtEnv, dtHomologacao,
// dtAdjudicacao, registroPreco.
Consulta PrecosFinaisLicitacao(const ContextoExecucao& ctx, ConjuntoLicitacao conjunto, bool soVencedores);
// The phase responsible persons (natural persons) of the month's processes,
// every session. Columns: the keys, numlic, numeroFase (what PEGA_NUMERO finds
// in the first two characters of the phase name), cpf, nome, cargo,
// logradouro, setor, cidade, uf, cep, telefone, email.
Consulta ResponsaveisFaseLicitacao(const ContextoExecucao& ctx, ConjuntoLicitacao conjunto);
// The budget allocations of the month's processes, summed per classification.
// Columns: the keys, codFuncao, codSubfuncao, codPrograma, naturezaAcao,
// nroProjAtiv, elementoDespesa, subElemento, codFonteRecurso, tipoProcesso, vlRecurso.
Consulta DotacoesLicitacao(const ContextoExecucao& ctx, ConjuntoLicitacao conjunto);

// The process keys of the records, as the layouts declare them.
inline constexpr auto kChaveLicitacao =
    campos(col("codOrgao", N, 2), col("codUnidade", N, 2), col("exercicioLicitacao", N, 4),
           col("nroProcessoLicitatorio", N, 12));
inline const QStringList kCamposChaveLicitacao = {QStringLiteral("codOrgao"), QStringLiteral("codUnidade"),
                                                   QStringLiteral("exercicioLicitacao"),
                                                   QStringLiteral("nroProcessoLicitatorio")};

// A bidder's certificates of a session: for each kind (INSS, FGTS, labour-debt
// clearance) the first certificate by code whose description holds the kind's
// word, read once for the month's processes.
class CertidoesLicitacao {
public:
    enum Tipo { INSS, FGTS, CNDT };
    CertidoesLicitacao(TDmArqs_2019& gerador, ConjuntoLicitacao conjunto);
    // Number, issue date, validity date of each kind in order (9 values,
    // NULL where the bidder has no such certificate).
    std::vector<db::Value> valores(const db::Value& numlic, const db::Value& sessao, const db::Value& codif) const;
    bool temAlguma(const db::Value& numlic, const db::Value& sessao, const db::Value& codif) const;

private:
    struct Certidao {
        db::Value numero, emissao, validade;
        bool achada = false;
    };
    QHash<QString, std::array<Certidao, 3>> m_certidoes;
};

// The nine certificate fields of a record, from the writer's values `primeiro`
// to `primeiro + 8`, numbers as `tipoNumero` (widths 20, 30 and 15).
template <int Primeiro>
constexpr auto camposCertidoes(TipoCampo tipoNumero) {
    return campos(arg("nroCertidaoRegularidadeINSS", tipoNumero, 20, Primeiro),
                  arg("dtEmissaoCertidaoRegularidadeINSS", DSBarra, 8, Primeiro + 1),
                  arg("dtValidadeCertidaoRegularidadeINSS", DSBarra, 8, Primeiro + 2),
                  arg("nroCertidaoRegularidadeFGTS", tipoNumero, 30, Primeiro + 3),
                  arg("dtEmissaoCertidaoRegularidadeFGTS", DSBarra, 8, Primeiro + 4),
                  arg("dtValidadeCertidaoRegularidadeFGTS", DSBarra, 8, Primeiro + 5),
                  arg("nroCNDT", tipoNumero, 15, Primeiro + 6), arg("dtEmissaoCNDT", DSBarra, 8, Primeiro + 7),
                  arg("dtValidadeCNDT", DSBarra, 8, Primeiro + 8));
}

// The lote as the court takes it: its digits, zero-padded to four, the
// rightmost four kept. A lote of more than four digits is logged on the
// current line of `gerador`'s file (it would be cut).
QString LoteLicitacao(TDmArqs_2019& gerador, const db::Value& lote);

// Values of the row at the positions, as a key of an IndiceChave.
std::vector<db::Value> chaveDe(const std::vector<db::Value>& linha, const std::vector<int>& posicoes);
// Positions of the columns in the result.
std::vector<int> posicoesDe(const db::DataSet& ds, const QStringList& colunas);

// The court's modality code of the opening layout: CCO2/CCO5 1, TOM3/TOM6 2,
// CON4/CON7 3, CS01 4, PP01 5, PE01 6, LEIL 7, else 0.
int ModalidadeAbertura(const QString& modlic);
// tipoLicitacao of a judgment criterion text (exact): 1 lowest price, 2 best
// technique, 3 technique and price, 4 discount / increment / highest price, else 0.
int TipoLicitacao(const QString& criterio);
// regimeExecucaoObras of an execution kind text (exact), else 0.
int RegimeExecucao(const QString& tipoExecucao);
// codAtribuicao of a committee member's role (trimmed), else 2.
int AtribuicaoMembro(const QString& cargo);
// naturezaCargo of a committee member's post kind (trimmed), else 6.
int NaturezaCargoMembro(const QString& tipo);
// tipoParecer of an opinion kind (trimmed): T 1, E 2, J 3, O 4, else 1.
int TipoParecer(const QString& parecer);

}  // namespace quarv::gen
