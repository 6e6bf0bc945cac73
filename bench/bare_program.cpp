// velmora-bench-cli-floor: the floor of the command-line benchmark, a C++
// program that links only the standard library, writes one line and ends.
#include <iostream>

int main() {
  std::cout << "ok\n";
  return 0;
}
