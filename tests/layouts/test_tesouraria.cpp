// The revenue, transfer and bank-account files: REC, ARE, TRB, TFR and CTB.

#include "baseleiautes.h"

#include <gtest/gtest.h>

#include <iostream>

TEST(Tesouraria, Rascunho) {
    BaseLeiautes base;
    for (const char* ent : {"1", "2", "5"})
        for (int mes : {1, 5}) {
            auto& g = base.gerador(QString::fromLatin1(ent), mes);
            g.REC();
            g.ARE();
            g.TRB();
            g.TFR();
            g.CTB();
            g.EXT();
            g.AEX();
            std::cout << "== " << ent << " " << mes << " " << base.codigos().join(' ').toStdString() << "\n";
            for (const char* f : {"EXT", "AEX"})
                for (const QString& l : base.linhas(QString::fromLatin1(f) + QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0')) + QStringLiteral("19.txt")))
                    std::cout << l.toStdString() << "\n";
        }
}
