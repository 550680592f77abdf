/*
 * Builds and checks the entry form for consolidated debt, and shows the selected debt's balances
 * beside it. The inputs are bound to DM->CdsDic, while the balances are read only, from a second
 * dataset, DM->CdsDicSaldo, queried again by debt code when the record changes. Codes typed for
 * the entity, unit and creditor are looked up as the user leaves the field; verificar then makes
 * the checks for the whole record. The constructor binds the inputs and connects the signals
 * before it calls iniciar.
 */
#include "registrations/ui/frmdic.h"

#include "app/tdm.h"
#include "app/ui/evdateedit.h"
#include "platform/db/clientdataset.h"
#include "registrations/formatos.h"
#include "registrations/ui/pesquisa.h"
#include "registrations/verificacoes.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

// The position decides the stored code: the constructor numbers the entries from 1, without
// reading the digits in the text. Inserting an entry in the middle would shift the codes of those
// after it, so new types belong at the end.
const QStringList TFrmDIC::TiposDivida{
    QStringLiteral("01 - Dívida Mobiliária"),
    QStringLiteral("02 - Dívida Contratual de PPP"),
    QStringLiteral("03 - Demais Dívidas Contratuais Internas"),
    QStringLiteral("04 - Dívidas Contratuais Externas;"),
    QStringLiteral("05 - Precatórios Posteriores a 05/05/2000 - Inclusive vencidos e não pagos"),
    QStringLiteral("06 - Parcelamento de Dívidas de Tributos"),
    QStringLiteral("07 - Parcelamento de Dívidas Previdenciárias"),
    QStringLiteral("08 - Parcelamento de Dívidas das Demais Contribuições Sociais"),
    QStringLiteral("09 - Parcelamento de Dívidas do FGTS"),
    QStringLiteral("10 - Outras Dívidas"),
    QStringLiteral("11 - Passivos Reconhecidos")};

