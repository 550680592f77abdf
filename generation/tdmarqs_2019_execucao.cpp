// Run control of the 2019 generator: the checks before a run, the run orders
// and the archive of a clean run.

#include "generation/tdmarqs_2019.h"

#include "app/tdm.h"
#include "app/zip.h"
#include "generation/cancelamentogeracao.h"
#include "generation/errogeracao.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

const QString kSolucaoConfiguracoes = QStringLiteral("Clique no botão Configurações e informe");

// The wait window is closed however the archive step ends.
class AguardeAberto {
public:
    AguardeAberto(IGeracaoObserver& obs, const QString& texto) : m_obs(obs) { m_obs.aguardeMostrar(texto); }
    ~AguardeAberto() { m_obs.aguardeFechar(); }

private:
    IGeracaoObserver& m_obs;
};

// "1", "1, 2, 3" (blanks around the commas optional). Codes of up to four digits.
bool entidadesValidas(const QString& ug, QStringList& codigos) {
    static const QRegularExpression re(QStringLiteral("^\\s*\\d{1,4}(\\s*,\\s*\\d{1,4})*\\s*$"));
    if (!re.match(ug).hasMatch())
        return false;
    codigos.clear();
    for (const QString& c : ug.split(QLatin1Char(',')))
        codigos.append(QString::number(c.trimmed().toInt()));
    return true;
}

}  // namespace

bool TDmArqs_2019::Gera_arquivos(const QString& Tipo, const QString& UG, const QString& Caminho,
                                 const QString& Mes, bool _zipar) {
    if (m_emExecucao)
        return false;  // one run at a time per generator
    m_emExecucao = true;
    struct Fim {
        bool& flag;
        ~Fim() { flag = false; }
    } fim{m_emExecucao};

    try {
        // 1-2: the run's arguments.
        zipar = _zipar;
        criaLog();
        ErrosGeral = 0;
        QtdErros = 0;
        TipoErro.clear();
        ListaArq.clear();
        TodasEntidades = UG;
        TipoArq = Tipo;
        Entidade = UG;
        PathTXT = Caminho;
        if (!PathTXT.isEmpty() && !PathTXT.endsWith(QLatin1Char('/')) && !PathTXT.endsWith(QDir::separator()))
            PathTXT += QLatin1Char('/');
        Cancela = false;
        if (!verificaConfiguracao(Tipo, Mes))
            return false;
        if (!DM)
            throw ErroGeracao(QStringLiteral("Não há conexão com a base de dados para gerar os arquivos!!!"));
        if (!DM->qrCliente.isActive())
            DM->abrirCliente();

        // 3-4: configuration of the whole database.
        if (!preChecagens())
            return false;
        // 5: the run's entity.
        if (!verificaEntidades())
            return false;
        // 6: the municipality.
        if (!verificaMunicipio())
            return false;
        // 7: counters.
        Seq = 1;
        QtdLinha = 0;
        QtdErros = 0;
        ErrosGeral = 0;
        ListaArq.clear();
        // 8: the accounting sequence of the month.
        const QString mes2 = Mes.left(2);
        if (TipoArq == QLatin1String("MENSAL") && !verificaSequencial(mes2))
            return false;
        // 9
        Exerc = DM->qrClienteMEXER();
        m_obs->arquivosLimpar();

        // 10: the writers in the court's order.
        QString mesArgumento;
        if (TipoArq == QLatin1String("LOA")) {
            mesArgumento = QStringLiteral("00");
            m_obs->progTotalIniciar(11);
            geraLoa();
        } else if (TipoArq == QLatin1String("MENSAL")) {
            mesArgumento = mes2;
            m_obs->progTotalIniciar(40);
            geraMensal(mes2);
        } else {
            mesArgumento = mes2;
            m_obs->progTotalIniciar(1);
            geraFolha(mes2);
        }

        // 11: the result.
        if (ErrosGeral > 0) {
            if (m_regras.compactaComErrosEmDesenvolvimento && zipar &&
                QCoreApplication::arguments().value(1).contains(QLatin1String("design")))
                compacta(mesArgumento);
            m_obs->mensagem(TipoMensagem::Erro, QStringLiteral("Arquivos gerados com Erro!!!"));
            return false;
        }
        if (zipar && !compacta(mesArgumento)) {
            m_obs->mensagem(TipoMensagem::Erro,
                            QStringLiteral("Arquivos gerados, mas não foi possível gravar o arquivo compactado "
                                           "\"%1\"!!!")
                                .arg(QDir::toNativeSeparators(PathTXT + NomeZip)));
            m_obs->mostrarLogErros();
            return false;
        }
        m_obs->mensagem(TipoMensagem::Informacao, QStringLiteral("Arquivos gerados com Sucesso!!!"));
        return true;
    } catch (const CancelamentoGeracao&) {
        // The file being written stays as far as it went, without trailer.
        fecharSemTrailer();
        return false;
    } catch (...) {
        fecharSemTrailer();
        throw;
    }
}

