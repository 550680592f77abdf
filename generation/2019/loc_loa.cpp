// LOC: the budget law, its authorisations and its publication, from the
// budget parameters (LOC + YYYY + ".txt", 318 characters, trailer of 310 blanks).

#include "generation/tdmarqs_2019.h"

void TDmArqs_2019::LOCAAAA_LOA() {
    Criar_Arquivo(NomeAnual(QStringLiteral("LOC")), 310);
    SQL(QStringLiteral("select a.lei, substring(extract(year from a.dtlei) from 3 for 2) as ano, a.dtlei, a.perce as "
                       "PercSuplementacao, a.percopcredaro, a.percopcredint, a.tipopub_loa as meioPubLoa, "
                       "a.local_publicacao, a.dtpublicacao from paramorc a "));
    CdsSql.first();
    auto coluna = [this](const char* nome) { return CdsSql.isEmpty() ? QString() : CdsSql[nome].asString(); };

    static const struct {
        const char* codigo;
        const char* coluna;
        const char* problema;
    } verificacoes[] = {
        {"L.0033", "PercSuplementacao", "Percentual para autorização de abertura de crédito suplementar não informado"},
        {"L.0034", "percopcredaro",
         "Percentual para autorização de Operações de Crédito por Antecipação de Receita não informado"},
        {"L.0035", "percopcredint", "Percentual para autorização de Operações de Crédito Interna não informado"},
        {"L.0036", "meioPubLoa", "Tipo de Publicação da Lei Orçamentária não informado"},
        {"L.0037", "local_publicacao", "Local de Publicação da Lei Orçamentária não informado"},
        {"L.0038", "dtpublicacao", "Data de Publicação da Lei Orçamentária não informado"},
    };
    for (const auto& v : verificacoes)
        if (coluna(v.coluna).trimmed().isEmpty())
            Log(QString::fromLatin1(v.codigo), QStringLiteral("Parâmetros Orçamentário"), QStringLiteral("A"), Arq,
                QString::fromUtf8(v.problema),
                QStringLiteral("Entre no \"Módulo Orçamento e clique no menu \"07 - Parâmetros > 07.02 - "
                               "Orçamentário\" e informe"),
                Seq);

    GravaRegistro({
        {"tipoRegistro", "N", 2, QStringLiteral("10")},
        // The law's number as written, followed by the last two digits of its year.
        {"nroLei", "N", 6, coluna("lei") + coluna("ano")},
        {"dataLei", "DSBarra", 8, coluna("dtlei")},
        {"percSuplementacao", "V", 6, coluna("PercSuplementacao")},
        {"percOpCredAro", "V", 6, coluna("percopcredaro")},
        {"percOpCredInt", "V", 6, coluna("percopcredint")},
        {"brancos", "S", 278, QString()},
        Sequencial(),
    });
    GravaRegistro({
        {"tipoRegistro", "N", 2, QStringLiteral("11")},
        {"meioPubLoa", "N", 2, coluna("meioPubLoa")},
        {"localPublicacao", "S", 300, coluna("local_publicacao")},
        {"dataPublicacao", "DSBarra", 8, coluna("dtpublicacao")},
        Sequencial(),
    });
    Fechar_Arquivo();
}
