#include "search/analytics/graph/graph_points.h"

#include <algorithm>

#include "documents/core/text_documents.h"
#include "foundation/string_arrays.h"
#include "platform/data/byte_buffer.h"
#include "platform/data/record_fields.h"
#include "platform/files/file.h"
#include "platform/files/file_fields.h"
#include "platform/text/string_lists.h"

namespace {

constexpr int16_t kPlotLabelList = 300;
constexpr int16_t kPlotLabelIndex = 213;

void GraphPointsSkip(TByteBuffer* buffer, int32_t count, int32_t& pos) {
  if (buffer != nullptr) {
    for (int32_t i = 0; i < count; ++i) BufPutByte(buffer, 0, pos);
  } else {
    pos += count;
  }
}

std::u16string GraphPointsNumber(int32_t value) {
  const std::string s = std::to_string(value);
  return std::u16string(s.begin(), s.end());
}

// Object arrays here own what they hold; the base never frees.
void GraphPointsFreeAll(TObjectArray* array) {
  if (array != nullptr) array->FreeAll();
}

}  // namespace

bool IsItemChartKind(int16_t kind) {
  return kind == kGraphBarChart || kind == kGraphPieChart || kind == kGraphFrequencyBars;
}

// ------------------------------------------------------------------ points

void TGraphPtsArray::Clear() {
  fValues.Clear();
  fX.Clear();
  fY.Clear();
}

void TGraphPtsArray::SetCount(int32_t n) {
  n = std::max(n, 0);
  for (int32_t i = 1; i <= n; ++i) {
    fValues.Put(0, i);
    fX.Put(0.0f, i);
    fY.Put(0.0f, i);
  }
  Truncate(n);
}

void TGraphPtsArray::Truncate(int32_t n) {
  const auto count = static_cast<uint32_t>(std::max(n, 0));
  fValues.Truncate(count);
  fX.Truncate(count);
  fY.Truncate(count);
}

void TGraphPtsArray::SetValue(int32_t value, int32_t i) {
  if (i >= 1) fValues.Put(value, i);
}

void TGraphPtsArray::AddToValue(int32_t delta, int32_t i) {
  if (i >= 1) fValues.Put(fValues.Get(i) + delta, i);
}

void TGraphPtsArray::SetX(int32_t i, float x) {
  if (i >= 1) fX.Put(x, i);
}

void TGraphPtsArray::SetY(int32_t i, float y) {
  if (i >= 1) fY.Put(y, i);
}

void TGraphPtsArray::InsertPoint(int32_t value, int32_t i) {
  fValues.Insert(value, i);
  fX.Insert(0.0f, i);
  fY.Insert(0.0f, i);
}

void TGraphPtsArray::Assign(const TGraphPtsArray& other) {
  if (&other == this) return;
  fValues.Assign(other.fValues);
  fX.Assign(other.fX);
  fY.Assign(other.fY);
}

void TGraphPtsArray::ReadPoints(const TByteBuffer& buffer, bool swap, int32_t n) {
  Clear();
  n = std::clamp(n, 0, buffer.GetSize() / PointSize);
  for (int32_t i = 1; i <= n; ++i) {
    const int32_t at = (i - 1) * PointSize;
    fValues.Put(buffer.GetInt32(at, swap), i);
    fX.Put(buffer.GetSingle(at + 4, swap), i);
    fY.Put(buffer.GetSingle(at + 8, swap), i);
  }
}

void TGraphPtsArray::WritePoints(TByteBuffer& buffer, bool swap, int32_t& pos, int32_t n) const {
  n = std::clamp(n, 0, Count());
  if (static_cast<int64_t>(pos) + static_cast<int64_t>(n) * PointSize > buffer.GetSize())
    buffer.SetSize(pos + n * PointSize);
  for (int32_t i = 1; i <= n; ++i) {
    buffer.PutInt32(pos, GetValue(i), swap);
    buffer.PutSingle(pos + 4, GetX(i), swap);
    buffer.PutSingle(pos + 8, GetY(i), swap);
    pos += PointSize;
  }
}

