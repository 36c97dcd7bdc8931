// ORDANEX: placeholder until the sorter is built.
#include <cstdio>

int main(int argc, char**) {
  if (argc < 3) std::printf("Lorvane's Sorting Routine\r\n");
  return 0;
}
