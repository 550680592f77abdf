#include "generation/tdmarqs_2019.h"

#include "app/tdm.h"
#include "generation/cancelamentogeracao.h"
#include "generation/errogeracao.h"
#include "generation/formatacampo.h"

#include <QDate>
#include <QFileInfo>
#include <QLocale>

using quarv::db::FieldType;
using quarv::gen::ProblemaCampo;

namespace {

// Validation codes of the file engine.
const QString kCodigoTamanho = QStringLiteral("G.0002");
const QString kCodigoNegativo = QStringLiteral("G.0003");
const QString kCodigoLinha = QStringLiteral("G.0004");

QString descricaoCampo(const char* nome, QLatin1StringView tipo, int tamanho) {
    if (nome && *nome)
        return QStringLiteral("campo \"%1\" (tipo %2, tamanho %3)").arg(QString::fromUtf8(nome), tipo).arg(tamanho);
    return QStringLiteral("campo do tipo %1 e tamanho %2").arg(tipo).arg(tamanho);
}

const QString kSolucaoValor = QStringLiteral(
    "Confira o valor no cadastro de origem do módulo correspondente e corrija-o para que caiba no "
    "tamanho exigido pelo layout do TCM; depois gere os arquivos novamente.");

}  // namespace

TDmArqs_2019::TDmArqs_2019(QObject* Owner, RegrasMotor regras) : QObject(Owner), m_regras(regras) {
    criaLog();
    quarv::db::Connection* conexao = DM ? &DM->Conexao : nullptr;
    for (quarv::db::ClientDataSet* ds : {&CdsSql, &CdsSql2, &CdsSql3, &CdsSql4, &CdsSql5, &CdsSql6, &qratualiza})
        ds->setConnection(conexao);

    for (const char* nome : {"codorgao", "codunidade", "tipoCombustivelLub", "subTipoCombustivelLub"})
        CdsTemp.addField(QString::fromLatin1(nome), FieldType::String, 2);
    for (const char* nome : {"qtdeinicial", "qtdeEntradaCompra", "qtdeEntradaDoacao", "qtdeSaidaConsumo",
                             "qtdeSaidaDoacao", "qtdeFinal"})
        CdsTemp.addField(QString::fromLatin1(nome), FieldType::String, 10);
    CdsTemp.createDataSet();
}

TDmArqs_2019::~TDmArqs_2019() = default;

void TDmArqs_2019::DefineCamposLog(quarv::db::DataSet& log) {
    log.addField(QStringLiteral("erro"), FieldType::String, 20);
    log.addField(QStringLiteral("descricao"), FieldType::String, 200);
    log.addField(QStringLiteral("tipo"), FieldType::String, 1);
    log.addField(QStringLiteral("Arquivo"), FieldType::String, 30);
    log.addField(QStringLiteral("linha"), FieldType::Integer);
    log.addField(QStringLiteral("problema"), FieldType::TextBlob);
    log.addField(QStringLiteral("solucao"), FieldType::TextBlob);
}

void TDmArqs_2019::criaLog() {
    CdsLog.close();
    if (CdsLog.fieldCount() == 0)
        DefineCamposLog(CdsLog);
    CdsLog.createDataSet();
}

bool TDmArqs_2019::Cancelar() {
    Cancela = true;
    return true;
}

void TDmArqs_2019::setObserver(IGeracaoObserver* observer) {
    m_obs = observer ? observer : &m_semObservador;
}

// ---------------------------------------------------------------- validation log

void TDmArqs_2019::Log(const QString& Erro, const QString& Descricao, const QString& Tipo,
                       const QString& Arquivo, const QString& Problema, const QString& Solucao, int Linha) {
    CdsLog.append();
    CdsLog[u"erro"].setString(Erro.left(20));
    CdsLog[u"descricao"].setString(Descricao.left(200));
    CdsLog[u"tipo"].setString(Tipo.left(1));
    CdsLog[u"Arquivo"].setString(Arquivo.left(30));
    CdsLog[u"linha"].setValue(std::int64_t(Linha));
    CdsLog[u"problema"].setString(Problema);
    CdsLog[u"solucao"].setString(Solucao);
    CdsLog.post();

    if (Tipo == QLatin1String("A")) {
        TipoErro = QStringLiteral("ADVERTENCIA");
        return;
    }
    TipoErro = QStringLiteral("ERRO");
    ++ErrosGeral;
    ++QtdErros;
    m_obs->setLabContaErros(QString::number(ErrosGeral) +
                            (ErrosGeral == 1 ? QStringLiteral(" Erro Encontrado.")
                                             : QStringLiteral(" Erros Encontrados.")));
}

// ---------------------------------------------------------------- field formatter