// ------------------------------------------------------------------ one plot

TPtsGroupRec::TPtsGroupRec() : fPoints(new TGraphPtsArray()) {}

TPtsGroupRec::~TPtsGroupRec() { delete fPoints; }

TRecord* TPtsGroupRec::Clone() const {
  auto* copy = new TPtsGroupRec();
  copy->fPoints->Assign(*fPoints);
  copy->fNumPoints = fNumPoints;
  copy->fMaxValue = fMaxValue;
  copy->fBarWidth = fBarWidth;
  copy->fLanguage = fLanguage;
  copy->fTitle = fTitle;
  copy->fTitleIsAnsi = fTitleIsAnsi;
  return copy;
}

void TPtsGroupRec::ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) {
  pos += 4;  // reserved
  BufGetInt32(buffer, swap, fNumPoints, pos);
  BufGetInt32(buffer, swap, fMaxValue, pos);
  BufGetInt16(buffer, swap, fBarWidth, pos);
  BufGetInt16(buffer, swap, fLanguage, pos);
  BufGetPString(buffer, kTitleField, fTitle, pos);
  BufGetBoolean(buffer, fTitleIsAnsi, pos);
}

void TPtsGroupRec::WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const {
  BufPutInt32(buffer, 0, swap, pos);
  BufPutInt32(buffer, fNumPoints, swap, pos);
  BufPutInt32(buffer, fMaxValue, swap, pos);
  BufPutInt16(buffer, fBarWidth, swap, pos);
  BufPutInt16(buffer, fLanguage, swap, pos);
  BufPutPString(buffer, fTitle.substr(0, kTitleField - 1), kTitleField, pos);
  BufPutBoolean(buffer, fTitleIsAnsi, pos);
}

// ------------------------------------------------------------------ hit words

TRecord* TWordHitRec::Clone() const {
  auto* copy = new TWordHitRec();
  copy->fClass = fClass;
  std::copy(std::begin(fWordInfo), std::end(fWordInfo), std::begin(copy->fWordInfo));
  return copy;
}

void TWordHitRec::ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) {
  BufGetInt16(buffer, swap, fClass, pos);
  for (int32_t& value : fWordInfo) BufGetInt32(buffer, swap, value, pos);
}

TWordHitHandleArray::TWordHitHandleArray() : TObjectArray(kGraphMaxPlots) {
  for (int32_t i = 0; i < kGraphMaxPlots; ++i) Add(new TWordHitHandle());
}

TWordHitHandleArray::~TWordHitHandleArray() {
  for (int32_t i = 1; i <= Count(); ++i) GraphPointsFreeAll(Get(i));
  FreeAll();
}

// ------------------------------------------------------------------ axes

TRecord* TBookCoordRec::Clone() const {
  auto* copy = new TBookCoordRec();
  copy->bookNum = bookNum;
  copy->bkHPos = bkHPos;
  copy->bkLabelHPos = bkLabelHPos;
  copy->showAbbrev = showAbbrev;
  copy->showBkName = showBkName;
  return copy;
}

std::u16string TBookCoordRec::ToUString(const std::u16string& prefix) const {
  std::u16string s = TObj::ToUString(prefix);
  s += u"\r" + prefix + u"    bookNum: " + GraphPointsNumber(bookNum);
  s += u"\r" + prefix + u"bkHPos: " + GraphPointsNumber(bkHPos);
  s += u"\r" + prefix + u"bkLabelHPos: " + GraphPointsNumber(bkLabelHPos);
  s += u"\r" + prefix + u" showAbbrev: " + (showAbbrev ? u"true" : u"false");
  s += u"\r" + prefix + u" showBkName: " + (showBkName ? u"true" : u"false");
  return s;
}

