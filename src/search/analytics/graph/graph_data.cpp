#include "search/analytics/graph/graph_data.h"

#include <cctype>

#include "foundation/string_arrays.h"
#include "foundation/text_sizes_colours.h"
#include "foundation/typed_arrays.h"
#include "modules/entry/module_entry.h"
#include "modules/text/proto_version.h"
#include "modules/text/version.h"
#include "platform/text/string_lists.h"
#include "search/analytics/graph/graph_points.h"
#include "settings/appearance/appearance_settings_file.h"
#include "settings/records/analysis_display_rec.h"

namespace {

constexpr int16_t kGraphStringList = 400;
constexpr int16_t kGraphTitleIndex = 23;
constexpr int16_t kGraphBookNamesList = 14300;
constexpr int16_t kGraphBookAbbrevsList = 14301;

void GraphDataCopyDisplay(std::unique_ptr<TGraphicsDisplayRec>& to, const TGraphicsDisplayRec& from) {
  std::unique_ptr<TRecord> copy(from.Clone());
  if (dynamic_cast<TGraphicsDisplayRec*>(copy.get()) == nullptr) return;
  to.reset(static_cast<TGraphicsDisplayRec*>(copy.release()));
}

void GraphDataCopyList(std::unique_ptr<TStrArray>& to, const std::unique_ptr<TStrArray>& from) {
  if (from == nullptr) {
    to.reset();
    return;
  }
  to.reset(from->Clone());
}

}  // namespace

std::string GraphBookTitleCase(const std::string& name) {
  std::string out = name;
  size_t i = 0;
  while (i < out.size() && (std::isdigit(static_cast<unsigned char>(out[i])) || out[i] == ' ')) ++i;
  // The first letter stays; ASCII letters after it go to lower case (other
  // bytes are parts of characters and are left alone).
  for (size_t j = i + 1; j < out.size(); ++j) {
    const auto c = static_cast<unsigned char>(out[j]);
    if (c < 0x80) out[j] = static_cast<char>(std::tolower(c));
  }
  return out;
}

// ------------------------------------------------------------------ hit filter

TGraphHitData::TGraphHitData()
    : fCriteria(std::make_unique<TSortTypeArray>()), fCriteriaValues(std::make_unique<TLongIntArray>()) {}

TGraphHitData::~TGraphHitData() = default;

// ------------------------------------------------------------------ view state

void TGraphDataView::CopyStateFrom(const TGraphDataView& other) {
  if (&other == this) return;
  TGraphData* owner = fOwner;
  fTitleHeight = other.fTitleHeight;
  fZoom = other.fZoom;
  fBarLabelWidth = other.fBarLabelWidth;
  fPieDiameter = other.fPieDiameter;
  fScrollH = other.fScrollH;
  fScrollMax = other.fScrollMax;
  fPressedTitle = other.fPressedTitle;
  fSelectedPlot = other.fSelectedPlot;
  fSelectedItem = other.fSelectedItem;
  fPlotArea = other.fPlotArea;
  fOrigin = other.fOrigin;
  fOwner = owner;
}

void TGraphDataView::ScrollBy(int32_t direction) {
  if (direction == 0) return;
  const int64_t next = static_cast<int64_t>(fScrollH) + (direction < 0 ? -kScrollStep : kScrollStep);
  const int64_t limit = fScrollMax > 0 ? fScrollMax : 0;
  fScrollH = static_cast<int32_t>(next < 0 ? 0 : next > limit ? limit : next);
}

void TGraphDataView::SetOrigin(const PointF& point) {
  auto toShort = [](float value) {
    const int32_t r = RoundSingleToInt(value);
    return static_cast<int16_t>(r < -32768 ? -32768 : r > 32767 ? 32767 : r);
  };
  fOrigin.h = toShort(point.h);
  fOrigin.v = toShort(point.v);
}

// ------------------------------------------------------------------ graph

TGraphData::TGraphData(int16_t kind, TSearchResults* results, TStatInfo* statInfo, int16_t chartSize,
                       int16_t docKind)
    : fGraphKind(kind),
      fDocKind(docKind),
      fChartSize(chartSize),
      fResults(results),
      fStatInfo(statInfo),
      fDataView(std::make_unique<TGraphDataView>(this)),
      fThePoints(std::make_unique<TGraphPoints>(kind, this)),
      fDisplay(std::make_unique<TGraphicsDisplayRec>()) {
  GetListStringMac(kGraphStringList, kGraphTitleIndex, fTitle);
}

TGraphData::~TGraphData() = default;

void TGraphData::CopyFrom(const TGraphData& other) {
  if (&other == this) return;
  fChartSize = other.fChartSize;
  fKeptPlots = other.fKeptPlots;
  fView = other.fView;
  fFrame = other.fFrame;
  fCountClass = other.fCountClass;
  fTitle = other.fTitle;
  fAxisCaption = other.fAxisCaption;
  fControlsShown = other.fControlsShown;
  fJobRunning = other.fJobRunning;
  fBlankLabels = other.fBlankLabels;
  // The copy may be used on another thread: it opens the module for itself.
  fModule = other.fModule != nullptr ? GetTextModule(other.fModule->GetModuleName(), 0) : nullptr;
  fDataView->CopyStateFrom(*other.fDataView);
  fThePoints->CopyFrom(*other.fThePoints);
  GraphDataCopyDisplay(fDisplay, *other.fDisplay);
  GraphDataCopyList(fBookNames, other.fBookNames);
  GraphDataCopyList(fBookAbbrevs, other.fBookAbbrevs);
}

int16_t TGraphData::InitDisplay(const TGraphicsDisplayRec* record, bool fromRecord) {
  if (fromRecord && record != nullptr) {
    GraphDataCopyDisplay(fDisplay, *record);
  } else if (fModule != nullptr && fModule->fGraphDisplay != nullptr) {
    GraphDataCopyDisplay(fDisplay, *fModule->fGraphDisplay);
  } else {
    TAppearanceSettingsFile appearance;
    bool error = false;
    TDictionaryPtr stored = appearance.GetObj(kResearchGraphDefaultsKey, 1, error);
    if (!error && stored != nullptr) ReadResearchGraphDefaults(stored.get(), *fDisplay);
  }
  if (!fromRecord && IsNightMode()) fDisplay->useblackbkgd = true;
  fDisplay->thetype = fGraphKind;
  return fGraphKind;
}

void TGraphData::GetBookLists(TStrArray*& names, TStrArray*& abbrevs) {
  if (fBookNames == nullptr) {
    fBookNames = std::make_unique<TStrArray>();
    std::string name;
    for (int16_t i = 1; i <= kGraphStandardBooks; ++i) {
      GetListStringMac(kGraphBookNamesList, i, name);
      fBookNames->Add(GraphBookTitleCase(name));
    }
  }
  if (fBookAbbrevs == nullptr) {
    fBookAbbrevs = std::make_unique<TStrArray>();
    std::string abbrev;
    for (int16_t i = 1; i <= kGraphStandardBooks; ++i) {
      GetListStringMac(kGraphBookAbbrevsList, i, abbrev);
      fBookAbbrevs->Add(abbrev);
    }
  }
  names = fBookNames.get();
  abbrevs = fBookAbbrevs.get();
}