QString TDmArqs_2019::formatar(const char* nome, QLatin1StringView tipo, const QString& valor, int tamanho) {
    quarv::gen::CampoFormatado r;
    try {
        r = quarv::gen::formatarCampo(tipo, valor, tamanho, m_regras);
    } catch (const ErroGeracao& e) {
        throw ErroGeracao(QStringLiteral("%1 no %2, arquivo \"%3\", linha %4.")
                              .arg(e.mensagem(), descricaoCampo(nome, tipo, tamanho), Arq)
                              .arg(Seq));
    }
    if (r.problema == ProblemaCampo::TamanhoDiferente) {
        Log(kCodigoTamanho, QStringLiteral("Valor com tamanho diferente do campo do layout"), QStringLiteral("E"),
            Arq,
            QStringLiteral("Arquivo \"%1\", linha %2, %3: o valor \"%4\" ocupa %5 posições e o campo tem %6; "
                           "o campo foi gravado com %6 posições para manter as posições dos campos seguintes.")
                .arg(Arq)
                .arg(Seq)
                .arg(descricaoCampo(nome, tipo, tamanho), valor)
                .arg(r.tamanhoOriginal)
                .arg(tamanho),
            kSolucaoValor, Seq);
    } else if (r.problema == ProblemaCampo::NegativoSemSinal) {
        Log(kCodigoNegativo, QStringLiteral("Valor negativo sem espaço para o sinal"), QStringLiteral("E"), Arq,
            QStringLiteral("Arquivo \"%1\", linha %2, %3: o valor negativo \"%4\" ocupa todas as posições do "
                           "campo e não resta posição para o sinal \"-\".")
                .arg(Arq)
                .arg(Seq)
                .arg(descricaoCampo(nome, tipo, tamanho), valor),
            kSolucaoValor, Seq);
    }
    return r.texto;
}

QString TDmArqs_2019::Ret(const QString& Tipo, const QString& Valor, int Tamanho) {
    const QByteArray tipo = Tipo.toLatin1();
    return formatar(nullptr, QLatin1StringView(tipo), Valor, Tamanho);
}

QString TDmArqs_2019::montar(const Campo* campos, size_t n) {
    QString linha;
    linha.reserve(m_tamanhoLinha > 0 ? m_tamanhoLinha : 64);
    for (size_t i = 0; i < n; ++i) {
        const Campo& c = campos[i];
        linha += formatar(c.nome, QLatin1StringView(c.tipo), c.valor, c.tamanho);
    }
    return linha;
}

QString TDmArqs_2019::MontaRegistro(std::initializer_list<Campo> campos) {
    return montar(campos.begin(), campos.size());
}

QString TDmArqs_2019::MontaRegistro(const std::vector<Campo>& campos) {
    return montar(campos.data(), campos.size());
}

void TDmArqs_2019::GravaRegistro(std::initializer_list<Campo> campos) {
    GravaLinha(montar(campos.begin(), campos.size()));
}

void TDmArqs_2019::GravaRegistro(const std::vector<Campo>& campos) {
    GravaLinha(montar(campos.data(), campos.size()));
}

Campo TDmArqs_2019::Sequencial() const {
    return Campo{"sequencial", "N", m_tamanhoSequencia, QString::number(Seq)};
}

QString TDmArqs_2019::Arredonda_ret_String(double Valor, int Decimal) {
    return quarv::db::Decimal::fromDouble(Valor, qBound(0, Decimal, 18)).toShortString();
}

QString TDmArqs_2019::Arredonda_ret_String(const quarv::db::Decimal& Valor, int Decimal) {
    return Valor.rounded(qBound(0, Decimal, 18)).toShortString();
}

// ---------------------------------------------------------------- file engine

void TDmArqs_2019::verificaCancelamento() {
    if (Cancela)
        throw CancelamentoGeracao();
}

QString TDmArqs_2019::NomeMensal(const QString& codigo, const QString& Mes) const {
    return codigo + Mes + Exerc.mid(2, 2) + QStringLiteral(".txt");
}

QString TDmArqs_2019::NomeAnual(const QString& codigo) const {
    return codigo + Exerc + QStringLiteral(".txt");
}

void TDmArqs_2019::Criar_Arquivo(const QString& _File, int Tambranco99, int TamanhoLinha, int TamSequencia) {
    verificaCancelamento();
    Arq = _File;
    QtdErros = 0;
    QtdLinha = 0;
    TipoErro.clear();
    Seq = 1;
    m_trailer = qMax(0, Tambranco99);
    m_tamanhoSequencia = TamSequencia > 0 ? TamSequencia : 6;
    m_tamanhoLinha = TamanhoLinha >= 0 ? TamanhoLinha : m_trailer + 2 + m_tamanhoSequencia;
    if (zipar)
        ListaArq.append(PathTXT + _File);

    m_obs->progParcialZerar();
    m_obs->progTotalAvancar();
    ILst = m_obs->arquivoNovo(Arq, EstadoArquivo::SendoPreenchido);
    m_obs->setLabArqATU(QStringLiteral("Gerando o Arquivo \"") + Arq + QStringLiteral("\" "));
    m_obs->setLabRegAtu(QStringLiteral("Iniciando Registro... "));
    m_obs->processarMensagens();

    Arquivo.criar(PathTXT + Arq);
}

