#include "ambienteconstrutores.h"

#include <QFile>

namespace quarv::test {

bool GravadorMensagens::contem(const QString& trecho) const
{
    for (const auto& m : mensagens)
        if (m.second.contains(trecho))
            return true;
    return false;
}

void ConstrutorTeste::SetUp()
{
    ColareTeste::SetUp();
    setUiServices(&m_gravador);
    m_demo = std::make_unique<DemoDb>();
    m_conexao = std::make_unique<db::Connection>(m_demo->parametros());
    respostaDocumento = [this](const PedidoRecebido&) {
        return RespostaRoteiro{200, "OK", R"({"arquivo":{"id":")" + QByteArray::number(m_proximoDocumento++) + R"("}})"};
    };
    servidor().responder = [this](const PedidoRecebido& p) {
        if (p.metodo == "POST" && p.caminho == "/recepcao/arquivo/upload")
            return RespostaRoteiro{200, "OK", R"({"arquivo":")" + QByteArray::number(m_proximoUpload++) + R"("})"};
        if (p.metodo == "POST" && p.caminho.startsWith("/recepcao/"))
            return respostaDocumento(p);
        return substituto::respostaPadrao(p);
    };
}

void ConstrutorTeste::TearDown()
{
    m_conexao.reset();
    m_demo.reset();
    setUiServices(nullptr);
    ColareTeste::TearDown();
}

TDmColare& ConstrutorTeste::transporte()
{
    TDmColare& t = dm();
    if (!t.RepresentacaoSelecionada) {
        TRepresentacaoColare r;
        r.FCodigo = 41;
        r.FUnidadeId = 321;
        t.RepresentacaoSelecionada = r;
        t.FAccessToken = QStringLiteral("TOKEN-DA-TRANSMISSAO");
    }
    return t;
}

void ConstrutorTeste::preparar(colare::TConstrutorColare& c, const QString& layout)
{
    c.pastaCopias = pastaCopias();
    c.pdfs().pasta = pastaPdf();
    c.hoje = [] { return hoje; };
    transporte().RegistrarConstrutor(layout, std::shared_ptr<colare::IConstrutorColare>(&c, [](auto*) {}));
}

QString ConstrutorTeste::estadoLicitacao(int numlic)
{
    db::DataSet d = m_conexao->query(QStringLiteral("SELECT CODTCE, ENVIOTCE, DTENVIO_TCE FROM CADLIC WHERE NUMLIC = ?"),
                                     {db::val(numlic)});
    d.first();
    return d["CODTCE"].asString() + QLatin1Char('|') + d["ENVIOTCE"].asString() + QLatin1Char('|') +
           d["DTENVIO_TCE"].asDate().toString(Qt::ISODate);
}

QStringList ConstrutorTeste::mensagensDoLog() const
{
    QStringList r;
    for (const auto& l : m_dm->cdsLog)
        r << l.MSG_ERRO;
    return r;
}

db::Value ConstrutorTeste::valor(const QString& sql, const db::Params& params)
{
    db::DataSet d = m_conexao->query(sql, params);
    d.first();
    return d.isEmpty() ? db::Value(db::Null{}) : d.value(0);
}

QString ConstrutorTeste::esperado(const QString& nome, const QByteArray& atual)
{
    QString raiz = qEnvironmentVariable("QUARV_SOURCE_DIR");
    if (raiz.isEmpty())
        raiz = QStringLiteral(QUARV_TEST_SOURCE_DIR);
    const QString caminho = raiz + QStringLiteral("/tests/colare/esperado/") + nome;
    if (qEnvironmentVariable("QUARV_GRAVAR_ESPERADOS") == QLatin1String("1") && !atual.isEmpty()) {
        QFile g(caminho);
        if (g.open(QIODevice::WriteOnly | QIODevice::Truncate))
            g.write(atual + "\n");
    }
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("<arquivo esperado ausente: %1>").arg(nome);
    return QString::fromUtf8(f.readAll()).trimmed();
}

std::vector<PedidoRecebido> ConstrutorTeste::documentosPostados() const
{
    std::vector<PedidoRecebido> r;
    for (const PedidoRecebido& p : m_servidor->pedidos())
        if (p.metodo == "POST" && p.caminho.startsWith("/recepcao/") && p.caminho != "/recepcao/arquivo/upload")
            r.push_back(p);
    return r;
}

std::vector<PedidoRecebido> ConstrutorTeste::uploads() const
{
    std::vector<PedidoRecebido> r;
    for (const PedidoRecebido& p : m_servidor->pedidos())
        if (p.caminho == "/recepcao/arquivo/upload")
            r.push_back(p);
    return r;
}

}  // namespace quarv::test
