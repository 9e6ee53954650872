#pragma once
// TNewGraphDoc: the hit-graph window of a search. It draws the hits of one
// search tab, tool search or search across the library as a graph of its
// kind (hits along the text, split by word, bars, pie, word-frequency bars,
// text comparison), follows the search as it runs again, keeps earlier plots
// and earlier results to go back to, zooms and scrolls, and keeps its state
// in sessions (record kind 17). The state of its controls is kept here, so
// the window works the same with or without its view; the view mirrors it.

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "documents/core/text_documents.h"
#include "foundation/rect_record.h"

class TGraphData;
class TGraphicsDisplayRec;
class TMenu;
class TNewGraphDoc;
class TObjectArray;
class TProtoVersion;
class TSearchResults;
class TStatInfo;
struct TGraphMenuEntry;
struct TGraphWindowRecord;

inline constexpr int16_t kGraphDocKind = 4;
// Zoom steps are quarter doublings; the factor stays within 1..8.
inline constexpr double kGraphZoomStep = 1.1892071;
inline constexpr double kGraphZoomMax = 8.0;
inline constexpr double kGraphZoomMin = 1.0;
inline constexpr double kGraphZoomTolerance = 1e-7;
// A duplicate opens this far right and down of its source.
inline constexpr int16_t kGraphDuplicateOffset = 16;
inline constexpr int32_t kGraphScrollStep = 50;
// The control band along the top of the window.
inline constexpr int16_t kGraphBandHeight = 22;
// Menu command that goes back to the earlier results.
inline constexpr int16_t kGraphBackCommand = 39;
// The application's command (and item) that opens the graph display settings.
inline constexpr int16_t kGraphSettingsMenu = 140;
inline constexpr int16_t kGraphSettingsItem = 1;

// Counts and places the plots of the window's kind. The view hands in one
// with its render and bounds; without it the plots are counted unplaced.
class TGraphCompute {
 public:
  virtual ~TGraphCompute() = default;
  // changed: plots were added or dropped; redo: the computation asks to run
  // once more.
  virtual void Compute(TNewGraphDoc& doc, bool densityStep, bool& changed, bool& redo) = 0;
};

// What the view shows of the controls; kept by the document.
struct TGraphControlState {
  bool keepEnabled = false;
  bool clearEnabled = false;
  bool zoomInEnabled = true;
  bool zoomOutEnabled = false;
  bool scrollLeftShown = false;
  bool scrollRightShown = false;
  bool priorShown = false;
  bool captionShown = false;
  int32_t classPosition = 0;
  // The result-type popup: 1 tagged, 2 syntax data (0: the kind has none).
  int32_t resultType = 0;
  int32_t sliderMin = 0;
  int32_t sliderMax = 0;
  int32_t sliderValue = 0;
  int16_t captionIndex = 202;
};

class TNewGraphDoc : public TProtoGraphDoc {
 public:
  // A window of the kind (below 2: kind 2); with statInfo it follows that
  // search. restored: the saved state it comes back with (nil for a new
  // window). screenRect: where its window goes.
  TNewGraphDoc(TQuorvaModel* owner, int16_t kind, TStatInfo* statInfo, const TGraphWindowRecord* restored,
               const Rect& screenRect = Rect{});
  ~TNewGraphDoc() override;
  TNewGraphDoc(const TNewGraphDoc&) = delete;
  TNewGraphDoc& operator=(const TNewGraphDoc&) = delete;
  std::string ClassName() const override { return "TNewGraphDoc"; }

  // ---- overrides ----
  int16_t GetDocKind() override { return kGraphDocKind; }
  bool IsDocumentWindow() override { return true; }
  bool CanDuplicate() override { return true; }
  void Duplicate() override;
  void ResetResults() override;
  bool CanCopy() override { return true; }
  void SaveToWorkspace(TFile* file, bool& error) override;
  void WriteToFile(TFile* file, int16_t format, bool& error) override;
  void GetSaveNameIndex(int16_t& index) override { index = 25; }
  int16_t GetTileWeight() override { return 2; }
  void DoZoom(bool smaller, bool alternate) override;
  bool DoMenuCommand(int16_t command) override;
  void SearchResultsChanged() override;
  void SearchSettingsChanged() override;
  void GetHelpTopic(int16_t& topic) override;
  TObj* GetVersion() override;
  void FillItemMenu(int16_t item, TMenu* menu) override;
  // The intertext dialog's answer: its class (third argument), or the class
  // popup back where it was when cancelled.
  TActionResult HandleActionResponse(EActionType kind, const TActionArgs& args) override;
  // Graphs along the text leave out the control band above them.
  void GetPictureRect(bool selectionOnly, bool flag, BWRect& r) override;
  void HideControlsForPicture(bool restore, bool& done) override;
  // Prints through a view of its own that draws the graph onto the pages.
  TQuorvaView* CreatePrintView(bool selectionOnly, bool& failed) override;
  // The band's items (see the item numbers in graph_doc_controls.h); an
  // item the kind does not have is the base's.
  TControlItemInfo* GetItemInfo(int16_t item) override;
  void DoItemHit(int16_t item, const QuorvaEvent& event) override;
  void DoItemTrack(int16_t item, const QuorvaEvent& event) override;

