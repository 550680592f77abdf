/*
 * Lets the user choose a month and an entity and renumbers that entity's accounting entries
 * through AcertoSequencial. Confirmar validates the choice, asks whether a lock forbids the work,
 * then runs it with the controls disabled and the progress bar following. Mes and Ug keep the last
 * accepted choice, which a later confirmation reuses while the lists are disabled. The dialog is
 * accepted after a run that renumbered at least one entry; the other outcomes leave it open.
 */
#include "registrations/ui/frmnumcontabil.h"

#include "app/tdm.h"
#include "app/traducaoerros.h"
#include "app/uiservices.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "registrations/acertosequencial.h"
#include "registrations/formatos.h"
#include "registrations/pesquisas.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

const QString TFrmNumContabil::MsgInformeMes = QStringLiteral("Informe o Mês!!!");
const QString TFrmNumContabil::MsgInformeEntidade = QStringLiteral("Informe a Entidade!!!");
const QString TFrmNumContabil::MsgTipoInvalido = QStringLiteral(
    "Não é possível efetuar o acerto da sequência contábil no Diário pois a entidade selecionada está com o TIPO "
    "inválido em seu cadastro. \rVerifique no cadastro de entidades (Menu \"Cadastros auxiliares > 13 - Entidades "
    "contábeis\" no módulo RERIVI e informe corretamente o TIPO, de acordo com a entidade.");
const QString TFrmNumContabil::MsgSucesso =
    QStringLiteral("Acerto de Sequencial do Lançamento efetuado com sucesso!!!");

namespace {

// Information messages go through the ui() service under the application's caption; refusals found
// after the run use a warning instead.
void mensagem(const QString& texto)
{
    quarv::ui().showMessage(quarv::MessageKind::Info, TDM::CaptionForm(), texto);
}

}  // namespace

// Returns an empty string for no months, so the success message can be joined to it
// unconditionally. For {4, 5} it adds one line naming both months, separated by a comma, and a
// second line asking for their files to be generated again.
QString TFrmNumContabil::mesesRenumerados(const std::vector<int>& meses)
{
    if (meses.empty())
        return {};
    QStringList nomes;
    for (int m : meses)
        nomes << quarv::registros::AcertoSequencial::nomeMes(m);
    return QStringLiteral("\nOs novos números alcançaram os meses seguintes, também renumerados: ") +
           nomes.join(QStringLiteral(", ")) +
           QStringLiteral(".\nGere novamente os arquivos desses meses que já tenham sido gerados.");
}

TFrmNumContabil::TFrmNumContabil(QWidget* parent) : TFrmBaseQUARV(parent)
{
    setObjectName(QStringLiteral("FrmNumContabil"));
    setWindowTitle(TDM::CaptionForm());
    resize(560, 260);
    auto* raiz = new QVBoxLayout(this);
    pnlTitulo = new QLabel(QStringLiteral("   NÚMERO DE CONTROLE CONTÁBIL SICOM"), this);
    pnlTitulo->setObjectName(QStringLiteral("pnlTitulo"));
    pnlTitulo->setMinimumHeight(34);
    pnlTitulo->setStyleSheet(QStringLiteral("QLabel { background: #1f4e5f; color: white; font-weight: bold; "
                                            "font-size: 13pt; padding: 4px; }"));
    raiz->addWidget(pnlTitulo);
    auto* f = new QFormLayout;
    cbMes = new QComboBox(this);
    cbMes->setObjectName(QStringLiteral("cbMes"));
    cbMes->addItems(quarv::registros::listaMeses());
    // No month is preselected, so the user has to choose one; Confirmar takes a negative index as
    // "not chosen".
    cbMes->setCurrentIndex(-1);
    cbEntidade = new QComboBox(this);
    cbEntidade->setObjectName(QStringLiteral("cbEntidade"));
    cbEntidade->setMinimumWidth(380);
    f->addRow(QStringLiteral("Mês de Referência"), cbMes);
    f->addRow(QStringLiteral("Entidade"), cbEntidade);
    raiz->addLayout(f);
    Progresso = new QProgressBar(this);
    Progresso->setObjectName(QStringLiteral("Progresso"));
    Progresso->setValue(0);
    raiz->addWidget(Progresso);
    raiz->addStretch(1);
    auto* rodape = new QHBoxLayout;
    rodape->addStretch(1);
    BTNOK = new QPushButton(QStringLiteral("&Confirmar"), this);
    BTNOK->setObjectName(QStringLiteral("BTNOK"));
    BTNCANCEL = new QPushButton(QStringLiteral("Cancela&r"), this);
    BTNCANCEL->setObjectName(QStringLiteral("BTNCANCEL"));
    for (QPushButton* b : {BTNOK, BTNCANCEL}) {
        // Without auto-default, pressing Enter in a list does not trigger a button and start the
        // renumbering by accident.
        b->setAutoDefault(false);
        b->setMinimumWidth(96);
        rodape->addWidget(b);
    }
    raiz->addLayout(rodape);
    connect(BTNOK, &QPushButton::clicked, this, [this] { Confirmar(); });
    connect(BTNCANCEL, &QPushButton::clicked, this, &QDialog::reject);
    carregarEntidades();
}

