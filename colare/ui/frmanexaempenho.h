#pragma once
// The attachment window of commitment PDFs: the user picks a commitment (by
// number, or through the search) and a PDF file; "Salvar" stores the file in
// the commitment (DESPES.DOCUMENTO) in one transaction. The transport sends
// it with the contract documents later.

#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class TFrmLocalizaEmpenho;

class TFrmAnexaEmpenho : public QDialog {
    Q_OBJECT
public:
    explicit TFrmAnexaEmpenho(QWidget* parent = nullptr);

    QLineEdit* edtEmpenho = nullptr;
    QPushButton* btnPesquisa = nullptr;
    QLabel* lblVADEM = nullptr;
    QLabel* lblDATAE = nullptr;
    QLabel* lblPRODU = nullptr;
    QLabel* lblPROCLIC = nullptr;
    QLineEdit* edtCaminhoPdf = nullptr;
    QPushButton* btnProcurarPdf = nullptr;
    QPushButton* btnSalvar = nullptr;
    QPushButton* btnFechar = nullptr;

    // Leaving the commitment field.
    void EmpenhoAlterado();
    // The search button; `numero` presets the search's commitment number.
    void Pesquisar(const QString& numero = {});
    void Salvar();
    // The commitment loaded (cdsDespes open with its row); 0 when none.
    int pkempCarregado() const { return m_pkemp; }

    // Runs the search window (modal); tests replace it. Default: exec().
    static std::function<int(TFrmLocalizaEmpenho&)>& executarPesquisa();

private:
    void carregar(int pkemp);
    void fecharDados();
    int m_pkemp = 0;
};

extern TFrmAnexaEmpenho* FrmAnexaEmpenho;
