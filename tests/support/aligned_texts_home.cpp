#include "support/aligned_texts_home.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "foundation/string_arrays.h"
#include "settings/files/general_settings.h"
#include "support/text_module_writer.h"
#include "support/word_map_writer.h"

namespace {

const char* const kAlignedGreekWords[] = {"en", "arche", "logos", "kai", "theos"};
const char* const kAlignedEnglishWords[] = {"in", "beginning", "word", "and", "god"};
constexpr int kAlignedVerses = 9;

// A tagged text of the verses, each the words in order; the lexical form of
// a word is the word with the suffix.
TTextModuleSpec AlignedTextSpec(const std::string& name, int32_t language, const char* const (&words)[5],
                                const std::string& lexicalSuffix) {
  TTextModuleSpec spec;
  spec.moduleName = name;
  spec.language = language;
  spec.tagged = true;
  std::vector<std::string> sorted(std::begin(words), std::end(words));
  std::sort(sorted.begin(), sorted.end());
  spec.textWords = sorted;
  spec.tags = {"N-NSM", "C"};
  for (const std::string& word : sorted) spec.lexicalForms.push_back(word + lexicalSuffix);
  spec.verseStarts.clear();
  spec.codes.clear();
  spec.wordVerses.assign(sorted.size(), {});
  for (int verse = 1; verse <= kAlignedVerses; ++verse) {
    spec.verseStarts.push_back(static_cast<int32_t>(spec.codes.size()));
    std::string text;
    std::vector<int16_t> ends;
    for (const char* word : words) {
      const auto code = static_cast<int32_t>(std::find(sorted.begin(), sorted.end(), word) - sorted.begin()) + 1;
      spec.codes.push_back(code);
      spec.lexicalCodes.push_back(code);
      spec.tagCodes.push_back(std::string(word) == "kai" || std::string(word) == "and" ? 2 : 1);
      spec.wordVerses[static_cast<size_t>(code - 1)].push_back(verse);
      if (!text.empty()) text += ' ';
      text += word;
      ends.push_back(static_cast<int16_t>(text.size()));
    }
    spec.entries.push_back({text, ends, {}});
  }
  return spec;
}

}  // namespace

void WriteHomeAlignedTexts(const std::string& home) {
  namespace fs = std::filesystem;
  const std::string texts = home + "Quorvandel/Modules/Texts/";
  fs::create_directories(texts);
  ASSERT_TRUE(WriteTextModule(AlignedTextSpec("GNTT", 2, kAlignedGreekWords, "")).WriteFile(texts + "GNTT.qvt"));
  ASSERT_TRUE(
      WriteTextModule(AlignedTextSpec("ENGT", 1, kAlignedEnglishWords, "-lex")).WriteFile(texts + "ENGT.qvt"));
  TWordMapSpec map;
  const std::vector<int32_t> values = {1, 2, 3, 4, 5};
  const std::vector<int32_t> columns(values.size(), 1);
  for (const char* name : {"GNTT", "ENGT"}) {
    TWordMapTextSpec text;
    text.name = name;
    for (int verse = 1; verse <= kAlignedVerses; ++verse) text.verses.push_back({verse, values, columns});
    map.texts.push_back(text);
  }
  ASSERT_TRUE(WriteWordMapFile(map).WriteFile(texts + "aligned.awmap"));

  const std::string prefs = home + "Quorvandel Preferences/";
  fs::create_directories(prefs);
  std::ofstream(prefs + "Text Library.apref")
      << "[{\"com.brackwyn.settings.numDataTypes\":1,\"com.brackwyn.settings.library.folder\":["
      << "{\"folderrec.name\":\"GNTT\",\"folderrec.path\":\"Quorvandel\\\\Modules\\\\Texts\\\\GNTT.qvt\"},"
      << "{\"folderrec.name\":\"ENGT\",\"folderrec.path\":\"Quorvandel\\\\Modules\\\\Texts\\\\ENGT.qvt\"}]}]";
  bool error = false;
  TGeneralSettingsFile general(prefs + "General.apref", error);
  ASSERT_FALSE(error);
  TDefaultRec rec;
  rec.fWordMapFiles->Add("aligned.awmap");
  WriteGeneralSettings(general, rec, true);
}
