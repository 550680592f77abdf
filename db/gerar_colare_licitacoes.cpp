// COLARE procurements of the demo: phase-1 processes ready to send, one that
// provokes every phase-1 validation message, and processes the phase-1 list
// must not offer (a dispensation, a 2018 process, one already sent), with
// their items, lotes, publications, committees, responsible persons,
// opinions, budget resources and small PDFs. The processes and contracts
// whose sending stops on a validation message belong to the entity of the
// validation cases, with its budget lines; the others to the principal
// entity, whose send window offers every kind ready to go.

#include "db/contexto.h"
#include "db/insercao.h"
#include "db/valores.h"

#include "platform/db/connection.h"

#include <QDate>

namespace quarv::demodb {

// The entity of the validation cases: the health fund, "(DADOS COM ERROS)".
extern const int kEntidadeColareCasos = 3;

namespace {

using db::val;

// A small PDF of one page with a line of text (a valid file, xref included).
QByteArray pdfPequeno(const QString& texto)
{
    // Parentheses delimit a string in PDF and the backslash escapes, so the three characters
    // become blanks; an unbalanced one would break the page content. The text must fit in Latin-1,
    // as the font is used with one byte per character.
    const QByteArray linha = texto.toLatin1().replace('(', ' ').replace(')', ' ').replace('\\', ' ');
    // Font F1 at 10 points, placed 20 from the left and 100 from the bottom, inside the 300 x 200
    // page below. Text is not wrapped, so a long line runs out of the page.
    const QByteArray conteudo = "BT /F1 10 Tf 20 100 Td (" + linha + ") Tj ET";
    // The position in this list is the object number less one, and the references such as "2 0 R"
    // rely on it: a new object goes at the end, or the references must be renumbered. /Length
    // counts the content alone, without the line break before endstream.
    QList<QByteArray> objetos = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >>",
        "<< /Length " + QByteArray::number(conteudo.size()) + " >>\nstream\n" + conteudo + "\nendstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    };
    QByteArray pdf = "%PDF-1.4\n";
    // Byte offset of each object, noted just before it is appended, for the xref table. The header
    // is 9 bytes long, so object 1 starts at offset 9 and its entry reads 0000000009.
    QList<int> posicoes;
    for (int i = 0; i < objetos.size(); ++i) {
        posicoes << int(pdf.size());
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objetos[i] + "\nendobj\n";
    }
    // Taken before the table itself is appended, since startxref must point at the word xref.
    const int xref = int(pdf.size());
    // The table has one entry more than there are objects, because entry 0 is the head of the free
    // list: five objects give "0 6".
    pdf += "xref\n0 " + QByteArray::number(objetos.size() + 1) + "\n0000000000 65535 f \n";
    // An xref entry is exactly 20 bytes: ten digits, a blank, five digits, a blank, the letter, a
    // blank and the line feed. The blank before the line feed is part of that length, and removing
    // it would shift each later entry.
    for (int p : posicoes)
        pdf += QByteArray::number(p).rightJustified(10, '0') + " 00000 n \n";
    // /Size again counts entry 0, and /Root names object 1, the catalog.
    pdf += "trailer\n<< /Size " + QByteArray::number(objetos.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

// One line of the process table in gerarColareLicitacoes. It holds what differs between the
// processes; values that depend on a single process are chosen in the loop by comparing numlic.
struct Processo {
    // 1000 plus the running number: the loop subtracts 1000 to get NUMERO, so 1004 becomes 4.
    int numlic;
    // The number with its slash and no year, "001/"; the loop appends ano to it.
    const char* proclic;
    int ano;
    // The opening date, and the base for the dates of publications, opinion and PDFs of a complete
    // process, which are counted back from it.
    QDate dtenv;
    const char* modlic;
    int especie;       // CADLIC.ESPECIETCE
    bool completo;     // committee, responsible persons, opinion, publication, PDFs
    bool lotes;        // TEM_LOTES "S" with two lotes
    // A null pointer stands for a process not yet sent and is written as a database null, as is
    // enviotce.
    const char* codtce;    // already sent
    const char* enviotce;
};

}  // namespace

// Gives the other generator access to pdfPequeno, which has internal linkage here.
QByteArray pdfColareDemo(const QString& texto) { return pdfPequeno(texto); }

// Finds the budget line for the entity of the validation cases. The first line of that entity that
// is not marked restos wins, so the result depends on the order of dotacoes.
int fichaColareCasos(Contexto& ctx)
{
    for (const Dotacao& d : ctx.cadastro().dotacoes)
        if (d.empresa == kEntidadeColareCasos && !d.restos)
            return d.ficha;
    // Reached when the entity has no such line: the first budget line of all is used, which then
    // belongs to another entity. dotacoes must not be empty.
    return ctx.cadastro().dotacoes.at(0).ficha;
}

// Writes master data first (modalities, persons, materials), then the processes from one table in
// a single loop, then what hangs on some of them: the committee, direct contractings, contracts
// and amendments. It must come before gerarColareEnvios, which updates 1006 and refers to 1009 and
// to the persons. Keys are fixed numbers with no test for rows already there, so it expects a
// database without them.
void gerarColareLicitacoes(Contexto& ctx)
{
    const int ano = ctx.ano();
    const int empresa = ctx.cadastro().entidades.front().empresa;
    const int ficha1 = ctx.cadastro().dotacoes.at(0).ficha;
    // The remainder keeps the index valid with a single budget line: 1 % 1 is 0 and both names
    // mean the same line, while with two or more the index is 1. The list must have at least one
    // entry.
    const int ficha2 = ctx.cadastro().dotacoes.at(1 % ctx.cadastro().dotacoes.size()).ficha;
    const int fichaCasos = fichaColareCasos(ctx);

    {
        Insercao m(ctx.banco(), QStringLiteral("MODLIC"), {QStringLiteral("MODLIC"), QStringLiteral("DESCRICAO")});
        // Code and description. The processes below and the adhesions refer to these codes by
        // literal, so a code renamed here must be renamed there. The descriptions have accents and
        // are read as UTF-8.
        const char* const mods[][2] = {{"CCO2", "CONVITE"},          {"TOM3", "TOMADA DE PREÇOS"},
                                       {"CON4", "CONCORRÊNCIA"},     {"PP01", "PREGÃO PRESENCIAL"},
                                       {"PE01", "PREGÃO ELETRÔNICO"}, {"CS01", "CONCURSO"},
                                       {"DI01", "DISPENSA"},         {"IN01", "INEXIGIBILIDADE"}};
        for (const auto& x : mods)
            m.inserir({val(x[0]), val(QString::fromUtf8(x[1]))});
        m.concluir();
    }

    // Persons: responsible persons and opinion authors (CPF), bidders (CNPJ).
    {
        Insercao f(ctx.banco(), QStringLiteral("DESFOR"),
                   {QStringLiteral("CODIF"), QStringLiteral("NOME"), QStringLiteral("CODTIP"), QStringLiteral("INSMF"),
                    QStringLiteral("UF"), QStringLiteral("INEST"), QStringLiteral("INSCIM")});
        // CODTIP "02" marks a person and "01" a company. The numbers 90001 to 90005 are the links
        // used throughout: partners, responsible persons, bidders and winners are stored by CODIF,
        // while opinions and committee members repeat name and document as text.
        f.inserir({val(90001), val("MARIA APARECIDA DOS SANTOS"), val("02"), val("11144477735"), val("GO"), nulo(), nulo()});
        f.inserir({val(90002), val("JOSÉ CARLOS PEREIRA"), val("02"), val("22233344405"), val("GO"), nulo(), nulo()});
        f.inserir({val(90003), val("ANA LÚCIA MENDES"), val("02"), val("33322211190"), val("DF"), nulo(), nulo()});
        f.inserir({val(90004), val("COMERCIAL SERRA DOURADA LTDA"), val("01"), val("12345678000195"), val("GO"),
                   val("101234567"), val("55421")});
        f.inserir({val(90005), val("DISTRIBUIDORA ARAGUAIA LTDA"), val("01"), val("98765432000198"), val("GO"),
                   val("109876543"), val("55877")});
        f.concluir();
        Insercao c(ctx.banco(), QStringLiteral("DESFORCRC"),
                   {QStringLiteral("CODIF"), QStringLiteral("SEQ"), QStringLiteral("DESCRICAO"), QStringLiteral("DOCNUMCRC")});
        // The professional registration of the opinion author, in the same table that later takes
        // the certificates of supplier 90004. What a row means can be told from DESCRICAO alone.
        c.inserir({val(90003), val(1), val("OAB"), val("GO 12.345")});
        c.concluir();
    }

    {
        Insercao e(ctx.banco(), QStringLiteral("CADEST"),
                   {QStringLiteral("CADPRO"), QStringLiteral("DISC1"), QStringLiteral("UNID1"), QStringLiteral("CADPROTCE")});
        // CADPROTCE is filled for two of the four materials and null for the other two. Item 2 of
        // each process below uses 001.001.0002, one of those without it, so the missing code turns
        // up in the ready processes as well.
        e.inserir({val("001.001.0001"), val("PAPEL A4 BRANCO 75G"), val("PCT"), val("100234")});
        e.inserir({val("001.001.0002"), val("CANETA ESFEROGRÁFICA AZUL"), val("CX"), nulo()});
        e.inserir({val("002.001.0001"), val("ÓLEO DIESEL S10"), val("LT"), val("400120")});
        e.inserir({val("002.001.0002"), val("CASCALHO PARA ESTRADAS"), val("TON"), nulo()});
        e.concluir();
    }

    // The loop below, the later blocks and gerarColareEnvios test these numbers as literals: 1003
    // and 1007 for the validation entity, 1002 for MICROEMPRESA, 1008 for the public call, 1004,
    // 1005 and 1009 for winners. Renumbering a process means changing those places too.
    const Processo processos[] = {
        {1001, "001/", ano, QDate(ano, 3, 5), "PP01", 7, true, true, nullptr, nullptr},
        {1002, "002/", ano, QDate(ano, 4, 12), "TOM3", 2, true, false, nullptr, nullptr},
        // Every phase-1 validation message (the entity of the validation cases).
        {1003, "003/", ano, QDate(ano, 6, 20), "CCO2", 0, false, false, nullptr, nullptr},
        {1004, "004/", ano, QDate(ano, 2, 10), "DI01", 7, false, false, nullptr, nullptr},
        {1005, "005/", ano - 1, QDate(ano - 1, 11, 3), "PP01", 7, true, false, nullptr, nullptr},
        {1006, "006/", ano, QDate(ano, 1, 15), "PP01", 7, true, false, "4411", "L1"},
        // Direct contractings (with 1004): a dispensation whose item unit has
        // no court code (the entity of the validation cases), and a
        // non-requirement by public call.
        {1007, "007/", ano, QDate(ano, 5, 6), "DI01", 7, false, false, nullptr, nullptr},
        {1008, "008/", ano, QDate(ano, 5, 20), "IN01", 7, false, false, nullptr, nullptr},
        // Phase 2 sent: its contracts are offered.
        {1009, "009/", ano, QDate(ano, 2, 4), "PP01", 7, false, false, "3310", "L2"},
    };

    // The inserts for the process tables stay open together, since one pass of the loop writes to
    // several of them. The columns here are matched to the values in the loop by position.
    Insercao cadlic(ctx.banco(), QStringLiteral("CADLIC"),
                    {QStringLiteral("NUMLIC"), QStringLiteral("PROCLIC"), QStringLiteral("NUMERO"), QStringLiteral("ANO"),
                     QStringLiteral("EMPRESA"), QStringLiteral("MODLIC"), QStringLiteral("DTENV"), QStringLiteral("DISCR"),
                     QStringLiteral("DISCR7"), QStringLiteral("MICROEMPRESA"), QStringLiteral("REGISTROPRECO"),
                     QStringLiteral("EXECUCAO_OBRA"), QStringLiteral("PROCESSO"), QStringLiteral("PROCESSO_ANO"),
                     QStringLiteral("ESPECIETCE"), QStringLiteral("JUSTIFCONTRATACAOTCE"), QStringLiteral("TEM_LOTES"),
                     QStringLiteral("COMP"), QStringLiteral("CODTCE"), QStringLiteral("ENVIOTCE"),
                     QStringLiteral("LIBERACOMPRA"), QStringLiteral("CHAMADAPUB"), QStringLiteral("ARTIGO_INCISO"),
                     QStringLiteral("GERA_CONTRATO_TCE"), QStringLiteral("VALOR1"), QStringLiteral("PRAZOEX"),
                     QStringLiteral("PRAZOEXTP")});
    Insercao licitacao(ctx.banco(), QStringLiteral("CADLICITACAO"),
                       {QStringLiteral("NLICITACAO"), QStringLiteral("NUMLIC"), QStringLiteral("LICITACAO"),
                        QStringLiteral("MODLIC")});
    Insercao itens(ctx.banco(), QStringLiteral("CADPROLIC"),
                   {QStringLiteral("NUMLIC"), QStringLiteral("ITEM"), QStringLiteral("CADPRO"), QStringLiteral("LOTELIC"),
                    QStringLiteral("QUAN1"), QStringLiteral("VAMED1"), QStringLiteral("VATOMED1"), QStringLiteral("FICHA"),
                    QStringLiteral("ITEM_LC147"), QStringLiteral("MICROEMPRESA"), QStringLiteral("ID_CADORC")});
    Insercao lotes(ctx.banco(), QStringLiteral("CADLOTELIC"),
                   {QStringLiteral("NUMLIC"), QStringLiteral("LOTELIC"), QStringLiteral("DESCR")});
    Insercao pubs(ctx.banco(), QStringLiteral("PUBLICLIC"),
                  {QStringLiteral("NUMLIC"), QStringLiteral("SEQ"), QStringLiteral("DTPUB"), QStringLiteral("TIPOPUBL"),
                   QStringLiteral("NOMPUBL"), QStringLiteral("EDITAL")});
    Insercao licitcomiss(ctx.banco(), QStringLiteral("LICITCOMISS"),
                         {QStringLiteral("NUMLIC"), QStringLiteral("CODCOMISS"), QStringLiteral("CODMEMBRO")});
    Insercao resp(ctx.banco(), QStringLiteral("RESPFASELIC"),
                  {QStringLiteral("NUMLIC"), QStringLiteral("CODIF"), QStringLiteral("FASE")});
    Insercao parecer(ctx.banco(), QStringLiteral("PARECERLIC"),
                     {QStringLiteral("NUMLIC"), QStringLiteral("SEQ"), QStringLiteral("PARECER"),
                      QStringLiteral("PARECERDT"), QStringLiteral("PARECERRESP"), QStringLiteral("PARECERRESPDOC"),
                      QStringLiteral("PARECERRESPTPDOC")});
    Insercao recurso(ctx.banco(), QStringLiteral("RECURSOLIC"),
                     {QStringLiteral("NUMLIC"), QStringLiteral("SEQ"), QStringLiteral("TESOURO"),
                      QStringLiteral("TRANSFCONV_EST"), QStringLiteral("TRANSFCONV_FED")});
    Insercao prolics(ctx.banco(), QStringLiteral("PROLICS"),
                     {QStringLiteral("NUMLIC"), QStringLiteral("CODIF"), QStringLiteral("USA_PREFERENCIA")});
    Insercao docs(ctx.banco(), QStringLiteral("DOCUMENTOS_RTF"),
                  {QStringLiteral("ID_DOC"), QStringLiteral("NUMERO"), QStringLiteral("CHAVE"), QStringLiteral("NUMLIC"),
                   QStringLiteral("DATADOC"), QStringLiteral("TIPO"), QStringLiteral("TPARQDIGITAL"),
                   QStringLiteral("ARQDIGITAL"), QStringLiteral("NOME_ARQDIGITAL_TCE")});

    // First number of the block for the notice documents. Four complete processes with two
    // documents each use 5001 to 5008, well below the 5101 where the next block starts.
    int idDoc = 5001;
    for (const Processo& p : processos) {
        // "001/" and 2019 give "001/2019". The same text is written as CHAVE of the documents, and
        // later blocks build it again for theirs.
        const QString proclic = QString::fromLatin1(p.proclic) + QString::number(p.ano);
        // The two processes put under the validation entity. The same flag selects its budget line
        // for the items, so that entity and budget line belong together.
        const bool casos = p.numlic == 1003 || p.numlic == 1007;
        // The chosen cases: MICROEMPRESA is 1 for 1002 and 0 otherwise, CHAMADAPUB is "S" for
        // 1008. PROCESSO is 100 plus the running number, 101 for 1001, and thus never equals
        // NUMERO, which shows up a reader that confuses them. VALOR1 is 50000000 cents,
        // 500,000.00.
        cadlic.inserir({val(p.numlic), val(proclic), val(p.numlic - 1000), val(p.ano),
                        val(casos ? kEntidadeColareCasos : empresa), val(p.modlic),
                        val(p.dtenv),
                        val(QStringLiteral("AQUISIÇÃO DE MATERIAIS PARA AS SECRETARIAS MUNICIPAIS - PROCESSO %1").arg(proclic)),
                        val("Menor Preco Unitario"), val(p.numlic == 1002 ? 1 : 0), val("N"),
                        val("Empreitada por Preço Global"), val(QString::number(100 + p.numlic - 1000)),
                        val(QString::number(p.ano)), val(p.especie), val("MATERIAL DE CONSUMO"),
                        val(p.lotes ? "S" : "N"), val("3"), p.codtce ? val(p.codtce) : nulo(),
                        p.enviotce ? val(p.enviotce) : nulo(), val("S"), val(p.numlic == 1008 ? "S" : "N"),
                        val("ART. 24, INCISO II"), val("S"), centavos(50000000), val(12), val("M")});
        // The bidding record reuses NUMLIC as its own key and the running number as LICITACAO. It
        // is written for direct contractings as well.
        licitacao.inserir({val(p.numlic), val(p.numlic), val(p.numlic - 1000), val(p.modlic)});

        // The same two processes as casos at present, but a separate choice: it gives item 1 the
        // material 002.001.0002, which has no CADPROTCE.
        const bool obra = p.numlic == 1003 || p.numlic == 1007;
        // 100 units at 25.50 give the 2,550.00 of the total; items 2 and 3 follow with 50 x 18.90
        // = 945.00 and 2000 x 5.99 = 11,980.00. The last value is price survey 1, stored in a
        // later block.
        itens.inserir({val(p.numlic), val(1), val(obra ? "002.001.0002" : "001.001.0001"), val(p.lotes ? "1" : ""),
                       db::Decimal(1000000, 4), db::Decimal(255000, 4), centavos(255000), val(casos ? fichaCasos : ficha1), val("S"),
                       val("N"), val(1)});
        itens.inserir({val(p.numlic), val(2), val("001.001.0002"), val(p.lotes ? "1" : ""), db::Decimal(500000, 4),
                       db::Decimal(189000, 4), centavos(94500), val(casos ? fichaCasos : ficha1), val("S"), val("S"),
                       val(1)});
        // Item 3 differs from the others on purpose of coverage: it is in lote 2, uses the second
        // budget line in processes of the principal entity and has no price survey.
        itens.inserir({val(p.numlic), val(3), val("002.001.0001"), val(p.lotes ? "2" : ""), db::Decimal(20000000, 4),
                       db::Decimal(59900, 4), centavos(1198000), val(casos ? fichaCasos : ficha2), val("S"), val("N"),
                       nulo()});
        // Lote 1 holds items 1 and 2, lote 2 holds item 3. The numbers must match the LOTELIC
        // values written with the items above.
        if (p.lotes) {
            lotes.inserir({val(p.numlic), val("1"), val("MATERIAL DE EXPEDIENTE")});
            lotes.inserir({val(p.numlic), val("2"), val("COMBUSTÍVEIS")});
        }
        // Both bidders are entered for each process, complete or not, one with preference and one
        // without, because this comes before the test of completo.
        prolics.inserir({val(p.numlic), val(90004), val("S")});
        prolics.inserir({val(p.numlic), val(90005), val("N")});
        recurso.inserir({val(p.numlic), val(1), val("S"), val("N"), val("N")});
        // What follows is withheld from the incomplete processes. For 1003 the absence is the test
        // itself; 1004, 1007 and 1008 get their own publications and opinion in a later block that
        // starts at SEQ 1 again, so marking them complete would write the same SEQ twice.
        if (!p.completo)
            continue;
        // Dates are counted back from the opening. For 1002, opened on 12 April: opinion on 18
        // March (25 days), notice PDF on the 22nd (21), first publication on the 23rd (20), second
        // on the 24th (19). For 1006, opened on 15 January, they fall in December of the year
        // before.
        pubs.inserir({val(p.numlic), val(1), val(p.dtenv.addDays(-20)), val("DOM - Diário Oficial do Município"),
                      val("DIÁRIO OFICIAL DO MUNICÍPIO"), val("S")});
        pubs.inserir({val(p.numlic), val(2), val(p.dtenv.addDays(-19)), val("Jornal de grande circulação regional"),
                      val("TRIBUNA DO PLANALTO"), val("S")});
        // Members 1 and 2 of committee 1, whose own rows are written after the loop.
        licitcomiss.inserir({val(p.numlic), val(1), val(1)});
        licitcomiss.inserir({val(p.numlic), val(1), val(2)});
        // The prefix "F1" marks these as phase-1 roles. 1006 gets its "F2" rows later from
        // gerarColareEnvios.
        resp.inserir({val(p.numlic), val(90001), val("F1 - 1 Autorização para abertura do procedimento licitatório")});
        resp.inserir({val(p.numlic), val(90002), val("F1 - 2 Emissão do edital")});
        // Opinion number 1. gerarColareEnvios adds number 2 to 1006, so a second opinion written
        // here would take its number.
        parecer.inserir({val(p.numlic), val(1), val("J"), val(p.dtenv.addDays(-25)), val("ANA LÚCIA MENDES"),
                         val("33322211190"), val("C")});
        // The running number is raised once for each document, while NUMERO counts from 1 within
        // the process. TIPO 6 goes with the notice and 14 with its publication.
        docs.inserir({val(idDoc++), val(1), val(proclic), val(p.numlic), val(p.dtenv.addDays(-21)), val(6), val("PDF"),
                      val(pdfPequeno(QStringLiteral("Edital do processo %1").arg(proclic))), nulo()});
        docs.inserir({val(idDoc++), val(2), val(proclic), val(p.numlic), val(p.dtenv.addDays(-19)), val(14), val("PDF"),
                      val(pdfPequeno(QStringLiteral("Publicação do edital %1").arg(proclic))), nulo()});
    }
    // The process inserts are closed here, before the blocks below build new ones on some of the
    // same tables, such as PUBLICLIC and DOCUMENTOS_RTF.
    cadlic.concluir();
    licitacao.concluir();
    itens.concluir();
    lotes.concluir();
    pubs.concluir();
    licitcomiss.concluir();
    resp.concluir();
    parecer.concluir();
    recurso.concluir();
    prolics.concluir();
    docs.concluir();

    Insercao comissao(ctx.banco(), QStringLiteral("COMISSAO"),
                      {QStringLiteral("CODCOMISS"), QStringLiteral("TIPO"), QStringLiteral("PORTARIADECRETO"),
                       QStringLiteral("PORTARIA"), QStringLiteral("DATA"), QStringLiteral("DT_INI_VIGE"),
                       QStringLiteral("DT_FIM_VIGE")});
    // The committee is valid from 2 January to the end of ano, so the processes opened this year
    // fall within its term.
    comissao.inserir({val(1), val("Permanente"), val("Portaria"), val("015/" + QString::number(ano)),
                      val(QDate(ano, 1, 2)), val(QDate(ano, 1, 2)), val(QDate(ano, 12, 31))});
    comissao.concluir();
    Insercao membros(ctx.banco(), QStringLiteral("MEMBROS"),
                     {QStringLiteral("CODCOMISS"), QStringLiteral("CODMEMBRO"), QStringLiteral("NOME"),
                      QStringLiteral("CPF"), QStringLiteral("CARGO"), QStringLiteral("CARGOTP")});
    // Person and role are stored as text, without a CODIF; name and document repeat those of 90001
    // and 90002 in DESFOR and have to be kept equal by hand.
    membros.inserir({val(1), val(1), val("MARIA APARECIDA DOS SANTOS"), val("11144477735"), val("Pregoeiro"),
                     val("Servidor Efetivo")});
    membros.inserir({val(1), val(2), val("JOSÉ CARLOS PEREIRA"), val("22233344405"), val("Equipe de Apoio"),
                     val("Cargo Comissão")});
    membros.concluir();

    // Direct contractings: the winner's prices, partners and certificates,
    // publications, responsible persons and an opinion.
    {
        Insercao orc(ctx.banco(), QStringLiteral("CADORC"), {QStringLiteral("ID_CADORC"), QStringLiteral("DTORC")});
        // Survey 1, which items 1 and 2 of each process refer to. Its date of 28 January starts
        // the sequence of the direct contractings: PDF on the 29th, opinion on the 30th,
        // publication on 1 February.
        orc.inserir({val(1), val(QDate(ano, 1, 28))});
        orc.concluir();
        Insercao cadpro(ctx.banco(), QStringLiteral("CADPRO"),
                        {QStringLiteral("NUMLIC"), QStringLiteral("CODIF"), QStringLiteral("ITEM"), QStringLiteral("SUBEM"),
                         QStringLiteral("CADPRO"), QStringLiteral("STATUS"), QStringLiteral("VAUN1"), QStringLiteral("QUAN1")});
        // 1008 is missing from this list but is in the one further down: it gets publication,
        // responsible persons and opinion, but no winner's price.
        for (int numlic : {1004, 1007}) {
            // The winner stays a little below the median of the survey: 24.90 against 25.50 here,
            // 18.50 against 18.90 and 5.87 against 5.99 in the next rows. The quantities repeat
            // those of CADPROLIC.
            cadpro.inserir({val(numlic), val(90004), val(1), val(1), val("001.001.0001"), val("C"),
                            db::Decimal(249000, 4), db::Decimal(1000000, 4)});
            cadpro.inserir({val(numlic), val(90004), val(2), val(1), val("001.001.0002"), val("C"),
                            db::Decimal(185000, 4), db::Decimal(500000, 4)});
            // The status is a small "c" here and a capital one in the other rows. A reader that
            // compares it with "C" exactly would lose the winner of item 3.
            cadpro.inserir({val(numlic), val(90005), val(3), val(1), val("002.001.0001"), val("c"),
                            db::Decimal(58700, 4), db::Decimal(20000000, 4)});
        }
        cadpro.concluir();
        Insercao socios(ctx.banco(), QStringLiteral("DESFOR_SOCIOS"),
                        {QStringLiteral("CODIF"), QStringLiteral("CODIF_SOCIO"), QStringLiteral("CARGOSOCIO")});
        socios.inserir({val(90004), val(90001), val(1)});
        // A partner without role. gerarColareEnvios uses it: 90004 is the bidder of 1010, whose
        // phase 2 stops on this null, so filling it in would remove that case.
        socios.inserir({val(90004), val(90002), nulo()});
        socios.concluir();
        Insercao crc(ctx.banco(), QStringLiteral("DESFORCRC"),
                     {QStringLiteral("CODIF"), QStringLiteral("SEQ"), QStringLiteral("DESCRICAO"), QStringLiteral("DOCNUMCRC")});
        // The kind of certificate is recognisable only by its description. SEQ counts per person,
        // so it starts at 1 again although 90003 has a row 1 too.
        crc.inserir({val(90004), val(1), val("CERTIDÃO NEGATIVA INSS"), val("INSS-2019-0001")});
        crc.inserir({val(90004), val(2), val("CERTIDÃO DE REGULARIDADE FGTS"), val("FGTS-2019-0002")});
        crc.inserir({val(90004), val(3), val("CNDT"), val("CNDT-2019-0003")});
        crc.concluir();
        Insercao pub(ctx.banco(), QStringLiteral("PUBLICLIC"),
                     {QStringLiteral("NUMLIC"), QStringLiteral("SEQ"), QStringLiteral("DTPUB"), QStringLiteral("TIPOPUBL"),
                      QStringLiteral("NOMPUBL"), QStringLiteral("EDITAL")});
        // Hides the outer resp, which is already closed; the rows written in this block belong to
        // this one.
        Insercao resp(ctx.banco(), QStringLiteral("RESPFASELIC"),
                      {QStringLiteral("NUMLIC"), QStringLiteral("CODIF"), QStringLiteral("FASE")});
        Insercao par(ctx.banco(), QStringLiteral("PARECERLIC"),
                     {QStringLiteral("NUMLIC"), QStringLiteral("SEQ"), QStringLiteral("PARECER"),
                      QStringLiteral("PARECERDT"), QStringLiteral("PARECERRESP"), QStringLiteral("PARECERRESPDOC"),
                      QStringLiteral("PARECERRESPTPDOC")});
        Insercao doc(ctx.banco(), QStringLiteral("DOCUMENTOS_RTF"),
                     {QStringLiteral("ID_DOC"), QStringLiteral("NUMERO"), QStringLiteral("CHAVE"), QStringLiteral("NUMLIC"),
                      QStringLiteral("DATADOC"), QStringLiteral("TIPO"), QStringLiteral("TPARQDIGITAL"),
                      QStringLiteral("ARQDIGITAL")});
        // Two documents for each of three processes use 5101 to 5106.
        int id = 5101;
        for (int numlic : {1004, 1007, 1008}) {
            // Pads the running number with zeros to three digits: 1004 gives "004", and with 2019
            // "004/2019". It must equal the PROCLIC the main loop stored for the process.
            const QString proclic = QStringLiteral("%1/%2").arg(numlic - 1000, 3, 10, QLatin1Char('0')).arg(ano);
            // The same publication kind as in the main loop, but in small letters, so looking it
            // up needs a comparison that ignores case.
            pub.inserir({val(numlic), val(1), val(QDate(ano, 2, 1)), val("dom - diário oficial do município"),
                         val("DIÁRIO OFICIAL DO MUNICÍPIO"), val("N")});
            // Direct contractings use labels with a two-digit number instead of the "F1" prefix of
            // the biddings.
            resp.inserir({val(numlic), val(90001),
                          val("01- Autorização para abertura do procedimento de dispensa ou inexigibilidade")});
            resp.inserir({val(numlic), val(90002), val("04- Ratificação")});
            // The author's document is written with dots and a dash here, while the main loop
            // writes the same number as digits alone. A reader has to strip the punctuation to get
            // equal values.
            par.inserir({val(numlic), val(1), val("J"), val(QDate(ano, 1, 30)), val("ANA LÚCIA MENDES"),
                         val("333.222.111-90"), val("C")});
            // TPARQDIGITAL is "pdf" here and "PDF" in the next row, again to vary the case. TIPO
            // 16 goes with the publication of a direct contracting, where the notices of biddings
            // have 14.
            doc.inserir({val(id++), val(1), val(proclic), val(numlic), val(QDate(ano, 1, 29)), val(6), val("pdf"),
                         val(pdfPequeno(QStringLiteral("Processo de dispensa %1").arg(proclic)))});
            doc.inserir({val(id++), val(2), val(proclic), val(numlic), val(QDate(ano, 2, 1)), val(16), val("PDF"),
                         val(pdfPequeno(QStringLiteral("Publicação da dispensa %1").arg(proclic)))});
        }
        pub.concluir();
        resp.concluir();
        par.concluir();
        doc.concluir();
    }

    // Contracts: one on the procurement of this year whose phase 2 was sent,
    // one of this year on the procurement of the year before (sent with
    // procedure -1), and one whose commitment lacks its PDF and that has no
    // responsible person.
    {
        Insercao cadpro(ctx.banco(), QStringLiteral("CADPRO"),
                        {QStringLiteral("NUMLIC"), QStringLiteral("CODIF"), QStringLiteral("ITEM"), QStringLiteral("SUBEM"),
                         QStringLiteral("CADPRO"), QStringLiteral("STATUS"), QStringLiteral("VAUN1"), QStringLiteral("QUAN1")});
        // The contracts below rest on these two processes. Items 1 and 2 get a winner and item 3
        // does not, so a contract's items are fewer than those of its procurement.
        for (int numlic : {1005, 1009}) {
            cadpro.inserir({val(numlic), val(90004), val(1), val(1), val("001.001.0001"), val("C"),
                            db::Decimal(250000, 4), db::Decimal(1000000, 4)});
            cadpro.inserir({val(numlic), val(90004), val(2), val(1), val("001.001.0002"), val("C"),
                            db::Decimal(180000, 4), db::Decimal(500000, 4)});
        }
        cadpro.concluir();
        Insercao contratos(ctx.banco(), QStringLiteral("CONTRATOS"),
                           {QStringLiteral("CODIGO"), QStringLiteral("CONTRATONUM"), QStringLiteral("ANO"),
                            QStringLiteral("NUMLIC"), QStringLiteral("CODIF"), QStringLiteral("DTASSI"),
                            QStringLiteral("VIGENI"), QStringLiteral("VIGENF"), QStringLiteral("OBJETO"),
                            QStringLiteral("VALCON"), QStringLiteral("ADITADO"), QStringLiteral("EMPRESA")});
        const QString a = QString::number(ano);
        // CODIGO is the key that publications, responsible persons, commitments and documents
        // below refer to as CONTRATO or CHAVE. EMPRESA is null in this row and the next; the third
        // one names its entity.
        contratos.inserir({val("0001/" + a), val("0001/" + a), val(ano), val(1009), val(90004), val(QDate(ano, 3, 1)),
                           val(QDate(ano, 3, 4)), val(QDate(ano, 12, 31)), val("FORNECIMENTO DE MATERIAL DE EXPEDIENTE"),
                           centavos(3400000), centavos(0), nulo()});
        // CONTRATONUM is null while CODIGO is filled, so a reader that shows the number needs
        // CODIGO to fall back on. This contract also has no row among the publications.
        contratos.inserir({val("0002/" + a), nulo(), val(ano), val(1005), val(90004), val(QDate(ano, 1, 10)),
                           val(QDate(ano, 1, 11)), val(QDate(ano, 12, 31)), val("FORNECIMENTO DE MATERIAL DE CONSUMO"),
                           centavos(3400000), centavos(0), nulo()});
        // Made by the entity of the validation cases under the principal
        // entity's procurement.
        contratos.inserir({val("0003/" + a), val("0003/" + a), val(ano), val(1009), val(90004), val(QDate(ano, 4, 1)),
                           val(QDate(ano, 4, 2)), val(QDate(ano, 12, 31)), val("FORNECIMENTO DE CANETAS"),
                           centavos(900000), centavos(0), val(kEntidadeColareCasos)});
        contratos.concluir();
        Insercao pub(ctx.banco(), QStringLiteral("CONTRATOS_PUBLICACOES"),
                     {QStringLiteral("CONTRATO"), QStringLiteral("SEQ"), QStringLiteral("TIPO"), QStringLiteral("DTPUB"),
                      QStringLiteral("VEICPUB"), QStringLiteral("DESCR")});
        // Two publications on consecutive days, after the signing on 1 March, with different
        // vehicle codes. The other two contracts of this block get none.
        pub.inserir({val("0001/" + a), val(1), val("C"), val(QDate(ano, 3, 6)), val(14), val("MURAL DA PREFEITURA")});
        pub.inserir({val("0001/" + a), val(2), val("C"), val(QDate(ano, 3, 7)), val(7), val("DIÁRIO OFICIAL")});
        pub.concluir();
        Insercao resp(ctx.banco(), QStringLiteral("CONTRATOS_RESPONSAVEL"),
                      {QStringLiteral("CONTRATO"), QStringLiteral("CODIF"), QStringLiteral("TIPO")});
        // The first contract has both kinds of responsible person, "F" and "G", the second has "F"
        // alone and the third has none, which is one of its two stops.
        resp.inserir({val("0001/" + a), val(90001), val("F")});
        resp.inserir({val("0001/" + a), val(90002), val("G")});
        resp.inserir({val("0002/" + a), val(90001), val("F")});
        resp.concluir();
        Insercao emp(ctx.banco(), QStringLiteral("DESPES"),
                     {QStringLiteral("PKEMP"), QStringLiteral("FICHA"), QStringLiteral("NEMPG"), QStringLiteral("DATAE"),
                      QStringLiteral("CODIF"), QStringLiteral("VADEM"), QStringLiteral("CONTRATO"), QStringLiteral("NUMLIC"),
                      QStringLiteral("TPEM"), QStringLiteral("DOCUMENTO")});
        // Each commitment has the value of its contract, 34,000.00 here and for the second,
        // 9,000.00 for the third, and is dated a few days after the signing. It is tied to the
        // contract by CONTRATO and to the budget by FICHA.
        emp.inserir({val(7770001), val(ficha1), val(9001), val(QDate(ano, 3, 5)), val(90004), centavos(3400000),
                     val("0001/" + a), val(1009), val("OR"), val(pdfPequeno(QStringLiteral("Nota de empenho 9001")))});
        emp.inserir({val(7770002), val(ficha1), val(9002), val(QDate(ano, 1, 12)), val(90004), centavos(3400000),
                     val("0002/" + a), val(1005), val("OR"), val(pdfPequeno(QStringLiteral("Nota de empenho 9002")))});
        // The null at the end is the missing PDF that stops this contract. The budget line is that
        // of the validation entity, matching the EMPRESA of the contract.
        emp.inserir({val(7770003), val(fichaCasos), val(9003), val(QDate(ano, 4, 3)), val(90004), centavos(900000),
                     val("0003/" + a), val(1009), val("OR"), nulo()});
        emp.concluir();
        Insercao doc(ctx.banco(), QStringLiteral("DOCUMENTOS_RTF"),
                     {QStringLiteral("ID_DOC"), QStringLiteral("NUMERO"), QStringLiteral("CHAVE"), QStringLiteral("NUMLIC"),
                      QStringLiteral("DATADOC"), QStringLiteral("TIPO"), QStringLiteral("TPARQDIGITAL"),
                      QStringLiteral("ARQDIGITAL")});
        // TIPO 20 goes with the contract itself and 13 with its publication. The second contract
        // has the first kind alone, and the third has no document.
        doc.inserir({val(5201), val(1), val("0001/" + a), val(1009), val(QDate(ano, 3, 1)), val(20), val("PDF"),
                     val(pdfPequeno(QStringLiteral("Contrato 0001/%1").arg(a)))});
        doc.inserir({val(5202), val(2), val("0001/" + a), val(1009), val(QDate(ano, 3, 6)), val(13), val("PDF"),
                     val(pdfPequeno(QStringLiteral("Publicação do contrato 0001/%1").arg(a)))});
        doc.inserir({val(5203), val(1), val("0002/" + a), val(1005), val(QDate(ano, 1, 10)), val(20), val("PDF"),
                     val(pdfPequeno(QStringLiteral("Contrato 0002/%1").arg(a)))});
        doc.concluir();
    }

    // Amendments: one of the contract of this year (its price decreased, its
    // quantity increased), and one of a contract of 2017 without procurement
    // that closes in 2019.
    {
        const QString a = QString::number(ano);
        Insercao contratos(ctx.banco(), QStringLiteral("CONTRATOS"),
                           {QStringLiteral("CODIGO"), QStringLiteral("CONTRATONUM"), QStringLiteral("ANO"),
                            QStringLiteral("CODIF"), QStringLiteral("DTASSI"), QStringLiteral("VIGENI"),
                            QStringLiteral("VIGENF"), QStringLiteral("OBJETO"), QStringLiteral("VALCON")});
        // The key has a fixed year, unlike the others, which follow ano. NUMLIC and EMPRESA are
        // not among the columns, so the contract has no procurement to take items or an entity
        // from.
        contratos.inserir({val("0010/2017"), val("0010/2017"), val(2017), val(90005), val(QDate(2017, 5, 2)),
                           val(QDate(2017, 5, 3)), val(QDate(2018, 12, 31)), val("MANUTENÇÃO DE ESTRADAS VICINAIS"),
                           centavos(12000000)});
        contratos.concluir();
        Insercao adt(ctx.banco(), QStringLiteral("CONTRATOSADITAMENTO"),
                     {QStringLiteral("CONTRATO"), QStringLiteral("TERMO"), QStringLiteral("DTLAN"),
                      QStringLiteral("DESCRICAO"), QStringLiteral("TIPO_TCE"), QStringLiteral("TIPOHIST"),
                      QStringLiteral("VALOR"), QStringLiteral("DATAABERTURA"), QStringLiteral("DATAENCERRAMENTO")});
        // The term takes the last two digits of the year: "00001/19" for 2019. The value added is
        // 1,000.00, within an opening and closing date that span March.
        adt.inserir({val("0001/" + a), val("00001/" + a.right(2)), val(QDate(ano, 2, 27)), val("ADITIVO DE QUANTIDADE"),
                     nulo(), val("Acréscimo"), centavos(100000), val(QDate(ano, 3, 1)), val(QDate(ano, 3, 31))});
        // An extension of time with a value of zero. It is entered in December 2018 but runs from
        // 1 January to 28 February 2019, so choosing amendments by entry date or by closing date
        // gives different years.
        adt.inserir({val("0010/2017"), val("00002/18"), val(QDate(2018, 12, 20)), val("PRORROGAÇÃO DE PRAZO"), nulo(),
                     val("Prorrogação"), centavos(0), val(QDate(2019, 1, 1)), val(QDate(2019, 2, 28))});
        adt.concluir();
        db::Transaction t(ctx.banco());
        // Item 1 of 1009 goes from 25.00 to 23.75 and from 100 to 110 units, so the amendment
        // lowers the price and raises the quantity at once. It works on the CADPRO rows written
        // for the contracts and would change nothing if it ran before them.
        t.execute(QStringLiteral("UPDATE CADPRO SET VAUNADT = VAUN1 - 1.25, QTDADT = QUAN1 + 10 "
                                 "WHERE NUMLIC = 1009 AND ITEM = 1"));
        // Item 2 keeps its 18.00 and 50 units, but the amended fields are filled all the same. In
        // 1005 they stay untouched, so a reader meets both items with and without amended values.
        t.execute(QStringLiteral("UPDATE CADPRO SET VAUNADT = VAUN1, QTDADT = QUAN1 WHERE NUMLIC = 1009 AND ITEM = 2"));
        t.commit();
        Insercao doc(ctx.banco(), QStringLiteral("DOCUMENTOS_RTF"),
                     {QStringLiteral("ID_DOC"), QStringLiteral("NUMERO"), QStringLiteral("CHAVE"), QStringLiteral("NUMLIC"),
                      QStringLiteral("DATADOC"), QStringLiteral("TIPO"), QStringLiteral("TPARQDIGITAL"),
                      QStringLiteral("ARQDIGITAL")});
        // TIPO 21 goes with an amendment, filed under the CODIGO of its contract. The one of 2017
        // gets no PDF.
        doc.inserir({val(5301), val(1), val("0001/" + a), val(1009), val(QDate(ano, 2, 27)), val(21), val("PDF"),
                     val(pdfPequeno(QStringLiteral("Termo aditivo 00001 do contrato 0001/%1").arg(a)))});
        doc.concluir();
    }

    // The budget lines' sub-element and the kind of their actions.
    db::Transaction tr(ctx.banco());
    // Both updates cover the whole table, not just the rows of this demo, so the budget lines must
    // already be stored. The IS NULL test leaves values that are set as they are, and a second run
    // changes nothing.
    tr.execute(QStringLiteral("UPDATE DESDIS SET DESDOBRO = '00' WHERE DESDOBRO IS NULL"));
    // The kind is the first character of the action's code: a code that begins with 2 gives '2'. A
    // null code gives a null kind.
    tr.execute(QStringLiteral("UPDATE TABPROJATIV SET TIPO = SUBSTRING(PROJATIV FROM 1 FOR 1) WHERE TIPO IS NULL"));
    tr.commit();
}

}  // namespace quarv::demodb
