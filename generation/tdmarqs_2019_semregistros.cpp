// Files of the 2019 runs that the court receives without records: the nine
// procurement layouts of the monthly run (one trailer line each) and the three
// law documents of the planning run (empty files).

#include "generation/tdmarqs_2019.h"

void TDmArqs_2019::DMR(const QString& Mes) { LeiauteSemRegistros(NomeMensal(QStringLiteral("DMR"), Mes), 27); }
void TDmArqs_2019::ABL(const QString& Mes) { LeiauteSemRegistros(NomeMensal(QStringLiteral("ABL"), Mes), 1026); }
void TDmArqs_2019::RPL(const QString& Mes) { LeiauteSemRegistros(NomeMensal(QStringLiteral("RPL"), Mes), 389); }
void TDmArqs_2019::HBL(const QString& Mes) { LeiauteSemRegistros(NomeMensal(QStringLiteral("HBL"), Mes), 921); }
void TDmArqs_2019::JGL(const QString& Mes) { LeiauteSemRegistros(NomeMensal(QStringLiteral("JGL"), Mes), 321); }
void TDmArqs_2019::HML(const QString& Mes) { LeiauteSemRegistros(NomeMensal(QStringLiteral("HML"), Mes), 321); }
void TDmArqs_2019::PRL(const QString& Mes) { LeiauteSemRegistros(NomeMensal(QStringLiteral("PRL"), Mes), 330); }
void TDmArqs_2019::ARP(const QString& Mes) { LeiauteSemRegistros(NomeMensal(QStringLiteral("ARP"), Mes), 670); }
void TDmArqs_2019::DSI(const QString& Mes) { LeiauteSemRegistros(NomeMensal(QStringLiteral("DSI"), Mes), 1038); }

// The law documents: "PPA"/"LDO"/"LOA" + municipality code + the exercise's
// last two digits + ".doc", created empty (no line, no trailer).
void TDmArqs_2019::PPACCCAA_DOC() {
    Criar_Arquivo(QStringLiteral("PPA") + CodMun + Exerc.mid(2, 2) + QStringLiteral(".doc"), 0, 0);
    Fechar_Arquivo();
}

void TDmArqs_2019::LDOCCCAA_DOC() {
    Criar_Arquivo(QStringLiteral("LDO") + CodMun + Exerc.mid(2, 2) + QStringLiteral(".doc"), 0, 0);
    Fechar_Arquivo();
}

void TDmArqs_2019::LOACCCAA_DOC() {
    Criar_Arquivo(QStringLiteral("LOA") + CodMun + Exerc.mid(2, 2) + QStringLiteral(".doc"), 0, 0);
    Fechar_Arquivo();
}