TIntArray* TChapCoordArray::Clone() const {
  auto* copy = new TChapCoordArray();
  copy->Assign(*this);
  return copy;
}

std::u16string TChapCoordArray::ToUString(const std::u16string& prefix) const {
  std::u16string s = TObj::ToUString(prefix);
  for (int32_t j = 1; j <= PairCount(); ++j) {
    s += u"\r" + prefix + u"chapNum: " + GraphPointsNumber(GetChapNum(j)) + u" chapHPos: " +
         GraphPointsNumber(GetChapHPos(j));
  }
  return s;
}

// ------------------------------------------------------------------ labels

TCompareBrowserLabelArray::~TCompareBrowserLabelArray() { FreeLabels(); }

void TCompareBrowserLabelArray::AddLabel(int16_t language, const std::string& text) {
  auto* label = new TCompareBrowserLabel();
  label->fLanguage = language;
  label->fText = text;
  Add(label);
}

void TCompareBrowserLabelArray::AddLabelU(const std::u16string& text) {
  auto* label = new TCompareBrowserLabel();
  label->fTextU = text;
  Add(label);
}

void TCompareBrowserLabelArray::InsertLabelU(const std::u16string& text, int32_t i) {
  auto* label = new TCompareBrowserLabel();
  label->fTextU = text;
  Insert(label, std::clamp(i, 1, Count() + 1));
}

void TCompareBrowserLabelArray::GetLabel(int32_t i, int16_t& language, std::u16string& textU,
                                         std::string& text) const {
  const auto* label = dynamic_cast<const TCompareBrowserLabel*>(Get(i));
  language = label != nullptr ? label->fLanguage : 1;
  textU = label != nullptr ? label->fTextU : std::u16string();
  text = label != nullptr ? label->fText : std::string();
}

void TCompareBrowserLabelArray::FreeLabels() { FreeAll(); }

void TCompareBrowserLabelArray::AssignCopies(const TCompareBrowserLabelArray& other) {
  if (&other == this) return;
  FreeLabels();
  for (int32_t i = 1; i <= other.Count(); ++i) {
    auto* label = new TCompareBrowserLabel();
    other.GetLabel(i, label->fLanguage, label->fTextU, label->fText);
    Add(label);
  }
}

// ------------------------------------------------------------------ stored head

TRecord* TSuperimposeGraphRec::Clone() const {
  auto* copy = new TSuperimposeGraphRec();
  copy->fNumPlots = fNumPlots;
  copy->fRangeStart = fRangeStart;
  copy->fRangeEnd = fRangeEnd;
  copy->fRangeCount = fRangeCount;
  copy->fModuleName = fModuleName;
  copy->fRangeName = fRangeName;
  return copy;
}

void TSuperimposeGraphRec::ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) {
  for (int32_t* field : {&fNumPlots, &fRangeStart, &fRangeEnd, &fRangeCount}) BufGetInt32(buffer, swap, *field, pos);
  BufGetPString(buffer, kNameField, fModuleName, pos);
  BufGetPString(buffer, kNameField, fRangeName, pos);
  pos += 10 * 4;  // reserved
}

void TSuperimposeGraphRec::WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const {
  for (int32_t field : {fNumPlots, fRangeStart, fRangeEnd, fRangeCount}) BufPutInt32(buffer, field, swap, pos);
  BufPutPString(buffer, fModuleName.substr(0, kNameField - 1), kNameField, pos);
  BufPutPString(buffer, fRangeName.substr(0, kNameField - 1), kNameField, pos);
  GraphPointsSkip(buffer, 10 * 4, pos);
}

// ------------------------------------------------------------------ all plots

