/*
 * Checks the values of a run and derives from them the dates, the parts of the archive name and
 * the messages. validar returns the first problem it meets, and mensagemDoProblema words it from
 * the same context. Apart from the folder checks, which ask the file system, the results depend
 * only on the values passed in.
 */
#include "generation/contextoexecucao.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryFile>

namespace quarv::gen {

QString ContextoExecucao::tipoTexto() const {
    switch (tipo) {
    case TipoExecucao::Loa: return QStringLiteral("LOA");
    case TipoExecucao::Mensal: return QStringLiteral("MENSAL");
    case TipoExecucao::Folha: return QStringLiteral("FOLHA");
    case TipoExecucao::Balanco: return QStringLiteral("BALANÇO");
    }
    // Reached only by a value outside the enumeration; without a default label the compiler can
    // warn when a new run type has no case.
    return {};
}

QString ContextoExecucao::mesTexto() const {
    return QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0'));
}

QString ContextoExecucao::anoCurto() const {
    // 2019 gives "19"; the zero padding makes 2005 give "05", not "5".
    return QStringLiteral("%1").arg(exercicio % 100, 2, 10, QLatin1Char('0'));
}

QString ContextoExecucao::entidadesTexto() const {
    QStringList l;
    for (int e : entidades)
        l.append(QString::number(e));
    return l.join(QStringLiteral(", "));
}

QString ContextoExecucao::entidadeArquivo() const {
    // With no entity in the list the result is empty, with one it is that code alone.
    return entidades.size() > 1 ? QStringLiteral("CONSOLIDADO") : entidadesTexto();
}

QString ContextoExecucao::mesArquivo() const {
    // Tested before the month is looked at, because this run may carry a month that is to be
    // ignored.
    if (tipo == TipoExecucao::Loa)
        return QStringLiteral("00");
    if (tipo != TipoExecucao::Balanco)
        return mesTexto();
    if (origem == OrigemExecucao::Janela)
        return itemDoMes(mes);
    return mes > 0 ? mesTexto() : QString();
}

QDate ContextoExecucao::inicioMes() const {
    // The year is tested as well because QDate takes negative years as valid dates.
    if (mes < 1 || mes > 12 || exercicio <= 0)
        return {};
    return QDate(exercicio, mes, 1);
}

QDate ContextoExecucao::fimMes() const {
    const QDate i = inicioMes();
    // The length of the month comes from the date, so February ends on 28 in 2019 and on 29 in
    // 2020.
    return i.isValid() ? QDate(exercicio, mes, i.daysInMonth()) : QDate();
}

ProblemaContexto validar(const ContextoExecucao& c) {
    const bool pedeMes = c.tipo == TipoExecucao::Mensal || c.tipo == TipoExecucao::Folha ||
                         (c.tipo == TipoExecucao::Balanco && c.origem == OrigemExecucao::LinhaDeComando);
    // Tested ahead of the range check, so a missing month gets its own message; the other runs may
    // pass with 0.
    if (c.mes == 0 && pedeMes)
        return ProblemaContexto::SemMes;
    // A month given to the planning-law run is ignored, but it must be one.
    if (c.mes < 0 || c.mes > 12)
        return ProblemaContexto::MesInvalido;
    // An empty list passes for the consolidated run, whose entities may be filled in later.
    if (c.entidades.empty() && !c.consolidado)
        return ProblemaContexto::SemEntidade;
    for (int e : c.entidades)
        if (e < 0 || e > 9999)
            return ProblemaContexto::EntidadeInvalida;
    if (c.consolidado && c.tipo != TipoExecucao::Balanco)
        return ProblemaContexto::ConsolidadoForaDoBalanco;
    if (c.pasta.trimmed().isEmpty())
        return ProblemaContexto::SemPasta;
    if (!QFileInfo(c.pasta).isDir())
        return ProblemaContexto::PastaInexistente;
    // Comes last because it creates a real file, which makes sense only in a folder known to
    // exist.
    if (!pastaGravavel(c.pasta))
        return ProblemaContexto::PastaSemGravacao;
    return ProblemaContexto::Nenhum;
}

bool pastaGravavel(const QString& pasta) {
    // The permission bits do not tell (an administrator writes past them, a
    // read-only mount or a system folder refuses whatever they say): a file
    // is created there and removed.
    QTemporaryFile prova(QDir(pasta).filePath(QStringLiteral(".quarv-prova-XXXXXX")));
    // The X's become a unique name, so no existing file is touched. The object removes its file
    // when it goes out of scope on return.
    return prova.open();
}

QString mensagemDoProblema(ProblemaContexto problema, const ContextoExecucao& c) {
    switch (problema) {
    case ProblemaContexto::Nenhum: return {};
    case ProblemaContexto::SemMes: return QStringLiteral("Informe o \"Mês de Referência\"!!!");
    case ProblemaContexto::MesInvalido:
        return QStringLiteral("Mês de Referência \"%1\" inválido!!!").arg(c.mes);
    case ProblemaContexto::SemEntidade: return QStringLiteral("Informe a Entidade!!!");
    case ProblemaContexto::EntidadeInvalida:
        // Shows the whole list, not just the code at fault: 1 and 12345 appear as "1, 12345".
        return QStringLiteral("Entidade \"%1\" inválida!!!\nInforme o código da Entidade.").arg(c.entidadesTexto());
    case ProblemaContexto::ConsolidadoForaDoBalanco:
        return QStringLiteral("A geração CONSOLIDADA (todas as entidades) existe somente para o BALANÇO!!!");
    case ProblemaContexto::SemPasta: return QStringLiteral("Informe o caminho de Geração dos Arquivos!!!");
    case ProblemaContexto::PastaInexistente: {
        const QString pasta = QDir::toNativeSeparators(c.pasta);
        // A trailing separator makes any path look like a missing folder.
        QString semBarra = c.pasta;
        // For "/saida/lista.txt/" this leaves "/saida/lista.txt", which, if it exists, gets the
        // message that it is not a folder. The size test keeps the root "/" from becoming empty.
        while (semBarra.size() > 1 && (semBarra.endsWith(QLatin1Char('/')) || semBarra.endsWith(QDir::separator())))
            semBarra.chop(1);
        if (QFileInfo::exists(semBarra))
            return QStringLiteral("Caminho selecionado não é válido!!!\n\"%1\" não é uma pasta.")
                .arg(QDir::toNativeSeparators(semBarra));
        return QStringLiteral("Caminho selecionado não é válido!!!\nA pasta \"%1\" não existe.").arg(pasta);
    }
    case ProblemaContexto::PastaSemGravacao:
        return QStringLiteral("Caminho selecionado não é válido!!!\nNão é possível gravar na pasta \"%1\".")
            .arg(QDir::toNativeSeparators(c.pasta));
    }
    return {};
}

QString itemDoMes(int mes) {
    static const char* const kNomes[] = {"JANEIRO", "FEVEREIRO", "MARÇO",    "ABRIL",   "MAIO",     "JUNHO",
                                         "JULHO",   "AGOSTO",    "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};
    // Guards the index mes - 1 below; mesArquivo relies on the empty result for a window run with
    // month 0.
    if (mes < 1 || mes > 12)
        return {};
    return QStringLiteral("%1 - %2").arg(mes, 2, 10, QLatin1Char('0')).arg(QString::fromUtf8(kNomes[mes - 1]));
}

bool modoDesenvolvimento(const QStringList& argumentosDoPrograma) {
    // Index 0 is the program itself; value(1) yields an empty string when there is no argument.
    // The match is case-sensitive and anywhere in the text, so "--design" counts and "Design" does
    // not.
    return argumentosDoPrograma.value(1).contains(QLatin1String("design"));
}

}  // namespace quarv::gen