void TFrmNumContabil::carregarEntidades()
{
    cbEntidade->clear();
    // The code is padded to four digits because Confirmar reads it back from the first four
    // characters of the caption. Entity 12 is shown as "0012-" followed by its name in capitals.
    for (const pesquisas::Entidade& e : pesquisas::entidadesAtivasPorNome(DM->Conexao))
        cbEntidade->addItem(QStringLiteral("%1-%2").arg(e.empresa, 4, 10, QChar(u'0')).arg(e.nome.toUpper()));
    // Adding the first item to an empty combo box selects it, so the selection is cleared after
    // the loop, not before.
    cbEntidade->setCurrentIndex(-1);
}

// Covers both buttons and both lists. Confirmar relies on the enabled state of the lists to decide
// whether to read them again.
void TFrmNumContabil::controles(bool habilitados)
{
    for (QWidget* w : {static_cast<QWidget*>(BTNOK), static_cast<QWidget*>(BTNCANCEL),
                       static_cast<QWidget*>(cbMes), static_cast<QWidget*>(cbEntidade)})
        w->setEnabled(habilitados);
}

bool TFrmNumContabil::Confirmar()
{
    // A disabled list means a repeated attempt: its choice was already read into Mes or Ug, and
    // that value is used again.
    if (cbMes->isEnabled()) {
        if (cbMes->currentIndex() < 0) {
            mensagem(MsgInformeMes);
            return false;
        }
        // The first two characters of the caption are the month number, such as "03", which
        // becomes 3 below.
        Mes = cbMes->currentText().left(2);
    }
    if (cbEntidade->isEnabled()) {
        if (cbEntidade->currentIndex() < 0) {
            mensagem(MsgInformeEntidade);
            return false;
        }
        // Going through a number drops the leading zeros: "0012" becomes 12 and Ug holds "12".
        Ug = QString::number(cbEntidade->currentText().left(4).toInt());
    }
    const int mes = Mes.toInt();
    const int ug = Ug.toInt();
    quarv::registros::AcertoSequencial acerto(DM->Conexao, DM->qrClienteMEXER().toInt());
    try {
        // A result here is the reason for refusing. The check runs before the controls are
        // disabled, so returning leaves the form ready for another choice.
        if (const auto motivo = acerto.verificarTravas(ug, mes)) {
            mensagem(*motivo);
            return false;
        }
    } catch (const std::exception& e) {
        quarv::mostrarErro(quarv::traduzirExcecao(e));
        return false;
    }

    controles(false);
    Progresso->setValue(0);
    quarv::registros::ResultadoAcerto r;
    try {
        r = acerto.executar(ug, mes, [this](int feitos, int total) {
            // The total is known only once the work reports it, so the bar's range is set from the
            // callback, and just when it differs.
            if (Progresso->maximum() != total)
                Progresso->setMaximum(total);
            Progresso->setValue(feitos);
            // The work runs on the interface thread, so pending events are handled here to let the
            // bar repaint. User input is held back, so no click can start a second run or close
            // the form halfway.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    } catch (const std::exception& e) {
        // Rolled back: the month keeps the numbers it had.
        quarv::mostrarErro(quarv::traduzirExcecao(e));
        Progresso->setValue(0);
        controles(true);
        return false;
    }
    if (r.recusa) {
        // A later month its new numbers reach is locked: nothing was changed.
        quarv::ui().showMessage(quarv::MessageKind::Warning, QStringLiteral("Atenção"), *r.recusa);
        Progresso->setValue(0);
        controles(true);
        return false;
    }
    // No entry renumbered is reported as an invalid TIPO in the entity's record, not as a success.
    if (r.lancamentos == 0) {
        quarv::ui().showMessage(quarv::MessageKind::Warning, QStringLiteral("Atenção!"), MsgTipoInvalido);
        // The lists stay disabled: a new "&Confirmar" repeats the same month and entity.
        BTNOK->setEnabled(true);
        BTNCANCEL->setEnabled(true);
        return false;
    }
    // The message comes before accept, so the user reads which later months changed while the form
    // is still open.
    mensagem(MsgSucesso + mesesRenumerados(r.mesesPosteriores));
    controles(true);
    accept();
    return true;
}
