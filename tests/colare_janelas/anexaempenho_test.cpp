// The commitment PDF windows: the search's criteria one by one against an
// independent reading of the same rows, and the attachment stored in
// DESPES.DOCUMENTO.

#include "ambientejanelas.h"

#include "app/apperror.h"
#include "colare/empenhoscolare.h"
#include "colare/ui/frmanexaempenho.h"
#include "colare/ui/frmlocalizaempenho.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

#include <algorithm>
#include <set>

using namespace quarv;
using namespace quarv::test;

namespace {

// Collects the first column, which has to be an integer key. The set drops order and duplicates,
// so two results compare equal whenever they hold the same commitments.
std::set<int> conjunto(db::DataSet d)
{
    std::set<int> r;
    for (d.first(); !d.eof(); d.next())
        r.insert(d.field(0).asInt());
    return r;
}

// The demo's commitments with what the criteria need: one number in two
// entities, a process and a contract number, an extra-budgetary allocation,
// a PDF already attached and already sent.
class AnexaEmpenho : public JanelasColareTeste {
protected:
    void SetUp() override
    {
        JanelasColareTeste::SetUp();
        // The fixed order by key makes the picks below repeatable: the first row, the first row of
        // another entity and the last row. Rows with a negative amount are annulments and are left
        // out.
        db::DataSet d = conexao().query(QStringLiteral(
            "SELECT D.PKEMP, D.NEMPG, S.EMPRESA FROM DESPES D JOIN DESDIS S ON S.FICHA = D.FICHA "
            "WHERE D.VADEM > 0 ORDER BY D.PKEMP"));
        ASSERT_GE(d.recordCount(), 4);
        d.first();
        m_a = d["PKEMP"].asInt();
        m_nempgA = d["NEMPG"].asInt();
        const int entidadeA = d["EMPRESA"].asInt();
        // Stops at the first commitment whose entity differs from that of the first row. If there
        // is none, m_b stays 0 and the assertion after the loop ends the set-up.
        for (d.next(); !d.eof(); d.next())
            if (d["EMPRESA"].asInt() != entidadeA) {
                m_b = d["PKEMP"].asInt();
                break;
            }
        ASSERT_GT(m_b, 0) << "a demonstração precisa de empenhos em duas entidades";
        // The same number in the second entity.
        conexao().execute(QStringLiteral("UPDATE DESPES SET NEMPG = ? WHERE PKEMP = ?"),
                          {std::int64_t(m_nempgA), std::int64_t(m_b)});
        // Marks one commitment with a process, a contract and a history text. The search cases for
        // these fields look for exactly these values.
        conexao().execute(QStringLiteral("UPDATE DESPES SET PROCLIC = '000123/19', CONTRATO = '0045/19', "
                                         "PRODU = 'AQUISICAO DE MATERIAL DE LIMPEZA' WHERE PKEMP = ?"),
                          {std::int64_t(m_a)});
        // A commitment with its PDF already sent to the court.
        d.last();
        m_enviado = d["PKEMP"].asInt();
        conexao().execute(QStringLiteral("UPDATE DESPES SET DOCUMENTO = ?, CHAVE_DOCUMENTO_PDF = '9001' WHERE PKEMP = ?"),
                          {QByteArray("%PDF-1.4 antigo"), std::int64_t(m_enviado)});
        // The cast to BIGINT fixes the type of the returned value; std::get throws when the
        // variant holds another alternative.
        m_nempgUnico = int(std::get<std::int64_t>(
            valor(QStringLiteral("SELECT CAST(NEMPG AS BIGINT) FROM DESPES WHERE PKEMP = ?"), {std::int64_t(m_enviado)})));
        // Loading without a search needs a number that occurs once. This also stops the set-up if
        // the last row is the one that has just been given the first row's number, since the count
        // would then be at least 2.
        ASSERT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM DESPES WHERE NEMPG = ? AND VADEM >= 0"),
                        {std::int64_t(m_nempgUnico)}),
                  db::Value(std::int64_t(1)));
    }

    // The PKEMPs a search shows.
    static std::set<int> resultado(TFrmLocalizaEmpenho& f)
    {
        std::set<int> r;
        // A reference to the window's own query, so moving the record also moves the window's
        // current row. Record numbers start at 1.
        db::DataSet& d = f.QUERY1();
        for (int i = 1; i <= d.recordCount(); ++i) {
            d.setRecordNo(i);
            r.insert(d["PKEMP"].asInt());
        }
        return r;
    }
    // Reads the tables directly, without the search's code, and returns the keys that meet the
    // condition. The parameters fill the question marks in the condition in their order. A
    // commitment whose supplier is missing still counts because of the left join, and a null
    // amount is taken as 0.
    std::set<int> esperado(const QString& condicao, const db::Params& p = {})
    {
        return conjunto(conexao().query(
            QStringLiteral("SELECT D.PKEMP FROM DESPES D JOIN DESDIS S ON S.FICHA = D.FICHA "
                           "LEFT JOIN DESFOR F ON F.CODIF = D.CODIF WHERE COALESCE(D.VADEM, 0) >= 0 AND ") +
                condicao,
            p));
    }
    QString pdf(const QByteArray& conteudo)
    {
        // Every call writes the same path, so a new content replaces the old one. The file is
        // closed when f goes out of scope at the return.
        const QString c = m_pasta.filePath(QStringLiteral("empenho.pdf"));
        QFile f(c);
        // EXPECT and not ASSERT, because the fatal form returns without a value and so cannot be
        // used in a function that returns one.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(conteudo);
        return c;
    }

    // Zero means not found yet; the tests rely on the set-up having replaced it.
    int m_a = 0, m_b = 0, m_enviado = 0, m_nempgA = 0, m_nempgUnico = 0;
};