bool TDmArqs_2019::verificaConfiguracao(const QString& Tipo, const QString& Mes) {
    if (Tipo == QStringLiteral("BALANÇO") || Tipo == QLatin1String("BALANCO")) {
        m_obs->mensagem(TipoMensagem::Advertencia,
                        QStringLiteral("Não existem arquivos de BALANÇO para o exercício 2019!!!\n"
                                       "A geração do Balanço está disponível somente para o exercício 2018."));
        return false;
    }
    if (Tipo != QLatin1String("LOA") && Tipo != QLatin1String("MENSAL") && Tipo != QLatin1String("FOLHA")) {
        m_obs->mensagem(TipoMensagem::Advertencia,
                        QStringLiteral("Tipo de Geração \"%1\" inválido!!!").arg(Tipo));
        return false;
    }
    QStringList codigos;
    if (!entidadesValidas(TodasEntidades, codigos)) {
        m_obs->mensagem(TipoMensagem::Advertencia,
                        QStringLiteral("Entidade \"%1\" inválida!!!\nInforme o código da Entidade.").arg(TodasEntidades));
        return false;
    }
    TodasEntidades = codigos.join(QStringLiteral(", "));
    Entidade = TodasEntidades;
    if (Tipo != QLatin1String("LOA")) {
        bool ok = false;
        const int mes = Mes.left(2).toInt(&ok);
        if (!ok || Mes.left(2).size() != 2 || mes < 1 || mes > 12) {
            m_obs->mensagem(TipoMensagem::Advertencia, QStringLiteral("Informe o \"Mês de Referência\"!!!"));
            return false;
        }
    }
    if (PathTXT.trimmed().isEmpty() || !QFileInfo(PathTXT).isDir()) {
        m_obs->mensagem(TipoMensagem::Advertencia, QStringLiteral("Caminho selecionado não é válido!!!"));
        return false;
    }
    return true;
}

