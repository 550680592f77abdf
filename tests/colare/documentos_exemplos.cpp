#include "documentos_exemplos.h"

namespace quarv::colare::exemplos {

namespace {

// An amount as it is written ("1234.5").
db::Decimal valor(const char* texto) { return *db::Decimal::parse(QString::fromLatin1(texto)); }

}  // namespace

TLicitacao licitacaoFase1Concurso()
{
    TLicitacao d;
    d.idUnidadeGestora = 4321;
    d.exercicioLicitacao = 2019;
    d.numeroProcessoAdministrativo = QStringLiteral("123/2019");
    d.codModalidadeLicitacao = 4;
    d.numeroLicitacao = 2;
    d.codNaturezaProcedimento = 1;
    d.codNaturezaObjeto = -1;  // a contest has no object nature; criterion and regime stay -1
    d.objeto = QStringLiteral("Concurso \"Praça\" C:\\obras/2019 ação ") + QString::fromUcs4(U"\U0001F600");
    d.dataPrevistaAberturaSessao = QStringLiteral("2019-03-15");
    d.criterioDesempateMEEPP = true;
    d.idDocumentoPDF = QStringLiteral("PDF-7");
    d.codTipoEnvio = 1;
    d.publicacao.push_back(TPublicacao{QStringLiteral("PDF-15"), QStringLiteral("2019-03-01"), 3, {}});
    ULicitacaoFase1::TLote lote;
    lote.item.push_back(ULicitacaoFase1::TItem{1, QStringLiteral("Projeto arquitetônico"), 0, 1, valor("1"), valor("1234.5"), false, 7});
    d.lote.push_back(std::move(lote));
    TComissao c{1, 1, QStringLiteral("12/2019"), QStringLiteral("2019-01-02"), QStringLiteral("2019-01-02"),
                QStringLiteral("1899-12-30"), {}};
    c.membro.push_back(TMembro{QStringLiteral("111.222.333-44"), 3, 1});
    d.comissao.push_back(std::move(c));
    TRecursoOrcamentario r;
    r.codOrigemRecurso = 1;
    r.dotacao.push_back(TDotacao{1, 2, 4, 122, 1, 2, 2001, 33903900, 1, 100, valor("10"), valor("0.5")});
    d.recursoOrcamentario.push_back(std::move(r));
    return d;
}

TLicitacao licitacaoFase1SemRegime()
{
    TLicitacao d;
    d.idUnidadeGestora = 1;
    d.exercicioLicitacao = 2019;
    d.numeroProcessoAdministrativo = QStringLiteral("5/2019");
    d.codModalidadeLicitacao = 3;
    d.numeroLicitacao = 5;
    d.codTipoLicitacaoCriterioJulgamento = 3;
    d.codNaturezaProcedimento = 2;
    d.codNaturezaObjeto = 7;  // not a works nature: the regime stays -1
    d.objeto = QStringLiteral("Aquisição de pneus");
    d.dataPrevistaAberturaSessao = QStringLiteral("2019-05-10");
    d.codTipoEnvio = 1;
    return d;
}

TLicitacao2 licitacaoFase2()
{
    TLicitacao2 d;
    d.idLicitacaoFase1 = 777;
    d.codTipoEnvio = 1;
    d.atasLicitacao.push_back(TAta{1, QStringLiteral("2019-04-01"), QStringLiteral("ATA-1")});

    TLicitante l1;
    l1.codTipoDocumento = 2;
    l1.numeroDocumento = QStringLiteral("12.345.678/0001-90");
    l1.numeroInscricaoEstadual = QStringLiteral("10.123.456-7");
    l1.codIbgeInscricaoEstadual = QStringLiteral("52");
    l1.habilitacao = THabilitacao{true, false, 1, {}};
    l1.julgamento = TJulgamento{true, false};
    l1.mapaDePrecos.push_back(TMapaDePrecos{0, 1, valor("99.9")});
    l1.quadroSocietario.push_back(TQuadroSocietario{1, QStringLiteral("111.222.333-44"), 49});
    d.licitantes.push_back(std::move(l1));

    TLicitante l2;  // no proposals: neither qualification nor judgement
    l2.codTipoDocumento = 1;
    l2.numeroDocumento = QStringLiteral("222.333.444-55");
    d.licitantes.push_back(std::move(l2));

    TResultado r{QStringLiteral("2019-04-05"), QStringLiteral("2019-04-06"), 2, QStringLiteral("12.345.678/0001-90"), {}};
    r.precoFinal.push_back(TPrecoFinal{0, 1, valor("99.9"), false, false});
    r.precoFinal.push_back(TPrecoFinal{0, 2, {}, true, false});
    d.resultado.push_back(std::move(r));

    d.responsaveisPelaLicitacao.push_back(TResponsavel{QStringLiteral("11122233344"), 1});
    d.responsaveisPelaLicitacao.push_back(std::nullopt);
    d.parecer.push_back(TParecer{QStringLiteral("2019-03-20"), 2, QStringLiteral("55566677788"),
                                 QStringLiteral("OAB 1234\tGO") + QChar(1), 52});
    return d;
}

namespace {

TDispensaColare dispensaBase(int tipo, const QString& processo, const QString& data)
{
    TDispensaColare d;
    d.exercicioProcesso = 2019;
    d.numeroProcessoAdministrativo = processo;
    d.codTipoProcesso = tipo;
    d.codTipoEnvio = 1;
    d.idUnidadeGestora = 55;
    d.dataInicioProcessoDispensa = data;
    return d;
}

}  // namespace

TDispensaColare dispensaTipo1()
{
    TDispensaColare d = dispensaBase(1, QStringLiteral("8/2019"), QStringLiteral("2019-06-01"));
    d.codNaturezaObjeto = 9999;
    d.idDocumentoPDF = QStringLiteral("EDT-1");
    d.descricaoNaturezaObjetoOutros = QStringLiteral("Credenciamento");
    d.publicacao.push_back(TPublicacao{QStringLiteral("PUB-17"), QStringLiteral("2019-06-02"), -1, QStringLiteral("Mural")});
    uDispensaColare::TItem i;
    i.numeroItem = 1;
    i.descricaoItem = QStringLiteral("Consulta médica");
    i.codigoUnicoMercadoriaOuServico = 123;
    i.codUnidadeMedida = 1;
    i.quantidade = valor("100");
    i.dataCotacao = QStringLiteral("2019-05-30");
    i.valorDeReferencia = valor("80.25");
    i.codOrigemValorReferencia = 7;
    d.item.push_back(i);
    d.responsaveis.push_back(TResponsavel{QStringLiteral("11122233344"), 1});
    d.recursoOrcamentario.push_back(TRecursoOrcamentario{1, {}});
    return d;
}

TDispensaColare dispensaTipo2()
{
    TDispensaColare d = dispensaBase(2, QStringLiteral("9/2019"), QStringLiteral("2019-07-01"));
    d.codNaturezaObjeto = 3;
    uDispensaColare::TItem caixa;
    caixa.numeroItem = 1;
    caixa.descricaoItem = QStringLiteral("Caixa de luvas");
    caixa.codigoUnicoMercadoriaOuServico = -1;
    caixa.codUnidadeMedida = 16;
    caixa.quantidade = valor("10");
    caixa.dataCotacao = QStringLiteral("2019-06-28");
    caixa.valorDeReferencia = valor("35.5");
    caixa.codOrigemValorReferencia = 7;
    d.item.push_back(caixa);
    uDispensaColare::TItem piso = caixa;
    piso.numeroItem = 2;
    piso.descricaoItem = QStringLiteral("Piso cerâmico");
    piso.codUnidadeMedida = 5;
    piso.quantidade = valor("120.75");
    piso.valorDeReferencia = valor("42");
    d.item.push_back(piso);
    d.recursoOrcamentario.push_back(TRecursoOrcamentario{3, {}});
    TFornecedor f;
    f.codTipoDocumento = 2;
    f.numeroDocumento = QStringLiteral("12345678000190");
    f.numeroCertidaoRegularidadeINSS = QStringLiteral("INSS-1");
    f.numeroCertidaoRegularidadeFGTS = QStringLiteral("FGTS-1");
    f.numeroCNDT = QStringLiteral("CNDT-1");
    f.codIbgeInscricaoEstadual = QStringLiteral("52");
    f.empresaDeCapitalAbertoCVM = true;
    f.precoContratado.push_back(uDispensaColare::TPrecoContratado{1, valor("35.5"), valor("10")});
    f.precoContratado.push_back(uDispensaColare::TPrecoContratado{2, valor("42"), valor("120.75")});
    f.quadroSocietario.push_back(TQuadroSocioFornecedor{1, QStringLiteral("11122233344"), -1});
    d.fornecedorContratado.push_back(std::move(f));
    return d;
}

TDispensaColare dispensaTipo9()
{
    TDispensaColare d = dispensaBase(9, QStringLiteral("10/2019"), QStringLiteral("2019-08-01"));
    d.codNaturezaObjeto = 1;
    d.idDocumentoPDF = QStringLiteral("X");  // not sent for kind 9
    return d;
}

TAdesaoRegistro adesao()
{
    TAdesaoRegistro d;
    d.exercicioAdesao = 2019;
    d.numeroProcessoAdministrativo = QStringLiteral("11/2019");
    d.processoPorLote = true;
    d.codTipoAdesao = 2;
    d.dataPublicacaoAvisoIntencao = QStringLiteral("2019-09-01");
    d.objeto = QStringLiteral("Merenda escolar");
    d.codNaturezaObjeto = 9999;
    d.descricaoNaturezaObjetoOutros = QStringLiteral("Alimentos");
    d.documentos.push_back(TDocumento{1, QStringLiteral("DOC-24")});
    d.codUnidadeMedidaPrazoExecucao = 2;
    d.prazoExecucao = 12;
    d.codTipoEnvio = 1;

    UAdesaoRegistroPreco::TItem item;
    item.numeroItem = 4;
    item.descricao = QStringLiteral("Arroz tipo 1");
    item.codUnidadeMedida = 10;
    item.quantidadeLicitada = valor("1000");
    item.valorUnitario = valor("3.75");
    item.quantidadeAderida = valor("200");
    item.codTipoDocumento = 2;
    item.numeroDocumento = QStringLiteral("01234567000189");
    item.cotacaoPropria.push_back(TCotacaoPropria{2, QStringLiteral("99887766000155"), QStringLiteral("2019-08-20"),
                                                  valor("3.9"), valor("200"), 1, {}});
    UAdesaoRegistroPreco::TLote lote{1, QStringLiteral("Lote 1"), {}};
    lote.item.push_back(std::move(item));

    TOrgaoGerenciadorAdesao o;
    o.codEsferaOrgaoGerenciador = 2;
    o.numeroDocumento = QStringLiteral("01.234.567/0001-89");
    o.codIBGEEnteGerenciador = QStringLiteral("5208707");
    o.exercicioLicitacao = 2018;
    o.numeroProcessoAdministrativo = QStringLiteral("77/2018");
    o.codModalidadeLicitacao = 5;
    o.numeroModalidade = 3;
    o.codTipoLicitacaoCriterioJulgamento = 3;
    o.dataAtaRegistroPreco = QStringLiteral("2018-11-10");
    o.dataValidade = QStringLiteral("2019-11-09");
    o.processoPorLote = true;
    o.lote.push_back(std::move(lote));
    d.orgaoGerenciadorAdesao = std::move(o);

    d.pubicacao.push_back(TPublicacao{QStringLiteral("PUB-20"), QStringLiteral("2019-09-01"), 3, {}});
    return d;
}

TContratoInicial contratoInicialSemPdf()
{
    TContratoInicial d;
    d.codTipoProcedimento = 1;
    d.idProcedimento = 4567;
    d.numeroContrato = QStringLiteral("0012019");
    d.anoContrato = 2019;
    d.dataFirmatura = QStringLiteral("2019-05-02");
    d.inicioVigencia = QStringLiteral("2019-05-02");
    d.fimVigencia = QStringLiteral("2019-12-31");
    d.codNaturezaObjeto = 7;
    d.objeto = QStringLiteral("Pneus");
    d.idDocumentoPDF = QStringLiteral("CTR-21");
    d.codTipoEnvio = 1;
    d.codTipoFormalizacaoContrato = 1;
    d.codUnidadeMedidaPrazoExecucao = 1;
    d.prazoExecucao = 240;
    d.publicacao.push_back(TPublicacao{QStringLiteral("PUB-14"), QStringLiteral("2019-05-03"), 3, {}});
    UContratoInicial::TContratado& c = *d.contratado;
    c.codTipoDocumento = 2;
    c.numeroDocumento = QStringLiteral("12.345.678/0001-90");
    c.numeroInscricaoEstadual = QStringLiteral("10.123.456-7");
    c.codIbgeInscricaoEstadual = QStringLiteral("52");
    c.numeroCertidaoRegularidadeINSS = QStringLiteral("INSS-9");
    c.numeroCertidaoRegularidadeFGTS = QStringLiteral("FGTS-9");
    c.numeroCNDT = QStringLiteral("CNDT-9");
    c.idDocumentoPDF = QStringLiteral("  ");  // blank after trimming
    c.precoContratado.push_back(UContratoInicial::TPrecoContratado{0, 1, valor("450"), valor("16")});
    d.responsaveis.push_back(TResponsavel{QStringLiteral("11122233344"), 1});
    d.responsaveis.push_back(TResponsavel{QStringLiteral("22233344455"), 3});
    d.empenho.push_back(TEmpenho{1523, QStringLiteral("2019-05-03"), QStringLiteral("EMP-13")});
    return d;
}

TContratoAditivo contratoAditivoMarcador()
{
    TContratoAditivo d;
    d.idContratoOriginal = -1;
    d.numeroContrato = QStringLiteral("001200001");
    d.anoContrato = 2019;
    d.codTipoAditivo = 8;
    d.codUnidadeMedidaPrazoExecucao = 1;
    d.prazoAdicional = 90;
    d.dataFirmatura = QStringLiteral("2019-10-01");
    d.idDocumentoPDF = QStringLiteral("ADT-22");
    UContratoAditivo::TContratado c;
    c.numeroCertidaoRegularidadeINSS = QStringLiteral("INSS-9");
    c.numeroCertidaoRegularidadeFGTS = QStringLiteral("FGTS-9");
    c.numeroCNDT = QStringLiteral("CNDT-9");
    c.itemAditivado.push_back(TItemAditivado{-1, -1, {}, {}, {}, {}});
    d.contratado = std::move(c);
    d.codTipoEnvio = 1;
    return d;
}

TContratoAditivo contratoAditivoDecrescimo()
{
    TContratoAditivo d;
    d.idContratoOriginal = 9876;
    d.numeroContrato = QStringLiteral("001200002");
    d.anoContrato = 2019;
    d.codTipoAditivo = 5;
    d.codUnidadeMedidaPrazoExecucao = 1;
    d.dataFirmatura = QStringLiteral("2019-11-01");
    d.idDocumentoPDF = QStringLiteral("ADT-22b");
    d.publicacao.push_back(
        TPublicacao{QStringLiteral("PUB-18"), QStringLiteral("2019-11-02"), 9999, QStringLiteral("Jornal da Região")});
    UContratoAditivo::TContratado c;
    c.itemAditivado.push_back(TItemAditivado{1, 3, {}, valor("-2.5"), {}, valor("-10")});
    c.quadroSocietario.push_back(TQuadroSocietario{2, QStringLiteral("98.765.432/0001-10"), 22});
    d.contratado = std::move(c);
    d.empenho.push_back(TEmpenho{1600, QStringLiteral("2019-11-01"), {}});
    d.codTipoEnvio = 1;
    return d;
}

TContratoRescisaoColare contratoRescisao()
{
    TContratoRescisaoColare d;
    d.idContratoOriginal = 9876;
    d.codMotivoRescisao = 12;
    d.codTipoRescisao = 1;
    d.data = QStringLiteral("2019-12-01");
    d.saldoFinalExecutadoContrato = valor("15230.47");
    d.idDocumentoPDF = QStringLiteral("RSC-23");
    d.codTipoEnvio = 1;
    d.publicacao.push_back(TPublicacao{QStringLiteral("PUB-19"), QStringLiteral("2019-12-02"), 1, {}});
    d.empenhoAnulacao.push_back(TEmpenhoAnulacaoRescisaoColare{1523, QStringLiteral("2019-05-03"),
                                                               QStringLiteral("2019-12-01"), valor("1200.1"),
                                                               QStringLiteral("ANL-1")});
    return d;
}

}  // namespace quarv::colare::exemplos
