// Feeds arbitrary bytes to the module-file front reader (long name, header,
// layout, info text, book names, verse table and versification) and to the
// word-list reader, and to the whole text loader. Build with -fsanitize=fuzzer,address,undefined and link
// the modules library and its layers; run by hand:
//   ./module_front_fuzz -max_len=4096 corpus/

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <algorithm>
#include <string>

#include "modules/text/proto_version.h"
#include "modules/text/verse_table.h"
#include "modules/text/version.h"
#include "modules/text/word_list.h"
#include "platform/files/file.h"

namespace {

class TFuzzVersion : public TProtoVersion {
 public:
  TFuzzVersion(TFile* file, bool& err) : TProtoVersion(file) { Open(err, false, 1); }
  void ApplyVersionInfo(TVersionInfoRec* header, bool warn, bool& err) override {
    fHeaderExtra = true;
    fNamedChapters = true;
  }
  void LoadContents(bool& err) override {
    ReadBookList(err);
    ReadBookAbbrevs(fBookAbbrevs.get(), err);
    ReadAltBookNames(err);
    CreateVsTable(true, err);
    CreateVsMatch(true, err);
    TProtoVersion::LoadContents(err);
  }
};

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
  bool err = false;
  if (TFile* file = OpenBytes(folder, data, size)) {
    TFuzzVersion module(file, err);  // takes the file over
  }
  if (TFile* file = OpenBytes(folder, data, size)) {
    // The whole text: every block of either layout.
    err = false;
    std::unique_ptr<TVersion> text = TVersion::Create(file, err, false, 1);
    if (text) {
      int32_t book = 0, verse = 0;
      for (int32_t v = -32766; v < -32766 + 64; ++v) text->BookVerseFromIndex(v, text->fCorpus, book, verse);
    }
  }
  if (TFile* file = OpenBytes(folder, data, size)) {
    err = false;
    TVsTable table(file, 0, true, false, true, err);
    if (!err) {
      int32_t book = 0, chapter = 0, verse = 0;
      std::string title;
      for (int32_t v = -32766; v < -32766 + 64; ++v)
        table.SplitVerse(static_cast<int16_t>(v), book, chapter, verse, title, true);
    }
    file->SetThreadPosition(0);
    err = false;
    TWordList words(file, 2, nullptr, false, false, false, false, err);
    if (!err) {
      int32_t index = 0;
      words.FindWord("logos", index);
      std::string word;
      for (int32_t n = 1; n <= std::min(words.GetCount(), 64); ++n) words.GetWord(n, false, false, word);
    }
    DisposeTFile(file);
  }
  return 0;
}
