// The catcafe program. For now it only knows its name and version.
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("catcafe %s\n", CATCAFE_VERSION);
    return 0;
  }
  std::printf("Usage: catcafe [--help] [--version] [--headless]\n");
  return 0;
}