void TDmArqs_2019::SQL(const QString& S, const quarv::db::Params& params) {
    verificaCancelamento();
    CdsSql.close();
    CdsSql.setCommandText(S);
    CdsSql.setParams(params);
    CdsSql.open();
    verificaCancelamento();
    m_obs->progParcialPartes(CdsSql.recordCount());
}

void TDmArqs_2019::GravaLinha(const QString& Linha) {
    if (Cancela) {
        fecharSemTrailer();
        throw CancelamentoGeracao();
    }
    if (Linha.size() != m_tamanhoLinha) {
        Log(kCodigoLinha, QStringLiteral("Linha com tamanho diferente do layout"), QStringLiteral("E"), Arq,
            QStringLiteral("Arquivo \"%1\", linha %2: a linha tem %3 posições e o layout exige %4; a linha foi "
                           "gravada com %4 posições.")
                .arg(Arq)
                .arg(Seq)
                .arg(Linha.size())
                .arg(m_tamanhoLinha),
            QStringLiteral("Os campos da linha não correspondem ao layout do TCM. Entre em contato com o "
                           "suporte do sistema informando o arquivo e a linha."),
            Seq);
        Arquivo.gravarLinha(Linha.size() > m_tamanhoLinha ? Linha.left(m_tamanhoLinha)
                                                          : Linha.leftJustified(m_tamanhoLinha, QLatin1Char(' ')));
    } else {
        Arquivo.gravarLinha(Linha);
    }
    ++Seq;
    ++QtdLinha;
    m_obs->progParcialAvancar();
}

void TDmArqs_2019::fecharSemTrailer() {
    Arquivo.fechar();
}

void TDmArqs_2019::Fechar_Arquivo() {
    if (m_trailer != 0)
        GravaLinha(QStringLiteral("99") + Ret(QStringLiteral("S"), QString(), m_trailer) +
                   Ret(QStringLiteral("N"), QString::number(Seq), m_tamanhoSequencia));
    const QString caminho = Arquivo.caminho();
    if (!Arquivo.fechar())
        throw ErroGeracao(QStringLiteral("Erro ao gravar o arquivo \"%1\"!!!").arg(caminho));
    verificaCancelamento();

    LinhaArquivo linha;
    linha.arquivo = Arq;
    // Lines of the file as it is on disk; a file without any line shows 1.
    linha.linhas = QString::number(qMax(QtdLinha, 1));
    linha.data = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    const QFileInfo info(caminho);
    const double tamanho = info.exists() ? double(info.size()) : 1.0;
    linha.tamanho = QString::number(tamanho / 1024.0, 'f', 3).replace(QLatin1Char('.'), QLatin1Char(',')) +
                    QStringLiteral(" Kb");
    if (QtdErros > 0) {
        linha.status = QString::number(QtdErros) + QStringLiteral(" ERROS!");
        linha.estado = EstadoArquivo::DadosIncorretos;
    } else if (TipoErro == QLatin1String("ADVERTENCIA")) {
        linha.status = QStringLiteral("COM ADVERTÊNCIA!");
        linha.estado = EstadoArquivo::ComAdvertencia;
    } else {
        linha.estado = EstadoArquivo::ComSucesso;
    }
    if (m_trailer != 0 && QtdLinha == 1)
        linha.estado = EstadoArquivo::NenhumaInformacao;
    m_obs->arquivoAtualizar(ILst, linha);

    TipoErro.clear();
    QtdLinha = 0;
}

// ---------------------------------------------------------------- layouts without records

void TDmArqs_2019::LeiautePendente(const QString& leiaute, const QString& _File, int Tambranco99,
                                   int TamanhoLinha) {
    Criar_Arquivo(_File, Tambranco99, TamanhoLinha);
    Log(QStringLiteral("G.0001"), QStringLiteral("Layout ainda não gerado"), QStringLiteral("A"), Arq,
        QStringLiteral("O layout %1 ainda não é gerado por esta versão do módulo: o arquivo \"%2\" contém "
                       "somente o registro final, sem as informações do mês.")
            .arg(leiaute, Arq),
        QStringLiteral("Não envie esta remessa ao TCM como completa: o arquivo \"%1\" precisa ser gerado por "
                       "uma versão do módulo que contenha o layout %2.")
            .arg(Arq, leiaute),
        Seq);
    Fechar_Arquivo();
}

void TDmArqs_2019::LeiauteSemRegistros(const QString& _File, int Tambranco99) {
    Criar_Arquivo(_File, Tambranco99);
    Fechar_Arquivo();
}
