#pragma once
// TStatInfo: what a search window's last search found per term and which
// analysis windows depend on it. The term records are rebuilt after every
// search; the windows are told when the settings or the results changed.
// The lists hold references only: freeing the record leaves the windows open.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/obj.h"
#include "foundation/rect_record.h"

class TDocument;
class TDocumentList;
class TProtoParseUnit;
class TStatWords;

// One counted term of the last search.
class TWdSequenceInfo : public TObj {
 public:
  TWdSequenceInfo();
  ~TWdSequenceInfo() override;
  std::string ClassName() const override { return "TWdSequenceInfo"; }

  const void* fDocument = nullptr;
  int16_t fStartChar = 0;
  int16_t fEndChar = 0;
  int16_t fNumStatWords = 0;
  int16_t fConstructOrder = 0;
  int32_t fHitCount = 0;
  // Taken over from the term.
  std::vector<std::unique_ptr<TStatWords>> fStatistics;
};

class TStatInfo : public TObj {
 public:
  // takenId: whether another open search window's record has the id; nil
  // asks the open documents.
  explicit TStatInfo(TDocument* owner, const std::function<bool(uint64_t)>& takenId = nullptr);
  ~TStatInfo() override;
  std::string ClassName() const override { return "TStatInfo"; }

  void AddAnalysisWindow(TDocument* doc);
  void AddGraphWindow(TDocument* doc);
  void AddWordFreqWindow(TDocument* doc);
  void AddConcordWindow(TDocument* doc);
  void RemoveAnalysisWindow(TDocument* doc);
  void RemoveGraphWindow(TDocument* doc);
  void RemoveWordFreqWindow(TDocument* doc);
  void RemoveConcordWindow(TDocument* doc);
  bool HasLinkedWindows() const;

  void ClearTermRecords();
  // One record per leaf term, left to right; the right side of an AND NOT
  // only excluded verses and gives none.
  void RebuildTermRecords(TProtoParseUnit* node, bool top);
  void NotifyResultsChanged();
  void NotifySettingsChanged();

  int32_t TermCount() const { return static_cast<int32_t>(fTerms.size()); }
  // Nil outside 1..count.
  TWdSequenceInfo* GetInfo(int32_t n) const;
  int32_t TotalHitCount() const;

  TDocument* fOwner = nullptr;
  std::unique_ptr<TDocumentList> fAnalysisWindows;
  std::unique_ptr<TDocumentList> fGraphWindows;
  std::unique_ptr<TDocumentList> fWordFreqWindows;
  std::unique_ptr<TDocumentList> fConcordWindows;
  int32_t fHitUnitCount = 0;
  uint64_t fLinkId = 0;
  std::vector<std::unique_ptr<TWdSequenceInfo>> fTerms;
  // Set while the owner runs again on behalf of an analysis window, which
  // reads the new results itself.
  bool fRerunFlags[2] = {false, false};
  std::vector<std::string> fRerunWords;
  // The screen rectangle of the last closed analysis window, per group.
  enum EWindowGroup { kOtherAnalysisGroup = 0, kWordFreqGroup = 1, kConcordGroup = 2 };
  Rect fClosedWindowRects[3] = {};
  void StoreClosedWindowRect(EWindowGroup group, const Rect& r) { fClosedWindowRects[group] = r; }
  bool RerunningForAnalysis() const { return fRerunFlags[0] || fRerunFlags[1] || !fRerunWords.empty(); }
};

// The first id from start on that is not taken; ids count up through the
// carry from the low into the high 32-bit half.
uint64_t MakeUniqueLinkId(uint64_t start, const std::function<bool(uint64_t)>& taken);
