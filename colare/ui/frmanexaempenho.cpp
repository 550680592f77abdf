/*
 * Attaches a PDF to a commitment chosen by number or through the search window. Leaving the number
 * field looks the number up: a single match is loaded at once, and any other result opens the
 * search. Both ways end in carregar(), which fills the labels and sets m_pkemp, the key that
 * Salvar() writes to. Salvar() relies on that key and not on the text in the field, so code that
 * drops the commitment must go through fecharDados(). Database exceptions are caught here,
 * translated and shown, and the window stays open.
 */
#include "colare/ui/frmanexaempenho.h"

#include "app/tdm.h"
#include "app/traducaoerros.h"
#include "app/uiservices.h"
#include "colare/empenhoscolare.h"
#include "colare/ui/frmlocalizaempenho.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

using namespace quarv;

TFrmAnexaEmpenho* FrmAnexaEmpenho = nullptr;

std::function<int(TFrmLocalizaEmpenho&)>& TFrmAnexaEmpenho::executarPesquisa()
{
    // One static function shared by every instance: assigning to the returned reference changes
    // how all later searches run, until it is assigned again.
    static std::function<int(TFrmLocalizaEmpenho&)> f = [](TFrmLocalizaEmpenho& j) { return j.exec(); };
    return f;
}

TFrmAnexaEmpenho::TFrmAnexaEmpenho(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmAnexaEmpenho"));
    setWindowTitle(QStringLiteral("KWEN 8.0 - Anexar PDF do Empenho - COLARE - QUARV"));
    // Customising the hints with a title only leaves out the close button, so the window is left
    // through "Fechar" or Esc.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(595, 347);
    auto* raiz = new QVBoxLayout(this);
    auto* faixa = new QLabel(QStringLiteral("  ANEXAR OS DOCUMENTOS RELACIONADOS AO EMPENHO"), this);
    faixa->setStyleSheet(QStringLiteral("background:#00606a; color:white; font-weight:bold; padding:6px;"));
    raiz->addWidget(faixa);

    auto* gEmp = new QGroupBox(QStringLiteral("Informe o empenho"), this);
    auto* le = new QHBoxLayout(gEmp);
    edtEmpenho = new QLineEdit(gEmp);
    edtEmpenho->setObjectName(QStringLiteral("edtEmpenho"));
    edtEmpenho->setFixedWidth(120);
    btnPesquisa = new QPushButton(style()->standardIcon(QStyle::SP_FileDialogContentsView), QString(), gEmp);
    btnPesquisa->setObjectName(QStringLiteral("btnPesquisa"));
    btnPesquisa->setToolTip(QStringLiteral("Consulta lista de Empenhos"));
    // In a QDialog, Enter inside a line edit presses an auto-default button. Turning this off here
    // and on the other buttons keeps Enter in the number field from also opening the search or
    // saving.
    btnPesquisa->setAutoDefault(false);
    le->addWidget(edtEmpenho);
    le->addWidget(btnPesquisa);
    le->addStretch(1);
    raiz->addWidget(gEmp);

    auto* gDados = new QGroupBox(QStringLiteral("Dados do empenho"), this);
    auto* ld = new QGridLayout(gDados);
    auto valor = [gDados](const char* nome) {
        auto* l = new QLabel(gDados);
        l->setObjectName(QString::fromLatin1(nome));
        l->setStyleSheet(QStringLiteral("font-weight:bold;"));
        return l;
    };
    lblVADEM = valor("lblVADEM");
    lblDATAE = valor("lblDATAE");
    lblPRODU = valor("lblPRODU");
    lblPRODU->setWordWrap(true);
    lblPROCLIC = valor("lblPROCLIC");
    ld->addWidget(new QLabel(QStringLiteral("Valor empenhado:"), gDados), 0, 0);
    ld->addWidget(lblVADEM, 0, 1);
    ld->addWidget(new QLabel(QStringLiteral("Data:"), gDados), 0, 2);
    ld->addWidget(lblDATAE, 0, 3);
    ld->addWidget(new QLabel(QStringLiteral("Nº Licitação:"), gDados), 0, 4);
    ld->addWidget(lblPROCLIC, 0, 5);
    ld->addWidget(new QLabel(QStringLiteral("Histórico:"), gDados), 1, 0, Qt::AlignTop);
    ld->addWidget(lblPRODU, 1, 1, 1, 5);
    ld->setColumnStretch(5, 1);
    raiz->addWidget(gDados, 1);

    auto* gPdf = new QGroupBox(QStringLiteral("Caminho do PDF"), this);
    auto* lp = new QHBoxLayout(gPdf);
    edtCaminhoPdf = new QLineEdit(gPdf);
    edtCaminhoPdf->setObjectName(QStringLiteral("edtCaminhoPdf"));
    btnProcurarPdf = new QPushButton(QStringLiteral("..."), gPdf);
    btnProcurarPdf->setObjectName(QStringLiteral("btnProcurarPdf"));
    btnProcurarPdf->setAutoDefault(false);
    lp->addWidget(edtCaminhoPdf, 1);
    lp->addWidget(btnProcurarPdf);
    raiz->addWidget(gPdf);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    btnSalvar = new QPushButton(QStringLiteral("Salvar"), this);
    btnSalvar->setObjectName(QStringLiteral("btnSalvar"));
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    for (QPushButton* b : {btnSalvar, btnFechar}) {
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    raiz->addLayout(botoes);

    // editingFinished comes on Enter as well as on focus loss, so one number can be reported
    // twice; EmpenhoAlterado() copes by not reloading the commitment already loaded.
    connect(edtEmpenho, &QLineEdit::editingFinished, this, &TFrmAnexaEmpenho::EmpenhoAlterado);
    // The lambda drops the bool that clicked() carries, so the search opens without a preset
    // number.
    connect(btnPesquisa, &QPushButton::clicked, this, [this] { Pesquisar(); });
    connect(btnProcurarPdf, &QPushButton::clicked, this, [this] {
        const QString f = QFileDialog::getOpenFileName(this, QStringLiteral("Selecione o PDF do empenho"), QString(),
                                                       QStringLiteral("PDF (*.pdf *.PDF);;Todos (*)"));
        if (!f.isEmpty())
            edtCaminhoPdf->setText(f);
    });
    connect(btnSalvar, &QPushButton::clicked, this, &TFrmAnexaEmpenho::Salvar);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    FrmAnexaEmpenho = this;
}

// The key and the labels are reset together, so the window does not show one commitment while
// m_pkemp holds another.
void TFrmAnexaEmpenho::fecharDados()
{
    m_pkemp = 0;
    for (QLabel* l : {lblVADEM, lblDATAE, lblPRODU, lblPROCLIC})
        l->clear();
}

void TFrmAnexaEmpenho::carregar(int pkemp)
{
    // Clearing first means that a missing row or a database error leaves no commitment loaded,
    // instead of the previous one. m_pkemp is set only once the row has been read.
    fecharDados();
    try {
        const std::optional<colare::ResumoEmpenho> d = colare::lerEmpenho(DM->Conexao, pkemp);
        if (!d)
            return;
        m_pkemp = pkemp;
        // The Brazilian locale is fixed, whatever the system uses: 1234.5 is shown as "1.234,50".
        lblVADEM->setText(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(d->valor, 'f', 2));
        lblDATAE->setText(d->data.toString(QStringLiteral("dd/MM/yyyy")));
        lblPRODU->setText(d->historico.trimmed());
        lblPROCLIC->setText(d->licitacao.trimmed());
    } catch (const std::exception& e) {
        mostrarErro(traduzirExcecao(e));
    }
}

void TFrmAnexaEmpenho::EmpenhoAlterado()
{
    const QString numero = edtEmpenho->text().trimmed();
    if (numero.isEmpty())
        return;
    bool ok = false;
    const qlonglong n = numero.toLongLong(&ok);
    std::vector<int> achados;
    // Text that is not a whole number skips the query and leaves the list empty, so it is handled
    // like a number that does not exist.
    if (ok) {
        try {
            achados = colare::empenhosDoNumero(DM->Conexao, n);
        } catch (const std::exception& e) {
            mostrarErro(traduzirExcecao(e));
            return;
        }
    }
    if (achados.size() == 1) {
        if (achados.front() != m_pkemp)
            carregar(achados.front());
        return;
    }
    // The number is preset only when several commitments share it. With "125" found twice the
    // search opens on 125; with "125" not found, or "abc", it opens blank.
    Pesquisar(achados.empty() ? QString() : numero);
}

void TFrmAnexaEmpenho::Pesquisar(const QString& numero)
{
    TFrmLocalizaEmpenho pesquisa(this);
    if (!numero.isEmpty())
        pesquisa.edemp->setText(numero);
    // Accepting is not enough: the search must also return a positive key, otherwise the result is
    // treated as a cancelled search.
    if (executarPesquisa()(pesquisa) == QDialog::Accepted && pesquisa.PKEMP() > 0) {
        const int nempg = pesquisa.NEMPG();
        carregar(pesquisa.PKEMP());
        // The field's signals are held back while its text is written by code and not by the user.
        const QSignalBlocker b(edtEmpenho);
        edtEmpenho->setText(QString::number(nempg));
        return;
    }
    // After a cancelled search, a number that was handed over is erased because it did not settle
    // on one commitment. Without one, the field keeps its text. In both cases the loaded
    // commitment is dropped.
    if (!numero.isEmpty()) {
        const QSignalBlocker b(edtEmpenho);
        edtEmpenho->clear();
    }
    fecharDados();
}

void TFrmAnexaEmpenho::Salvar()
{
    if (edtEmpenho->text().trimmed().isEmpty()) {
        ui().showMessage(MessageKind::Warning, QStringLiteral("Atenção"), QStringLiteral("Empenho não pode ser vazio."));
        edtEmpenho->setFocus();
        return;
    }
    const QString caminho = edtCaminhoPdf->text().trimmed();
    if (caminho.isEmpty()) {
        ui().showMessage(MessageKind::Warning, QStringLiteral("Atenção"),
                         QStringLiteral("Caminho do PDF não pode ser vazio."));
        edtCaminhoPdf->setFocus();
        return;
    }
    QFile arquivo(caminho);
    // isFile() is tested first so that a folder is refused before any attempt to open it. The file
    // then stays open until the function returns, and its content is read only after the
    // commitment check.
    if (!QFileInfo(caminho).isFile() || !arquivo.open(QIODevice::ReadOnly)) {
        ui().showMessage(MessageKind::Warning, QStringLiteral("Atenção"),
                         QStringLiteral("Não foi possível localizar ou acessar o PDF selecionado.\r\n\r\nVerifique se o "
                                        "arquivo existe e as permissão de acesso ao arquivo."));
        edtCaminhoPdf->setFocus();
        return;
    }
    // The field can hold text while no commitment is loaded, for example after a cancelled search.
    // The search is offered, and the user has to press "Salvar" again afterwards.
    if (m_pkemp <= 0) {
        ui().showMessage(MessageKind::Warning, QStringLiteral("Atenção"),
                         QStringLiteral("Não foi possível encontrar o empenho informado. Por favor selecione o empenho "
                                        "e tente novamente."));
        Pesquisar();
        return;
    }
    const QByteArray conteudo = arquivo.readAll();
    // The court receives this file as the commitment's PDF: anything else
    // (a text, an image, an empty file) is refused before it is stored.
    if (!conteudo.startsWith("%PDF-")) {
        ui().showMessage(MessageKind::Warning, QStringLiteral("Atenção"),
                         QStringLiteral("O arquivo \"%1\" não é um documento PDF.\r\n\r\nSelecione o PDF do "
                                        "empenho.")
                             .arg(QDir::toNativeSeparators(caminho)));
        edtCaminhoPdf->setFocus();
        return;
    }
    try {
        colare::gravarDocumentoEmpenho(DM->Conexao, m_pkemp, conteudo);
    } catch (const std::exception& e) {
        // The commitment and the path stay in place after a failed write, so the user can try
        // again without retyping.
        mostrarErro(traduzirExcecao(e));
        return;
    }
    // Reached only after the write succeeded. Resetting the key as well as the fields makes the
    // next save start with a new choice.
    fecharDados();
    edtEmpenho->clear();
    edtCaminhoPdf->clear();
    ui().showMessage(MessageKind::Info, QStringLiteral("Informação"), QStringLiteral("Documento PDF importado com sucesso!"));
}
