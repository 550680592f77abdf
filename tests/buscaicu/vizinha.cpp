// The neighbour the probe library loads through its RUNPATH.
extern "C" __attribute__((visibility("default"))) int sonda_vizinha() { return 42; }
