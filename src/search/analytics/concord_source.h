#pragma once
// The concordance's reading of a search and its text module: the hit words
// of each word of the search, the module's lemma and form lists, the verses
// of a lemma or form from the module's index, and the verses themselves
// with their word codes, word ends and style runs.

#include <memory>
#include <string>
#include <vector>

#include "search/analytics/concord_report.h"

class TDisplayList;
class TSearchDoc;
class TStatInfo;
class TVersion;
class TVsGroupArray;

// What the readings of a text and of a tool share: the words the search
// found, from its statistics, and the display text and style runs of an
// entry of a display list.
class TSearchConcordSource : public TConcordSource {
 public:
  explicit TSearchConcordSource(TStatInfo* info) : fInfo(info) {}

  int32_t SequenceCount() override;
  int32_t WordCount(int32_t sequence) override;

 protected:
  // The found words of a word of a sequence keyed by lemma or by form.
  void FoundWords(int32_t sequence, int32_t word, bool byLemma, std::vector<TConcordHit>& hits);
  // The entry's characters and style runs into out; false on a read error.
  static bool ReadDisplayEntry(TDisplayList& list, int64_t ref, TConcordVerse& out);

  TStatInfo* fInfo;
};

class TModuleConcordSource : public TSearchConcordSource {
 public:
  // tab is nil for a window that does not follow a search tab (no ranges).
  TModuleConcordSource(TVersion& text, TStatInfo* info, TSearchDoc* tab);
  ~TModuleConcordSource() override;

  bool ReadVerse(int32_t verse, TConcordVerse& out) override;
  int32_t VerseCount() const override;
  bool InBrackets(int32_t start, int32_t end, const std::string& chars) override;
  void WordHits(int32_t sequence, int32_t word, int16_t type, std::vector<TConcordHit>& hits) override;
  std::string EntryText(int16_t type, int32_t key) override;
  std::string NormalisedText(const std::string& text) override;
  void VersesOfKey(int16_t type, int32_t key, std::vector<int32_t>& verses) override;
  bool HasSearchRanges() override;
  bool InSearchRanges(int32_t verse) override;
  std::string VerseLabel(int32_t verse) override;
  std::string ReferenceList(const std::vector<int32_t>& verses) override;
  std::string TagText(int32_t tag) override;
  std::string Gloss(const std::string& lemma) override;
  std::string PartOfSpeechName(bool hebrew, int16_t partOfSpeech) override;

  // The word-list part of a concordance type: lexical forms or text words.
  static int32_t PartOfType(int16_t type) { return type == kConcordLemmas ? 2 : 0; }
  // The type verses are read with (set by the report's first word).
  int16_t fType = kConcordForms;
  // Each verse also gets its words' key-number tags and second codes.
  bool fReadKeyTags = false;

 private:
  TVersion& fText;
  // The key-number tags and second codes of the words of a verse.
  void ReadKeyTags(int32_t ref, int32_t words, TConcordVerse& out, bool& err);

  bool fFollowsSearchTab = false;
  std::unique_ptr<TVsGroupArray> fRanges;
};
