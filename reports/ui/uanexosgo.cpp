#include "reports/ui/uanexosgo.h"

#include "app/tdm.h"
#include "app/tratarerro.h"
#include "app/ui/frmaguardevista.h"
#include "app/ui/registroformularios.h"
#include "app/uiservices.h"
#include "reports/anexos.h"
#include "reports/dmparamassgo.h"
#include "reports/ui/uparamassgo.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeWidget>

#include <memory>

using namespace quarv;

TfrmAnxGO* FrmAnxGO = nullptr;

namespace {

const char* const kMeses[] = {"01 - JANEIRO", "02 - FEVEREIRO", "03 - MARÇO",   "04 - ABRIL",
                              "05 - MAIO",    "06 - JUNHO",     "07 - JULHO",   "08 - AGOSTO",
                              "09 - SETEMBRO", "10 - OUTUBRO",  "11 - NOVEMBRO", "12 - DEZEMBRO"};

// Frees the wait window and clears its global, however the run ends.
struct AguardeEmUso {
    std::unique_ptr<TfrmAguardeVista> janela;
    explicit AguardeEmUso(QWidget* pai) : janela(std::make_unique<TfrmAguardeVista>(pai))
    {
        frmAguardeVista = janela.get();
        janela->lblCaption->setText(QStringLiteral("Aguarde...\rGerando Relatório..."));
        janela->show();
        janela->pintar();
    }
    ~AguardeEmUso() { frmAguardeVista = nullptr; }
};

// The signature module of one run, as the global the reports read.
struct AssinaturasEmUso {
    std::unique_ptr<TDMParamAssGO> dm = std::make_unique<TDMParamAssGO>();
    AssinaturasEmUso() { DMParamAssGO = dm.get(); }
    ~AssinaturasEmUso() { DMParamAssGO = nullptr; }
};

}  // namespace

TfrmAnxGO::TfrmAnxGO(QWidget* parent) : TFrmBaseQUARV(parent)
{
    FrmAnxGO = this;
    setObjectName(QStringLiteral("frmAnxGO"));
    setWindowTitle(QStringLiteral("Anexos"));
    auto* g = new QGridLayout(this);
    g->addWidget(new QLabel(QStringLiteral("Mês de Referência"), this), 0, 0);
    g->addWidget(new QLabel(QStringLiteral("Entidade"), this), 0, 1);
    filtroMes = new QComboBox(this);
    filtroMes->setObjectName(QStringLiteral("filtroMes"));
    for (const char* m : kMeses)
        filtroMes->addItem(QString::fromUtf8(m));
    filtroMes->setCurrentIndex(-1);
    filtroEntidade = new QComboBox(this);
    filtroEntidade->setObjectName(QStringLiteral("filtroEntidade"));
    filtroEntidade->setMinimumWidth(420);
    btnAss = new QPushButton(QStringLiteral("Assinatura"), this);
    btnAss->setObjectName(QStringLiteral("btnAss"));
    g->addWidget(filtroMes, 1, 0);
    g->addWidget(filtroEntidade, 1, 1);
    g->addWidget(btnAss, 1, 2);
    g->setColumnStretch(3, 1);

    ListView1 = new QTreeWidget(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setColumnCount(2);
    ListView1->setHeaderLabels({QStringLiteral("Nº"), QStringLiteral("DEMONSTRATIVO")});
    ListView1->setRootIsDecorated(false);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    ListView1->header()->resizeSection(0, 70);
    for (const RelatorioAnexo& r : relatoriosAnexos()) {
        auto* item = new QTreeWidgetItem(ListView1, {QString::fromLatin1(r.numero), QString::fromUtf8(r.legenda)});
        item->setCheckState(0, Qt::Unchecked);
    }
    ListView1->viewport()->installEventFilter(this);
    g->addWidget(ListView1, 2, 0, 1, 4);
    g->setRowStretch(2, 1);

    connect(btnAss, &QPushButton::clicked, this, &TfrmAnxGO::BtnAssClick);
}

TfrmAnxGO::~TfrmAnxGO()
{
    if (FrmAnxGO == this)
        FrmAnxGO = nullptr;
}

void TfrmAnxGO::showEvent(QShowEvent* e)
{
    TFrmBaseQUARV::showEvent(e);
    FormShow();
}

bool TfrmAnxGO::eventFilter(QObject* watched, QEvent* event)
{
    // A click anywhere in the list: on a row it selects the row first; below
    // the rows nothing is selected.
    if (watched == ListView1->viewport() && event->type() == QEvent::MouseButtonRelease) {
        auto* m = static_cast<QMouseEvent*>(event);
        QTreeWidgetItem* item = ListView1->itemAt(m->position().toPoint());
        ListView1->setCurrentItem(item);
        if (!item)
            ListView1->clearSelection();
        ListView1Click();
        return true;
    }
    return TFrmBaseQUARV::eventFilter(watched, event);
}

void TfrmAnxGO::FormShow()
{
    filtroEntidade->clear();
    db::DataSet ds = DM->Conexao.query(QStringLiteral(
        "SELECT EMPRESA, NOME FROM TABEMPRESA WHERE COALESCE(INCORPORADO, 'N') <> 'S' ORDER BY NOME "));
    for (ds.first(); !ds.eof(); ds.next())
        filtroEntidade->addItem(QStringLiteral("%1-%2").arg(ds["EMPRESA"].asInt(), 4, 10, QChar(u'0')).arg(
            ds["NOME"].asString().toUpper()));
    filtroEntidade->setCurrentIndex(-1);
}

void TfrmAnxGO::BtnAssClick()
{
    AssinaturasEmUso assinaturas;
    TFrmParamAssGO janela(this);
    FrmParamAssGO = &janela;
    janela.exec();
    FrmParamAssGO = nullptr;
}

void TfrmAnxGO::ListView1Click()
{
    const QString entidade = filtroEntidade->currentText();
    const QString mes = filtroMes->currentText();
    if (entidade.isEmpty() || mes.isEmpty()) {
        ui().showMessage(MessageKind::Info, QStringLiteral("Informação"), QStringLiteral("Selecione os filtros."));
        return;
    }
    QTreeWidgetItem* item = ListView1->currentItem();
    if (item && !item->isSelected())
        item = nullptr;
    const int posicao = item ? ListView1->indexOfTopLevelItem(item) : -1;
    if (item)
        item->setCheckState(0, Qt::Checked);
    try {
        AguardeEmUso aguarde(this);
        AssinaturasEmUso assinaturas;
        if (std::unique_ptr<TDMRelatorioAnexo> rel = criarRelatorioAnexo(posicao))
            rel->Conf_Relatorio(entidade, mes);
    } catch (const std::exception& e) {
        mostrarErro(traduzirExcecao(e));
    }
}

void registrarJanelasAnexos()
{
    TRegistroFormularios::registrar(QStringLiteral("BtnDivida"), ModoAbertura::MDI,
                                    [](QWidget* dono) -> QWidget* { return new TfrmAnxGO(dono); });
}
