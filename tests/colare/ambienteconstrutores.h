#pragma once
// Shared by the document-builder tests: the stand-in server and transport of
// ColareTeste, a demo database of its own, a message recorder, a selected
// representation (unit 321), fixed dates and folders under the test's folder,
// and a responder that gives each document and PDF a numbered identifier.

#include "ambientecolare.h"
#include "app/uiservices.h"
#include "colare/construtores/construtorcolare.h"
#include "platform/db/connection.h"
#include "tests/support/demodb_fixture.h"

#include <QDate>
#include <atomic>
#include <memory>

namespace quarv::test {

class GravadorMensagens : public IUiServices {
public:
    void showMessage(MessageKind kind, const QString&, const QString& text) override
    {
        mensagens.push_back({kind, text});
    }
    bool ask(const QString&, const QString& text) override
    {
        perguntas.push_back(text);
        return resposta;
    }
    void terminate(int) override {}
    std::vector<std::pair<MessageKind, QString>> mensagens;
    QStringList perguntas;
    bool resposta = true;  // what the user answers to a question
    bool contem(const QString& trecho) const;
};

class ConstrutorTeste : public ColareTeste {
protected:
    void SetUp() override;
    void TearDown() override;

    db::Connection& conexao() { return *m_conexao; }
    // Points a builder at the test's folders and date and registers it with
    // the transport under its layout.
    void preparar(colare::TConstrutorColare& c, const QString& layout);
    // CODTCE|ENVIOTCE|DTENVIO_TCE of a process.
    QString estadoLicitacao(int numlic);
    QStringList mensagensDoLog() const;
    // The transport, on the server, with the representation chosen.
    TDmColare& transporte();
    // One value of a query with bound parameters.
    db::Value valor(const QString& sql, const db::Params& params = {});
    // The text of the expected file tests/colare/esperado/<nome>. With
    // QUARV_GRAVAR_ESPERADOS=1 the file is first written from `atual` (to
    // make a new expected file, then read and checked by hand).
    static QString esperado(const QString& nome, const QByteArray& atual = {});

    // Requests to the reception service for documents (not uploads).
    std::vector<PedidoRecebido> documentosPostados() const;
    std::vector<PedidoRecebido> uploads() const;

    // What the reception service answers to a document post; uploads always
    // get the next number.
    std::function<RespostaRoteiro(const PedidoRecebido&)> respostaDocumento;

    static inline const QDate hoje{2019, 7, 15};
    QString pastaCopias() const { return m_pasta.filePath(QStringLiteral("area-de-trabalho")); }
    QString pastaPdf() const { return m_pasta.filePath(QStringLiteral("pdf")); }

    GravadorMensagens m_gravador;
    std::unique_ptr<DemoDb> m_demo;
    std::unique_ptr<db::Connection> m_conexao;
    std::atomic<int> m_proximoUpload{500};
    std::atomic<int> m_proximoDocumento{77};
};

// The builder of class T registered with the transport (CriarConstrutoresColare); nullptr when none.
template <class T>
T* construtorRegistrado(TDmColare& transporte)
{
    return dynamic_cast<T*>(transporte.Construtor(QString::fromLatin1(T::Leiaute)));
}

// A test of one document builder: the builder made on first use, pointed at
// the test's folders and date and registered under its layout, and dropped
// before the test's database.
template <class Construtor>
class TesteConstrutor : public ConstrutorTeste {
protected:
    Construtor& construtor()
    {
        if (!m_construtor) {
            m_construtor = std::make_unique<Construtor>(transporte(), conexao());
            preparar(*m_construtor, QString::fromLatin1(Construtor::Leiaute));
        }
        return *m_construtor;
    }
    // The NUMLIC of each process the builder's list offers.
    QStringList ofertados()
    {
        QStringList r;
        db::DataSet l = construtor().Lista();
        for (l.first(); !l.eof(); l.next())
            r << l["NUMLIC"].asString();
        return r;
    }
    void TearDown() override
    {
        m_construtor.reset();
        ConstrutorTeste::TearDown();
    }

    std::unique_ptr<Construtor> m_construtor;
};

}  // namespace quarv::test