TGraphPoints::TGraphPoints(int16_t kind, TGraphData* owner) : fGraphKind(kind), fGraphData(owner) {
  for (int32_t i = 0; i < kGraphMaxPlots; ++i) fPlots.Add(new TPtsGroupRec());
  if (IsItemChartKind(kind)) {
    fBarLabels1 = std::make_unique<TStrArray>();
    fBarLabels2 = std::make_unique<TStrArray>();
    fBarLabels3 = std::make_unique<TStrArray>();
    fBarLabels4 = std::make_unique<TStrArray>();
    fBarIsUnicode = std::make_unique<TBooleanArray>();
    fBarKeys = std::make_unique<TLongIntArray>();
  } else {
    fWordGroups = std::make_unique<TWdGroupArray>();
    fBookCoords = std::make_unique<TBookCoordArray>();
    fChapCoords = std::make_unique<TChapCoordArray>();
    fRangeBreaks = std::make_unique<TLongIntArray>();
  }
}

TGraphPoints::~TGraphPoints() {
  fPlots.FreeAll();
  GraphPointsFreeAll(fWordGroups.get());
  GraphPointsFreeAll(fBookCoords.get());
}

void TGraphPoints::CopyFrom(const TGraphPoints& other) {
  if (&other == this) return;
  fNumPlots = other.fNumPlots;
  fNumWordGroups = other.fNumWordGroups;
  fNumBooks = other.fNumBooks;
  fNumChapters = other.fNumChapters;
  fNumRangeBreaks = other.fNumRangeBreaks;
  fGridStep = other.fGridStep;
  fMaxValue = other.fMaxValue;
  fTickStep = other.fTickStep;
  fRangeStart = other.fRangeStart;
  fRangeEnd = other.fRangeEnd;
  fRangeCount = other.fRangeCount;
  fModuleName = other.fModuleName;
  fRangeName = other.fRangeName;
  fPlotKeys.Assign(other.fPlotKeys);
  fLabels.AssignCopies(other.fLabels);
  fPlots.AssignClones(other.fPlots);
  // Item charts copy their item lists when the source has them.
  auto copyStrings = [](std::unique_ptr<TStrArray>& to, const std::unique_ptr<TStrArray>& from) {
    if (from == nullptr) return;
    if (to == nullptr) to = std::make_unique<TStrArray>();
    to->AssignFirst(*from, from->Count());
    to->Truncate(static_cast<uint32_t>(from->Count()));
  };
  copyStrings(fBarLabels1, other.fBarLabels1);
  copyStrings(fBarLabels2, other.fBarLabels2);
  copyStrings(fBarLabels3, other.fBarLabels3);
  copyStrings(fBarLabels4, other.fBarLabels4);
  if (other.fBarIsUnicode != nullptr) {
    if (fBarIsUnicode == nullptr) fBarIsUnicode = std::make_unique<TBooleanArray>();
    fBarIsUnicode->Assign(*other.fBarIsUnicode);
  }
  if (other.fBarKeys != nullptr) {
    if (fBarKeys == nullptr) fBarKeys = std::make_unique<TLongIntArray>();
    fBarKeys->Assign(*other.fBarKeys);
  }
  std::unique_ptr<TRecord> total(other.fTotalPlot.Clone());
  const auto& totalCopy = static_cast<const TPtsGroupRec&>(*total);
  fTotalPlot.fPoints->Assign(*totalCopy.fPoints);
  fTotalPlot.fNumPoints = totalCopy.fNumPoints;
  fTotalPlot.fMaxValue = totalCopy.fMaxValue;
  fTotalPlot.fBarWidth = totalCopy.fBarWidth;
  fTotalPlot.fLanguage = totalCopy.fLanguage;
  fTotalPlot.fTitle = totalCopy.fTitle;
  fTotalPlot.fTitleIsAnsi = totalCopy.fTitleIsAnsi;
  if (other.fWordGroups != nullptr && fWordGroups != nullptr)
    fWordGroups->CloneRange(*other.fWordGroups, 1, other.fWordGroups->Count(), fWordGroups->Count() + 1);
  if (other.fBookCoords != nullptr && fBookCoords != nullptr)
    fBookCoords->CloneRange(*other.fBookCoords, 1, other.fBookCoords->Count(), fBookCoords->Count() + 1);
  if (other.fChapCoords != nullptr && fChapCoords != nullptr) fChapCoords->Assign(*other.fChapCoords);
  if (other.fRangeBreaks != nullptr && fRangeBreaks != nullptr) fRangeBreaks->Assign(*other.fRangeBreaks);
}

