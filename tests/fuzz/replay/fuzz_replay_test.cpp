// Replays the seed files of every fuzz target through its entry: an empty
// input and each file of corpus/<target>/ must pass without a crash, a trap
// or a sanitizer report.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using TFuzzEntry = int (*)(const uint8_t*, size_t);

// Answers how many seed files were replayed.
size_t Replay(const std::string& target, TFuzzEntry entry) {
  EXPECT_EQ(entry(nullptr, 0), 0);
  const std::filesystem::path folder = std::filesystem::path(QVN_FUZZ_CORPUS_DIR) / target;
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (const auto& item : std::filesystem::directory_iterator(folder, ec))
    if (item.is_regular_file()) files.push_back(item.path());
  std::sort(files.begin(), files.end());
  for (const auto& path : files) {
    SCOPED_TRACE(path.string());
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(entry(bytes.data(), bytes.size()), 0);
  }
  return files.size();
}

}  // namespace

#define QVN_FUZZ_TARGET(name)                                           \
  extern "C" int Replay_##name(const uint8_t* data, size_t size);       \
  TEST(FuzzReplay, name) {                                              \
    const size_t seeds = Replay(#name, &Replay_##name);                 \
    RecordProperty("seeds", static_cast<int>(seeds));                   \
  }
#include "fuzz_targets.inc"
