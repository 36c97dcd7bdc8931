// LORV286.EXE: the same program built for a newer instruction-set level. Its
// processor check runs from base-level code before main (see
// platform/processor_check.cpp).
#include "driver/entry.h"

int main(int argc, char** argv) { return driver::Main(argc, argv); }
