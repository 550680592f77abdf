/*
 * Lets the user search empenhos by several criteria and choose one row. Pesquisar turns the filled
 * fields into a CriteriosEmpenho, has pesquisarEmpenhos run it and moves the rows into m_query1,
 * which the grid reads through ModeloPesquisa. When rows come back it selects the first, and
 * selecionarLinha keeps m_linha, the history box and the grid's current row together. The dataset
 * has a single cursor that painting the grid moves, so m_linha, not the cursor, records the
 * choice. PKEMP and NEMPG return to that row before reading and give 0 when there is none.
 */
#include "colare/ui/frmlocalizaempenho.h"

#include "app/tdm.h"
#include "app/traducaoerros.h"
#include "colare/empenhoscolare.h"
#include "platform/ui/modelodataset.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace quarv;

// Set at the end of the constructor, so it points to the window built last.
TFrmLocalizaEmpenho* FrmLocalizaEmpenho = nullptr;

namespace {

struct ColunaGrade {
    const char* campo;
    const char* titulo;
};

// The order here is the order of the grid's columns. The constructor builds the model's columns
// from this table and headerData looks field names up by the same position, so both must keep
// using it unchanged.
const ColunaGrade kColunas[] = {
    {"NEMPG", "Empenho"},      {"TPEM", "Tipo"},          {"EMPRESA", "Entidade"},
    {"PROC", "Processo"},      {"FICHA", "Ficha"},        {"DATAE", "Data"},
    {"NOME", "Nome"},          {"VADEM", "Valor"},        {"VAPAG", "Pago"},
    {"ANULA", "Anulado"},      {"VALIQ", "Liquidado"},    {"DTPAG", "Data Pagto"},
    {"CODLO", "Local"},        {"CFPRO", "Funcional"},    {"CATEC", "Categ. Econômica"},
    {"ORDCRE", "Ordem de Crédito"}, {"PKEMP", "PKEMP"},   {"BALCO", "Plano"},
    {"CODIF", "Fornecedor"},   {"VINGRUPO", "Vinculo Grupo"}, {"FONGRUPO", "Fonte Grupo"},
    {"FONCODIGO", "Fonte Código"}, {"CONTRATO", "CONTRATO"}, {"PROCLIC", "Licitação"},
    {"HISTORICO", "Histórico"},
};

// Money with two decimals and thousands separators, dates as dd/MM/yyyy.
class ModeloPesquisa : public ModeloDataSet {
public:
    ModeloPesquisa(db::DataSet& ds, std::vector<Coluna> c, QObject* p)
        : ModeloDataSet(ds, std::move(c), p), m_ds(ds)
    {
    }
    // Reads the cell straight from the dataset, which means moving its cursor to the row being
    // painted. Code that reads m_query1 elsewhere must therefore set the record number first.
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == Qt::TextAlignmentRole || role == Qt::DisplayRole) {
            if (!index.isValid() || !m_ds.isActive() || index.row() >= m_ds.recordCount())
                return {};
            // Model rows count from 0 and dataset records from 1, so row 0 is record 1.
            m_ds.setRecordNo(index.row() + 1);
            const QString campo = headerData(index.column(), Qt::Horizontal, Qt::UserRole).toString();
            const db::Field f = m_ds.field(m_ds.fieldIndex(campo));
            const bool dinheiro = f.type() == db::FieldType::Decimal;
            // Only Decimal columns are aligned here, to the right; an empty QVariant leaves the
            // others at the view's default.
            if (role == Qt::TextAlignmentRole)
                return dinheiro ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
            // Comes before the formatting so that a null amount shows as a blank cell and not as
            // 0,00.
            if (f.isNull())
                return QString();
            // The locale is fixed, so 1234.5 shows as 1.234,50 whatever the system's regional
            // settings.
            if (dinheiro)
                return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(f.asDecimal().toDouble(), 'f', 2);
            if (f.type() == db::FieldType::Date || f.type() == db::FieldType::Timestamp)
                return f.asDate().toString(QStringLiteral("dd/MM/yyyy"));
        }
        return ModeloDataSet::data(index, role);
    }
    // Under Qt::UserRole a column header answers with its field name instead of its title; data()
    // relies on this to find the field of a cell.
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (role == Qt::UserRole && o == Qt::Horizontal && section >= 0 && section < int(std::size(kColunas)))
            return QString::fromLatin1(kColunas[section].campo);
        return ModeloDataSet::headerData(section, o, role);
    }

