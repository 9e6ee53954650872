// Feeds arbitrary bytes to the text-index reader with every request
// combination, the way research workers read texts they have not loaded.
// Build with -fsanitize=fuzzer,address,undefined; run by hand:
//   ./text_index_fuzz -max_len=8192 corpus/

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/files/file.h"
#include "windows/search/text_index_reader.h"

namespace {

TFile* OpenBytes(const std::string& folder, const uint8_t* data, size_t size) {
  const std::string path = folder + "/fuzz.bin";
  FILE* out = std::fopen(path.c_str(), "wb");
  if (out == nullptr) return nullptr;
  if (size > 0) std::fwrite(data, 1, size, out);
  std::fclose(out);
  auto* file = new TFile();
  file->fFolderPath = UStrFromNativePath(folder);
  file->fName = u"fuzz.bin";
  bool error = false;
  OpenTFileReadOnly(file, error);
  if (error) {
    DisposeTFile(file);
    return nullptr;
  }
  return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string folder = [] {
    char pattern[] = "/tmp/qvn-fuzz-XXXXXX";
    const char* made = ::mkdtemp(pattern);
    return std::string(made != nullptr ? made : "/tmp");
  }();
  for (int32_t flags : {0, kIndexNativeNames, kIndexVerseMatch, kIndexVersification, kIndexWords,
                        kIndexWordArrays | kIndexFirstWordIndex | kIndexFurtherLists}) {
    TFile* file = OpenBytes(folder, data, size);
    if (file == nullptr) return 0;
    TTextIndexRec rec;
    ClearTextIndexRec(rec);
    ReadTextIndexFromFile(file, flags, rec);
    FreeTextIndexRec(rec);
    DisposeTFile(file);
  }
  return 0;
}
