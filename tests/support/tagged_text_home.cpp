#include "support/tagged_text_home.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "support/text_module_writer.h"

const char* const kTaggedTextWords[7] = {"in", "beginning", "god", "created", "heaven", "and", "earth"};

bool WriteHomeTaggedText(const std::string& home, const std::string& lexicalSuffix) {
  TTextModuleSpec spec;
  spec.moduleName = "TAGT";
  spec.tagged = true;
  std::vector<std::string> sorted(std::begin(kTaggedTextWords), std::end(kTaggedTextWords));
  std::sort(sorted.begin(), sorted.end());
  spec.textWords = sorted;
  spec.tags = {"N-NSM", "V-PAI-3S"};
  for (const std::string& word : sorted) spec.lexicalForms.push_back(word + lexicalSuffix);
  spec.verseStarts.clear();
  spec.codes.clear();
  spec.wordVerses.assign(sorted.size(), {});
  for (int verse = 1; verse <= 9; ++verse) {
    spec.verseStarts.push_back(static_cast<int32_t>(spec.codes.size()));
    std::string text;
    std::vector<int16_t> ends;
    for (const char* word : kTaggedTextWords) {
      const auto code = static_cast<int32_t>(std::find(sorted.begin(), sorted.end(), word) - sorted.begin()) + 1;
      spec.codes.push_back(code);
      spec.lexicalCodes.push_back(code);
      const std::string w = word;
      spec.tagCodes.push_back(w == "god" || w == "heaven" || w == "earth" || w == "beginning" ? 1 : 2);
      auto& verses = spec.wordVerses[static_cast<size_t>(code - 1)];
      if (verses.empty() || verses.back() != verse) verses.push_back(verse);
      if (!text.empty()) text += ' ';
      text += word;
      ends.push_back(static_cast<int16_t>(text.size()));
    }
    spec.entries.push_back({text, ends, {}});
  }
  std::filesystem::create_directories(home + "Quorvandel/Modules/Texts");
  if (!WriteTextModule(spec).WriteFile(home + "Quorvandel/Modules/Texts/TAGT.qvt")) return false;
  std::filesystem::create_directories(home + "Quorvandel Preferences");
  std::ofstream(home + "Quorvandel Preferences/Text Library.apref")
      << "[{\"com.brackwyn.settings.numDataTypes\":1,\"com.brackwyn.settings.library.folder\":"
      << "[{\"folderrec.name\":\"TAGT\",\"folderrec.path\":\"Quorvandel\\\\Modules\\\\Texts\\\\TAGT.qvt\"}]}]";
  return true;
}
