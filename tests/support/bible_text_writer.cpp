#include "support/bible_text_writer.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <vector>

#include "support/text_module_writer.h"

namespace {

std::string WordName(int n) {
  std::string w = "w";
  for (int k = 0; k < 4; ++k) {
    w.push_back(static_cast<char>('a' + n % 26));
    n /= 26;
  }
  return w;
}

}  // namespace

std::string WriteBibleSizedText(const std::string& folder, const std::string& name, int verseCount, bool keys,
                                const std::vector<int>& alteredVerses) {
  TTextModuleSpec spec;
  spec.moduleName = name;
  spec.bookNames.clear();
  spec.bookAbbrevs.clear();
  spec.chapterVerses.clear();
  int left = verseCount;
  for (int book = 1; left > 0; ++book) {
    spec.bookNames.push_back("Book" + std::to_string(book));
    spec.bookAbbrevs.push_back("B" + std::to_string(book));
    std::vector<int32_t> chapters;
    for (int c = 0; c < 40 && left > 0; ++c) {
      chapters.push_back(std::min(left, 25));
      left -= std::min(left, 25);
    }
    spec.chapterVerses.push_back(chapters);
  }
  std::vector<std::string> vocabulary = {"god", "love", "of", "the"};
  for (int n = 0; n < 12000; ++n) vocabulary.push_back(WordName(n));
  std::sort(vocabulary.begin(), vocabulary.end());
  std::map<std::string, int32_t> number;
  for (size_t i = 0; i < vocabulary.size(); ++i) number[vocabulary[i]] = static_cast<int32_t>(i + 1);
  spec.textWords = vocabulary;
  spec.wordVerses.assign(vocabulary.size(), {});
  if (keys) {
    spec.tags = {"G0026", "G2316"};
    spec.keys = spec.tags;
    spec.greekKeyWords = {"agape"};
    spec.hebrewKeyWords = {"ahab"};
    spec.combinedKeyWords = {"agape"};
    spec.tagWordVerses.assign(2, {});
  }
  std::mt19937 random(7);
  std::vector<double> weights(12000);
  for (int n = 0; n < 12000; ++n) weights[static_cast<size_t>(n)] = 1.0 / (n + 1);
  std::discrete_distribution<int> zipf(weights.begin(), weights.end());
  spec.verseStarts.clear();
  spec.codes.clear();
  spec.entries.reserve(static_cast<size_t>(verseCount));
  for (int v = 1; v <= verseCount; ++v) {
    spec.verseStarts.push_back(static_cast<int32_t>(spec.codes.size()));
    std::vector<std::string> words;
    const int length = 20 + static_cast<int>(random() % 12);
    for (int k = 0; k < length; ++k) words.push_back(WordName(zipf(random)));
    if (v % 5 != 0) words[random() % words.size()] = "the";
    if (v % 10 == 3) words[random() % words.size()] = "god";
    // The first verses hold "love" too, so that its hits show at the top.
    if (v % 100 == 7 || v == 2) {
      const size_t at = random() % (words.size() - 3);
      words[at] = "love";
      if (v % 1000 == 7) {
        words[at + 1] = "of";
        words[at + 2] = "god";
      }
    }
    if (v % 7 == 1) words[random() % words.size()] = "of";
    std::string text;
    std::vector<int16_t> ends;
    const bool altered = std::find(alteredVerses.begin(), alteredVerses.end(), v) != alteredVerses.end();
    int position = 0;
    for (const std::string& w : words) {
      const int32_t code = number[w];
      spec.codes.push_back(code);
      auto& list = spec.wordVerses[static_cast<size_t>(code - 1)];
      if (list.empty() || list.back() != v) list.push_back(v);
      if (keys) {
        const int32_t key = w == "love" && v % 300 == 7 ? 1 : w == "god" ? 2 : -2;
        spec.tagCodes.push_back(key);
        if (key > 0) {
          auto& keyVerses = spec.tagWordVerses[static_cast<size_t>(key - 1)];
          if (keyVerses.empty() || keyVerses.back() != v) keyVerses.push_back(v);
        }
      }
      if (!text.empty()) text += ' ';
      // Only the shown text differs; the word index stays the other edition's.
      text += altered && ++position == 3 ? std::string("altered") : w;
      // An untagged text stores each word's end one past its last character
      // (a tagged text gets the one added when it is read).
      ends.push_back(static_cast<int16_t>(text.size() + 1));
    }
    spec.entries.push_back({text, ends, {}});
  }
  const std::string path = folder + name + ".qvt";
  WriteTextModule(spec).WriteFile(path);
  return path;
}
