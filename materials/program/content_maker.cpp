// Draws the program's built-in content into a program folder: casarix_content_maker <folder>.
#include <cstdio>

#include "materials/content_maker.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <program folder>\n", argv[0]);
    return 2;
  }
  return WriteContentFiles(argv[1], MakeContentFiles()) ? 0 : 1;
}
