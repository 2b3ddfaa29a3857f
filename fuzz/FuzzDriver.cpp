// Runs a fuzz target without libFuzzer: every file of the seed corpus folder given on the command
// line, then a fixed number of seeded random mutations of them, so a plain build can run each
// target as a test. A crash or a sanitizer report fails the test.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv) {
  std::vector<std::vector<uint8_t>> seeds;
  if (argc > 1 && std::filesystem::is_directory(argv[1])) {
    for (const auto& entry : std::filesystem::directory_iterator(argv[1])) {
      std::ifstream in(entry.path(), std::ios::binary);
      seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
  }
  if (seeds.empty()) seeds.emplace_back();
  for (const auto& seed : seeds) LLVMFuzzerTestOneInput(seed.data(), seed.size());

  std::mt19937 random(12345);
  constexpr int kMutations = 20000;
  for (int i = 0; i < kMutations; ++i) {
    std::vector<uint8_t> input = seeds[random() % seeds.size()];
    const int edits = 1 + static_cast<int>(random() % 8);
    for (int e = 0; e < edits; ++e) {
      const uint8_t byte = static_cast<uint8_t>(random());
      switch (random() % 4) {
        case 0:
          input.push_back(byte);
          break;
        case 1:
          if (!input.empty()) input[random() % input.size()] = byte;
          break;
        case 2:
          if (!input.empty()) input.erase(input.begin() + random() % input.size());
          break;
        default:
          if (!input.empty())
            input.insert(input.begin() + random() % input.size(), input[random() % input.size()]);
          break;
      }
    }
    LLVMFuzzerTestOneInput(input.data(), input.size());
  }
  std::printf("%zu seeds and %d mutations ran clean\n", seeds.size(), kMutations);
  return 0;
}
