#pragma once
// One hit graph: its kind, the search it analyses, its display settings, the
// view state it is drawn in and its plots (TGraphData); the hit filter of one
// plot or clicked element (TGraphHitData).

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/obj.h"
#include "foundation/rect_record.h"
#include "foundation/record.h"

class TGraphData;
class TGraphPoints;
class TGraphicsDisplayRec;
class TLongIntArray;
class TProtoVersion;
class TSearchResults;
class TSortTypeArray;
class TStatInfo;
class TStrArray;
class TWdStatInfoArray;

// Document kinds of the analysed search.
inline constexpr int16_t kGraphFromSearchTab = 1;
inline constexpr int16_t kGraphFromToolSearch = 6;
inline constexpr int16_t kGraphFromLibrarySearch = 15;
// Books of the lists used for modules without a book table.
inline constexpr int32_t kGraphStandardBooks = 84;

// The hits of one plot or of one clicked element.
class TGraphHitData : public TRecord {
 public:
  TGraphHitData();
  ~TGraphHitData() override;
  std::string ClassName() const override { return "TGraphHitData"; }

  int32_t fModuleIndex = 0;  // 0: the graph's own search
  int32_t fNumHits = 0;
  std::unique_ptr<TSortTypeArray> fCriteria;
  std::unique_ptr<TLongIntArray> fCriteriaValues;
  const TObj* fTagData = nullptr;                  // borrowed; nil for tools
  const TWdStatInfoArray* fHitWords = nullptr;     // borrowed
  const TWdStatInfoArray* fAltHitWords = nullptr;  // borrowed; used instead when set
  bool fUseTags = false;
  bool fUseSyntax = false;
  bool fRightToLeft = false;
  bool fTranslit = false;
};

// Where and how a graph is drawn.
class TGraphDataView : public TObj {
 public:
  static constexpr int32_t kScrollStep = 50;

  explicit TGraphDataView(TGraphData* owner) : fOwner(owner) {}
  std::string ClassName() const override { return "TGraphDataView"; }

  // Every field but the owner.
  void CopyStateFrom(const TGraphDataView& other);
  // One step left (negative) or right, kept inside 0..fScrollMax.
  void ScrollBy(int32_t direction);
  // Each coordinate rounded half away from zero.
  void SetOrigin(const PointF& point);
  void ClearOrigin() { fOrigin = Point{}; }

  TGraphData* fOwner = nullptr;
  int16_t fTitleHeight = 0;  // the legend band at the bottom
  float fZoom = 1.0f;
  int32_t fBarLabelWidth = 0;
  int32_t fPieDiameter = 0;
  int32_t fScrollH = 0;
  int32_t fScrollMax = 0;
  int32_t fPressedTitle = 0;
  int32_t fSelectedPlot = 0;
  int32_t fSelectedItem = 0;  // 0: none
  Rect fPlotArea;
  Point fOrigin;
};

class TGraphData : public TObj {
 public:
  TGraphData(int16_t kind, TSearchResults* results, TStatInfo* statInfo, int16_t chartSize, int16_t docKind);
  ~TGraphData() override;
  TGraphData(const TGraphData&) = delete;
  TGraphData& operator=(const TGraphData&) = delete;
  std::string ClassName() const override { return "TGraphData"; }

  // A report's copy of a window's graph; the module is reopened by name.
  void CopyFrom(const TGraphData& other);
  // The display settings: the given record when fromRecord, else the
  // module's own, else the stored defaults; night mode darkens a new graph.
  // Answers the graph's kind, which the display record also takes.
  int16_t InitDisplay(const TGraphicsDisplayRec* record, bool fromRecord);
  // Books of modules without a book table, made on first use.
  void GetBookLists(TStrArray*& names, TStrArray*& abbrevs);

  TGraphPoints* Points() const { return fThePoints.get(); }

  int16_t fGraphKind = 0;
  int16_t fDocKind = 0;
  int16_t fChartSize = 4;
  int32_t fKeptPlots = 0;
  TObj* fView = nullptr;  // nil when drawn into fFrame
  Rect fFrame;
  int32_t fCountClass = 0;
  TSearchResults* fResults = nullptr;  // not owned
  TStatInfo* fStatInfo = nullptr;      // not owned
  std::unique_ptr<TGraphDataView> fDataView;
  TProtoVersion* fModule = nullptr;  // not owned
  std::unique_ptr<TGraphPoints> fThePoints;
  std::unique_ptr<TGraphicsDisplayRec> fDisplay;
  std::unique_ptr<TStrArray> fBookNames;
  std::unique_ptr<TStrArray> fBookAbbrevs;
  std::string fTitle;
  std::string fAxisCaption;  // "%@" stands for the density
  bool fControlsShown = true;
  bool fJobRunning = false;
  // The word and pie charts draw each legend title as a single blank.
  bool fBlankLabels = false;
};

// A book name as the graph shows it: leading digits, blanks and the first
// letter kept, the rest in lower case ("1 SAMUEL" -> "1 Samuel").
std::string GraphBookTitleCase(const std::string& name);
