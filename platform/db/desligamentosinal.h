#pragma once
// Once the first database of the process is attached, the database client
// takes SIGINT and SIGTERM: on either it shuts down every connection of the
// process (every later statement fails with "connection shutdown") and leaves
// the program running. It installs its handlers once, at that first attach;
// a program that installs its own handlers after it keeps the signals to
// itself. This callback tells the program when the client shut down on a
// signal all the same (its handlers were installed before the first attach).

namespace quarv::db {

// aviso is called on a thread of the client's, after the shutdown is decided:
// only async-signal-safe work (a write to a pipe). Null: no call.
void avisarDesligamentoPorSinal(void (*aviso)());

}  // namespace quarv::db
