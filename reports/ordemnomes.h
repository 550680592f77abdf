#pragma once
// The order in which the reports list people and suppliers: Portuguese
// alphabetical order, as a person reads it ("Álvaro", "Ângela", "Tânia",
// "Transportadora", "Zuleica"), not the order of the character codes, which
// would put every accented initial after "Z".

#include <QCollator>
#include <QString>

class OrdemNomes {
public:
    OrdemNomes();
    // Whether `a` comes before `b`.
    bool operator()(const QString& a, const QString& b) const { return compare(a, b) < 0; }
    // Negative, zero or positive, as `a` comes before, with or after `b`.
    int compare(const QString& a, const QString& b) const;

private:
    QCollator m_collator;
};
