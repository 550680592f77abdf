/*
 * Takes one send run through the shared transport: certificate check, token, then a single
 * Transmitir call for the whole set of rows. LinhasMarcadas turns the grid's dataset into plain
 * rows, executar makes the checks in order, and despachar builds the keys, filters and labels the
 * transport needs. The callbacks hung on the transport last only for the run and feed this
 * object's signals. A std::exception is handed back in Resultado, not thrown.
 */
#include "colare/transmissaocolare.h"

#include "app/uiservices.h"
#include "colare/transporte/tdmcolare.h"

#include <QScopeGuard>

namespace quarv::colare {

// Both references are kept, not copied: the transport and the kind must outlive this object.
TransmissaoColare::TransmissaoColare(TDmColare& transporte, const TipoEnvioColare& tipo, QObject* parent)
    : QObject(parent), m_transporte(transporte), m_tipo(tipo)
{
}

// A closed list, or one without a GERAR column, gives no rows. The other columns are optional, and
// a missing one leaves its field empty.
std::vector<LinhaEnvioColare> TransmissaoColare::LinhasMarcadas(const db::DataSet& lista)
{
    std::vector<LinhaEnvioColare> r;
    if (!lista.isActive())
        return r;
    const int gerar = lista.fieldIndex("GERAR");
    if (gerar < 0)
        return r;
    const auto indice = [&](const char* campo) { return lista.fieldIndex(campo); };
    const int numlic = indice("NUMLIC"), proclic = indice("PROCLIC"), contrato = indice("CONTRATO"),
              termo = indice("TERMO"), firmatura = indice("DATAFIRMATURA"), rescisao = indice("DATA_RESCISAO");
    for (int i = 0; i < lista.physicalRowCount(); ++i) {
        const std::vector<db::Value>& linha = lista.physicalRow(i);
        if (db::valueToText(linha[std::size_t(gerar)]).trimmed() != QLatin1String("S"))
            continue;
        const auto texto = [&](int c) { return c < 0 ? QString() : db::valueToText(linha[std::size_t(c)]).trimmed(); };
        const auto data = [&](int c) -> QDate {
            if (c < 0)
                return {};
            const db::Value& v = linha[std::size_t(c)];
            if (const auto* d = std::get_if<QDate>(&v))
                return *d;
            if (const auto* t = std::get_if<QDateTime>(&v))
                return t->date();
            if (const auto* s = std::get_if<QString>(&v)) {
                // Only the first ten characters count, so "05/03/2024 10:30" is read as 5 March
                // 2024. "2024-03-05" fails this format and is read as ISO below; text in neither
                // form gives an invalid date.
                const QDate d = QDate::fromString(s->trimmed().left(10), QStringLiteral("dd/MM/yyyy"));
                return d.isValid() ? d : QDate::fromString(s->trimmed().left(10), Qt::ISODate);
            }
            return {};
        };
        LinhaEnvioColare l;
        l.numlic = texto(numlic);
        l.proclic = texto(proclic);
        l.contrato = texto(contrato);
        l.termo = texto(termo);
        // The presence of the DATAFIRMATURA column decides, not its value: when it exists but is
        // blank, the date stays invalid even if DATA_RESCISAO is filled.
        l.data = firmatura >= 0 ? data(firmatura) : data(rescisao);
        r.push_back(std::move(l));
    }
    return r;
}

TransmissaoColare::Resultado TransmissaoColare::executar(const std::vector<LinhaEnvioColare>& linhas)
{
    Resultado r;
    TDmColare& t = m_transporte;
    // The lambdas capture this object and would be left behind on the transport, so they are taken
    // off on early returns, after a caught error and when an exception of another type passes
    // through.
    const auto fim = qScopeGuard([&t] {
        t.aoProgredir = nullptr;
        t.aoEnviarDados = nullptr;
        t.aoRegistrarErros = nullptr;
    });
    try {
        t.LimparLog();
        emit logIniciado();
        // One run, one environment: the developer boxes are in force before
        // the first request (representations and token included).
        t.UsarAmbienteTeste = ambienteTeste;
        t.SalvarJson = salvarJson;
        t.aoRegistrarErros = [this] { emit errosRegistrados(); };

        emit etapa(QStringLiteral("Validando o certificado digital..."));
        if (t.GetRepresentacoesUsuario() == nullptr || !t.RepresentacaoSelecionada) {
            ui().showMessage(MessageKind::Warning, QStringLiteral("Certificado inválido!"),
                             QStringLiteral("Certificado digital não foi validado!"));
            return r;
        }

        emit etapa(QStringLiteral("Solicitando Token de acesso..."));
        if (!t.GetColareToken(t.RepresentacaoSelecionada->FCodigo)) {
            ui().showMessage(MessageKind::Warning, QStringLiteral("Token não recebido"),
                             QStringLiteral("O serviço de passaporte do COLARE respondeu sem o token de acesso; nada "
                                            "foi enviado. Verifique no portal do COLARE se a representação escolhida "
                                            "está ativa e transmita novamente."));
            return r;
        }

        if (m_tipo.leiaute.isEmpty())
            return r;
        emit etapa(QStringLiteral("Transmitindo dados..."));
        // Set before the call, so a run that throws halfway still tells the caller that the list
        // may have changed.
        r.despachou = true;
        despachar(linhas);
    } catch (const std::exception&) {
        r.falha = std::current_exception();
    }
    return r;
}

void TransmissaoColare::despachar(const std::vector<LinhaEnvioColare>& linhas)
{
    TDmColare& t = m_transporte;
    QStringList chaves;
    std::vector<QString> rotulos;
    t.FiltrosAditivosContratos.clear();
    t.FiltrosContratoInicial.clear();
    // Both filter lists were just emptied, so nothing of an earlier run goes out. The chosen one
    // gets one entry per row, in step with chaves: entry 2 belongs to key 2. Null means the run
    // goes without filters.
    QStringList* filtros = m_tipo.filtro ? t.FiltrosDoLeiaute(m_tipo.leiaute) : nullptr;
    for (const LinhaEnvioColare& l : linhas) {
        chaves << l.numlic;
        if (filtros)
            *filtros << m_tipo.filtro(l);
        const QString rotulo = m_tipo.rotulo ? m_tipo.rotulo(l) : QString();
        rotulos.push_back(rotulo.isEmpty() ? l.numlic : rotulo);
    }
    // The labels are captured by copy because the callback stays on the transport after this
    // method returns. A position outside them, such as 3 with three rows, shows the key instead.
    t.aoProgredir = [this, rotulos](int i, int n, const QString& chave) {
        emit progresso(i, n, i >= 0 && i < int(rotulos.size()) ? rotulos[std::size_t(i)] : chave);
    };
    t.aoEnviarDados = [this](const QString& arquivo, qint64 enviados, qint64 total) {
        emit dadosEnviados(arquivo, enviados, total);
    };

    if (m_tipo.forma == FormaEnvio::Lista) {
        // The builder sends the ticked rows of a list: a list of the run's
        // own, never the window's.
        std::vector<db::FieldDef> campos(4);
        campos[0].name = QStringLiteral("GERAR");
        campos[1].name = QStringLiteral("CONTRATO");
        campos[2].name = QStringLiteral("TERMO");
        campos[3].name = QStringLiteral("DATA_RESCISAO");
        campos[3].type = db::FieldType::Date;
        std::vector<std::vector<db::Value>> valores;
        // The values must follow the order of campos above, since they are matched to the fields
        // by position.
        for (const LinhaEnvioColare& l : linhas)
            valores.push_back({QStringLiteral("S"), l.contrato, l.termo, db::val(l.data)});
        db::DataSet marcadas(std::move(campos), std::move(valores));
        t.Transmitir(m_tipo.leiaute, QStringLiteral("1"), QString(), marcadas, QString(), QStringLiteral("LIC"));
        return;
    }
    t.Transmitir(m_tipo.leiaute, QStringLiteral("1"), ano, chaves, QString(), QStringLiteral("LIC"));
}

}  // namespace quarv::colare
