/*
 * Builds, once, the table of the kinds of sending and answers look-ups in it by layout. An entry
 * joins captions, grid columns and callbacks, so a caller can create a builder, get its list and
 * label its rows without knowing the builder's class. comConstrutor fills the common form of an
 * entry, and montarTabela then replaces the members in which a kind differs. The order of
 * insertion is the order of the table and gives the indexes that IndiceDoLeiaute returns.
 */
#include "colare/tiposenviocolare.h"

#include "colare/construtores/dmcolareadesaoregpreco.h"
#include "colare/construtores/dmcolarecontratoaditivo.h"
#include "colare/construtores/dmcolarecontratoinicial.h"
#include "colare/construtores/dmcolarecontratorescisao.h"
#include "colare/construtores/dmcolaredispensa.h"
#include "colare/construtores/dmcolarelicitacao1.h"
#include "colare/construtores/dmcolarelicitacao2.h"

namespace quarv::colare {

namespace {

using Colunas = std::vector<std::pair<QString, QString>>;

// Field names are plain ASCII; titles carry accents and must be decoded as UTF-8, or they would
// show broken letters.
std::pair<QString, QString> col(const char* campo, const char* titulo)
{
    return {QString::fromLatin1(campo), QString::fromUtf8(titulo)};
}

const Colunas kColunasProcesso{col("PROCLIC", "Proc. Licitatório"), col("EMPRESA", "Entidade"),
                               col("EXERCICIO", "Exercício"), col("OBJETO", "Objeto")};

// A kind sent by the builder T (its layout, its Lista()).
template <class T>
TipoEnvioColare comConstrutor(const char* legenda, Colunas colunas, FiguraStatus status)
{
    TipoEnvioColare t;
    t.legenda = QString::fromUtf8(legenda);
    t.leiaute = QString::fromLatin1(T::Leiaute);
    t.modo = ListaDoTipo::Propria;
    // The builder class is fixed by T at compile time and the callback captures nothing, so it can
    // be copied and kept freely. Each call makes a new builder, shared by those who hold the
    // pointer.
    t.criar = [](TDmColare& transporte, db::Connection& conexao) -> std::shared_ptr<IConstrutorColare> {
        return std::make_shared<T>(transporte, conexao);
    };
    // The argument must be a builder made by criar of the same entry. The cast is to a reference,
    // so one of another class throws std::bad_cast instead of giving a wrong list.
    t.lista = [](IConstrutorColare& c) { return dynamic_cast<T&>(c).Lista(); };
    // Default label: the displayed process number, or the key NUMLIC when the row has none.
    // Contract kinds replace it.
    t.rotulo = [](const LinhaEnvioColare& l) { return l.proclic.isEmpty() ? l.numlic : l.proclic; };
    t.colunas = std::move(colunas);
    t.status = std::move(status);
    return t;
}

// A kind whose list is the one the grid already shows and whose run sends nothing.
TipoEnvioColare semLista(const char* legenda, const char* leiaute, FiguraStatus status)
{
    // Only the caption, layout and figure are set. The callbacks and columns keep the defaults of
    // TipoEnvioColare, so code that handles all kinds must not count on a builder here.
    TipoEnvioColare t;
    t.legenda = QString::fromUtf8(legenda);
    t.leiaute = QString::fromLatin1(leiaute);
    t.status = std::move(status);
    return t;
}

FiguraStatus figura(const char* codigo, const char* rotulo, unsigned cor)
{
    return {QString::fromLatin1(codigo), QString::fromUtf8(rotulo), cor};
}

// Moving an entry changes the index of those after it, so an index should not be kept as a lasting
// identifier; the layout is the steadier key.
std::vector<TipoEnvioColare> montarTabela()
{
    std::vector<TipoEnvioColare> t;

    t.push_back(comConstrutor<TDmColare_Licitacao1>("Licitação - Fase 1", kColunasProcesso,
                                                    figura("L1", "Fase 1", 0xff2e8b57)));

    t.push_back(comConstrutor<TDmColare_Licitacao2>("Licitação - Fase 2", kColunasProcesso,
                                                    figura("L2", "Fase 2", 0xff2e7d32)));

    t.push_back(comConstrutor<TDmColare_AdesaoRegPreco>("Adesão de Registro de preços    ", kColunasProcesso,
                                                        figura("AD", "Adesão", 0xff00838f)));

    t.push_back(comConstrutor<TdmColare_Dispensa>("Dispensa / Inexigibilidade", kColunasProcesso,
                                                  figura("DI", "Dispensa", 0xff6a1b9a)));

    t.push_back(semLista("Registro de Licitação", "REG_LICITACAO", figura("RL", "Registro", 0xff5d4037)));

    {
        TipoEnvioColare c = comConstrutor<TDmColare_ContratoInicial>(
            "Contrato Inicial",
            {col("CONTRATO", "Contrato"), col("PROCLIC", "Proc. Licitatório"), col("EMPRESA", "Entidade"),
             col("EXERCICIO", "Exercício"), col("OBJETO", "Objeto")},
            figura("I", "Inicial", 0xffef6c00));
        // Rows are passed on and labelled by contract code, in place of the process label set by
        // comConstrutor.
        c.filtro = [](const LinhaEnvioColare& l) { return l.contrato; };
        c.rotulo = [](const LinhaEnvioColare& l) { return l.contrato; };
        t.push_back(std::move(c));
    }

    {
        // Amendments: every year of the entity (no year condition); each row
        // carries its contract, term and signing date to the builder.
        TipoEnvioColare a = comConstrutor<TDmColare_ContratoAditivo>(
            "Contrato Adtivo",
            {col("CONTRATO", "Contrato"), col("TERMO", "Termo"), col("DATAFIRMATURA", "Data Firmatura"),
             col("EMPRESA", "Entidade"), col("EXERCICIO", "Exercício"), col("TIPOHIST", "Histórico")},
            figura("A", "Aditivo", 0xffc62828));
        a.condicaoAno = false;
        // Contract 15/2024, term 2, signed on 5 March 2024, gives "15/2024;2;05/03/2024;". The
        // closing semicolon is part of the format. An invalid date becomes empty text but keeps
        // its separator, so the fields hold their positions.
        a.filtro = [](const LinhaEnvioColare& l) {
            return l.contrato + QLatin1Char(';') + l.termo + QLatin1Char(';') +
                   l.data.toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(';');
        };
        // Both values go into one arg call, which replaces the markers in a single pass; a "%2"
        // inside a contract code would stay as text.
        a.rotulo = [](const LinhaEnvioColare& l) { return QStringLiteral("%1 termo %2").arg(l.contrato, l.termo); };
        t.push_back(std::move(a));
    }

    {
        // Rescissions: the list has no EMPRESA and no PROCLIC (only the year
        // condition applies) and the builder sends the ticked rows itself.
        TipoEnvioColare r = comConstrutor<TDmColare_ContratoRescisao>(
            "Contrato Rescisão",
            {col("CONTRATO", "Contrato"), col("TERMO", "Termo"), col("DATA_RESCISAO", "Data Rescisão"),
             col("EXERCICIO", "Exercício")},
            figura("CR", "Rescisão", 0xff455a64));
        r.forma = FormaEnvio::Lista;
        r.rotulo = [](const LinhaEnvioColare& l) { return QStringLiteral("%1 termo %2").arg(l.contrato, l.termo); };
        t.push_back(std::move(r));
    }

    t.push_back(semLista("Situação do Procedimento", "", {}));
    return t;
}

}  // namespace

const std::vector<TipoEnvioColare>& TiposEnvioColare()
{
    // Built on the first call, which C++ guarantees to happen once even with several threads. The
    // table is const and lives until the program ends, so references and pointers into it stay
    // valid.
    static const std::vector<TipoEnvioColare> tabela = montarTabela();
    return tabela;
}

// The pointer refers to the shared table and must not be deleted; an unknown layout gives nullptr.
const TipoEnvioColare* TipoDoLeiaute(const QString& leiaute)
{
    const int i = IndiceDoLeiaute(leiaute);
    return i < 0 ? nullptr : &TiposEnvioColare()[std::size_t(i)];
}

int IndiceDoLeiaute(const QString& leiaute)
{
    const std::vector<TipoEnvioColare>& t = TiposEnvioColare();
    // Entries without a layout are skipped, because a blank request would otherwise match one of
    // them. Blanks around the request and letter case do not count: " reg_licitacao " finds the
    // fifth entry, index 4. With a repeated layout the first entry wins.
    for (std::size_t i = 0; i < t.size(); ++i)
        if (!t[i].leiaute.isEmpty() && t[i].leiaute.compare(leiaute.trimmed(), Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

// The mark of a row chosen for sending belongs to no kind, so it stands outside the table and
// FigurasStatus adds it.
const FiguraStatus& StatusMarcado()
{
    static const FiguraStatus marcado = figura("T", "Enviar", 0xff1f6fb2);
    return marcado;
}

std::vector<FiguraStatus> FigurasStatus()
{
    // The mark for chosen rows comes first, then the figures in table order. Kinds whose figure
    // has no code are left out, as they have nothing to show.
    std::vector<FiguraStatus> r{StatusMarcado()};
    for (const TipoEnvioColare& t : TiposEnvioColare())
        if (!t.status.codigo.isEmpty())
            r.push_back(t.status);
    return r;
}

QString MensagemTipoIndisponivel()
{
    return QStringLiteral("Este tipo de envio ainda não está disponível nesta versão do módulo.");
}

}  // namespace quarv::colare
