#pragma once
// The commitments behind the COLARE PDF attachment: the search with its many
// criteria (each typed value a bound parameter), a commitment's summary, the
// commitments of a number, and the storing of the PDF in DESPES.DOCUMENTO.

#include "platform/db/connection.h"
#include "platform/db/dataset.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace quarv::colare {

// What the search asks for; an empty text, a null date or no value leaves
// its criterion out.
struct CriteriosEmpenho {
    enum class Situacao { Todos, Feitos, Pendentes };

    std::optional<std::int64_t> numero;  // NEMPG
    QString licitacao;                   // PROCLIC contains it
    QString contrato;                    // CONTRATO contains it
    QString historico;                   // PRODU contains it, regardless of case
    QDate dataInicial;                   // DATAE from
    QDate dataFinal;                     // DATAE until
    std::optional<int> entidade;         // the allocation's EMPRESA
    // Masked codes as displayed, a blank for each untyped character: the
    // typed part starts the code, each blank stands for one character.
    QString funcional;
    QString categoria;
    // Supplier's name: words separated by ";", the first starts the name, the
    // others are anywhere in it.
    QString fornecedor;
    QString documento;                         // the supplier's INSMF, exactly
    Situacao pagamento = Situacao::Todos;      // paid / still to pay
    Situacao liquidacao = Situacao::Todos;     // liquidated / still to liquidate
    // Kinds of allocation; none marked: all of them.
    bool orcamentarios = false;
    bool restos = false;
    bool extras = false;
};

struct ResultadoPesquisaEmpenho {
    // Every commitment found (PKEMP, NEMPG, TPEM, EMPRESA, PROC, FICHA, DATAE,
    // NOME, INSMF, VADEM, VAPAG, ANULA, VALIQ, DTPAG, CODLO, CFPRO, CATEC,
    // ORDCRE, BALCO, EXTRA, CODIF, VINGRUPO, FONGRUPO, FONCODIGO, CONTRATO,
    // PROCLIC, PRODU, HISTORICO), newest first.
    db::DataSet empenhos;
    int quantidade = 0;
    double empenhado = 0;
    double liquidado = 0;
    double pago = 0;
};

// The search: the commitments (annulment rows not listed) with their
// supplier, allocation and amounts paid, annulled and liquidated.
ResultadoPesquisaEmpenho pesquisarEmpenhos(db::Connection& conexao, const CriteriosEmpenho& criterios);

// The entities not incorporated into another one, by code: (EMPRESA, NOME).
std::vector<std::pair<int, QString>> entidadesAtivas(db::Connection& conexao);
// The client's entity (CADCLI.EMPRESA); none when CADCLI is empty.
std::optional<int> entidadeDoCliente(db::Connection& conexao);

struct ResumoEmpenho {
    double valor = 0;  // VADEM
    QDate data;        // DATAE
    QString historico; // PRODU
    QString licitacao; // PROCLIC
};
// The commitment of a PKEMP; none when there is no such row.
std::optional<ResumoEmpenho> lerEmpenho(db::Connection& conexao, int pkemp);
// The PKEMPs of the commitments (not annulments) with a number.
std::vector<int> empenhosDoNumero(db::Connection& conexao, std::int64_t nempg);
// Stores the PDF as the commitment's document in its own transaction. Throws
// AppError when the commitment is not there (nothing is written).
void gravarDocumentoEmpenho(db::Connection& conexao, int pkemp, const QByteArray& pdf);

}  // namespace quarv::colare