bool TDmArqs_2019::preChecagens() {
    CdsSql.setParams({});
    // I.0001: entities with budget allocations and no court code.
    CdsSql.open(QStringLiteral(
        "select tabempresa.codaudesp, tabempresa.empresa, tabempresa.nome, tabempresa.tipo from tabempresa "
        "where tabempresa.codaudesp is null and exists (select z.empresa from desdis z where z.empresa = "
        "tabempresa.empresa and z.extra = 'N') "));
    for (CdsSql.first(); !CdsSql.eof(); CdsSql.next())
        Log(QStringLiteral("I.0001"), QStringLiteral("Código do TCM Inválido"), QStringLiteral("I"), QString(),
            QStringLiteral("Código do TCM não informado para a Unidade Gestora ") + CdsSql[u"empresa"].asString() +
                QStringLiteral("-") + CdsSql[u"nome"].asString(),
            kSolucaoConfiguracoes, 0);

    // I.0002: entities with budget allocations and no organ type.
    CdsSql.open(QStringLiteral(
        "select tabempresa.codaudesp, tabempresa.empresa, tabempresa.nome, tabempresa.tipo from tabempresa "
        "where exists (select z.empresa from desdis z where z.empresa = tabempresa.empresa and z.extra = 'N') "));
    for (CdsSql.first(); !CdsSql.eof(); CdsSql.next())
        if (CdsSql[u"tipo"].asString().trimmed().isEmpty())
            Log(QStringLiteral("I.0002"), QStringLiteral("Tipo do Orgão Inválido"), QStringLiteral("I"), QString(),
                QStringLiteral("Tipo do Orgão (tabela TCM) não informado para a Unidade Gestora ") +
                    CdsSql[u"empresa"].asString() + QStringLiteral("-") + CdsSql[u"nome"].asString(),
                kSolucaoConfiguracoes, 0);

    // I.0003: executing units without court code.
    CdsSql.open(QStringLiteral(
        "SELECT DISTINCT B.CODLO, B.NOME AS DESCUNIDADE, C.TIPO AS TIPOUNIDADE FROM DESDIS A INNER JOIN "
        "TABUNIDADE B ON B.PODER = A.PODER AND B.ORGAO = A.ORGAO AND B.UNIDADE = A.UNIDADE INNER JOIN "
        "TABEMPRESA C ON C.EMPRESA = A.EMPRESA WHERE A.EXTRA = 'N' AND B.CODAUDESP IS NULL AND NOT EXISTS "
        "(SELECT Z.CODACAO FROM PPA_ACOES Z WHERE Z.PODER = A.PODER AND Z.ORGAO = A.ORGAO AND Z.UNIDADE = "
        "A.UNIDADE) UNION ALL SELECT DISTINCT B.CODLO, B.NOME AS DESCUNIDADE, C.TIPO AS TIPOUNIDADE FROM "
        "PPA_ACOES A INNER JOIN TABUNIDADE B ON B.PODER = A.PODER AND B.ORGAO = A.ORGAO AND B.UNIDADE = "
        "A.UNIDADE INNER JOIN TABEMPRESA C ON C.EMPRESA = A.EMPRESA  WHERE B.CODAUDESP IS NULL "));
    for (CdsSql.first(); !CdsSql.eof(); CdsSql.next())
        Log(QStringLiteral("I.0003"), QStringLiteral("Código do TCM Inválido"), QStringLiteral("I"), QString(),
            QStringLiteral("Código do TCM não informado para a Unidade Executora ") + CdsSql[u"CODLO"].asString() +
                QStringLiteral("-") + CdsSql[u"DESCUNIDADE"].asString(),
            kSolucaoConfiguracoes, 0);

    // I.0004: FUNDEB deductions without court code (one record at most).
    CdsSql.open(QStringLiteral(
        "SELECT A.* FROM RECORC_DEDUCOES A WHERE (A.COD_TCE IS NULL OR SUBSTRING(A.COD_TCE FROM 1 FOR 1) = '')"));
    if (!CdsSql.isEmpty())
        Log(QStringLiteral("I.0004"), QStringLiteral("Deduções do Fundeb"), QStringLiteral("I"), QString(),
            QStringLiteral("Existem Códigos de Receita do Fundeb a Correlacionar"), kSolucaoConfiguracoes, 0);
    CdsSql.close();

    if (CdsLog.recordCount() > 0) {
        m_obs->mensagem(TipoMensagem::Advertencia, QStringLiteral("Existem inconsistências a serem corrigidas!!!"));
        m_obs->mostrarLogErros();
        return false;
    }
    return true;
}

