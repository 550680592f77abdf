#include "generation/contextoexecucao.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

namespace quarv::gen {

QString ContextoExecucao::tipoTexto() const {
    switch (tipo) {
    case TipoExecucao::Loa: return QStringLiteral("LOA");
    case TipoExecucao::Mensal: return QStringLiteral("MENSAL");
    case TipoExecucao::Folha: return QStringLiteral("FOLHA");
    case TipoExecucao::Balanco: return QStringLiteral("BALANÇO");
    }
    return {};
}

QString ContextoExecucao::mesTexto() const {
    return QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0'));
}

QString ContextoExecucao::anoCurto() const {
    return QStringLiteral("%1").arg(exercicio % 100, 2, 10, QLatin1Char('0'));
}

QString ContextoExecucao::entidadesTexto() const {
    QStringList l;
    for (int e : entidades)
        l.append(QString::number(e));
    return l.join(QStringLiteral(", "));
}

QString ContextoExecucao::entidadeArquivo() const {
    return entidades.size() > 1 ? QStringLiteral("CONSOLIDADO") : entidadesTexto();
}

QString ContextoExecucao::mesArquivo() const {
    return tipo == TipoExecucao::Balanco ? mesRecebido : mesTexto();
}

QDate ContextoExecucao::inicioMes() const {
    if (mes < 1 || mes > 12 || exercicio <= 0)
        return {};
    return QDate(exercicio, mes, 1);
}

QDate ContextoExecucao::fimMes() const {
    const QDate i = inicioMes();
    return i.isValid() ? QDate(exercicio, mes, i.daysInMonth()) : QDate();
}

LeituraContexto lerContexto(const QString& Tipo, const QString& UG, const QString& Caminho, const QString& Mes,
                            bool zipar) {
    LeituraContexto r;
    ContextoExecucao& c = r.contexto;
    c.zipar = zipar;
    c.mesRecebido = Mes;
    if (Tipo == QStringLiteral("BALANÇO") || Tipo == QLatin1String("BALANCO"))
        c.tipo = TipoExecucao::Balanco;
    else if (Tipo == QLatin1String("LOA"))
        c.tipo = TipoExecucao::Loa;
    else if (Tipo == QLatin1String("MENSAL"))
        c.tipo = TipoExecucao::Mensal;
    else if (Tipo == QLatin1String("FOLHA"))
        c.tipo = TipoExecucao::Folha;
    else {
        r.erro = QStringLiteral("Tipo de Geração \"%1\" inválido!!!").arg(Tipo);
        return r;
    }

    static const QRegularExpression re(QStringLiteral("^\\s*\\d{1,4}(\\s*,\\s*\\d{1,4})*\\s*$"));
    if (!re.match(UG).hasMatch()) {
        r.erro = QStringLiteral("Entidade \"%1\" inválida!!!\nInforme o código da Entidade.").arg(UG);
        return r;
    }
    for (const QString& codigo : UG.split(QLatin1Char(',')))
        c.entidades.push_back(codigo.trimmed().toInt());

    if (c.tipo != TipoExecucao::Loa) {
        const QString m = Mes.left(2);
        bool ok = false;
        const int mes = m.toInt(&ok);
        if (!ok || m.size() != 2 || mes < 1 || mes > 12) {
            if (c.tipo != TipoExecucao::Balanco) {
                r.erro = QStringLiteral("Informe o \"Mês de Referência\"!!!");
                return r;
            }
        } else {
            c.mes = mes;
        }
    }

    c.pasta = Caminho;
    if (c.pasta.trimmed().isEmpty() || !QFileInfo(c.pasta).isDir()) {
        r.erro = QStringLiteral("Caminho selecionado não é válido!!!");
        return r;
    }
    if (!c.pasta.endsWith(QLatin1Char('/')) && !c.pasta.endsWith(QDir::separator()))
        c.pasta += QLatin1Char('/');
    return r;
}

}  // namespace quarv::gen
