#pragma once
// Installs the windows the COLARE transport asks through: the representation
// selection dialog, the password/PIN question, the certificate list of a
// token and the court's error window. Called once by the program.

void InstalarJanelasColare();
