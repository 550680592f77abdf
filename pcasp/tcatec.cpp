/*
 * Splits an expense code into six text parts and rebuilds it dotted for display or undotted for
 * table lookups.
 */
#include "pcasp/tcatec.h"

#include "pcasp/tabelaspcasp.h"

#include <QStringList>

void TCatec::SetCatec(const QString& Value)
{
    if (Value.isEmpty())
        return;
    const QStringList partes = Value.split(QLatin1Char('.'));
    // The order of this array maps position to field: "3.3.90.39.01.05.02" fills five fields and
    // leaves Subdesdobro as "0502".
    QString* campos[] = {&Categoria, &Grupo, &Modalidade, &Elemento, &Desdobro};
    for (QString* c : campos)
        c->clear();
    // Subdesdobro is appended to below, so it must start empty on a repeated call.
    Subdesdobro.clear();
    for (int i = 0; i < partes.size(); ++i) {
        if (i < 5)
            *campos[i] = partes.at(i);
        else
            Subdesdobro += partes.at(i);
    }
}

QString TCatec::ToString() const
{
    QString s = Categoria + u'.' + Grupo + u'.' + Modalidade + u'.' + Elemento;
    if (!Desdobro.isEmpty())
        s += u'.' + Desdobro;
    if (!Subdesdobro.isEmpty())
        s += u'.' + Subdesdobro;
    return s;
}

QString TCatec::ToString(TPCASPUF Uf) const
{
    const QString s = Categoria + Grupo + Modalidade + Elemento + Desdobro;
    if (!Subdesdobro.isEmpty())
        return s + Subdesdobro;
    return s + QLatin1String(pcasp::TPCASPSubdesdobroDespesa.at(std::size_t(Uf)));
}
