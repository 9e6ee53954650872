#pragma once
// The analysis windows a search window saved with it in older files: a block
// after the search's own record. The older block lists the windows' settings
// by kind and opens nothing; the newer one is a list of tagged items (a
// workspace window with its link zone, its end, and one analysis window per
// item). Reading is kept apart from opening so a damaged block is stepped
// through the same way whoever opens the windows.

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/rect_record.h"

class TDocument;
class TFile;
class TGraphPoints;
class TRecord;
class TStatInfo;
class TWorkspaceExtraSaveRec;
class TWorkspaceSaveRec;
class TWorkspace;
class TZone;

// Item codes of the newer block; 14 to 17 are also the analysis windows'
// own record kinds, and 19 is read as 16.
inline constexpr int32_t kLinkedEndCode = -1;
inline constexpr int32_t kLinkedWorkspaceEndCode = -2;
inline constexpr int32_t kLinkedWorkspaceCode = -3;
inline constexpr int32_t kLinkedStatCode = 14;
inline constexpr int32_t kLinkedConcordCode = 15;
inline constexpr int32_t kLinkedWordFreqCode = 16;
inline constexpr int32_t kLinkedGraphCode = 17;
inline constexpr int32_t kLinkedOldWordFreqCode = 19;
// The newest workspace layout this program reads.
inline constexpr int32_t kLinkedWorkspaceVersion = 5;

// What the block's items make.
class TLinkedAnalysisOpener {
 public:
  virtual ~TLinkedAnalysisOpener() = default;
  // A workspace window for the analyses that follow, with a link zone for
  // the search as its current zone. extra is nil when none was stored.
  virtual void BeginWorkspace(const TWorkspaceSaveRec& window, const TWorkspaceExtraSaveRec* extra) = 0;
  // The workspace is complete: its tab frontIndex comes forward and it is shown.
  virtual void EndWorkspace(int32_t frontIndex) = 0;
  // The workspace begun is dropped (a newer layout ended the block).
  virtual void DropWorkspace() = 0;
  // A newer workspace layout than this program reads: the user is told.
  virtual void NewerWorkspace() = 0;
  // One analysis window of the code (14 to 17; 19 comes as 16) with its
  // settings; kept holds a graph's kept plots (nil when none). rect is empty
  // inside a workspace and for a graph.
  virtual void OpenAnalysis(int32_t code, const TRecord& settings, std::unique_ptr<TGraphPoints> kept,
                            const Rect& rect) = 0;
};

// Reads the block at the file's position. concordance: the search's record
// says the older layout holds concordance windows. accepted goes false on a
// newer workspace layout; error is the file's (a cut or damaged block, or a
// count larger than the bytes left). Windows opened before either stay.
void ReadLinkedAnalyses(TFile* file, bool concordance, bool& accepted, bool& error, TLinkedAnalysisOpener& opener);

// Opens the block's windows on screen, linked to the search of info.
class TLinkedAnalysisWindows : public TLinkedAnalysisOpener {
 public:
  explicit TLinkedAnalysisWindows(TStatInfo* info);
  ~TLinkedAnalysisWindows() override;
  void BeginWorkspace(const TWorkspaceSaveRec& window, const TWorkspaceExtraSaveRec* extra) override;
  void EndWorkspace(int32_t frontIndex) override;
  void DropWorkspace() override;
  void NewerWorkspace() override;
  void OpenAnalysis(int32_t code, const TRecord& settings, std::unique_ptr<TGraphPoints> kept,
                    const Rect& rect) override;

  // The windows made so far (analysis windows and workspace windows).
  int32_t fOpened = 0;
  std::string fFileName;

 private:
  // The window the analyses go to now: the workspace being filled (its
  // link zone made with its first analysis), else a new one per window.
  TWorkspace* Target(const Rect& rect);
  void Show(TDocument* doc);

  TStatInfo* fInfo;
  TWorkspace* fWorkspace = nullptr;
  TZone* fZone = nullptr;
};

// Moves the analysis windows of one search to another: each list of from
// that holds windows replaces to's, every window follows the new search, and
// the link zones of the old search become the new one's.
void MoveLinkedAnalyses(TStatInfo* from, TStatInfo* to);

// A restored analysis window follows the search of info again (the session
// reader's re-attach step); graph windows as well as the other analyses.
void RelinkAnalysis(TDocument* analysis, TStatInfo* info);

