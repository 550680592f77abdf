// COLARE demo, the later documents: a procurement ready for phase 2 and one
// whose phase 2 is stopped (a partner without role, no phase-2 responsible
// person), an adhesion to another body's price register ready to send and one
// without managing body, and two contract rescissions: one ready to send
// (with one warning: no annulment commitment), one stopped by its missing
// PDFs and publications. What is stopped belongs to the entity of the
// validation cases, what is ready to the principal entity.

#include "db/contexto.h"
#include "db/insercao.h"
#include "db/valores.h"

#include "platform/db/connection.h"

#include <QDate>

namespace quarv::demodb {

// Adds the demo rows behind the later COLARE sendings, on top of the procurements, persons and
// committee that gerarColareLicitacoes has already stored. gerarColareEnvios reads the year, the
// principal entity and the budget lines from the context and runs three steps: phase 2 of two
// biddings, two adhesions, two rescissions. The steps hand each other nothing but database rows,
// so literals such as 1006, 1009 and 90004 must stay the same here and where those rows are first
// made. Each table is filled through an Insercao whose column list fixes the order of the values
// in inserir(), and which is closed with concluir() before the next one is built.
QByteArray pdfColareDemo(const QString& texto);  // gerar_colare_licitacoes.cpp
int fichaColareCasos(Contexto& ctx);             // gerar_colare_licitacoes.cpp
// Must be declared outside the unnamed namespace: inside it the name would mean another, internal
// variable and the link would fail. A const at namespace scope is internal by default, which is
// why the definition carries extern as well.
extern const int kEntidadeColareCasos;           // gerar_colare_licitacoes.cpp

namespace {

using db::val;

// Turns a braced list of column names into the list that Insercao takes. The names are plain
// ASCII, so fromLatin1 reads them unchanged. Their order is the contract with inserir(): a column
// added in the middle needs its value at the same place in each row below it.
QStringList colunas(std::initializer_list<const char*> nomes)
{
    QStringList l;
    for (const char* n : nomes)
        l << QString::fromLatin1(n);
    return l;
}

// Completes 1006, stored earlier as sent in phase 1, with what phase 2 reads, and adds 1010, which
// lacks part of it. 1010 gets a bidder, a session and a refused proposal, but no final price, item
// status, opinion, document or responsible person. fichaCasos is the budget line for the item of
// 1010.
void fase2(Contexto& ctx, int ano, int fichaCasos)
{
    {
        // The inner block ends the life of this transaction object before the first Insercao is
        // built. The UPDATE needs the row 1006 of gerarColareLicitacoes: without it no row
        // matches, SQL reports no error and the procurement stays without award dates.
        db::Transaction t(ctx.banco());
        t.execute(QStringLiteral("UPDATE CADLIC SET DTADJ = ?, DTHOM = ? WHERE NUMLIC = 1006"),
                  {val(QDate(ano, 2, 18)), val(QDate(ano, 2, 20))});
        t.commit();
    }
    Insercao f(ctx.banco(), QStringLiteral("DESFOR"),
               colunas({"CODIF", "NOME", "CODTIP", "INSMF", "UF", "INEST", "INSCIM", "CEPCI", "CIDADE"}));
    // CODTIP "01" goes with a 14-digit number and "02" with an 11-digit one. The city is given by
    // name, spelled like NOME in the TABMUNICIPIO rows that adesoes adds, so accents must agree in
    // both places.
    f.inserir({val(90006), val("CONSTRUTORA VALE DO PARANÃ LTDA"), val("01"), val("11222333000181"), val("GO"),
               val("104455667"), val("60123"), val("FORMOSA"), val("FORMOSA")});
    f.inserir({val(90007), val("PEDRO HENRIQUE ALVES"), val("02"), val("44455566606"), val("GO"), nulo(), nulo(), nulo(), nulo()});
    // The managing body of the adhesion 1011: adesoes writes 90008 in CODIF_ORGAO_CARONA, so this
    // row has to come first.
    f.inserir({val(90008), val("PREFEITURA MUNICIPAL DE ANÁPOLIS"), val("01"), val("01067479000146"), val("GO"), nulo(), nulo(),
               val("ANÁPOLIS"), val("ANÁPOLIS")});
    f.concluir();
    Insercao socios(ctx.banco(), QStringLiteral("DESFOR_SOCIOS"), colunas({"CODIF", "CODIF_SOCIO", "CARGOSOCIO"}));
    // This partner has a role, so the bidder 90006 of procurement 1006 does not run into the
    // missing role that stops 1010. That gap is in the other file, where the second partner of
    // 90004 gets a null CARGOSOCIO.
    socios.inserir({val(90006), val(90007), val(2)});
    socios.concluir();

    // 1010: awarded, phase 1 sent, but stopped in phase 2.
    Insercao cadlic(ctx.banco(), QStringLiteral("CADLIC"),
                    colunas({"NUMLIC", "PROCLIC", "NUMERO", "ANO", "EMPRESA", "MODLIC", "DTENV", "DISCR", "DISCR7",
                             "COMP", "CODTCE", "ENVIOTCE", "DTENVIO_TCE", "DTADJ", "DTHOM", "TEM_LOTES",
                             "GERA_CONTRATO_TCE"}));
    // The dates follow the life of the process: opened on 12 March, phase 1 sent on the 15th,
    // awarded on 20 April and confirmed on the 22nd. CODTCE with ENVIOTCE "L1" marks phase 1 as
    // sent, the same pair of fields as in 1006, which carries 4411.
    cadlic.inserir({val(1010), val(QStringLiteral("010/%1").arg(ano)), val(10), val(ano), val(kEntidadeColareCasos), val("PP01"),
                    val(QDate(ano, 3, 12)), val("LOCAÇÃO DE MÁQUINAS PESADAS"), val("Menor Preco Global"), val("3"),
                    val("4412"), val("L1"), val(QDate(ano, 3, 15)), val(QDate(ano, 4, 20)), val(QDate(ano, 4, 22)),
                    val("N"), val("N")});
    cadlic.concluir();
    Insercao itens(ctx.banco(), QStringLiteral("CADPROLIC"),
                   colunas({"NUMLIC", "ITEM", "CADPRO", "QUAN1", "VAMED1", "VATOMED1", "FICHA"}));
    // db::Decimal takes the digits and the number of decimals, centavos an amount in cents. Here
    // 3000000 with 4 decimals is 300 units, 1500000 is 150.00, and 300 x 150.00 = 45,000.00 is the
    // 4500000 cents of the total. The three values must be changed together.
    itens.inserir({val(1010), val(1), val("002.001.0002"), db::Decimal(3000000, 4), db::Decimal(1500000, 4),
                   centavos(4500000), val(fichaCasos)});
    itens.concluir();

    Insercao prolic(ctx.banco(), QStringLiteral("PROLIC"), colunas({"NUMLIC", "CODIF"}));
    // PROLIC is another table than PROLICS, which the first generator fills with the preference
    // flag. For 1006 the two differ: PROLICS has 90004 and 90005, PROLIC has 90005 and 90006.
    prolic.inserir({val(1006), val(90005)});
    prolic.inserir({val(1006), val(90006)});
    prolic.inserir({val(1010), val(90004)});
    prolic.concluir();
    Insercao sessao(ctx.banco(), QStringLiteral("CADLIC_SESSAO"), colunas({"NUMLIC", "SESSAO"}));
    // 1006 has two sessions so that a reader has to tell them apart: final prices and item
    // statuses belong to session 2, while the one proposal of 90006 belongs to session 1.
    sessao.inserir({val(1006), val(1)});
    sessao.inserir({val(1006), val(2)});
    sessao.inserir({val(1010), val(1)});
    sessao.concluir();
    Insercao proposta(ctx.banco(), QStringLiteral("CADPRO_PROPOSTA"),
                      colunas({"NUMLIC", "SESSAO", "CODIF", "ITEM", "STATUSFOR", "MOTIVOFOR"}));
    proposta.inserir({val(1006), val(2), val(90005), val(1), nulo(), nulo()});
    proposta.inserir({val(1006), val(2), val(90005), val(3), nulo(), nulo()});
    // A proposal of an earlier session only: the bidder has no qualification.
    proposta.inserir({val(1006), val(1), val(90006), val(1), val("V"), nulo()});
    // A refused proposal with its reason. Its bidder 90004 is also the one whose second partner
    // has no role, which is how 1010 meets that validation message.
    proposta.inserir({val(1010), val(1), val(90004), val(1), val("I"), val("CERTIDÃO FISCAL VENCIDA")});
    proposta.concluir();
    Insercao final_(ctx.banco(), QStringLiteral("CADPRO_FINAL"),
                    colunas({"NUMLIC", "SESSAO", "CODIF", "ITEM", "STATUS", "VAUNF"}));
    final_.inserir({val(1006), val(2), val(90005), val(1), val("C"), db::Decimal(24500, 4)});
    // A final value of zero, while the CADPRO row of the same item below holds 5.8500. A reader
    // gets a different price for item 3 according to the table it takes it from; for item 1 both
    // tables hold 24500.
    final_.inserir({val(1006), val(2), val(90005), val(3), val("C"), db::Decimal(0, 4)});
    final_.concluir();
    Insercao status(ctx.banco(), QStringLiteral("CADPRO_STATUS"),
                    colunas({"NUMLIC", "SESSAO", "ITEM", "LOTELIC", "ACEITO", "TELAFINAL"}));
    status.inserir({val(1006), val(2), val(1), nulo(), val("D"), val("F")});
    // Item 2 ends with "F" where item 1 has "D", and it has no proposal, final price or CADPRO
    // row: the case of an item without a winner. Item 3 has a winner but no status row at all.
    status.inserir({val(1006), val(2), val(2), nulo(), val("F"), val("F")});
    status.concluir();
    Insercao cadpro(ctx.banco(), QStringLiteral("CADPRO"),
                    colunas({"NUMLIC", "CODIF", "ITEM", "SUBEM", "CADPRO", "STATUS", "VAUN1", "QUAN1"}));
    // The quantities repeat those of CADPROLIC for the same items: 1000000 is 100 units for item 1
    // and 20000000 is 2000 for item 3.
    cadpro.inserir({val(1006), val(90005), val(1), val(1), val("001.001.0001"), val("C"), db::Decimal(24500, 4),
                    db::Decimal(1000000, 4)});
    cadpro.inserir({val(1006), val(90005), val(3), val(1), val("002.001.0001"), val("C"), db::Decimal(58500, 4),
                    db::Decimal(20000000, 4)});
    cadpro.concluir();
    Insercao resp(ctx.banco(), QStringLiteral("RESPFASELIC"), colunas({"NUMLIC", "CODIF", "FASE"}));
    // The text of FASE carries the phase in its first characters, "F2" here against the "F1" rows
    // that 1006 already has. No such row is written for 1010, and that absence is its second stop.
    resp.inserir({val(1006), val(90001), val("F2 - 1 Adjudicação")});
    resp.inserir({val(1006), val(90002), val("F2 - 2 Homologação")});
    resp.concluir();
    Insercao parecer(ctx.banco(), QStringLiteral("PARECERLIC"),
                     colunas({"NUMLIC", "SEQ", "PARECER", "PARECERDT", "PARECERRESP", "PARECERRESPDOC",
                              "PARECERRESPTPDOC"}));
    // SEQ 2, because the first generator has given 1006 its opinion number 1. The author is
    // written out by name and document and repeats the data of person 90002, so a change there has
    // to be made here too.
    parecer.inserir({val(1006), val(2), val("T"), val(QDate(ano, 2, 16)), val("JOSÉ CARLOS PEREIRA"),
                     val("22233344405"), val("F")});
    parecer.concluir();
    Insercao recurso(ctx.banco(), QStringLiteral("RECURSO_INTERPOSICAO_LIC"), colunas({"NUMLIC", "SEQ"}));
    recurso.inserir({val(1010), val(1)});
    recurso.concluir();
    Insercao doc(ctx.banco(), QStringLiteral("DOCUMENTOS_RTF"),
                 colunas({"ID_DOC", "NUMERO", "CHAVE", "NUMLIC", "DATADOC", "TIPO", "TPARQDIGITAL", "ARQDIGITAL"}));
    // CHAVE of a procurement's document is its PROCLIC, so this text must equal the one built for
    // 1006 in the first generator: "006/2019" when ano is 2019.
    const QString proclic = QStringLiteral("006/%1").arg(ano);
    // ID_DOC is given by hand in blocks: 5001, 5101, 5201 and 5301 start the groups of the other
    // file, 5401 this one, 5501 the adhesions and 5601 the rescissions. NUMERO restarts at 1
    // although 1006 already has a document 1, so ID_DOC is what tells the two apart.
    doc.inserir({val(5401), val(1), val(proclic), val(1006), val(QDate(ano, 2, 10)), val(1), val("PDF"),
                 val(pdfColareDemo(QStringLiteral("Ata de abertura do processo %1").arg(proclic)))});
    doc.inserir({val(5402), val(2), val(proclic), val(1006), val(QDate(ano, 2, 14)), val(4), val("PDF"),
                 val(pdfColareDemo(QStringLiteral("Ata de julgamento do processo %1").arg(proclic)))});
    doc.concluir();
}

// Stores the two adhesions with one set of inserts per table. A table that has rows for 1011 and
// none for 1012 is part of the case: publications, responsible persons, opinions, documents,
// budget resources and register prices are left out for 1012 on purpose of its validation
// messages.
void adesoes(Contexto& ctx, int ano, int empresa, int ficha, int fichaCasos)
{
    Insercao mun(ctx.banco(), QStringLiteral("TABMUNICIPIO"), colunas({"COCEP", "NOME", "UF"}));
    mun.inserir({val("5201108"), val("ANÁPOLIS"), val("GO")});
    mun.inserir({val("5208004"), val("FORMOSA"), val("GO")});
    mun.concluir();

    // 1011 ready to send; 1012 without managing body, publication,
    // responsible person nor opinion. Neither has a bidding record of its own.
    Insercao cadlic(ctx.banco(), QStringLiteral("CADLIC"),
                    colunas({"NUMLIC", "PROCLIC", "NUMERO", "ANO", "EMPRESA", "MODLIC", "DTENV", "DISCR", "DISCR7",
                             "COMP", "CARONA", "PROCESSO", "PROCESSO_ANO", "TEM_LOTES", "FORMAPARTICIPACAO",
                             "ESPECIETCE", "JUSTIFCONTRATACAOTCE", "PRAZOEXTP", "PRAZOEX", "CODIF_ORGAO_CARONA",
                             "ANO_ORGAO_CARONA", "PROCLIC_ORGAO_CARONA", "DT_ATA_ORGAO_CARONA", "DISCR10"}));
    // The dates here agree with gerarColareDatasAdesao, which needs this row stored first: 10 May
    // less twenty days is 20 April, the date of the notice published below, and minutes of 20
    // November of the year before plus one year give the 20/11 of this year in DISCR10.
    cadlic.inserir({val(1011), val(QStringLiteral("011/%1").arg(ano)), val(11), val(ano), val(empresa), val("PP01"),
                    val(QDate(ano, 5, 10)), val("ADESÃO À ATA DE MATERIAL DE EXPEDIENTE E COMBUSTÍVEL"),
                    val("Menor Preco Unitario"), val("3"), val("S"), val("211"), val(QString::number(ano)), val("N"),
                    val("Órgão Não-Participante"), val(7), val("MATERIAL DE CONSUMO"), val("Meses"), val(12),
                    val(90008), val(ano - 1), val(QStringLiteral("045/%1").arg(ano - 1)),
                    val(QDate(ano - 1, 11, 20)), val(QStringLiteral("20/11/%1").arg(ano))});
    // The five nulls at the end are the managing body, its process, its minutes and the validity
    // text. With DT_ATA_ORGAO_CARONA null the row also falls outside the WHERE of
    // gerarColareDatasAdesao, so its two derived dates are not filled although CARONA is "S".
    cadlic.inserir({val(1012), val(QStringLiteral("012/%1").arg(ano)), val(12), val(ano), val(kEntidadeColareCasos), val("PE01"),
                    val(QDate(ano, 6, 3)), val("ADESÃO À ATA DE PNEUS"), val("Menor Preco Unitario"), val("3"),
                    val("S"), val("212"), val(QString::number(ano)), val("N"), val("Órgão Participante"), val(7),
                    val("MATERIAL DE CONSUMO"), val("Dias"), val(90), nulo(), nulo(), nulo(), nulo(), nulo()});
    cadlic.concluir();
    Insercao itens(ctx.banco(), QStringLiteral("CADPROLIC"),
                   colunas({"NUMLIC", "ITEM", "CADPRO", "LOTELIC", "QUAN1", "VAMED1", "VATOMED1", "FICHA", "ITEMORC",
                            "ID_CADORC"}));
    // Totals are quantity times median price: 50 x 23.50 = 1,175.00 here, 1000 x 5.70 = 5,700.00
    // for item 2 and 10 x 18.90 = 189.00 for 1012. ITEMORC and ID_CADORC tie the item to price
    // survey 2, stored further down.
    itens.inserir({val(1011), val(1), val("001.001.0001"), nulo(), db::Decimal(500000, 4), db::Decimal(235000, 4),
                   centavos(117500), val(ficha), val(1), val(2)});
    itens.inserir({val(1011), val(2), val("002.001.0001"), nulo(), db::Decimal(10000000, 4), db::Decimal(57000, 4),
                   centavos(570000), val(ficha), val(2), val(2)});
    itens.inserir({val(1012), val(1), val("001.001.0002"), nulo(), db::Decimal(100000, 4), db::Decimal(189000, 4),
                   centavos(18900), val(fichaCasos), val(1), nulo()});
    itens.concluir();
    Insercao prolics(ctx.banco(), QStringLiteral("PROLICS"), colunas({"NUMLIC", "CODIF", "USA_PREFERENCIA"}));
    prolics.inserir({val(1011), val(90004), val("N")});
    prolics.inserir({val(1012), val(90004), val("N")});
    prolics.concluir();
    Insercao sessao(ctx.banco(), QStringLiteral("CADLIC_SESSAO"), colunas({"NUMLIC", "SESSAO"}));
    sessao.inserir({val(1011), val(1)});
    sessao.inserir({val(1012), val(1)});
    sessao.concluir();
    Insercao status(ctx.banco(), QStringLiteral("CADPRO_STATUS"),
                    colunas({"NUMLIC", "SESSAO", "ITEM", "LOTELIC", "ACEITO", "TELAFINAL"}));
    status.inserir({val(1011), val(1), val(1), nulo(), val("A"), val("F")});
    status.inserir({val(1011), val(1), val(2), nulo(), val("A"), val("F")});
    status.inserir({val(1012), val(1), val(1), nulo(), val("A"), val("F")});
    status.concluir();
    Insercao regdoc(ctx.banco(), QStringLiteral("REGPRECODOC"), colunas({"NUMLIC", "CODATUALIZACAO"}));
    regdoc.inserir({val(1011), val(1)});
    regdoc.inserir({val(1011), val(2)});
    regdoc.concluir();
    Insercao reg(ctx.banco(), QStringLiteral("REGPRECO"),
                 colunas({"NUMLIC", "CODATUALIZACAO", "ITEM", "CODIF", "CADPRO", "SUBEM", "VAUN1"}));
    reg.inserir({val(1011), val(1), val(1), val(90004), val("001.001.0001"), val(1), db::Decimal(24000, 4)});
    // The second update of the register lowers item 1 from 24000 to 23500 and brings in item 2. A
    // reader that stops at update 1 gets the old price for item 1 and no price for item 2.
    reg.inserir({val(1011), val(2), val(1), val(90004), val("001.001.0001"), val(1), db::Decimal(23500, 4)});
    reg.inserir({val(1011), val(2), val(2), val(90005), val("002.001.0001"), val(1), db::Decimal(5700, 4)});
    reg.concluir();
    Insercao carona(ctx.banco(), QStringLiteral("CADLIC_CARONA_ITEM"), colunas({"NUMLIC", "ITEM", "CODIF", "QTD"}));
    // The quantity taken by the adhesion is smaller than the item's: 20 of 50 units here and 400
    // of 1000 for item 2, 40 percent in both, so mixing up the two quantities shows in the result.
    carona.inserir({val(1011), val(1), val(90004), db::Decimal(200000, 4)});
    carona.inserir({val(1011), val(2), val(90005), db::Decimal(4000000, 4)});
    carona.concluir();
    Insercao orc(ctx.banco(), QStringLiteral("CADORC"), colunas({"ID_CADORC", "DTORC"}));
    // Number 2, since the first generator uses survey 1. The date of 20 April lies before the
    // opening of the process on 10 May.
    orc.inserir({val(2), val(QDate(ano, 4, 20))});
    orc.concluir();
    Insercao iorc(ctx.banco(), QStringLiteral("ICADORC"), colunas({"ID_CADORC", "ITEM", "CADPRO"}));
    iorc.inserir({val(2), val(1), val("001.001.0001")});
    iorc.concluir();
    Insercao cot(ctx.banco(), QStringLiteral("ICADORC_COT"), colunas({"ID_CADORC", "ITEM", "CODIF", "VALUNT", "QTD"}));
    // Two quotes for the same survey item, from the suppliers 90004 and 90005, so that a median or
    // a lowest price has more than one value to work on. The quantity is the 20 units of the
    // adhesion, not the 50 of the item.
    cot.inserir({val(2), val(1), val(90004), db::Decimal(25500, 4), db::Decimal(200000, 4)});
    cot.inserir({val(2), val(1), val(90005), db::Decimal(26000, 4), db::Decimal(200000, 4)});
    cot.concluir();
    // The adhesion's publications: the term of 14 May and, entered after it
    // but first by its code, the notice of intent to adhere of 20 April
    // (the first publication of the process, as the suite reads it). The
    // register's validity (DISCR10) is text, as the suite keeps it.
    Insercao pub(ctx.banco(), QStringLiteral("PUBLICLIC"),
                 colunas({"NUMLIC", "SEQ", "CODPUBL", "DTPUB", "TIPOPUBL", "NOMPUBL", "EDITAL"}));
    pub.inserir({val(1011), val(1), val(2), val(QDate(ano, 5, 14)), val("DOM - Diário Oficial do Município"),
                 val("DIÁRIO OFICIAL DO MUNICÍPIO"), val("N")});
    pub.inserir({val(1011), val(2), val(1), val(QDate(ano, 4, 20)), val("DOM - Diário Oficial do Município"),
                 val("DIÁRIO OFICIAL DO MUNICÍPIO"), val("N")});
    pub.concluir();
    Insercao resp(ctx.banco(), QStringLiteral("RESPFASELIC"), colunas({"NUMLIC", "CODIF", "FASE"}));
    // The labels come in two styles, a two-digit number with a dash and the "F1 - 2" form of the
    // biddings, so a reader cannot rely on one prefix pattern for an adhesion.
    resp.inserir({val(1011), val(90001), val("13- Adesão a registro de preços")});
    resp.inserir({val(1011), val(90002), val("05- Publicação")});
    resp.inserir({val(1011), val(90003), val("F1 - 2 Emissão do edital")});
    resp.concluir();
    Insercao parecer(ctx.banco(), QStringLiteral("PARECERLIC"),
                     colunas({"NUMLIC", "SEQ", "PARECER", "PARECERDT", "PARECERRESP", "PARECERRESPDOC",
                              "PARECERRESPTPDOC"}));
    // Two opinions of different kinds on consecutive days, both before the opening on 10 May. The
    // document type changes with the author: "C" here, "F" in the next row.
    parecer.inserir({val(1011), val(1), val("J"), val(QDate(ano, 5, 8)), val("ANA LÚCIA MENDES"), val("33322211190"),
                     val("C")});
    parecer.inserir({val(1011), val(2), val("X"), val(QDate(ano, 5, 9)), val("JOSÉ CARLOS PEREIRA"),
                     val("22233344405"), val("F")});
    parecer.concluir();
    Insercao recurso(ctx.banco(), QStringLiteral("RECURSOLIC"),
                     colunas({"NUMLIC", "SEQ", "TESOURO", "TRANSFCONV_EST", "TRANSFCONV_FED"}));
    recurso.inserir({val(1011), val(1), val("S"), val("N"), val("N")});
    recurso.concluir();
    Insercao doc(ctx.banco(), QStringLiteral("DOCUMENTOS_RTF"),
                 colunas({"ID_DOC", "NUMERO", "CHAVE", "NUMLIC", "DATADOC", "TIPO", "TPARQDIGITAL", "ARQDIGITAL"}));
    const QString proclic = QStringLiteral("011/%1").arg(ano);
    // TIPO tells the reader which paper it has: 23 goes with the term of adhesion, 24 with the
    // terms of reference and 27 with the publication, whose date of 14 May equals that of
    // publication 1 above.
    doc.inserir({val(5501), val(1), val(proclic), val(1011), val(QDate(ano, 5, 10)), val(23), val("PDF"),
                 val(pdfColareDemo(QStringLiteral("Termo de adesão %1").arg(proclic)))});
    doc.inserir({val(5502), val(2), val(proclic), val(1011), val(QDate(ano, 5, 2)), val(24), val("PDF"),
                 val(pdfColareDemo(QStringLiteral("Termo de referência da adesão %1").arg(proclic)))});
    doc.inserir({val(5503), val(3), val(proclic), val(1011), val(QDate(ano, 5, 14)), val(27), val("PDF"),
                 val(pdfColareDemo(QStringLiteral("Publicação do termo de adesão %1").arg(proclic)))});
    doc.concluir();
}

// Stores both rescinded contracts and, in the tables after them, the trail of the first one. A
// rescission is spread over DTANULA in the contract, an amendment with the term "00000/00",
// publications and documents; the four have to agree for a contract to be ready.
void rescisoes(Contexto& ctx, int ano, int ficha)
{
    const QString a = QString::number(ano);
    Insercao contratos(ctx.banco(), QStringLiteral("CONTRATOS"),
                       colunas({"CODIGO", "CONTRATONUM", "ANO", "NUMLIC", "CODIF", "DTASSI", "VIGENI", "VIGENF",
                                "OBJETO", "VALCON", "DTANULA", "SEQTCE", "ENVIOU_TCE", "DTENVIO_TCE",
                                "CODMOTIVORESCISAOTCE", "CODTIPORESCISAOTCE", "LIQUIDADOANT", "LIQUIDADO", "EMPRESA"}));
    // Sent as initial contract, rescinded by agreement.
    contratos.inserir({val("0004/" + a), val("0004/" + a), val(ano), val(1009), val(90004), val(QDate(ano, 3, 20)),
                       val(QDate(ano, 3, 21)), val(QDate(ano, 12, 31)), val("FORNECIMENTO DE TONER"), centavos(800000),
                       val(QDate(ano, 6, 30)), val("8801"), val("I"), val(QDate(ano, 3, 25)), val(12), val(2),
                       centavos(100000), centavos(250000), nulo()});
    // Of 2018, never sent, rescinded unilaterally, nothing attached: of the
    // entity of the validation cases.
    contratos.inserir({val("0011/2018"), val("0011/2018"), val(2018), nulo(), val(90005), val(QDate(2018, 8, 1)),
                       val(QDate(2018, 8, 2)), val(QDate(2019, 7, 31)), val("LIMPEZA DE VIAS"), centavos(2400000),
                       val(QDate(ano, 3, 15)), nulo(), nulo(), nulo(), val(1), val(1), nulo(), nulo(),
                       val(kEntidadeColareCasos)});
    contratos.concluir();
    Insercao adt(ctx.banco(), QStringLiteral("CONTRATOSADITAMENTO"), colunas({"CONTRATO", "TERMO", "DTLAN", "DESCRICAO"}));
    // DTLAN repeats the DTANULA of the contract. The description is in small letters with blanks
    // around it, while the next row has plain "ANULADO": a reader must trim and ignore case to
    // find both.
    adt.inserir({val("0004/" + a), val("00000/00"), val(QDate(ano, 6, 30)), val(" anulado ")});
    adt.inserir({val("0011/2018"), val("00000/00"), val(QDate(ano, 3, 15)), val("ANULADO")});
    adt.concluir();
    Insercao pub(ctx.banco(), QStringLiteral("CONTRATOS_PUBLICACOES"),
                 colunas({"CONTRATO", "SEQ", "TIPO", "TERMO", "DTPUB", "VEICPUB", "DESCR"}));
    // TIPO "a" here and "A" in the next row is the same variation of case. TERMO "00000/00" ties
    // the publications to the rescission, where the publications of initial contracts are written
    // without a term.
    pub.inserir({val("0004/" + a), val(1), val("a"), val("00000/00"), val(QDate(ano, 7, 2)), val(14),
                 val("MURAL DA PREFEITURA")});
    pub.inserir({val("0004/" + a), val(2), val("A"), val("00000/00"), val(QDate(ano, 7, 3)), val(1),
                 val("DIÁRIO OFICIAL DO MUNICÍPIO")});
    pub.concluir();
    Insercao doc(ctx.banco(), QStringLiteral("DOCUMENTOS_RTF"),
                 colunas({"ID_DOC", "NUMERO", "CHAVE", "NUMLIC", "DATADOC", "TIPO", "TPARQDIGITAL", "ARQDIGITAL",
                          "TERMO"}));
    // For a contract's document CHAVE is the contract's CODIGO and no longer the PROCLIC, while
    // NUMLIC still names the procurement 1009.
    doc.inserir({val(5601), val(1), val("0004/" + a), val(1009), val(QDate(ano, 6, 30)), val(22), val("PDF"),
                 val(pdfColareDemo(QStringLiteral("Termo de rescisão do contrato 0004/%1").arg(a))), val("00000/00")});
    // TERMO is null here but filled in the next document, although both are PDFs of publications
    // of the same rescission. A reader that filters by TERMO = '00000/00' would find one of the
    // two. The dates, 2 and 3 July, pair them with the publications above.
    doc.inserir({val(5602), val(2), val("0004/" + a), val(1009), val(QDate(ano, 7, 2)), val(18), val("PDF"),
                 val(pdfColareDemo(QStringLiteral("Publicação 1 da rescisão 0004/%1").arg(a))), nulo()});
    doc.inserir({val(5603), val(3), val("0004/" + a), val(1009), val(QDate(ano, 7, 3)), val(18), val("PDF"),
                 val(pdfColareDemo(QStringLiteral("Publicação 2 da rescisão 0004/%1").arg(a))), val("00000/00")});
    doc.concluir();
    Q_UNUSED(ficha);
}

}  // namespace

// Must run after gerarColareLicitacoes, which creates procurement 1006, the procurement 1009 of
// the rescinded contract and the persons 90001 to 90005 used here.
void gerarColareEnvios(Contexto& ctx)
{
    const int ano = ctx.ano();
    // The principal entity is the first in the list, by position. The context must hold at least
    // one entity and one budget line, as neither this line nor the next tests for an empty list.
    const int empresa = ctx.cadastro().entidades.front().empresa;
    const int ficha = ctx.cadastro().dotacoes.at(0).ficha;
    const int fichaCasos = fichaColareCasos(ctx);
    // fase2 goes first because it inserts the managing body 90008 that adesoes refers to.
    fase2(ctx, ano, fichaCasos);
    adesoes(ctx, ano, empresa, ficha, fichaCasos);
    rescisoes(ctx, ano, ficha);
}

}  // namespace quarv::demodb
