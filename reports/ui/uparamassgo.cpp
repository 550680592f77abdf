/*
 * Edits the signature row held by the module in the global DMParamAssGO: three posts, names and
 * CPFs, and the flag that prints them. Showing the window puts the row in edit and copies it to
 * the fields; Ok copies the fields back and saves, Cancela drops the edit. m_lido keeps the
 * contents as loaded, to tell whether anything was typed. The caller sets the module before
 * showing the window and keeps it until the window closes; without it the fields stay empty and Ok
 * does nothing.
 */
#include "reports/ui/uparamassgo.h"

#include "app/funcoes.h"
#include "reports/dmparamassgo.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace quarv;

TFrmParamAssGO* FrmParamAssGO = nullptr;

namespace {
const char* const kCampoNome[3] = {"NOME1", "NOME2", "NOME3"};
const char* const kCampoCargo[3] = {"CARGO1", "CARGO2", "CARGO3"};
// Written out rather than built from the index, since the third column is CPF13. The three lists
// also give the edits their object names.
const char* const kCampoCpf[3] = {"CPF1", "CPF2", "CPF13"};
const char* const kOrdinal[3] = {"Primeiro", "Segundo", "Terceiro"};
const char* const kOrdinalF[3] = {"Primeira", "Segunda", "Terceira"};
}  // namespace

TFrmParamAssGO::TFrmParamAssGO(QWidget* parent) : TFrmBaseQUARV(parent)
{
    setObjectName(QStringLiteral("FRMParamAssGO"));
    setWindowTitle(QStringLiteral("Cadastro de Parametros"));
    auto* v = new QVBoxLayout(this);
    auto* tituloPainel = new QLabel(QStringLiteral("Cadastro de Nomes e Cargos,  para o Módulo ."), this);
    tituloPainel->setObjectName(QStringLiteral("pnlTitulo"));
    QFont f = tituloPainel->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() + 2);
    tituloPainel->setFont(f);
    v->addWidget(tituloPainel);
    auto* form = new QFormLayout;
    for (int i = 0; i < 3; ++i) {
        edCargo[i] = new QLineEdit(this);
        edCargo[i]->setMaxLength(80);
        edNome[i] = new QLineEdit(this);
        edNome[i]->setMaxLength(80);
        edCpf[i] = new QLineEdit(this);
        // In this mask 0 allows a digit without requiring it, so a partly typed CPF is accepted
        // here. text() keeps the separators: an empty field reads "..-".
        edCpf[i]->setInputMask(QStringLiteral("000.000.000-00;_"));
        edCargo[i]->setObjectName(QString::fromLatin1(kCampoCargo[i]));
        edNome[i]->setObjectName(QString::fromLatin1(kCampoNome[i]));
        edCpf[i]->setObjectName(QString::fromLatin1(kCampoCpf[i]));
        form->addRow(QStringLiteral("Nome do %1 Cargo:").arg(QString::fromUtf8(kOrdinal[i])), edCargo[i]);
        form->addRow(QStringLiteral("Nome da %1 Assinatura:").arg(QString::fromUtf8(kOrdinalF[i])), edNome[i]);
        form->addRow(QStringLiteral("CPF do %1 Cargo:").arg(QString::fromUtf8(kOrdinal[i])), edCpf[i]);
    }
    v->addLayout(form);
    ckAssinar = new QCheckBox(QStringLiteral("Marque esse Opção para Mostrar Assinaturas nos Anexos."), this);
    ckAssinar->setObjectName(QStringLiteral("ASSINAR577"));
    v->addWidget(ckAssinar);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    btnOk = new QPushButton(QStringLiteral("Ok"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancela = new QPushButton(QStringLiteral("Cancela"), this);
    btnCancela->setObjectName(QStringLiteral("btnCancela"));
    botoes->addWidget(btnOk);
    botoes->addWidget(btnCancela);
    v->addLayout(botoes);
    connect(btnOk, &QPushButton::clicked, this, &TFrmParamAssGO::btnOkClick);
    connect(btnCancela, &QPushButton::clicked, this, &TFrmParamAssGO::btnCancelaClick);
    resize(560, 420);
    // Gives Esc something to compare with when no module is set and carregar never runs.
    m_lido = conteudo();
}

void TFrmParamAssGO::showEvent(QShowEvent* e)
{
    TFrmBaseQUARV::showEvent(e);
    if (DMParamAssGO) {
        DMParamAssGO->editar();
        carregar();
    }
}

// Plain Esc closes the window only while the fields match m_lido; with changes it is swallowed, so
// typed text is not lost. Closing goes through the button's click, which also cancels the module's
// edit.
void TFrmParamAssGO::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        e->accept();
        if (conteudo() == m_lido)
            btnCancela->click();
        return;
    }
    TFrmBaseQUARV::keyPressEvent(e);
}

void TFrmParamAssGO::carregar()
{
    db::DataSet& ds = DMParamAssGO->cdsPARAM;
    for (int i = 0; i < 3; ++i) {
        edCargo[i]->setText(ds[kCampoCargo[i]].asString());
        edNome[i]->setText(ds[kCampoNome[i]].asString());
        // The mask supplies the dots and the dash: the digits 12345678901 appear as
        // 123.456.789-01.
        edCpf[i]->setText(Peganumero(ds[kCampoCpf[i]].asString()));
    }
    // Only an exact "S" ticks the box; NULL or another value leaves it clear.
    ckAssinar->setChecked(ds["ASSINAR577"].asString() == QLatin1String("S"));
    // Taken from the widgets, not from the row, so a text altered by the mask or cut at 80
    // characters does not count as a change.
    m_lido = conteudo();
}

// Ten strings in a fixed order, three for each signature and then the flag, so two snapshots can
// be compared directly.
QStringList TFrmParamAssGO::conteudo() const
{
    QStringList c;
    for (int i = 0; i < 3; ++i)
        c << edCargo[i]->text() << edNome[i]->text() << edCpf[i]->text();
    c << (ckAssinar->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
    return c;
}

void TFrmParamAssGO::gravarNoRegistro()
{
    db::DataSet& ds = DMParamAssGO->cdsPARAM;
    // Blank text is stored as NULL and other text without outer spaces: "  Prefeito " becomes
    // "Prefeito".
    auto texto = [](const QString& s) { return s.trimmed().isEmpty() ? db::Value(db::Null{}) : db::val(s.trimmed()); };
    for (int i = 0; i < 3; ++i) {
        ds[kCampoCargo[i]].setValue(texto(edCargo[i]->text()));
        ds[kCampoNome[i]].setValue(texto(edNome[i]->text()));
        ds[kCampoCpf[i]].setValue(texto(formatarCpf(edCpf[i]->text())));
    }
    ds["ASSINAR577"].setValue(db::val(ckAssinar->isChecked() ? "S" : "N"));
}

void TFrmParamAssGO::btnOkClick()
{
    if (!DMParamAssGO)
        return;
    // The row may have left edit mode since the window was shown, so it is reopened before the
    // fields are written.
    if (DMParamAssGO->cdsPARAM.state() == db::DataSet::State::Browse)
        DMParamAssGO->editar();
    gravarNoRegistro();
    if (!DMParamAssGO->salvar())
        return;  // stays open with what was typed
    btnCancela->setText(QStringLiteral("Fechar"));
    accept();
}

void TFrmParamAssGO::btnCancelaClick()
{
    // Drops the edit begun in showEvent before the window closes.
    if (DMParamAssGO)
        DMParamAssGO->cancelar();
    reject();
}