bool TDmArqs_2019::verificaEntidades() {
    // Each entity of the run, read with a bound parameter.
    bool primeira = true;
    for (const QString& codigo : TodasEntidades.split(QStringLiteral(", "))) {
        CdsSql.close();
        CdsSql.setCommandText(
            QStringLiteral("select codaudesp, empresa, nome, tipo from tabempresa where empresa = ? "));
        CdsSql.setParams({quarv::db::val(codigo.toInt())});
        CdsSql.open();
        CdsSql.setParams({});
        const bool achou = !CdsSql.isEmpty();
        if (!achou || CdsSql[u"codaudesp"].asString().trimmed().isEmpty()) {
            CdsSql.close();
            m_obs->mensagem(TipoMensagem::Advertencia,
                            QStringLiteral("Código do TCM para a Unidade Gestora não informado!!!\n"
                                           "Clique no botão Configurações e informe!!!"));
            return false;
        }
        if (primeira)
            EntidadeTCE = CdsSql[u"codaudesp"].asString();
        primeira = false;
        if (CdsSql[u"tipo"].asString().trimmed().isEmpty()) {
            CdsSql.close();
            m_obs->mensagem(TipoMensagem::Advertencia,
                            QStringLiteral("Tipo da Unidade Gestora não informado!!!\n"
                                           "Clique no botão Configurações e informe!!!"));
            return false;
        }
    }
    CdsSql.close();
    DtGeracao = Ret(QStringLiteral("DSBarra"), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")), 8);
    return true;
}

bool TDmArqs_2019::verificaMunicipio() {
    DM->qrCliente.close();
    DM->abrirCliente();
    const QString codMun = DM->qrCliente[u"COD_MUNIC"].asString().trimmed();
    if (codMun.isEmpty()) {
        m_obs->mensagem(TipoMensagem::Advertencia, QStringLiteral("Código do Município não informado!!!\n"
                                                                  "Clique no botão Configurações e informe!!!"));
        return false;
    }
    CodMun = codMun;
    return true;
}

bool TDmArqs_2019::verificaSequencial(const QString& Mes) {
    // Entries of the month without their court sequence, with bound parameters.
    const QStringList codigos = TodasEntidades.split(QStringLiteral(", "));
    QStringList marcadores;
    quarv::db::Params params;
    for (const QString& c : codigos) {
        marcadores.append(QStringLiteral("?"));
        params.push_back(quarv::db::val(c.toInt()));
    }
    params.push_back(quarv::db::val(Mes.toInt()));
    quarv::db::ClientDataSet& aux = DM->CdsAux;
    aux.close();
    aux.setCommandText(QStringLiteral("select first 1 sequencia from condia_tce where ug in (%1) "
                                      "and seq_sagres is null and extract(month from datae) = ? ")
                           .arg(marcadores.join(QStringLiteral(", "))));
    aux.setParams(std::move(params));
    bool semSequencia = false;
    try {
        aux.open();
        semSequencia = !aux.isEmpty();
    } catch (...) {
        aux.setParams({});
        throw;
    }
    aux.close();
    aux.setParams({});
    if (semSequencia) {
        m_obs->mensagem(TipoMensagem::Advertencia,
                        QStringLiteral("É necessário efetuar o acerto do sequencial contábil!!!\n"
                                       "Clique no Botão \"Acerto Seq.Contábil\" e efetue!!!"));
        return false;
    }
    return true;
}

void TDmArqs_2019::geraMensal(const QString& Mes) {
    IDE(Mes);
    ORGAO(Mes);
    ISI(Mes);
    UOC(Mes);
    REC(Mes);
    ARE(Mes);
    AOC(Mes);
    COB(Mes);
    EMP(Mes);
    ANL(Mes);
    EOC(Mes);
    LQD(Mes);
    ALQ(Mes);
    EXT(Mes);
    AEX(Mes);
    OPS(Mes);
    AOP(Mes);
    CON(Mes);
    RSP(Mes);
    CTB(Mes);
    TRB(Mes);
    CVC(Mes);
    ECL(Mes);
    DMR(Mes);
    TFR(Mes);
    DCL(Mes);
    DIC(Mes);
    PAR(Mes);
    DFR(Mes);
    AAL(Mes);
    PCT(Mes);
    LNC(Mes);
    ABL(Mes);
    RPL(Mes);
    HBL(Mes);
    JGL(Mes);
    HML(Mes);
    PRL(Mes);
    ARP(Mes);
    DSI(Mes);
}

void TDmArqs_2019::geraLoa() {
    IDE_LOA();
    ORGAO_LOA();
    UOCAAAA_LOA();
    ISIAAAA_LOA();
    LPPAAAA_LOA();
    PROAAAA_LOA();
    AMPAAAA_LOA();
    LDOAAAA_LOA();
    LOCAAAA_LOA();
    RECAAAA_LOA();
    DSPAAAA_LOA();
    PPACCCAA_DOC();
    LDOCCCAA_DOC();
    LOACCCAA_DOC();
}

void TDmArqs_2019::geraFolha(const QString& Mes) {
    EFP(Mes);
}

bool TDmArqs_2019::compacta(const QString& mesArgumento) {
    NomeZip = QStringLiteral("QUARV_") + TipoArq + QStringLiteral("_") + Entidade + QStringLiteral("_") +
              mesArgumento + QStringLiteral(".zip");
    bool ok = false;
    {
        AguardeAberto aguarde(*m_obs, QStringLiteral("Aguarde...\nCompactando arquivos"));
        ok = ZIP(ListaArq, PathTXT + NomeZip);
    }
    if (!ok)
        Log(QStringLiteral("G.0005"), QStringLiteral("Arquivo ZIP não gravado"), QStringLiteral("E"), NomeZip,
            QStringLiteral("Não foi possível gravar o arquivo compactado \"%1\" com os %2 arquivos gerados.")
                .arg(QDir::toNativeSeparators(PathTXT + NomeZip))
                .arg(ListaArq.size()),
            QStringLiteral("Verifique se há espaço livre e permissão de gravação na pasta de geração e se os "
                           "arquivos gerados não foram movidos ou apagados; depois gere os arquivos novamente."),
            0);
    return ok;
}
