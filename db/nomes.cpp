/*
 * Draws fictional names and addresses from fixed Portuguese word lists, and derives the upper-case
 * and e-mail forms of a name. The list functions in the unnamed namespace feed the four drawing
 * functions, which take the caller's Aleatorio by reference and share no other changing state.
 * What comes out therefore depends on that generator and on the order of the draws. maiusculas and
 * usuarioEmail draw nothing and only transform the text they are given.
 */
#include "db/nomes.h"

#include "db/aleatorio.h"

#include <QStringList>

namespace quarv::demodb {

namespace {

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid; the other list functions here work the same way.
const QStringList& prenomes()
{
    static const QStringList l = {
        QStringLiteral("Maria"), QStringLiteral("José"), QStringLiteral("João"), QStringLiteral("Ana"),
        QStringLiteral("Antônio"), QStringLiteral("Francisca"), QStringLiteral("Luís"), QStringLiteral("Márcia"),
        QStringLiteral("Sebastião"), QStringLiteral("Conceição"), QStringLiteral("Cláudio"), QStringLiteral("Lúcia"),
        QStringLiteral("Fábio"), QStringLiteral("Vânia"), QStringLiteral("Joaquim"), QStringLiteral("Cecília"),
        QStringLiteral("Rogério"), QStringLiteral("Patrícia"), QStringLiteral("Benedito"), QStringLiteral("Glória"),
        QStringLiteral("Márcio"), QStringLiteral("Tânia"), QStringLiteral("Valdir"), QStringLiteral("Ângela"),
    };
    return l;
}

const QStringList& complementos()
{
    // The three empty entries stand for "no middle part" and make names without one possible. The
    // other six bring their own preposition, so nomePessoa adds nothing but a blank.
    static const QStringList l = {
        QString(), QString(), QString(), QStringLiteral("dos Santos"), QStringLiteral("da Silva"),
        QStringLiteral("de Souza"), QStringLiteral("do Carmo"), QStringLiteral("da Conceição"), QStringLiteral("de Assis"),
    };
    return l;
}

const QStringList& sobrenomes()
{
    static const QStringList l = {
        QStringLiteral("Araújo"), QStringLiteral("Conceição"), QStringLiteral("Gonçalves"), QStringLiteral("Magalhães"),
        QStringLiteral("Simões"), QStringLiteral("Brandão"), QStringLiteral("Assunção"), QStringLiteral("Guimarães"),
        QStringLiteral("Peixoto"), QStringLiteral("Falcão"), QStringLiteral("Leão"), QStringLiteral("Lobo"),
        QStringLiteral("Gusmão"), QStringLiteral("Amorim"), QStringLiteral("Sousa"), QStringLiteral("Vieira"),
        QStringLiteral("Ribeiro"), QStringLiteral("Damião"), QStringLiteral("Romão"), QStringLiteral("Estêvão"),
    };
    return l;
}

const QStringList& ramos()
{
    static const QStringList l = {
        QStringLiteral("Comercial"), QStringLiteral("Distribuidora"), QStringLiteral("Construtora"),
        QStringLiteral("Papelaria"), QStringLiteral("Auto Peças"), QStringLiteral("Farmácia"),
        QStringLiteral("Transportadora"), QStringLiteral("Materiais de Construção"), QStringLiteral("Informática"),
        QStringLiteral("Gráfica"), QStringLiteral("Posto de Combustíveis"), QStringLiteral("Laboratório"),
    };
    return l;
}

const QStringList& ruas()
{
    static const QStringList l = {
        QStringLiteral("Rua das Acácias"), QStringLiteral("Avenida Goiás"), QStringLiteral("Rua Sete de Setembro"),
        QStringLiteral("Rua São João"), QStringLiteral("Avenida Tiradentes"), QStringLiteral("Rua dos Ipês"),
        QStringLiteral("Travessa da Matriz"), QStringLiteral("Rua Pequi"), QStringLiteral("Alameda Buriti"),
        QStringLiteral("Rua Jatobá"), QStringLiteral("Avenida Brasília"), QStringLiteral("Rua Conceição"),
    };
    return l;
}

const QStringList& bairros()
{
    static const QStringList l = {
        QStringLiteral("Setor Central"), QStringLiteral("Vila São José"), QStringLiteral("Jardim Primavera"),
        QStringLiteral("Setor Aeroporto"), QStringLiteral("Vila Esperança"), QStringLiteral("Jardim América"),
        QStringLiteral("Setor Sul"), QStringLiteral("Bairro Industrial"),
    };
    return l;
}

}  // namespace

QString nomePessoa(Aleatorio& a)
{
    QString nome = a.escolher(prenomes());
    const QString& meio = a.escolher(complementos());
    // Without this test an empty middle part would leave two blanks in a row.
    if (!meio.isEmpty())
        nome += u' ' + meio;
    nome += u' ' + a.escolher(sobrenomes());
    // The second surname takes a further draw only when the chance comes up, so the number of
    // draws varies from name to name.
    if (a.chance(50))
        nome += u' ' + a.escolher(sobrenomes());
    return nome;
}

QString nomeEmpresa(Aleatorio& a)
{
    static const QStringList finais = {QStringLiteral("Ltda"), QStringLiteral("Eireli"), QStringLiteral("S.A."),
                                       QStringLiteral("& Filhos Ltda"), QStringLiteral("ME")};
    // One draw per statement: the order of the draws must not depend on the compiler.
    const QString ramo = a.escolher(ramos());
    const QString sobrenome = a.escolher(sobrenomes());
    // The third draw can stay inside the expression because the first two are already finished and
    // it is the only one left here.
    return ramo + u' ' + sobrenome + u' ' + a.escolher(finais);
}

QString nomeRua(Aleatorio& a) { return a.escolher(ruas()); }
QString nomeBairro(Aleatorio& a) { return a.escolher(bairros()); }

QString maiusculas(const QString& texto) { return texto.toUpper(); }

QString usuarioEmail(const QString& nome)
{
    // Only the first and the last word count: "Maria da Conceição Araújo" gives "maria.araujo". A
    // single word gives no dot, and a blank name falls back to "contato".
    const QStringList partes = nome.split(u' ', Qt::SkipEmptyParts);
    QString primeiro = partes.isEmpty() ? QStringLiteral("contato") : partes.first();
    QString ultimo = partes.size() > 1 ? partes.last() : QString();
    auto ascii = [](const QString& s) {
        // Form D splits an accented letter into its base letter and a combining mark: "ú" becomes
        // "u" plus a mark above 127, which the filter below drops. Without this step the whole
        // letter would be lost.
        const QString d = s.normalized(QString::NormalizationForm_D);
        QString r;
        for (QChar c : d)
            if (c.unicode() < 128 && c.isLetterOrNumber())
                r += c.toLower();
        return r;
    };
    return ultimo.isEmpty() ? ascii(primeiro) : ascii(primeiro) + u'.' + ascii(ultimo);
}

}  // namespace quarv::demodb
