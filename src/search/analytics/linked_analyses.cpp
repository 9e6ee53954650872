#include "search/analytics/linked_analyses.h"

#include <memory>
#include <utility>

#include "documents/zones/workspace_records.h"
#include "foundation/debug_log.h"
#include "platform/files/file.h"
#include "platform/files/file_fields.h"
#include "search/analytics/graph/graph_data.h"
#include "search/analytics/graph/graph_points.h"
#include "settings/records/analysis_display_rec.h"

namespace {

// A rectangle is four 16-bit values.
constexpr int64_t kLinkedRectBytes = 8;

void ReadLinkedInt(TFile* file, int32_t& value, bool& error) {
  value = 0;
  if (!error) ReadTFileInt32(file, value, -1, false, GetTFileSwap(file), error);
}

// The older layout: counted pairs of rectangle and settings, read and
// dropped. A count the bytes left cannot hold is the file's error before
// anything is read for it.
void SkipOldPairs(TFile* file, int32_t count, TRecord& settings, bool& error) {
  if (error) return;
  if (count < 0 || !TFileHoldsBytes(file, -1, static_cast<int64_t>(count) * kLinkedRectBytes)) {
    error = true;
    return;
  }
  for (int32_t n = 0; n < count && !error; ++n) {
    Rect rect;
    ReadTFileShortRect(file, rect, -1, false, error);
    if (!error) ReadTFileObject(file, &settings, -1, false, error);
  }
}

void ReadOldLayout(TFile* file, int32_t statCount, bool concordance, bool& error) {
  TStatisticsDisplayRec stat(0);
  SkipOldPairs(file, statCount, stat, error);
  int32_t count = 0;
  TGraphicsDisplayRec graph;
  ReadLinkedInt(file, count, error);
  SkipOldPairs(file, count, graph, error);
  TWdFreqDisplayRec wordFreq;
  ReadLinkedInt(file, count, error);
  SkipOldPairs(file, count, wordFreq, error);
  if (!concordance) return;
  TConcordDisplayRec concord;
  ReadLinkedInt(file, count, error);
  SkipOldPairs(file, count, concord, error);
}

bool IsAnalysisCode(int32_t code) {
  return (code >= kLinkedStatCode && code <= kLinkedGraphCode) || code == kLinkedOldWordFreqCode;
}

}  // namespace

void ReadLinkedAnalyses(TFile* file, bool concordance, bool& accepted, bool& error, TLinkedAnalysisOpener& opener) {
  if (error) return;
  if (file == nullptr) {
    error = true;
    return;
  }
  int32_t unused = 0;
  int32_t count = 0;
  ReadLinkedInt(file, unused, error);
  ReadLinkedInt(file, count, error);
  if (error) return;
  if (count != kLinkedEndCode) {
    ReadOldLayout(file, count, concordance, error);
    return;
  }
  // One settings record per kind, reused item after item.
  TStatisticsDisplayRec stat(0);
  TConcordDisplayRec concord;
  TWdFreqDisplayRec wordFreq;
  TGraphicsDisplayRec graph;
  bool inWorkspace = false;
  int32_t frontIndex = 0;
  int32_t code = 0;
  ReadLinkedInt(file, code, error);
  while (!error && accepted && code != kLinkedEndCode) {
    if (code == kLinkedWorkspaceCode) {
      TWorkspaceSaveRec window;
      ReadTFileObject(file, &window, -1, false, error);
      if (!error && window.tabWindowVersionNumber > kLinkedWorkspaceVersion) {
        opener.NewerWorkspace();
        accepted = false;
      }
      TWorkspaceExtraSaveRec extra;
      if (!error && accepted && window.hasExtraWorkspaceInfo) ReadTFileObject(file, &extra, -1, false, error);
      if (!error && accepted) {
        // A workspace not ended before the next begins is complete as it is.
        if (inWorkspace) opener.EndWorkspace(frontIndex);
        opener.BeginWorkspace(window, window.hasExtraWorkspaceInfo ? &extra : nullptr);
        inWorkspace = true;
        frontIndex = window.frontIndex;
      }
    } else if (code == kLinkedWorkspaceEndCode) {
      if (inWorkspace) opener.EndWorkspace(frontIndex);
      inWorkspace = false;
    } else if (IsAnalysisCode(code)) {
      TRecord* settings = &stat;
      if (code == kLinkedConcordCode) settings = &concord;
      if (code == kLinkedWordFreqCode || code == kLinkedOldWordFreqCode) settings = &wordFreq;
      if (code == kLinkedGraphCode) settings = &graph;
      ReadTFileObject(file, settings, -1, false, error);
      // A graph reads its own data after its settings and has no rectangle.
      std::unique_ptr<TGraphPoints> kept;
      if (!error && code == kLinkedGraphCode && graph.hassuperimposedplots) {
        kept = std::make_unique<TGraphPoints>(kGraphAlongText, nullptr);
        kept->ReadSuperimposed(file, error);
      }
      Rect rect;
      if (!error && !inWorkspace && code != kLinkedGraphCode) ReadTFileShortRect(file, rect, -1, false, error);
      if (!error) opener.OpenAnalysis(code == kLinkedOldWordFreqCode ? kLinkedWordFreqCode : code, *settings,
                                      std::move(kept), rect);
    } else {
      // Nothing after an item this program does not know can be read.
      WriteDebugLog("Linked analyses: unknown item " + std::to_string(code));
      break;
    }
    if (!accepted && !error && inWorkspace) {
      opener.DropWorkspace();
      inWorkspace = false;
    }
    if (!error && accepted) ReadLinkedInt(file, code, error);
  }
  if (inWorkspace && !error && accepted) opener.EndWorkspace(frontIndex);
}