// Paid, annulled and liquidated amounts as the suite's views give them.
const char* const kPago = "COALESCE((SELECT SUM(V.VAPAG) FROM VIEWVAPAG V WHERE V.PKEMP = D.PKEMP), 0)";
// Annulments are rows of their own with negative amounts that point to the commitment through
// PKEMPA. The minus sign makes the sum positive: rows of -30 and -20 give 50.
const char* const kAnulado = "COALESCE((SELECT -SUM(Y.VADEM) FROM DESPES Y WHERE Y.PKEMPA = D.PKEMP AND Y.VADEM < 0), 0)";
const char* const kLiquidado = "COALESCE((SELECT SUM(L.VADEM) FROM VIEWLIQ L WHERE L.PKEMP = D.PKEMP), 0)";

TEST_F(AnexaEmpenho, CadaCriterioDaPesquisaSozinho)
{
    TFrmLocalizaEmpenho f;
    f.show();
    f.cbEmpresa->setCurrentIndex(0);  // every entity
    f.Pesquisar();
    const std::set<int> todos = resultado(f);
    // The unfiltered search has to agree with the reference first, since the single criteria are
    // later measured against its size.
    EXPECT_EQ(todos, esperado(QStringLiteral("1 = 1")));
    EXPECT_EQ(f.encontrados(), int(todos.size()));

    struct Caso {
        const char* nome;
        // Sets only the fields of one criterion, in a window where everything else is still at its
        // initial state.
        std::function<void(TFrmLocalizaEmpenho&)> preencher;
        QString condicao;
        db::Params params;
    };
    const QString pago = QString::fromLatin1(kPago), anulado = QString::fromLatin1(kAnulado),
                  liquidado = QString::fromLatin1(kLiquidado);
    // Item 0 stands for all entities, so item 1 is the first with a code of its own, which the
    // reference query needs.
    const int entidade = f.cbEmpresa->itemData(1).toInt();
    // Each case pairs what the user would fill in with an SQL condition of the same meaning. For
    // "a_pagar", a commitment of 100 with 30 paid and 20 annulled leaves 100 - (30 + 20) = 50,
    // which is above 0 and is listed.
    const std::vector<Caso> casos = {
        {"numero", [this](auto& j) { j.edemp->setText(QString::number(m_nempgA)); }, QStringLiteral("D.NEMPG = ?"),
         {std::int64_t(m_nempgA)}},
        {"processo", [](auto& j) { j.edtnumlic->setText(QStringLiteral("000123/19")); },
         QStringLiteral("D.PROCLIC CONTAINING '000123/19'")},
        {"contrato", [](auto& j) { j.edtContrato->setText(QStringLiteral("0045/19")); },
         QStringLiteral("D.CONTRATO CONTAINING '0045/19'")},
        {"historico", [](auto& j) { j.edprodu->setText(QStringLiteral("limpeza")); },
         QStringLiteral("UPPER(D.PRODU) LIKE '%LIMPEZA%'")},
        {"datas",
         [](auto& j) {
             // Both ends belong to the period, as BETWEEN includes its limits.
             j.edData->setDate(QDate(2019, 2, 1));
             j.eddatafim->setDate(QDate(2019, 3, 31));
         },
         QStringLiteral("D.DATAE BETWEEN DATE '2019-02-01' AND DATE '2019-03-31'")},
        {"entidade", [](auto& j) { j.cbEmpresa->setCurrentIndex(1); }, QStringLiteral("S.EMPRESA = ?"),
         {std::int64_t(entidade)}},
        {"pagos", [](auto& j) { j.chpago->setChecked(true); }, pago + QStringLiteral(" <> 0")},
        {"a_pagar", [](auto& j) { j.chApagar->setChecked(true); },
         QStringLiteral("D.VADEM - (%1 + %2) > 0").arg(pago, anulado)},
        {"pagos_e_a_pagar",
         [](auto& j) {
             // With both boxes ticked the two criteria do not narrow each other: the result is
             // every commitment, so the condition is always true.
             j.chpago->setChecked(true);
             j.chApagar->setChecked(true);
         },
         QStringLiteral("1 = 1")},
        {"liquidados", [](auto& j) { j.chliq->setChecked(true); }, liquidado + QStringLiteral(" <> 0")},
        {"a_liquidar", [](auto& j) { j.chAliq->setChecked(true); },
         QStringLiteral("D.VADEM - %1 - %2 > 0").arg(anulado, liquidado)},
        {"orcamentarios", [](auto& j) { j.CheckORC->setChecked(true); }, QStringLiteral("S.EXTRA = 'N'")},
        {"extras", [](auto& j) { j.ChecKEXTRA->setChecked(true); },
         QStringLiteral("S.EXTRA = 'S' AND NOT (S.BALCO STARTING WITH '3211')")},
    };
    for (const Caso& c : casos) {
        // A new window for each case, so that no criterion is carried over from the one before.
        TFrmLocalizaEmpenho j;
        j.show();
        // This comes before the case's own settings, because the entity case changes the same box
        // afterwards.
        j.cbEmpresa->setCurrentIndex(0);
        c.preencher(j);
        j.Pesquisar();
        const std::set<int> achados = resultado(j);
        EXPECT_EQ(achados, esperado(c.condicao, c.params)) << c.nome;
        // Two empty sets would also be equal, so the comparison above proves something only if the
        // demo has a match.
        EXPECT_FALSE(achados.empty()) << c.nome << ": a demonstração deveria ter um caso";
        EXPECT_EQ(j.encontrados(), int(achados.size())) << c.nome;
        // Ticking both payment boxes returns everything by design, and the number case is also
        // left out of the size check. All others must leave at least one commitment out.
        if (std::string(c.nome) == "pagos_e_a_pagar" || std::string(c.nome) == "numero")
            continue;
        EXPECT_LT(achados.size(), todos.size()) << c.nome << ": o critério deveria filtrar";
    }
}

