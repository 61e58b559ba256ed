// A stand-in for the class menu, for the browser benchmark only: `bench_menu --data DIR` makes a
// folder of its own for the session under DIR (with disk #1 in), and there runs the program
// named in DIR/program for the benchmark's student, level and set, in its own place.
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "bench/set_script.h"

int main(int argc, char** argv) {
  if (argc != 3 || std::strcmp(argv[1], "--data") != 0) {
    std::fprintf(stderr, "usage: %s --data DIR\r\n", argv[0]);
    return 2;
  }
  const std::string data = argv[2];
  std::string program;
  std::getline(std::ifstream(data + "/program"), program);
  std::string dir = data + "/session-XXXXXX";
  if (program.empty() || mkdtemp(dir.data()) == nullptr || chdir(dir.c_str()) != 0) {
    std::fprintf(stderr, "bench_menu: no program named in %s/program, or no session folder\r\n", data.c_str());
    return 1;
  }
  std::ofstream("disk.id") << "1\n";
  execl(program.c_str(), program.c_str(), "Ann", bench::kLevel, bench::kSetNumber, static_cast<char*>(nullptr));
  std::perror(program.c_str());
  return 127;
}