private:
    db::DataSet& m_ds;
};

// The mask's text without its blanks and separators is empty.
bool mascaraVazia(const QString& texto)
{
    // A blank 9999/99 mask leaves just the slash, which is neither letter nor digit, so it counts
    // as empty; 12/24 stops at its first digit and counts as filled.
    for (QChar c : texto)
        if (c.isLetterOrNumber())
            return false;
    return true;
}

QString dinheiro(double v)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2);
}

}  // namespace

TFrmLocalizaEmpenho::TFrmLocalizaEmpenho(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmLocalizaEmpenho"));
    setWindowTitle(QStringLiteral("KWEN 8.0 - Pesquisa de empenhos - COLARE - QUARV"));
    setFixedSize(812, 585);
    auto* raiz = new QVBoxLayout(this);
    auto* faixa = new QLabel(QStringLiteral("   PESQUISA EMPENHO"), this);
    faixa->setStyleSheet(QStringLiteral("background:#00606a; color:white; font-weight:bold; padding:6px;"));
    raiz->addWidget(faixa);
    auto* dica = new QLabel(
        QStringLiteral("PREENCHA O CAMPO DESEJADO E PRESSIONE <ENTER> PARA LOCALIZAR OU CLIQUE NO BOTÃO <PESQUISAR>"), this);
    // The hint holds <ENTER> and <PESQUISAR>, which Qt's automatic format detection could take for
    // tags and hide.
    dica->setTextFormat(Qt::PlainText);
    dica->setStyleSheet(QStringLiteral("color:#8a1c1c; font-size:8pt;"));
    raiz->addWidget(dica);

    auto* g = new QGridLayout;
    auto rotulo = [this](const char* t) { return new QLabel(QString::fromUtf8(t), this); };
    auto edit = [this](const char* nome, const QString& mascara = {}) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        if (!mascara.isEmpty())
            e->setInputMask(mascara);
        // Enter in any of these edits starts the search, with or without a mask.
        connect(e, &QLineEdit::returnPressed, this, &TFrmLocalizaEmpenho::Pesquisar);
        return e;
    };
    edemp = edit("edemp");
    edtnumlic = edit("edtnumlic", QStringLiteral("999999/99;_"));
    edtContrato = edit("edtContrato", QStringLiteral("9999/99;_"));
    edprodu = edit("edprodu");
    EdFuncional = edit("EdFuncional", QStringLiteral("99.999.9999.9999.9999;_"));
    EdCategoria = edit("EdCategoria", QStringLiteral("9.9.99.99.99;_"));
    EdNome = edit("EdNome");
    edINSMF = edit("edINSMF");
    // setText sends the cursor to the end, so its position is saved and restored to let the user
    // type in the middle of the text. textEdited fires for user edits only, so this setText
    // doesn't call the lambda again.
    for (QLineEdit* e : {edprodu, EdNome, edINSMF})
        connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
            const int c = e->cursorPosition();
            e->setText(t.toUpper());
            e->setCursorPosition(c);
        });
    auto data = [this](const char* nome) {
        auto* d = new QDateEdit(this);
        d->setObjectName(QString::fromLatin1(nome));
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
        d->setMinimumDate(QDate(1900, 1, 1));
        // Qt shows this text in place of the minimum date, so 01/01/1900 stands for "no date".
        // Pesquisar compares with minimumDate() to leave such a limit out.
        d->setSpecialValueText(QStringLiteral("  /  /    "));
        d->setDate(d->minimumDate());
        return d;
    };
    edData = data("edData");
    eddatafim = data("eddatafim");
    cbEmpresa = new QComboBox(this);
    cbEmpresa->setObjectName(QStringLiteral("cbEmpresa"));

    g->addWidget(rotulo("N.º Emp."), 0, 0);
    g->addWidget(edemp, 1, 0);
    g->addWidget(rotulo("Num.Licit."), 0, 1);
    g->addWidget(edtnumlic, 1, 1);
    g->addWidget(rotulo("Nº Contrato"), 0, 2);
    g->addWidget(edtContrato, 1, 2);
    g->addWidget(rotulo("Histórico do Emp. Contendo"), 0, 3, 1, 2);
    g->addWidget(edprodu, 1, 3, 1, 2);
    g->addWidget(rotulo("Data Empenho De"), 2, 0);
    g->addWidget(edData, 3, 0);
    g->addWidget(rotulo("Até"), 2, 1);
    g->addWidget(eddatafim, 3, 1);
    g->addWidget(rotulo("Entidade"), 2, 2);
    g->addWidget(cbEmpresa, 3, 2, 1, 3);
    g->addWidget(rotulo("Funcional"), 4, 0);
    g->addWidget(EdFuncional, 5, 0);
    g->addWidget(rotulo("Categ.Econômica"), 4, 1);
    g->addWidget(EdCategoria, 5, 1);
    g->addWidget(rotulo("Fornecedor (Nome)"), 4, 2, 1, 2);
    g->addWidget(EdNome, 5, 2, 1, 2);
    g->addWidget(rotulo("CNPJ/CPF (com formatação)"), 4, 4);
    g->addWidget(edINSMF, 5, 4);

    auto caixa = [this](const char* nome, const char* texto) {
        auto* c = new QCheckBox(QString::fromUtf8(texto), this);
        c->setObjectName(QString::fromLatin1(nome));
        // Ticking or unticking a box searches again at once, with whatever the other fields hold
        // at that moment.
        connect(c, &QCheckBox::toggled, this, &TFrmLocalizaEmpenho::Pesquisar);
        return c;
    };
    CheckORC = caixa("CheckORC", "Orçamentária");
    ChecKEXTRA = caixa("ChecKEXTRA", "Extras");
    CHECKRESTOS = caixa("CHECKRESTOS", "Restos à Pagar");
    chpago = caixa("chpago", "Pagos");
    chApagar = caixa("chApagar", "A Pagar");
    chliq = caixa("chliq", "Liq");
    chAliq = caixa("chAliq", "A Liq");
    auto* caixas = new QHBoxLayout;
    for (QCheckBox* c : {CheckORC, ChecKEXTRA, CHECKRESTOS, chpago, chApagar, chliq, chAliq})
        caixas->addWidget(c);
    caixas->addStretch(1);
    btnPesquisar = new QPushButton(QStringLiteral("&Pesquisar"), this);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    // In a dialog, Enter also presses an auto-default button. With this off here and on the two
    // footer buttons, Enter in a field only runs the search and can't confirm or cancel the
    // window.
    btnPesquisar->setAutoDefault(false);
    caixas->addWidget(btnPesquisar);
    raiz->addLayout(g);
    raiz->addLayout(caixas);

    mmHistorico = new QPlainTextEdit(this);
    mmHistorico->setObjectName(QStringLiteral("mmHistorico"));
    mmHistorico->setReadOnly(true);
    mmHistorico->setFixedHeight(48);
    raiz->addWidget(mmHistorico);

    std::vector<ModeloDataSet::Coluna> colunas;
    for (const ColunaGrade& c : kColunas)
        colunas.push_back({QString::fromLatin1(c.campo), QString::fromUtf8(c.titulo)});
    gridpesquisa = new QTableView(this);
    gridpesquisa->setObjectName(QStringLiteral("gridpesquisa"));
    // The model keeps a reference to m_query1, so a search must assign new content to that same
    // object and then call recarregar().
    m_modelo = new ModeloPesquisa(m_query1, std::move(colunas), this);
    gridpesquisa->setModel(m_modelo);
    gridpesquisa->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridpesquisa->setSelectionMode(QAbstractItemView::SingleSelection);
    gridpesquisa->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridpesquisa->verticalHeader()->setDefaultSectionSize(20);
    raiz->addWidget(gridpesquisa, 1);

    auto* rodape = new QHBoxLayout;
    auto* totais = new QGridLayout;
    int posicao = 0;
    // Places the totals two to a row, each as a title and a value. The third call has posicao 2
    // and lands in row 1, columns 0 and 1; the fourth takes columns 2 and 3 of that row.
    auto total = [this, totais, &posicao](const char* titulo) {
        const int linha = posicao / 2, coluna = (posicao % 2) * 2;
        ++posicao;
        totais->addWidget(new QLabel(QString::fromUtf8(titulo), this), linha, coluna);
        auto* l = new QLabel(QStringLiteral("0"), this);
        l->setStyleSheet(QStringLiteral("font-weight:bold;"));
        l->setMinimumWidth(110);
        totais->addWidget(l, linha, coluna + 1);
        return l;
    };
    lblValorEmpenhado = total("Valor Empenhado:");
    lblEncontrados = total("Encontrados");
    lblValorPago = total("Valor Pago:");
    lblValorLiquidado = total("Valor Liquidado");
    rodape->addLayout(totais);
    rodape->addStretch(1);
    btnConfirmar = new QPushButton(QStringLiteral("&Confirmar"), this);
    btnConfirmar->setObjectName(QStringLiteral("btnConfirmar"));
    btnCancelar = new QPushButton(QStringLiteral("Cancela&r"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    for (QPushButton* b : {btnConfirmar, btnCancelar})
        b->setAutoDefault(false);
    rodape->addWidget(btnConfirmar);
    rodape->addWidget(btnCancelar);
    raiz->addLayout(rodape);

    connect(btnPesquisar, &QPushButton::clicked, this, &TFrmLocalizaEmpenho::Pesquisar);
    connect(btnConfirmar, &QPushButton::clicked, this, [this] {
        // Without a row to return, the button does nothing and the window stays open.
        if (m_query1.isActive() && !m_query1.isEmpty())
            accept();
    });
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(gridpesquisa, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        selecionarLinha(i.row());
        accept();
    });
    // Must come after setModel, which gives the view a new selection model. This makes keyboard
    // movement update m_linha and the history as a click does; an invalid index has row -1, which
    // selecionarLinha ignores.
    connect(gridpesquisa->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& i) { selecionarLinha(i.row()); });
    FrmLocalizaEmpenho = this;
}

