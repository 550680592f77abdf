// The stand-in HTTPS server of the transport tests, shared by this program.
#include "tests/colare/servidortls.cpp"