  // ---- the graph ----
  int16_t Kind() const;
  int32_t Class() const;
  void SetClass(int32_t countClass);
  TGraphData* Graph() const { return fGraphData.get(); }
  // The analysed search is a search across the library.
  bool IsSearchAll() const;
  bool IsSearchAllLineGraph() const;
  // Tagged (bit 0) and syntax data (bit 10) of the results; with both, the
  // result-type popup picks one.
  void GetTagFlags(bool& tagged, bool& syntax) const;
  int32_t ClassToPopupPosition(int32_t countClass) const;
  int32_t PopupPositionToClass(int32_t position) const;
  // Lines of the class popup now.
  int32_t ClassPopupCount() const;
  std::vector<TGraphMenuEntry> ClassMenuEntries() const;
  // The class tried after countClass when a class yields no useful graph.
  int32_t NextClass(int32_t countClass) const;
  void ChooseClass();
  void Recompute(bool densityStep);
  void SetSearchResults(std::unique_ptr<TSearchResults> results);
  void SetSearchDoc(TDocument* search);
  // Follows the search of statInfo from now on (a restored window found its
  // search again, or the search was copied); its results come with the
  // search's next results.
  void LinkToSearch(TStatInfo* statInfo);
  void SetCompute(std::unique_ptr<TGraphCompute> compute);

  // ---- controls ----
  void UpdatePriorButtons();
  void UpdateCaption();
  void UpdateScrollZoomButtons();
  // The slider's range from the results, the density held inside it.
  void UpdateDensityRange();
  // Item 1: the next recomputation keeps the plots drawn so far.
  void KeepPlot();
  // Item 2: plots kept from earlier drop.
  void ClearKeptPlots();
  // Item 3: the class at the popup position.
  void ChooseClassPosition(int32_t position);
  // A class chosen outside the popup (the intertext dialog).
  void TakeClass(int32_t countClass);
  // Item 4: the slider at value.
  void TrackDensity(int32_t sliderValue);
  // Item 5: the options entry at position.
  void ChooseOption(int32_t position);
  // Items 6 and 7: the newest earlier results come back; nothing without.
  void GoBack();
  // Items 14 and 15.
  void ScrollBy(int32_t direction);
  // Item 9: 1 counts by tags, 2 by syntax data; the results' extra data
  // made for the other go.
  void ChooseResultType(int32_t value);
  // Narrower results from a click in the graph; the current ones are kept
  // to go back to.
  void PushResults(std::unique_ptr<TSearchResults> narrower);
  // The text exports of kinds 2 and 3: a save dialog, then WriteToFile.
  void ExportText(int16_t format);

  // The copy Duplicate opens: the same kind and settings, linked to the same
  // search unless the whole window is copied, its window moved 16 right and
  // 16 down; kind 2 takes the plots.
  std::unique_ptr<TNewGraphDoc> MakeDuplicate(bool wholeWindow, TQuorvaModel* owner = nullptr);
  // Where the window is on screen.
  Rect ScreenRect();

  int32_t fPriorClass = 0;
  TDocument* fSearchDoc = nullptr;  // not owned
  std::unique_ptr<TSearchResults> fSearchResults;
  std::unique_ptr<TObjectArray> fComparedModules;  // modules not owned
  // Newest last; each keeps the class in force with it in fUserValue.
  std::vector<std::unique_ptr<TSearchResults>> fPriorResults;
  std::unique_ptr<TGraphData> fGraphData;
  TStatInfo* fStatInfo = nullptr;  // not owned
  TObj* fThreadJob = nullptr;      // the running worker job; not owned
  // Written by a worker job, read on the main thread.
  std::atomic<bool> fResultsPending{false};
  int32_t fDensityMin = 100;
  int32_t fDensityMax = 100000;
  bool fKeepPlot = false;
  bool fComputed = false;
  // Shift held: a recomputation keeps the plots as the keep button does.
  bool fShiftKeeps = false;
  int32_t fRecomputes = 0;
  TGraphControlState fControls;
  Rect fScreenRect;

 private:
  void Link(TStatInfo* statInfo);
  void CreateControls(bool restoring);
  void TakeKeptPlots(const TGraphWindowRecord& restored);
  void TakeModule();
  void SetWindowName();
  bool FirstPlotUseful() const;
  void ComputeNow(bool densityStep, bool& changed, bool& redo);

  std::unique_ptr<TGraphCompute> fCompute;
};

class TByteBuffer;
class TWorkspace;
struct TSessionOpenRequest;

// The workspace a new graph window joins: the given one, else the one an
// analysis window would join.
TWorkspace* GraphWindowWorkspace(TWorkspace* into);
// Puts a graph window made for the workspace into it and shows it; false
// (the document freed) when it could not be placed.
bool PlaceGraphWindow(TNewGraphDoc* doc, TWorkspace* workspace);

// The session record of a graph window, read whole first: a damaged record
// opens nothing and ends the read with the file's error. Installed with the
// window's menu item (see the wiring README).
bool OpenGraphWindowRecord(int32_t code, TByteBuffer& buffer, int32_t& pos, bool swap,
                           const TSessionOpenRequest& request, bool& ok, TDocument*& made);
void WriteGraphWindowSessionRecord(TDocument* document, TByteBuffer& buffer, int32_t& pos, bool swap, bool& error);
