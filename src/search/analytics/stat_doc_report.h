#pragma once
// The text of the word statistics report: a header with the hits of the
// search, then for each word sequence of the entry and each word of it the
// table of what the search found there, level by level, each line with its
// count. The text goes out paragraph by paragraph through a writer, so the
// window shows a long report while it grows and a low-memory flush can stop
// it with what was written kept.

#include <array>
#include <cstdint>
#include <string>

#include "search/analytics/stat_doc_counts.h"

class TDocument;
class TProtoVersion;
class TSearchDoc;
class TStatInfo;
class TStatisticsDisplayRec;
class TStatisticsTally;
class TStatWords;
struct AnalysisModuleRec;

// How a run of report text is shown.
enum class EReportStyle { kPlain, kBold, kScript, kGreek, kHebrew };

class TStatReportWriter {
 public:
  virtual ~TStatReportWriter() = default;
  // UTF-8 text; "\r" ends a paragraph.
  virtual void Append(const std::string& text, EReportStyle style) = 0;
  // Turns what was appended into paragraphs; false stops the report (the
  // program is short of memory, or the user cancelled it).
  virtual bool Flush() = 0;
  virtual int32_t ParagraphCount() const = 0;
  // One more table entry written (progress of long reports).
  virtual void Tick() {}
};

inline constexpr int32_t kSectionSlots = 15;

// What a report reads. tab is nil for a tool search, whose sequences come
// from info alone; module is the searched text or tool.
struct TStatReportInput {
  TStatInfo* info = nullptr;
  TSearchDoc* tab = nullptr;
  TProtoVersion* module = nullptr;
  int16_t toolField = 0;
  const TStatisticsDisplayRec* settings = nullptr;
  const AnalysisModuleRec* moduleRec = nullptr;
  TStatScope scope;
  bool fromChange = false;
  bool hebrewTags = false;
  // Appends a lemma's gloss (after a tab when asked); nil: no glosses.
  void (*appendGloss)(void* context, const std::string& lemma, TStatReportWriter& writer) = nullptr;
  void* glossContext = nullptr;
};

struct TStatReportState {
  // Paragraph numbers where the sections of word positions 2, 3, ... begin.
  std::array<int32_t, kSectionSlots> sectionStarts{};
  bool markerUsed = false;
  bool stopped = false;
};

// Writes the whole report; the tally keeps the last word's entries.
void BuildStatReport(const TStatReportInput& input, TStatisticsTally& tally, TStatReportWriter& writer,
                     TStatReportState& state);

// Entries between flushes of a table of n entries.
int32_t StatFlushInterval(int32_t entries);

// The words of a search tab's ranges (all its text without ranges), for
// the count modes that measure against the searched words.
TStatScope SearchTabScope(TSearchDoc& tab, int16_t countMode);
// The same for a tool search: the words of the tool's field (its ranges'
// words when it has ranges).
TStatScope ToolSearchScope(TDocument* toolSearch, int16_t countMode);

// The part of a flexible entry that belongs to sequence index (1-based):
// parts in angle brackets separate the sequences, except notCommand (the
// "<NOT>" command as the entry writes it).
std::string FlexSequenceText(const std::string& entry, int32_t index, const std::string& notCommand);
