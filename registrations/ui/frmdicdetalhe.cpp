/*
 * Edits the movements of a consolidated debt: the debt's code, the reference month, the kind of
 * entry and the value. The constructor creates the fields and ties each one to a dataset column;
 * the base form then works through the overridden methods for defaults, checks and first focus. A
 * debt code can be typed, in which case it is looked up when the field is left, or picked in a
 * search that fills the same field. Blank fields are left alone until verificar.
 */
#include "registrations/ui/frmdicdetalhe.h"

#include "app/tdm.h"
#include "platform/db/clientdataset.h"
#include "registrations/formatos.h"
#include "registrations/ui/pesquisa.h"
#include "registrations/verificacoes.h"

#include <QComboBox>
#include <QLineEdit>

// The order matters: the constructor pairs these captions by position with the codes 01 to 04, so
// a new kind needs its caption here and a longer loop there.
const QStringList TFrmDicDetalhe::TiposLancamento{QStringLiteral("01 - Amortização"),
                                                  QStringLiteral("02 - Cancelamento"),
                                                  QStringLiteral("03 - Encampação"),
                                                  QStringLiteral("04 - Atualização")};

TFrmDicDetalhe::TFrmDicDetalhe(QWidget* parent)
    : TFrmCadastroBase(DM->CdsDicDetalhe, QStringLiteral("   MOVIMENTO DA DÍVIDA CONSOLIDADA"), parent)
{
    setObjectName(QStringLiteral("FrmDicDetalhe"));
    edtDivida = campoTexto(QStringLiteral("Dívida"), QStringLiteral("edtDivida"), 9, Tipo::Inteiro);
    botaoPesquisa(QStringLiteral("Consulta tabela de Dívida"), QStringLiteral("btnPesqDivida"),
                  [this] { PesquisarDivida(); });
    cbMes = campoLista(QStringLiteral("Mês Referência"), QStringLiteral("cbMes"), quarv::registros::listaMeses());
    cbTipo = campoLista(QStringLiteral("Tipo Lançamento"), QStringLiteral("cbTipo"), TiposLancamento);
    edtValor = campoTexto(QStringLiteral("Valor"), QStringLiteral("edtValor"), 0, Tipo::Valor);

    // Codes paired by position with the list captions, padded to two digits: i = 3 gives "03",
    // which stands at index 2 beside "03 - Encampação".
    QStringList meses, tipos;
    for (int i = 1; i <= 12; ++i)
        meses << QStringLiteral("%1").arg(i, 2, 10, QChar(u'0'));
    for (int i = 1; i <= 4; ++i)
        tipos << QStringLiteral("%1").arg(i, 2, 10, QChar(u'0'));
    vincular(QStringLiteral("CODDIC"), edtDivida, Tipo::Inteiro);
    vincular(QStringLiteral("MESREF"), cbMes, Tipo::Lista, meses);
    vincular(QStringLiteral("TPDETALHE"), cbTipo, Tipo::Lista, tipos);
    vincular(QStringLiteral("VLRDETALHE"), edtValor, Tipo::Valor);

    definirLista({{QStringLiteral("CODDIC"), QStringLiteral("Cód.Divida")},
                  {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição")},
                  {QStringLiteral("MESREF"), QStringLiteral("Mês Lançamento")},
                  {QStringLiteral("TPDETALHE"), QStringLiteral("Tipo Lançamento")},
                  {QStringLiteral("VLRDETALHE"), QStringLiteral("Valor")}});
    connect(edtDivida, &QLineEdit::editingFinished, this, [this] { saiuDivida(); });
    // Comes last, once the fields, their bindings and the list columns are all defined.
    iniciar();
}

void TFrmDicDetalhe::valoresPadrao()
{
    dataSet()[u"VLRDETALHE"].setValue(quarv::db::val(quarv::db::Decimal(0, 2)));
}

// Stops at the first failure and hands falha the field concerned, so the user sees one message at
// a time, in the order of the fields.
bool TFrmDicDetalhe::verificar()
{
    if (valor(QStringLiteral("CODDIC")).isEmpty())
        return falha(QStringLiteral("Dívida não informada!!!"), edtDivida);
    if (valor(QStringLiteral("MESREF")).isEmpty())
        return falha(QStringLiteral("Mês não informado!!!"), cbMes);
    if (valor(QStringLiteral("TPDETALHE")).isEmpty())
        return falha(QStringLiteral("Tipo de Lançamento não informado!!!"), cbTipo);
    if (!quarv::registros::lerValor(valor(QStringLiteral("VLRDETALHE"))))
        return falha(QStringLiteral("Valor do Lançamento não informado!!!"), edtValor);
    return true;
}

// Outside editing nothing is checked, so just moving through the form raises no message. A blank
// code also passes here, because verificar reports it.
void TFrmDicDetalhe::saiuDivida()
{
    if (!emEdicao())
        return;
    const QString t = edtDivida->text().trimmed();
    if (!t.isEmpty() && !verificacoes::dividaExiste(t))
        falha(QStringLiteral("Dívida Inválida!!!"), edtDivida);
}

void TFrmDicDetalhe::PesquisarDivida()
{
    const EscolhaPesquisa e =
        pesquisar(this, PedidoPesquisa::generica(QStringLiteral("   PESQUISA DÍVIDA "), pesquisas::dividas()));
    if (e && !e->value(QStringLiteral("CÓD.DÍVIDA")).isEmpty()) {
        // Editing has to be on before the text changes, so that the chosen code goes into a record
        // being edited. A cancelled search skips this and leaves the record as it was.
        garantirEdicao();
        edtDivida->setText(e->value(QStringLiteral("CÓD.DÍVIDA")));
    }
    edtDivida->setFocus();
}

QWidget* TFrmDicDetalhe::campoInicial() const { return edtDivida; }