void TFrmLocalizaEmpenho::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!m_preenchido && DM) {
        // Set before the queries, so a failure is reported once and not tried again each time the
        // window is shown.
        m_preenchido = true;
        try {
            // The first entry carries an invalid QVariant, which Pesquisar reads as no filter by
            // entity.
            cbEmpresa->addItem(QString(), QVariant());
            for (const auto& [codigo, nome] : colare::entidadesAtivas(DM->Conexao))
                cbEmpresa->addItem(QStringLiteral("%1 - %2").arg(codigo, 4, 10, QLatin1Char('0')).arg(nome.trimmed()),
                                   codigo);
            // findData gives -1 when the client's entity isn't in the list; max turns that into 0,
            // the blank entry.
            if (const std::optional<int> cliente = colare::entidadeDoCliente(DM->Conexao))
                cbEmpresa->setCurrentIndex(std::max(0, cbEmpresa->findData(*cliente)));
        } catch (const std::exception& erro) {
            mostrarErro(traduzirExcecao(erro));
        }
    }
    // A number put in edemp before the window is shown is searched for straight away.
    if (!edemp->text().trimmed().isEmpty())
        Pesquisar();
}

void TFrmLocalizaEmpenho::Pesquisar()
{
    if (!DM)
        return;
    using Situacao = colare::CriteriosEmpenho::Situacao;
    colare::CriteriosEmpenho k;
    const QString emp = edemp->text().trimmed();
    if (!emp.isEmpty()) {
        bool ok = false;
        const qlonglong n = emp.toLongLong(&ok);
        // Text that isn't a number, such as 12a, becomes -1 and stays a criterion, instead of
        // being treated like an empty field.
        k.numero = ok ? std::int64_t(n) : std::int64_t(-1);
    }
    if (!mascaraVazia(edtnumlic->text()))
        k.licitacao = edtnumlic->text().remove(QLatin1Char('_')).trimmed();
    if (!mascaraVazia(edtContrato->text()))
        k.contrato = edtContrato->text().remove(QLatin1Char('_')).trimmed();
    k.historico = edprodu->text();
    if (edData->date() != edData->minimumDate())
        k.dataInicial = edData->date();
    if (eddatafim->date() != eddatafim->minimumDate())
        k.dataFinal = eddatafim->date();
    if (cbEmpresa->currentData().isValid())
        k.entidade = cbEmpresa->currentData().toInt();
    // displayText keeps the mask's unfilled positions, which text() would drop. With only 04
    // typed, the blanks become spaces and each later group stays in its place; the category below
    // works the same way.
    if (!mascaraVazia(EdFuncional->text()))
        k.funcional = EdFuncional->displayText().replace(QLatin1Char('_'), QLatin1Char(' '));
    if (!mascaraVazia(EdCategoria->text()))
        k.categoria = EdCategoria->displayText().replace(QLatin1Char('_'), QLatin1Char(' '));
    k.fornecedor = EdNome->text();
    k.documento = edINSMF->text();
    // The two boxes are opposites, so both ticked or both clear means no filter. With chpago alone
    // the value is Feitos, with chApagar alone Pendentes. The liquidation pair follows the same
    // rule.
    if (chpago->isChecked() != chApagar->isChecked())
        k.pagamento = chpago->isChecked() ? Situacao::Feitos : Situacao::Pendentes;
    if (chliq->isChecked() != chAliq->isChecked())
        k.liquidacao = chliq->isChecked() ? Situacao::Feitos : Situacao::Pendentes;
    k.orcamentarios = CheckORC->isChecked();
    k.restos = CHECKRESTOS->isChecked();
    k.extras = ChecKEXTRA->isChecked();

    try {
        colare::ResultadoPesquisaEmpenho r = colare::pesquisarEmpenhos(DM->Conexao, k);
        m_query1 = std::move(r.empenhos);
        m_quantidade = r.quantidade;
        lblEncontrados->setText(QString::number(m_quantidade));
        lblValorEmpenhado->setText(dinheiro(r.empenhado));
        lblValorLiquidado->setText(dinheiro(r.liquidado));
        lblValorPago->setText(dinheiro(r.pago));
    } catch (const std::exception& e) {
        // A failed search leaves an empty dataset, so rows of the previous search can't be
        // confirmed by mistake.
        m_query1 = db::DataSet();
        m_quantidade = 0;
        mostrarErro(traduzirExcecao(e));
    }
    // The old row number means nothing in the new result, so it is dropped before the model
    // reloads and the view starts asking for data.
    m_linha = -1;
    m_modelo->recarregar();
    for (int i = 0; i < m_modelo->columnCount(); ++i)
        gridpesquisa->resizeColumnToContents(i);
    // Comes after the column sizing, which may read cells and move the cursor.
    if (m_query1.isActive() && !m_query1.isEmpty())
        selecionarLinha(0);
    else
        mmHistorico->clear();
    gridpesquisa->setFocus();
}

