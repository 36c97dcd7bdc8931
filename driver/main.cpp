// LORVANE.EXE
#include "driver/entry.h"

// The value driver::Main returns becomes the exit status of the process.
int main(int argc, char** argv) { return driver::Main(argc, argv); }
