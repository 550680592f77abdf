#pragma once
// Thrown by the file engine at its checks when the user asked the run to stop.
// It is not a std::exception on purpose: only Gera_arquivos catches it, and it
// ends the run silently (no message, no archive).

class CancelamentoGeracao {};