TFrmDIC::TFrmDIC(QWidget* parent)
    : TFrmCadastroBase(DM->CdsDic, QStringLiteral("   CADASTRO DÍVIDA CONSOLIDADA"), parent)
{
    setObjectName(QStringLiteral("FrmDIC"));
    edtCodigo = campoTexto(QStringLiteral("Código"), QStringLiteral("edtCodigo"), 9, Tipo::Inteiro);
    // The code is not typed by the user; a new record starts with 0 from valoresPadrao.
    edtCodigo->setProperty("sempreDesabilitado", true);
    edtCodigo->setStyleSheet(QStringLiteral("QLineEdit:disabled { background: #d8d8d8; }"));
    const CamposEntidadeUnidade eu = camposEntidadeEUnidade();
    edtEmpresa = eu.empresa;
    edtPoder = eu.poder;
    edtOrgao = eu.orgao;
    edtUnidade = eu.unidade;
    cbTipo = campoLista(QStringLiteral("Tipo Dívida"), QStringLiteral("cbTipo"), TiposDivida);
    edtCredor = campoTexto(QStringLiteral("Credor"), QStringLiteral("edtCredor"), 9, Tipo::Inteiro);
    botaoPesquisa(QStringLiteral("Consulta tabela de Credores"), QStringLiteral("btnPesqCredor"),
                  [this] { PesquisarCredor(); });
    edtLei = campoTexto(QStringLiteral("Lei"), QStringLiteral("edtLei"), 4, Tipo::Inteiro);
    edtDataLei = campoData(QStringLiteral("Data da Lei"), QStringLiteral("edtDataLei"));
    edtValorInicial =
        campoTexto(QStringLiteral("Valor Inicial da Dívida"), QStringLiteral("edtValorInicial"), 0, Tipo::Valor);
    edtSaldoAnterior =
        campoTexto(QStringLiteral("Saldo Exercício Anterior"), QStringLiteral("edtSaldoAnterior"), 0, Tipo::Valor);
    edtDescricao = campoTexto(QStringLiteral("Descrição da Dívida"), QStringLiteral("edtDescricao"), 255);
    edtDescricao->setMinimumWidth(420);

    // Derived from the list's size, so the codes "01" to "11" keep matching the number of entries.
    QStringList tipos;
    for (int i = 1; i <= TiposDivida.size(); ++i)
        tipos << QStringLiteral("%1").arg(i, 2, 10, QChar(u'0'));
    vincular(QStringLiteral("CODDIC"), edtCodigo, Tipo::Inteiro);
    vincular(QStringLiteral("EMPRESA"), edtEmpresa, Tipo::Inteiro);
    vincular(QStringLiteral("PODER"), edtPoder, Tipo::Texto);
    vincular(QStringLiteral("ORGAO"), edtOrgao, Tipo::Texto);
    vincular(QStringLiteral("UNIDADE"), edtUnidade, Tipo::Texto);
    vincular(QStringLiteral("TPLANCAMENTO"), cbTipo, Tipo::Lista, tipos);
    vincular(QStringLiteral("CODIF"), edtCredor, Tipo::Inteiro);
    vincular(QStringLiteral("LEI"), edtLei, Tipo::Inteiro);
    vincular(QStringLiteral("DTLEI"), edtDataLei, Tipo::Data);
    vincular(QStringLiteral("VLCONTRATO"), edtValorInicial, Tipo::Valor);
    vincular(QStringLiteral("VLSALDOANT"), edtSaldoAnterior, Tipo::Valor);
    vincular(QStringLiteral("DESCRICAO"), edtDescricao, Tipo::Texto);

    // These are plain labels, not bound to the record, so nothing shown here is written back to
    // it.
    auto* saldos = new QGroupBox(QStringLiteral("Saldos"), this);
    saldos->setObjectName(QStringLiteral("pnlSaldos"));
    auto* f = new QFormLayout(saldos);
    // Adds a row to the group and returns the label for the amount, which carrregarSaldos fills
    // later.
    const auto rotulo = [&](const char* texto, const char* nome) {
        auto* l = new QLabel(saldos);
        l->setObjectName(QString::fromLatin1(nome));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setMinimumWidth(120);
        f->addRow(QString::fromUtf8(texto), l);
        return l;
    };
    lblSaldoAnt = rotulo("Sld. Exerc.Ant:", "lblSaldoAnt");
    lblAmortizacao = rotulo("Amortização:", "lblAmortizacao");
    lblCancelamento = rotulo("Cancelamento:", "lblCancelamento");
    lblEncampacao = rotulo("Encampação:", "lblEncampacao");
    lblAtualizacao = rotulo("Atualização:", "lblAtualizacao");
    lblSaldoAtual = rotulo("Saldo Atual:", "lblSaldoAtual");
    colunaDireita()->addWidget(saldos);
    // The stretch takes the spare height and keeps the balances at the top of the column.
    colunaDireita()->addStretch(1);

    definirLista({{QStringLiteral("CODDIC"), QStringLiteral("Código")},
                  {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição")},
                  {QStringLiteral("EMPRESA"), QStringLiteral("Entidade")},
                  {QStringLiteral("VLSALDOANT"), QStringLiteral("Saldo Exercício Anterior")},
                  {QStringLiteral("VLCONTRATO"), QStringLiteral("Valor Inicial da Dívida")}});

    // Checks when a field is left.
    connect(edtEmpresa, &QLineEdit::editingFinished, this, [this] { saiuEntidade(); });
    // The lambda captures the edit by value, so the message is tied to whichever of the three was
    // left.
    for (QLineEdit* e : {edtPoder, edtOrgao, edtUnidade})
        connect(e, &QLineEdit::editingFinished, this, [this, e] { saiuUnidade(e); });
    connect(edtCredor, &QLineEdit::editingFinished, this, [this] { saiuCredor(); });

    iniciar();
}

// Both amounts start at zero, which verificar accepts as an informed value, so the user need not
// type it.
void TFrmDIC::valoresPadrao()
{
    dataSet()[u"CODDIC"].setValue(quarv::db::val(0));
    dataSet()[u"VLCONTRATO"].setValue(quarv::db::val(quarv::db::Decimal(0, 2)));
    dataSet()[u"VLSALDOANT"].setValue(quarv::db::val(quarv::db::Decimal(0, 2)));
    // A new record has no balances yet; -1 stands for no saved code and replaces the figures of
    // the record shown before.
    carregarSaldos(-1);
}

// Stops at the first failure. The creditor is only checked for being filled in here; its existence
// is looked up in saiuCredor.
bool TFrmDIC::verificar()
{
    if (!verificarEntidadeEUnidade(edtEmpresa, edtPoder, edtOrgao, edtUnidade))
        return false;
    if (valor(QStringLiteral("LEI")).isEmpty())
        return falha(QStringLiteral("Lei não informado!!!"), edtLei);
    if (valor(QStringLiteral("DTLEI")).isEmpty())
        return falha(QStringLiteral("Data da Lei não informado!!!"), edtDataLei);
    if (valor(QStringLiteral("CODIF")).isEmpty())
        return falha(QStringLiteral("Código do Credor não informado!!!"), edtCredor);
    // Tests whether the text can be read as a value, so zero passes and an empty one is refused.
    if (!quarv::registros::lerValor(valor(QStringLiteral("VLCONTRATO"))))
        return falha(QStringLiteral("Valor Inicial da Divida não informado!!!"), edtValorInicial);
    if (!quarv::registros::lerValor(valor(QStringLiteral("VLSALDOANT"))))
        return falha(QStringLiteral("Saldo da Dívida no Exercício Anterior não informado!!!"), edtSaldoAnterior);
    if (valor(QStringLiteral("DESCRICAO")).isEmpty())
        return falha(QStringLiteral("Descrição da Dívida não informado!!!"), edtDescricao);
    return true;
}

void TFrmDIC::registroMudou()
{
    // Balances belong to a stored row, so they are looked up only while browsing. The order
    // matters: an inactive dataset is ruled out before it is asked whether it is empty.
    const bool temLinha = dataSet().isActive() && !dataSet().isEmpty() &&
                          dataSet().state() == quarv::db::DataSet::State::Browse;
    // A null code also falls back to -1, the same as having no row.
    carregarSaldos(temLinha ? dataSet()[u"CODDIC"].asInteger(-1) : -1);
}

// The dataset is closed before the new parameter is set, and opening it runs the query for that
// code.
void TFrmDIC::carregarSaldos(std::int64_t coddic)
{
    quarv::db::ClientDataSet& s = DM->CdsDicSaldo;
    s.close();
    s.setParams({quarv::db::val(coddic)});
    s.open();
    const auto mostra = [&s](QLabel* l, const char* campo) {
        // No row leaves the labels blank rather than showing zero, so a missing balance is not
        // mistaken for a nil one.
        l->setText(s.isEmpty() ? QString() : quarv::registros::formatarValor(s[campo].asDecimal()));
    };
    mostra(lblSaldoAnt, "SALDOANT");
    mostra(lblAmortizacao, "VLAMORTIZACAO");
    mostra(lblCancelamento, "VLCANCELAMENTO");
    mostra(lblEncampacao, "VLENCAMPACAO");
    mostra(lblAtualizacao, "VLATUALIZACAO");
    mostra(lblSaldoAtual, "SALDOATUAL");
}

void TFrmDIC::saiuEntidade()
{
    // Outside editing, leaving the field is mere navigation and must not raise a message.
    if (!emEdicao())
        return;
    const QString t = edtEmpresa->text().trimmed();
    // An empty field is let through here, so the user can move about freely; verificar makes the
    // check before saving.
    if (!t.isEmpty() && !verificacoes::entidadeExiste(t))
        falha(QStringLiteral("Entidade Inválida!!!"), edtEmpresa);
}

void TFrmDIC::saiuUnidade(QLineEdit* campo)
{
    if (!emEdicao())
        return;
    const QString p = edtPoder->text().trimmed(), o = edtOrgao->text().trimmed(), u = edtUnidade->text().trimmed();
    // The lookup waits until all three codes are filled in: with the first two typed and the unit
    // still blank, nothing is checked yet.
    if (!p.isEmpty() && !o.isEmpty() && !u.isEmpty() && !verificacoes::unidadeExiste(p, o, u))
        falha(QStringLiteral("Unidade Executora Inválida!!!"), campo);
}

void TFrmDIC::saiuCredor()
{
    if (!emEdicao())
        return;
    const QString t = edtCredor->text().trimmed();
    // Only a creditor code that was typed and does not exist raises the message; an empty one is
    // refused later, in verificar.
    if (!t.isEmpty() && !verificacoes::credorExiste(t))
        falha(QStringLiteral("Credor Inválido!!!"), edtCredor);
}

void TFrmDIC::PesquisarEntidade() { pesquisarEntidade(edtEmpresa); }

void TFrmDIC::PesquisarUnidade() { pesquisarUnidade(edtPoder, edtOrgao, edtUnidade); }

void TFrmDIC::PesquisarCredor()
{
    PedidoPesquisa p;
    p.tipo = PedidoPesquisa::Tipo::Fornecedor;
    p.titulo = QStringLiteral("   PESQUISA FORNECEDOR");
    const EscolhaPesquisa e = pesquisar(this, p);
    // A cancelled search, or a choice without a code, leaves the current creditor untouched.
    if (e && !e->value(QStringLiteral("CODIGO")).isEmpty()) {
        // The record must be in edit mode before the text changes, so that the chosen code becomes
        // part of an edit.
        garantirEdicao();
        edtCredor->setText(e->value(QStringLiteral("CODIGO")));
    }
    // Focus returns to the creditor whether or not something was chosen, so typing can go on from
    // there.
    edtCredor->setFocus();
}

QWidget* TFrmDIC::campoInicial() const { return edtEmpresa; }
