// Layout writers of the 2019 runs that this version does not generate yet.
// Each writes its file with the trailer alone (a layout without trailer: an
// empty file) and logs a warning naming the layout, so that no run passes for
// complete. A writer moves out of this file into generation/2019/ when its
// layout is built.

#include "generation/tdmarqs_2019.h"

// ---- monthly run ----
void TDmArqs_2019::REC(const QString& Mes) { LeiautePendente(QStringLiteral("REC"), NomeMensal(QStringLiteral("REC"), Mes), 152); }
// The layout code is written twice in each of these lines: the first literal is the name
// LeiautePendente gets for the layout, the second goes with Mes into NomeMensal, whose result is
// passed on as the file's name. The two must stay equal. Were only one changed, the warning would
// name one layout while the file belonged to another, and the compiler would accept it.
void TDmArqs_2019::ARE(const QString& Mes) { LeiautePendente(QStringLiteral("ARE"), NomeMensal(QStringLiteral("ARE"), Mes), 281); }
void TDmArqs_2019::AOC(const QString& Mes) { LeiautePendente(QStringLiteral("AOC"), NomeMensal(QStringLiteral("AOC"), Mes), 78); }
void TDmArqs_2019::COB(const QString& Mes) { LeiautePendente(QStringLiteral("COB"), NomeMensal(QStringLiteral("COB"), Mes), 316); }
void TDmArqs_2019::EMP(const QString& Mes) { LeiautePendente(QStringLiteral("EMP"), NomeMensal(QStringLiteral("EMP"), Mes), 971); }
void TDmArqs_2019::ANL(const QString& Mes) { LeiautePendente(QStringLiteral("ANL"), NomeMensal(QStringLiteral("ANL"), Mes), 341); }
// The last argument does not identify a layout: EOC and TRB both pass 69. Only the code tells the
// two calls apart.
void TDmArqs_2019::EOC(const QString& Mes) { LeiautePendente(QStringLiteral("EOC"), NomeMensal(QStringLiteral("EOC"), Mes), 69); }
void TDmArqs_2019::LQD(const QString& Mes) { LeiautePendente(QStringLiteral("LQD"), NomeMensal(QStringLiteral("LQD"), Mes), 349); }
// ALQ and LQD, like AOP and OPS further down, differ by little more than the order of their
// letters, so a copied line needs its method name and both literals checked together.
void TDmArqs_2019::ALQ(const QString& Mes) { LeiautePendente(QStringLiteral("ALQ"), NomeMensal(QStringLiteral("ALQ"), Mes), 234); }
void TDmArqs_2019::EXT(const QString& Mes) { LeiautePendente(QStringLiteral("EXT"), NomeMensal(QStringLiteral("EXT"), Mes), 82); }
void TDmArqs_2019::AEX(const QString& Mes) { LeiautePendente(QStringLiteral("AEX"), NomeMensal(QStringLiteral("AEX"), Mes), 70); }
void TDmArqs_2019::OPS(const QString& Mes) { LeiautePendente(QStringLiteral("OPS"), NomeMensal(QStringLiteral("OPS"), Mes), 420); }
void TDmArqs_2019::AOP(const QString& Mes) { LeiautePendente(QStringLiteral("AOP"), NomeMensal(QStringLiteral("AOP"), Mes), 383); }
void TDmArqs_2019::CON(const QString& Mes) { LeiautePendente(QStringLiteral("CON"), NomeMensal(QStringLiteral("CON"), Mes), 931); }
void TDmArqs_2019::RSP(const QString& Mes) { LeiautePendente(QStringLiteral("RSP"), NomeMensal(QStringLiteral("RSP"), Mes), 149); }
void TDmArqs_2019::CTB(const QString& Mes) { LeiautePendente(QStringLiteral("CTB"), NomeMensal(QStringLiteral("CTB"), Mes), 88); }
void TDmArqs_2019::TRB(const QString& Mes) { LeiautePendente(QStringLiteral("TRB"), NomeMensal(QStringLiteral("TRB"), Mes), 69); }
void TDmArqs_2019::CVC(const QString& Mes) { LeiautePendente(QStringLiteral("CVC"), NomeMensal(QStringLiteral("CVC"), Mes), 254); }
void TDmArqs_2019::ECL(const QString& Mes) { LeiautePendente(QStringLiteral("ECL"), NomeMensal(QStringLiteral("ECL"), Mes), 68); }
void TDmArqs_2019::TFR(const QString& Mes) { LeiautePendente(QStringLiteral("TFR"), NomeMensal(QStringLiteral("TFR"), Mes), 51); }
void TDmArqs_2019::PCT(const QString& Mes) { LeiautePendente(QStringLiteral("PCT"), NomeMensal(QStringLiteral("PCT"), Mes), 177); }
// A layout that gets its own writer must lose its line here in the same change, because two
// definitions of one member function in the program break the one-definition rule and normally
// stop the link.
void TDmArqs_2019::LNC(const QString& Mes) { LeiautePendente(QStringLiteral("LNC"), NomeMensal(QStringLiteral("LNC"), Mes), 1034); }
