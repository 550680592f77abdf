// The test certificates of the transport tests, shared by this program.
#include "tests/colare/pkiteste.cpp"
