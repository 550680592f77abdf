// AAL: received by the court without records in this exercise; the file holds
// only its trailer (AAL + MM + YY + ".txt", 287 characters, trailer of 279 blanks).

#include "generation/tdmarqs_2019.h"

void TDmArqs_2019::AAL(const QString& Mes) {
    Criar_Arquivo(NomeMensal(QStringLiteral("AAL"), Mes), 279);
    SQL(QStringLiteral("SELECT * FROM CADCLI where mexer = '-1'"));  // never a row
    Fechar_Arquivo();
}
