// Feeds arbitrary bytes to the word-map reader: the map opens (its texts
// named as installed), then every verse key of every text is read as a verse
// pair against the first text, with its labels and columns, and the words of
// each pair are matched the way the parallel panes match them. Build with
// -fsanitize=fuzzer,address,undefined (QVN_BUILD_FUZZ); run by hand:
//   ./word_map_fuzz -max_len=16384 corpus/word_map_fuzz/

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "foundation/string_arrays.h"
#include "framework/modules/module_icons.h"
#include "modules/wordmaps/word_map.h"
#include "platform/files/file.h"

namespace {

constexpr int32_t kMostVerses = 32;
constexpr int32_t kMostWords = 16;

void ReadVerses(TWordMap& map) {
  std::vector<std::string> partners;
  for (const std::string& name : map.TextNames()) map.GetPartnerNames(name, partners);
  for (int32_t a = 1; a <= map.CountTexts(); ++a) {
    TWordMapText* text = map.GetText(a);
    const int32_t keys = std::min<int32_t>(static_cast<int32_t>(text->fVerseKeys.size()), kMostVerses);
    for (int32_t k = 0; k < keys; ++k) {
      const int32_t verse = text->fVerseKeys[static_cast<size_t>(k)];
      map.HasVerse(verse, text->Name());
      std::vector<int32_t> wordsA, wordsB;
      map.GetVersePair(a, 1, wordsB, wordsA, nullptr, verse);
      // Every element a real word: codes of 1 as long as the values.
      const std::vector<int32_t> codesA(wordsA.size(), 1), codesB(wordsB.size(), 1);
      const TWordCodeRules rules;
      std::vector<int32_t> positions;
      for (int32_t w = 1; w <= std::min<int32_t>(static_cast<int32_t>(wordsA.size()), kMostWords); ++w)
        MatchMappedWords(wordsA, wordsB, w, codesA, rules, codesB, rules, positions);
      std::vector<std::string> labels;
      std::vector<int32_t> columns;
      for (int32_t book : {1, 40, 99})
        for (bool useLabel : {false, true}) map.ReadVerseElements(a, verse, book, useLabel, labels, columns);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string folder = [] {
    // The texts the seed maps pair count as installed.
    static TSortedStringArray installed;
    for (const char* name : {"KJV", "LXX", "BHS", "NA28", "X"}) installed.Add(name);
    SetModuleNameList(kTextModuleKind, &installed);
    // TMPDIR may name a memory file system: the savers sync every file.
    std::string pattern = (std::filesystem::temp_directory_path() / "qvn-wordmap-fuzz-XXXXXX").string();
    const char* made = ::mkdtemp(pattern.data());
    return (made != nullptr ? pattern : std::filesystem::temp_directory_path().string());
  }();
  const std::string path = folder + "/fuzz.awmap";
  if (FILE* out = std::fopen(path.c_str(), "wb")) {
    if (size > 0) std::fwrite(data, 1, size, out);
    std::fclose(out);
  }
  auto* file = new TFile();
  file->fFolderPath = UStrFromNativePath(folder);
  file->fName = u"fuzz.awmap";
  bool error = false;
  OpenTFileReadOnly(file, error);
  if (!error) {
    TWordMap map(file, error);
    if (!error) ReadVerses(map);
  }
  DisposeTFile(file);
  return 0;
}