TEST_F(AnexaEmpenho, FuncionalSoNaPrimeiraParteAchaTodosQueComecamComEla)
{
    // The older code in CFPRO_ANT takes precedence, and a blank one counts as absent: TRIM and
    // NULLIF turn it into null, so COALESCE goes on to the allocation's code. The expected result
    // uses the same expression.
    const QString cfpro = std::get<QString>(valor(QStringLiteral(
        "SELECT FIRST 1 COALESCE(NULLIF(TRIM(D.CFPRO_ANT), ''), S.CFPRO) FROM DESPES D JOIN DESDIS S ON S.FICHA = D.FICHA "
        "WHERE COALESCE(NULLIF(TRIM(D.CFPRO_ANT), ''), S.CFPRO) IS NOT NULL")));
    // The test types the first two characters, so the code needs at least that many.
    ASSERT_GE(cfpro.size(), 2);
    TFrmLocalizaEmpenho j;
    j.show();
    j.cbEmpresa->setCurrentIndex(0);
    j.EdFuncional->setText(cfpro.left(2));
    j.Pesquisar();
    EXPECT_EQ(resultado(j), esperado(QStringLiteral("COALESCE(NULLIF(TRIM(D.CFPRO_ANT), ''), S.CFPRO) STARTING WITH ?"),
                                     {cfpro.left(2)}));
    EXPECT_FALSE(resultado(j).empty());
}

