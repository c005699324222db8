// toyshop-whole-script: writes the whole game's simulator script to standard output, or to
// FILE when one is named.
//   toyshop-whole-script [FILE]
#include <fstream>
#include <iostream>

#include "plays/whole_game.h"

int main(int argc, char** argv) {
  if (argc > 2) {
    std::cerr << "usage: toyshop-whole-script [FILE]\n";
    return 2;
  }
  const std::string script = plays::wholeGameScript();
  if (argc == 1) {
    std::cout << script;
    return std::cout ? 0 : 1;
  }
  std::ofstream file(argv[1], std::ios::binary);
  file << script;
  return file ? 0 : 1;
}