// Called by the search, by a double click and by the grid's own row change. A row outside the
// result is ignored and leaves the earlier choice as it was.
void TFrmLocalizaEmpenho::selecionarLinha(int linha)
{
    if (!m_query1.isActive() || linha < 0 || linha >= m_query1.recordCount())
        return;
    m_linha = linha;
    m_query1.setRecordNo(linha + 1);
    mmHistorico->setPlainText(m_query1["HISTORICO"].asString());
    // Changing the current index emits currentRowChanged, which calls this method again with the
    // same row; the test ends that second call here.
    if (gridpesquisa->currentIndex().row() != linha)
        gridpesquisa->setCurrentIndex(m_modelo->index(linha, 0));
}

int TFrmLocalizaEmpenho::PKEMP()
{
    if (!m_query1.isActive() || m_linha < 0 || m_linha >= m_query1.recordCount())
        return 0;
    // Painting may have left the cursor on another record since the row was chosen, so it is moved
    // back first.
    m_query1.setRecordNo(m_linha + 1);
    return m_query1["PKEMP"].asInt();
}

// Follows the same steps as PKEMP() for the same chosen row, so the two values belong to one
// record as long as no search or row change comes between the calls.
int TFrmLocalizaEmpenho::NEMPG()
{
    if (!m_query1.isActive() || m_linha < 0 || m_linha >= m_query1.recordCount())
        return 0;
    m_query1.setRecordNo(m_linha + 1);
    return m_query1["NEMPG"].asInt();
}
