#pragma once
// The text of a concordance: for every word of every word sequence of the
// search, each lemma (tagged texts) or form (other texts) that the search
// found there as a heading with its number of occurrences, then its verses
// with a context line each (few verses), a compact list of references
// (more verses), or a note that there are too many.

#include <cstdint>
#include <string>
#include <vector>

#include "search/analytics/concord_context.h"

class TConcordDisplayRec;

// What the concordance lists.
inline constexpr int16_t kConcordLemmas = 1;
inline constexpr int16_t kConcordForms = 2;

struct TConcordHit {
  int32_t key = 0;
  int32_t weight = 1;
  int32_t tag = 0;  // the hit's tag in the module's tag list
};

// What a concordance reads from its search and the searched module.
class TConcordSource : public TConcordVerseSource {
 public:
  virtual int32_t SequenceCount() = 0;
  virtual int32_t WordCount(int32_t sequence) = 0;
  // The hit records of a word of a sequence, keyed by lemma or form.
  virtual void WordHits(int32_t sequence, int32_t word, int16_t type, std::vector<TConcordHit>& hits) = 0;
  // Entry key of the module's lemma or form list; empty past the list.
  virtual std::string EntryText(int16_t type, int32_t key) = 0;
  // The text forms are combined by.
  virtual std::string NormalisedText(const std::string& text) = 0;
  // The verses where the key occurs, ascending.
  virtual void VersesOfKey(int16_t type, int32_t key, std::vector<int32_t>& verses) = 0;
  virtual bool HasSearchRanges() = 0;
  virtual bool InSearchRanges(int32_t verse) = 0;
  virtual std::string VerseLabel(int32_t verse) = 0;
  // The compact list of references of the verses.
  virtual std::string ReferenceList(const std::vector<int32_t>& verses) = 0;
  // The gloss of a lemma, UTF-8; empty without one.
  virtual std::string Gloss(const std::string& lemma) { return {}; }
  // The text of a tag of the module's tag list; empty without one.
  virtual std::string TagText(int32_t tag) { return {}; }
  // The name of a part of speech (Hebrew or Greek numbering), case-mapped
  // as the module shows words; UTF-8.
  virtual std::string PartOfSpeechName(bool hebrew, int16_t partOfSpeech) { return {}; }
};

struct TConcordReportText {
  TConcordContextText context;
  bool tagged = false;
  bool displayText = true;
  // The search lists verses or references only: nothing to write.
  bool writesNothing = false;
  std::string overflowLine;
};

// The report's writer; besides the text it hears of UTF-8 paragraphs and
// of the progress of long builds.
class TConcordReportWriter : public TConcordWriter {
 public:
  // The paragraph being written holds UTF-8 text.
  virtual void MarkUnicodeParagraph() {}
  // Entry done of total of a word; false once the user cancelled.
  virtual bool Progress(int32_t done, int32_t total) { return true; }
  // The kilobytes a long verse list needs can be had; false stops the build.
  virtual bool MemoryOK(int32_t kilobytes) { return true; }
};

// A verse list longer than this first makes sure of kConcordListKilobytes.
inline constexpr int32_t kConcordLongListVerses = 500;
inline constexpr int32_t kConcordListKilobytes = 100000;

struct TConcordReportResult {
  int16_t type = 0;
  int32_t entries = 0;
  bool stopped = false;
};

void BuildConcordReport(TConcordSource& source, TConcordMeasure& measure, const TConcordDisplayRec& settings,
                        const TConcordReportText& text, TConcordReportWriter& out, TConcordReportResult& result);

// Entries of a word in key order with their summed weights; with combining,
// entries whose normalised texts are equal join the first of them (each
// text normalised and hashed once).
struct TConcordEntry {
  std::vector<int32_t> keys;
  std::vector<std::string> forms;  // the texts of the keys after the first
  std::string text;
  std::string normalised;
  int32_t count = 0;
  int32_t tag = 0;  // the tag of the first key's last hit
};
std::vector<TConcordEntry> MakeConcordEntries(TConcordSource& source, int16_t type,
                                              const std::vector<TConcordHit>& hits, bool combine);

// The compact list of verse labels ("Book c:v"): verses of one chapter after
// a comma, a new chapter of the same book without the book, a new book in
// full. A label not of that shape is written whole.
std::string CompactReferenceList(const std::vector<std::string>& labels);
