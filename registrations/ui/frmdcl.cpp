/*
 * Builds the entry form for one set of fiscal-responsibility values and checks it before it is
 * saved. The constructor creates the inputs, binds them to fields of DM->CdsDCL, sets the list
 * columns and calls iniciar last. One table, kValores, drives the creation, the binding and the
 * checks of the six money values. The arrays of edits in the constructor and in verificar are
 * matched to it by position, so the three must keep the same order.
 */
#include "registrations/ui/frmdcl.h"

#include "app/tdm.h"
#include "platform/db/clientdataset.h"
#include "registrations/formatos.h"
#include "registrations/ui/pesquisa.h"
#include "registrations/verificacoes.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

// One row of the table: the dataset field, the label, the widget's object name and the message
// shown when the value is missing. Labels and messages hold accented letters and are decoded as
// UTF-8; the other two are plain ASCII.
struct Valor {
    const char* campo;
    const char* rotulo;
    const char* nome;
    const char* mensagem;
};
// The six values, in the order of their checks.
const Valor kValores[] = {
    {"VLCONCGARANTIA", "Sld. Atual Conc.Garantias", "edtConcGarantia",
     "\"Saldo atual das concessões de garantia\" não informado!!!"},
    {"VLRECPRIVAT", "Rec.Privatização", "edtRecPrivat", "\"Receita de Privatização\" não informado!!!"},
    {"VLINCCONTRIB", "Lqd.Incentivo Contrib.", "edtIncContrib",
     "\"Valor Liquidado de incentivo a Contribuinte\" não informado!!!"},
    {"VLINCCONCINST", "Lqd.Incentivo Inst.Finan.", "edtIncConcInst",
     "\"Valor Liquidado de Incentivo concedido por Instituição\" não informado!!!"},
    {"VLINSCRPNINCCONTR", "RPNP. Incent.Contrib.", "edtRpnIncContr",
     "\"Valor Inscrito em Restos a Pagar Não Processados de Incentivo ao Contribuinte\" não informado!!!"},
    {"VLINSCRPNINCINST", "RPNP. Incent.Inst.Financ.", "edtRpnIncInst",
     "\"Valor Inscrito em Restos a Pagar Não Processados de Incentivo concedido por Instituição Financeira\" não "
     "informado!!!"},
};

}  // namespace

TFrmDCL::TFrmDCL(QWidget* parent)
    : TFrmCadastroBase(DM->CdsDCL, QStringLiteral("   DADOS COMPLEMENTARES LRF"), parent)
{
    setObjectName(QStringLiteral("FrmDCL"));
    setWindowTitle(TDM::CaptionForm());
    // The helper creates the four inputs together; their pointers are kept because verificar and
    // the searches use them later.
    const CamposEntidadeUnidade eu = camposEntidadeEUnidade();
    edtEmpresa = eu.empresa;
    edtPoder = eu.poder;
    edtOrgao = eu.orgao;
    edtUnidade = eu.unidade;
    cbMes = campoLista(QStringLiteral("Mês Referência"), QStringLiteral("cbMes"), quarv::registros::listaMeses());
    // Holds the addresses of the members, so the loop can fill them in. Swapping two entries would
    // put a value under another label and into another database field.
    QLineEdit** edits[] = {&edtConcGarantia, &edtRecPrivat, &edtIncContrib,
                           &edtIncConcInst,  &edtRpnIncContr, &edtRpnIncInst};
    for (std::size_t i = 0; i < std::size(kValores); ++i) {
        *edits[i] = campoTexto(QString::fromUtf8(kValores[i].rotulo), QString::fromLatin1(kValores[i].nome), 0,
                               Tipo::Valor);
        vincular(QString::fromLatin1(kValores[i].campo), *edits[i], Tipo::Valor);
    }
    // Codes in month order, "01" to "12", matched by position to the names in the combo: the third
    // entry goes with "03". The zero padding is part of the stored text.
    QStringList meses;
    for (int i = 1; i <= 12; ++i)
        meses << QStringLiteral("%1").arg(i, 2, 10, QChar(u'0'));
    vincular(QStringLiteral("EMPRESA"), edtEmpresa, Tipo::Inteiro);
    vincular(QStringLiteral("PODER"), edtPoder, Tipo::Texto);
    vincular(QStringLiteral("ORGAO"), edtOrgao, Tipo::Texto);
    vincular(QStringLiteral("UNIDADE"), edtUnidade, Tipo::Texto);
    vincular(QStringLiteral("MESREF"), cbMes, Tipo::Lista, meses);

    definirLista({{QStringLiteral("EMPRESA"), QStringLiteral("Entidade")},
                  {QStringLiteral("PODER"), QStringLiteral("Poder")},
                  {QStringLiteral("ORGAO"), QStringLiteral("Orgão")},
                  {QStringLiteral("UNIDADE"), QStringLiteral("Unidade")},
                  {QStringLiteral("MESREF"), QStringLiteral("Mês Referência")}});
    iniciar();
}

// Checks run in screen order and stop at the first failure, so the user sees one message at a
// time, tied to the input that caused it.
bool TFrmDCL::verificar()
{
    if (!verificarEntidadeEUnidade(edtEmpresa, edtPoder, edtOrgao, edtUnidade))
        return false;
    if (valor(QStringLiteral("MESREF")).isEmpty())
        return falha(QStringLiteral("Mês de Referencia não informado!!!"), cbMes);
    // Same order as kValores, so that a missing value brings up its own message and points to its
    // own input.
    QLineEdit* edits[] = {edtConcGarantia, edtRecPrivat, edtIncContrib, edtIncConcInst, edtRpnIncContr, edtRpnIncInst};
    // Zero is a value; only an empty one is refused.
    for (std::size_t i = 0; i < std::size(kValores); ++i)
        if (!quarv::registros::lerValor(edits[i]->text()))
            return falha(QString::fromUtf8(kValores[i].mensagem), edits[i]);
    return true;
}

void TFrmDCL::PesquisarEntidade() { pesquisarEntidade(edtEmpresa); }

// The unit is identified by all three codes together, so the search receives the three inputs.
void TFrmDCL::PesquisarUnidade() { pesquisarUnidade(edtPoder, edtOrgao, edtUnidade); }

QWidget* TFrmDCL::campoInicial() const { return edtEmpresa; }
