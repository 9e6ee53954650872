#pragma once
// A concordance source for tests: verses written as plain text, each word a
// form keyed by its letters (punctuation stripped, case kept), and a writer
// that keeps the report's pieces with their styles.
//
// In a verse text "{...}" marks small capitals and "^...^" a superscript
// (a verse number), which the context lines leave out.

#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "search/analytics/concord_report.h"

class TFakeConcordSource : public TConcordSource {
 public:
  struct Verse {
    std::string text;
    int32_t book = 1;
  };

  // Adds a verse; answers its number.
  int32_t AddVerse(const std::string& text, int32_t book = 1) {
    fVerses.push_back({text, book});
    return static_cast<int32_t>(fVerses.size());
  }
  int32_t KeyOf(const std::string& form) {
    auto it = fKeys.find(form);
    if (it != fKeys.end()) return it->second;
    fForms.push_back(form);
    const auto key = static_cast<int32_t>(fForms.size());
    fKeys[form] = key;
    return key;
  }
  // One hit of the search's only word at every occurrence of the form.
  // tag: the hits' tag in fTags (0 none).
  void HitEveryOccurrence(const std::string& form, int32_t tag = 0) {
    const int32_t key = KeyOf(form);
    for (int32_t v = 1; v <= VerseCount(); ++v) {
      TConcordVerse verse;
      ReadVerseText(v, verse);
      for (int32_t k : verse.keys)
        if (k == key) fHits.push_back({key, 1, tag});
    }
  }

  bool ReadVerse(int32_t verse, TConcordVerse& out) override {
    ++fVerseReads;
    return ReadVerseText(verse, out);
  }
  int32_t VerseCount() const override { return static_cast<int32_t>(fVerses.size()); }
  int32_t SequenceCount() override { return fHits.empty() ? 0 : 1; }
  int32_t WordCount(int32_t) override { return 1; }
  void WordHits(int32_t, int32_t, int16_t, std::vector<TConcordHit>& hits) override { hits = fHits; }
  std::string EntryText(int16_t, int32_t key) override {
    return key >= 1 && key <= static_cast<int32_t>(fForms.size()) ? fForms[static_cast<size_t>(key - 1)]
                                                                   : std::string();
  }
  std::string NormalisedText(const std::string& text) override {
    ++fNormalised;
    std::string upper = text;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
  }
  void VersesOfKey(int16_t, int32_t key, std::vector<int32_t>& verses) override {
    verses.clear();
    for (int32_t v = 1; v <= VerseCount(); ++v) {
      TConcordVerse verse;
      ReadVerseText(v, verse);
      if (std::find(verse.keys.begin(), verse.keys.end(), key) != verse.keys.end()) verses.push_back(v);
    }
  }
  bool HasSearchRanges() override { return !fRanges.empty(); }
  bool InSearchRanges(int32_t verse) override {
    for (const auto& [first, last] : fRanges)
      if (verse >= first && verse <= last) return true;
    return fRanges.empty();
  }
  std::string VerseLabel(int32_t verse) override {
    if (verse >= 1 && verse <= static_cast<int32_t>(fLabels.size())) return fLabels[static_cast<size_t>(verse - 1)];
    return "V " + std::to_string(verse);
  }
  std::string ReferenceList(const std::vector<int32_t>& verses) override {
    std::vector<std::string> labels;
    for (int32_t v : verses) labels.push_back(VerseLabel(v));
    return CompactReferenceList(labels);
  }

  std::vector<Verse> fVerses;
  std::string TagText(int32_t tag) override {
    auto it = fTags.find(tag);
    return it != fTags.end() ? it->second : std::string();
  }
  // "G7" for the Greek noun, "H2" for the Hebrew one; none past 12.
  std::string PartOfSpeechName(bool hebrew, int16_t partOfSpeech) override {
    if (partOfSpeech > 12) return {};
    return (hebrew ? "H" : "G") + std::to_string(partOfSpeech);
  }
  std::string Gloss(const std::string& lemma) override {
    auto it = fGlosses.find(lemma);
    return it != fGlosses.end() ? it->second : std::string();
  }

  std::vector<std::string> fForms;
  std::map<std::string, int32_t> fKeys;
  std::map<int32_t, std::string> fTags;
  std::map<std::string, std::string> fGlosses;
  std::vector<TConcordHit> fHits;
  std::vector<std::string> fLabels;  // verse labels by number; "V n" past them
  std::vector<std::pair<int32_t, int32_t>> fRanges;
  int32_t fVerseReads = 0;
  int32_t fNormalised = 0;

 private:
  bool ReadVerseText(int32_t number, TConcordVerse& out) {
    out = TConcordVerse();
    if (number < 1 || number > VerseCount()) return false;
    const Verse& verse = fVerses[static_cast<size_t>(number - 1)];
    out.book = verse.book;
    bool caps = false, super = false;
    out.runs.push_back({0, 0, false, false});
    std::string word;
    auto endWord = [&]() {
      if (word.empty()) return;
      std::string letters;
      for (char c : word)
        if (std::isalnum(static_cast<unsigned char>(c)) || c == ',' || static_cast<unsigned char>(c) >= 0x80)
          letters += c;
      while (!letters.empty() && letters.back() == ',') letters.pop_back();
      out.keys.push_back(KeyOf(letters));
      out.wordEnds.push_back(static_cast<int32_t>(out.chars.size()));
      word.clear();
    };
    for (char c : verse.text) {
      if (c == '{' || c == '}' || c == '^') {
        if (c == '^') super = !super;
        else caps = !caps;
        out.runs.push_back({static_cast<int32_t>(out.chars.size()), 0, super, caps});
        continue;
      }
      if (super) {
        out.chars += c;
        continue;
      }
      if (c == ' ') endWord();
      else word += c;
      out.chars += c;
    }
    endWord();
    return true;
  }
};

// The report's text as written, piece by piece.
class TRecordingConcordWriter : public TConcordReportWriter {
 public:
  struct Piece {
    std::string text;
    EConcordStyle style;
  };
  void Append(const std::string& bytes, EConcordStyle style) override {
    fPieces.push_back({bytes, style});
    fText += bytes;
  }
  bool Flush() override {
    ++fFlushes;
    return true;
  }
  void MarkUnicodeParagraph() override { ++fUnicodeMarks; }
  bool MemoryOK(int32_t kilobytes) override {
    fMemoryAsks.push_back(kilobytes);
    return fMemoryAnswer;
  }
  // The text of the pieces in a style, one per piece.
  std::vector<std::string> InStyle(EConcordStyle style) const {
    std::vector<std::string> texts;
    for (const Piece& p : fPieces)
      if (p.style == style) texts.push_back(p.text);
    return texts;
  }
  // The lines written ("\r" separates).
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    std::string line;
    for (char c : fText) {
      if (c == '\r') {
        lines.push_back(line);
        line.clear();
      } else {
        line += c;
      }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
  }

  std::vector<Piece> fPieces;
  std::string fText;
  int32_t fFlushes = 0;
  int32_t fUnicodeMarks = 0;
  std::vector<int32_t> fMemoryAsks;
  bool fMemoryAnswer = true;
};
