/*
 * Builds the table that tells the send window how each kind is called, which layout it sends,
 * where its rows come from and which columns to show. Entries are placed by the constants of
 * namespace tipo, so a kind's position is its identity. The list functions read the builders'
 * global pointers when they are called, not when the table is made. The adhesion kind also tests
 * its builder while the table is being built, so the call must come after the builders are
 * created.
 */
#include "colare/ui/tiposenviocolare.h"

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

// Each pair is the dataset field to read and the title to show. Both bidding phases, the adhesion
// and the dispensation kind use this set, so a change here reaches all four grids.
Colunas colunasProcesso()
{
    return {{QStringLiteral("PROCLIC"), QStringLiteral("Proc. Licitatório")},
            {QStringLiteral("EMPRESA"), QStringLiteral("Entidade")},
            {QStringLiteral("EXERCICIO"), QStringLiteral("Exercício")},
            {QStringLiteral("OBJETO"), QStringLiteral("Objeto")}};
}

}  // namespace

std::vector<TipoEnvioColare> TiposEnvioColare()
{
    // Nine slots for the indices 0 to 8. A further kind needs a larger size here as well as its
    // constant, because operator[] does not check the range and index 9 would lie past the end.
    std::vector<TipoEnvioColare> t(9);

    // The values follow the member order of TipoEnvioColare: caption, layout, mode, list,
    // transmitirLista, columns. The empty braces leave transmitirLista unset, which means the run
    // works from the key list.
    t[tipo::Licitacao1] = {QStringLiteral("Licitação - Fase 1"), QStringLiteral("LICITACAOFASE1"), ListaDoTipo::Propria,
                           [] { return DmColare_Licitacao1->Lista(); }, {}, colunasProcesso()};

    t[tipo::Licitacao2] = {QStringLiteral("Licitação - Fase 2"), QStringLiteral("LICITACAOFASE2"), ListaDoTipo::Propria,
                           [] { return DmColare_Licitacao2->Lista(); }, {}, colunasProcesso()};

    // Stays empty unless the builder exists and reports itself available; with mode Propria an
    // empty function makes disponivel() false. The pointer is tested first so that a null one is
    // not dereferenced. The answer is fixed at this moment, so a later change in availability
    // shows only in a newly built table.
    std::function<db::DataSet()> listaAdesao;
    if (DmColare_AdesaoRegPreco && DmColare_AdesaoRegPreco->Disponivel())
        listaAdesao = [] { return DmColare_AdesaoRegPreco->Lista(); };
    t[tipo::Adesao] = {QStringLiteral("Adesão de Registro de preços    "), QStringLiteral("ADESAO_REG_PREC"),
                       ListaDoTipo::Propria, listaAdesao, {}, colunasProcesso()};

    t[tipo::Dispensa] = {QStringLiteral("Dispensa / Inexigibilidade"), QStringLiteral("DISPENSA_INEXIG"),
                         ListaDoTipo::Propria, [] { return dmColare_Dispensa->Lista(); }, {}, colunasProcesso()};

    // MantemGrade needs neither list nor columns: disponivel() is true by the mode alone. Unlike
    // the last kind in the table, this one does carry a layout name.
    t[tipo::RegistroLicitacao] = {QStringLiteral("Registro de Licitação"), QStringLiteral("REG_LICITACAO"),
                                  ListaDoTipo::MantemGrade, {}, {}, {}};

    // Puts CONTRATO in front of the same four columns that colunasProcesso() gives. They are
    // written out again here, so a change to that function does not reach this kind.
    t[tipo::ContratoInicial] = {QStringLiteral("Contrato Inicial"), QStringLiteral("CONTRATO_INI"), ListaDoTipo::Propria,
                                [] { return DmColare_ContratoInicial->Lista(); }, {},
                                {{QStringLiteral("CONTRATO"), QStringLiteral("Contrato")},
                                 {QStringLiteral("PROCLIC"), QStringLiteral("Proc. Licitatório")},
                                 {QStringLiteral("EMPRESA"), QStringLiteral("Entidade")},
                                 {QStringLiteral("EXERCICIO"), QStringLiteral("Exercício")},
                                 {QStringLiteral("OBJETO"), QStringLiteral("Objeto")}}};

    t[tipo::ContratoAditivo] = {QStringLiteral("Contrato Adtivo"), QStringLiteral("CONTRATO_ADT"), ListaDoTipo::Propria,
                                [] { return DmColare_ContratoAditivo->Lista(); }, {},
                                {{QStringLiteral("CONTRATO"), QStringLiteral("Contrato")},
                                 {QStringLiteral("TERMO"), QStringLiteral("Termo")},
                                 {QStringLiteral("DATAFIRMATURA"), QStringLiteral("Data Firmatura")},
                                 {QStringLiteral("EMPRESA"), QStringLiteral("Entidade")},
                                 {QStringLiteral("EXERCICIO"), QStringLiteral("Exercício")},
                                 {QStringLiteral("TIPOHIST"), QStringLiteral("Histórico")}}};

    // Contract rescission: its list has no EMPRESA and no PROCLIC (only the
    // year condition applies) and it sends the shown list itself.
    t[tipo::ContratoRescisao] = {QStringLiteral("Contrato Rescisão"), QStringLiteral("CONTRATO_RESC"),
                                 ListaDoTipo::Propria, [] { return DmColare_ContratoRescisao->Lista(); },
                                 [](db::DataSet& d) { DmColare_ContratoRescisao->TransmitirDados(d); },
                                 {{QStringLiteral("CONTRATO"), QStringLiteral("Contrato")},
                                  {QStringLiteral("TERMO"), QStringLiteral("Termo")},
                                  {QStringLiteral("DATA_RESCISAO"), QStringLiteral("Data Rescisão")},
                                  {QStringLiteral("EXERCICIO"), QStringLiteral("Exercício")}}};

    // The empty layout name is what marks a kind that sends nothing. disponivel() is still true
    // for it because of the mode, so code that starts a run has to look at leiaute as well.
    t[tipo::SituacaoProcedimento] = {QStringLiteral("Situação do Procedimento"), QString(), ListaDoTipo::MantemGrade,
                                     {}, {}, {}};
    return t;
}

// Goes with a false disponivel(). In the table above only the adhesion kind can end up that way,
// since the other Propria entries receive a list function unconditionally.
QString MensagemTipoIndisponivel()
{
    return QStringLiteral("Este tipo de envio ainda não está disponível nesta versão do módulo.");
}

}  // namespace quarv::colare
