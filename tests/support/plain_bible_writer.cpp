#include "support/plain_bible_writer.h"

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "study/import/user_bible_import.h"

namespace {

std::string Letters(int n, int count) {
  std::string w;
  for (int k = 0; k < count; ++k) {
    w.push_back(static_cast<char>('a' + n % 26));
    n /= 26;
  }
  return w;
}

}  // namespace

std::string MakePlainBibleText(int verseCount, TImportBase& base) {
  constexpr int kChapters = 18;
  // 26 verses a chapter, the first chapters one more until the count is met.
  const int longChapters = verseCount - 26 * std::max(1, verseCount / 26);
  base.builtIn = false;
  base.abbreviations.clear();
  base.names.clear();
  base.chapterVerses.clear();
  int left = verseCount;
  for (int chapter = 0, book = 0; left > 0; ++book) {
    base.abbreviations.push_back("BK" + Letters(book, 2));
    base.names.push_back("Book" + Letters(book, 2));
    std::vector<int16_t> chapters;
    for (int c = 0; c < kChapters && left > 0; ++c, ++chapter) {
      const int verses = std::min(left, chapter < longChapters ? 27 : 26);
      chapters.push_back(static_cast<int16_t>(verses));
      left -= verses;
    }
    base.chapterVerses.push_back(chapters);
  }
  std::mt19937 random(11);
  std::vector<double> weights(12000);
  for (size_t n = 0; n < weights.size(); ++n) weights[n] = 1.0 / static_cast<double>(n + 1);
  std::discrete_distribution<int> zipf(weights.begin(), weights.end());
  std::string text;
  text.reserve(static_cast<size_t>(verseCount) * 190);
  int v = 0;
  for (size_t b = 0; b < base.chapterVerses.size(); ++b) {
    for (size_t c = 0; c < base.chapterVerses[b].size(); ++c) {
      for (int verse = 1; verse <= base.chapterVerses[b][c]; ++verse) {
        ++v;
        std::vector<std::string> words;
        const int length = 20 + static_cast<int>(random() % 12);
        for (int k = 0; k < length; ++k) words.push_back("w" + Letters(zipf(random), 4));
        if (v % 5 != 0) words[random() % words.size()] = "the";
        if (v % 100 == 7) words[random() % words.size()] = "love";
        if (v % 400 == 9) words[random() % words.size()] = "Love";
        if (v % 3000 == 11) words[random() % words.size()] = "LOVE";
        if (v % 7 == 1) words[random() % words.size()] = "of";
        text += base.names[b] + " " + std::to_string(c + 1) + ":" + std::to_string(verse);
        bool sentenceStart = true;
        for (size_t k = 0; k < words.size(); ++k) {
          std::string word = words[k];
          if (sentenceStart && word[0] >= 'a' && word[0] <= 'z') word[0] = static_cast<char>(word[0] - 'a' + 'A');
          sentenceStart = false;
          text += ' ';
          if (k == 3 && v % 9 == 0) text += "<I>";
          text += word;
          if (k == 5 && v % 9 == 0) text += "</I>";
          if (k + 1 == words.size() || random() % 11 == 0) {
            text += k + 1 == words.size() ? "." : ",";
            sentenceStart = k + 1 == words.size();
          }
        }
        text += "\r\n";
      }
    }
  }
  return text;
}