TEST_F(AnexaEmpenho, NumeroUnicoCarregaNaHoraENumeroEmDuasEntidadesAbreAPesquisa)
{
    TFrmAnexaEmpenho w;
    int pesquisas = 0;
    QString numeroPreenchido;
    int achados = -1;
    // executarPesquisa() returns a reference to a static hook, so this assignment affects every
    // such window. The function refers to locals of this test and must be replaced before the test
    // ends.
    TFrmAnexaEmpenho::executarPesquisa() = [&](TFrmLocalizaEmpenho& p) {
        ++pesquisas;
        p.show();  // searches at once with the preset number
        numeroPreenchido = p.edemp->text();
        achados = p.encontrados();
        p.selecionarLinha(0);
        capturar(&p, QStringLiteral("pesquisa_empenho"));
        // Accepted tells the window to load the row selected above, as if the user had confirmed
        // it.
        return int(QDialog::Accepted);
    };
    w.edtEmpenho->setText(QString::number(m_nempgUnico));
    w.EmpenhoAlterado();
    // A number found once is loaded directly, without opening the search.
    EXPECT_EQ(pesquisas, 0);
    EXPECT_EQ(w.pkempCarregado(), m_enviado);
    EXPECT_FALSE(w.lblVADEM->text().isEmpty());

    w.edtEmpenho->setText(QString::number(m_nempgA));
    w.EmpenhoAlterado();
    EXPECT_EQ(pesquisas, 1);
    EXPECT_EQ(numeroPreenchido, QString::number(m_nempgA));
    // Two entities were given this number, and the demo may hold it in others as well, so the
    // check is only for a minimum.
    EXPECT_GE(achados, 2);
    // Row 0 may belong to either entity, so the numbers are compared and not the keys.
    EXPECT_EQ(valor(QStringLiteral("SELECT NEMPG FROM DESPES WHERE PKEMP = ?"), {std::int64_t(w.pkempCarregado())}),
              valor(QStringLiteral("SELECT NEMPG FROM DESPES WHERE PKEMP = ?"), {std::int64_t(m_a)}));
    EXPECT_EQ(w.edtEmpenho->text(), QString::number(m_nempgA));

    // Cancelled: the field is emptied and nothing stays loaded.
    TFrmAnexaEmpenho::executarPesquisa() = [](TFrmLocalizaEmpenho&) { return int(QDialog::Rejected); };
    w.edtEmpenho->setText(QString::number(m_nempgA));
    w.EmpenhoAlterado();
    EXPECT_TRUE(w.edtEmpenho->text().isEmpty());
    EXPECT_EQ(w.pkempCarregado(), 0);
    // Puts back the real dialog; the hook outlives this test and would otherwise stay replaced for
    // the next ones.
    TFrmAnexaEmpenho::executarPesquisa() = [](TFrmLocalizaEmpenho& j) { return j.exec(); };
}

TEST_F(AnexaEmpenho, SalvarGuardaOPdfNoEmpenhoEmUmaTransacao)
{
    TFrmAnexaEmpenho w;
    capturar(&w, QStringLiteral("anexa_empenho_vazio"));
    // The checks run in a fixed order: the commitment, then the path, then the file itself. Each
    // step below repairs one and expects the message of the next.
    w.Salvar();
    EXPECT_EQ(m_gravador.mensagens.back().second, QStringLiteral("Empenho não pode ser vazio."));

    w.edtEmpenho->setText(QString::number(m_nempgUnico));
    w.EmpenhoAlterado();
    w.Salvar();
    EXPECT_EQ(m_gravador.mensagens.back().second, QStringLiteral("Caminho do PDF não pode ser vazio."));

    w.edtCaminhoPdf->setText(m_pasta.filePath(QStringLiteral("nao-existe.pdf")));
    w.Salvar();
    EXPECT_TRUE(m_gravador.mensagens.back().second.startsWith(
        QStringLiteral("Não foi possível localizar ou acessar o PDF selecionado.\r\n\r\n")));

    // The commitment is still loaded from before the failed attempts, so only the path has to be
    // changed. It already has an older document, which makes this a replacement.
    w.edtCaminhoPdf->setText(pdf("%PDF-1.4 novo documento"));
    capturar(&w, QStringLiteral("anexa_empenho"));
    w.Salvar();
    EXPECT_EQ(m_gravador.mensagens.back().second, QStringLiteral("Documento PDF importado com sucesso!"));
    EXPECT_EQ(valor(QStringLiteral("SELECT DOCUMENTO FROM DESPES WHERE PKEMP = ?"), {std::int64_t(m_enviado)}),
              db::Value(QByteArray("%PDF-1.4 novo documento")));
    // The court's identifier of the old file stays (the new file is not sent again).
    EXPECT_EQ(valor(QStringLiteral("SELECT CHAVE_DOCUMENTO_PDF FROM DESPES WHERE PKEMP = ?"), {std::int64_t(m_enviado)}),
              db::Value(QStringLiteral("9001")));
    // After a successful save the form is emptied, so the next file cannot go to the same
    // commitment by mistake.
    EXPECT_TRUE(w.edtEmpenho->text().isEmpty());
    EXPECT_TRUE(w.edtCaminhoPdf->text().isEmpty());
    EXPECT_EQ(w.pkempCarregado(), 0);

    // A number that loads nothing: the message, then the search.
    int pesquisas = 0;
    TFrmAnexaEmpenho::executarPesquisa() = [&](TFrmLocalizaEmpenho&) {
        ++pesquisas;
        return int(QDialog::Rejected);
    };
    // Only the text is set and EmpenhoAlterado is not called, so Salvar has to resolve the number
    // itself.
    w.edtEmpenho->setText(QStringLiteral("987654321"));
    w.edtCaminhoPdf->setText(pdf("%PDF outro"));
    w.Salvar();
    EXPECT_TRUE(m_gravador.mensagens.back().second.startsWith(QStringLiteral("Não foi possível encontrar o empenho")));
    EXPECT_EQ(pesquisas, 1);
    TFrmAnexaEmpenho::executarPesquisa() = [](TFrmLocalizaEmpenho& j) { return j.exec(); };
}