void TGraphPoints::ResetPlotKeys() {
  fPlotKeys.Clear();
  fLabels.FreeLabels();
  fPlotKeys.Add(-1);
  std::u16string text;
  GetLocalizedListString(kStringsControls, kPlotLabelList, kPlotLabelIndex, text);
  fLabels.AddLabelU(text);
}

void TGraphPoints::ReadSuperimposed(TFile* file, bool& err) {
  if (err) return;
  TSuperimposeGraphRec head;
  ReadTFileObject(file, &head, -1, false, err);
  if (!err) {
    // Only seven plots exist: any other count is a damaged block.
    if (head.fNumPlots < 1 || head.fNumPlots > kGraphMaxPlots) {
      err = true;
    } else {
      fNumPlots = head.fNumPlots;
      fRangeStart = head.fRangeStart;
      fRangeEnd = head.fRangeEnd;
      fRangeCount = head.fRangeCount;
      fModuleName = head.fModuleName;
      fRangeName = head.fRangeName;
    }
  }
  for (int32_t i = 1; i <= fNumPlots && !err; ++i) {
    auto* plot = new TPtsGroupRec();
    ReadTFileObject(file, plot, -1, false, err);
    TObj* old = fPlots.Get(i);
    fPlots.Put(plot, i);
    if (old != nullptr) TObj::Free(old);
    if (err) {
      plot->fNumPoints = 0;
      break;
    }
    // The count is checked against the bytes left before the points are read.
    const int64_t bytes = static_cast<int64_t>(plot->fNumPoints) * TGraphPtsArray::PointSize;
    if (plot->fNumPoints < 0 || !TFileHoldsBytes(file, -1, bytes)) {
      err = true;
    } else {
      TByteBuffer buffer(static_cast<int32_t>(bytes));
      ReadTFileToBuffer(file, buffer, -1, static_cast<int32_t>(bytes), false, err);
      if (!err) plot->fPoints->ReadPoints(buffer, GetTFileSwap(file), plot->fNumPoints);
    }
    if (err) plot->fNumPoints = 0;
  }
  if (err) fNumPlots = 1;
}

void TGraphPoints::WriteSuperimposed(TFile* file, bool& err) const {
  if (err) return;
  TSuperimposeGraphRec head;
  head.fNumPlots = fNumPlots;
  head.fRangeStart = fRangeStart;
  head.fRangeEnd = fRangeEnd;
  head.fRangeCount = fRangeCount;
  head.fModuleName = fModuleName;
  head.fRangeName = fRangeName;
  WriteTFileObject(file, &head, -1, false, err);
  for (int32_t i = 1; i <= fNumPlots && !err; ++i) {
    TPtsGroupRec* plot = fPlots.Get(i);
    if (plot == nullptr) {
      err = true;
      break;
    }
    // The stored count is always the number of points that follow it.
    const int32_t n = std::clamp(plot->fNumPoints, 0, plot->fPoints->Count());
    std::unique_ptr<TRecord> copy(plot->Clone());
    auto* stored = static_cast<TPtsGroupRec*>(copy.get());
    stored->fNumPoints = n;
    WriteTFileObject(file, stored, -1, false, err);
    TByteBuffer buffer;
    int32_t pos = 0;
    plot->fPoints->WritePoints(buffer, GetTFileSwap(file), pos, n);
    if (!err && pos > 0) WriteTFileFromBuffer(file, buffer, -1, pos, false, err);
  }
}