TEST_F(AnexaEmpenho, UmArquivoQueNaoEPdfERecusadoComSeuNomeENadaEGravado)
{
    struct Caso {
        const char* nome;
        QByteArray conteudo;
    };
    // The image passes its length of 16 because its literal holds zero bytes, at which the
    // conversion from plain text would stop. The last case lacks the hyphen after %PDF, so a check
    // of the first four bytes alone would accept it.
    const Caso casos[] = {{"texto", QByteArray("Nota de empenho 123\r\nValor: 1.000,00\r\n")},
                          {"vazio", QByteArray()},
                          {"imagem", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)},
                          {"pdf sem versao", QByteArray("%PDF1.4 quase")}};
    // Read once before the loop: every refused file is compared with the same stored document, so
    // a write in any round is noticed.
    const db::Value antes = valor(QStringLiteral("SELECT DOCUMENTO FROM DESPES WHERE PKEMP = ?"),
                                  {std::int64_t(m_enviado)});
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TFrmAnexaEmpenho w;
        w.edtEmpenho->setText(QString::number(m_nempgUnico));
        w.EmpenhoAlterado();
        // Without a loaded commitment Salvar would stop at an earlier check and the file's content
        // would never be examined.
        ASSERT_GT(w.pkempCarregado(), 0);
        const QString caminho = pdf(c.conteudo);
        w.edtCaminhoPdf->setText(caminho);
        w.Salvar();
        ASSERT_FALSE(m_gravador.mensagens.empty());
        const QString texto = m_gravador.mensagens.back().second;
        EXPECT_TRUE(texto.startsWith(QStringLiteral("O arquivo \"%1\" não é um documento PDF.")
                                         .arg(QDir::toNativeSeparators(caminho))))
            << texto.toStdString();
        EXPECT_EQ(valor(QStringLiteral("SELECT DOCUMENTO FROM DESPES WHERE PKEMP = ?"), {std::int64_t(m_enviado)}),
                  antes);
        // The user's choices stay for a corrected file.
        EXPECT_EQ(w.edtCaminhoPdf->text(), caminho);
        EXPECT_GT(w.pkempCarregado(), 0);
    }
}

}  // namespace

// The data module on its own: a number's commitments, and a PDF for a
// commitment that is not there refused with nothing written.
TEST_F(AnexaEmpenho, ModuloDeDadosAchaONumeroERecusaUmEmpenhoInexistente)
{
    // Comparing whole vectors also checks that no second commitment is returned for the number.
    EXPECT_EQ(colare::empenhosDoNumero(conexao(), m_nempgUnico), std::vector<int>{m_enviado});
    // One above the highest key cannot exist in the table, whatever the demo holds.
    const int inexistente =
        int(std::get<std::int64_t>(valor(QStringLiteral("SELECT CAST(MAX(PKEMP) + 1 AS BIGINT) FROM DESPES"), {})));
    EXPECT_FALSE(colare::lerEmpenho(conexao(), inexistente).has_value());
    const QString comDocumento = QStringLiteral("SELECT COUNT(*) FROM DESPES WHERE DOCUMENTO IS NOT NULL");
    const db::Value antes = valor(comDocumento, {});
    // The bytes start like a valid PDF, so the refusal can only come from the missing commitment.
    // The count of stored documents is compared before and after the call.
    EXPECT_THROW(colare::gravarDocumentoEmpenho(conexao(), inexistente, QByteArray("%PDF-1.4 novo")), AppError);
    EXPECT_EQ(valor(comDocumento, {}), antes);
}
