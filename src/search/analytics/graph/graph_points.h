#pragma once
// The plots of one hit graph and the tables of its axes: the points of a plot
// (TGraphPtsArray) in its plot record (TPtsGroupRec), the seven plots of a
// graph, the book and chapter ticks of the horizontal axis, the plot labels,
// the distinct hit words of a split graph, and the block a graph window
// stores for its kept plots (TSuperimposeGraphRec, then each plot with its
// points).

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/record.h"
#include "foundation/typed_arrays.h"

class TBooleanArray;
class TByteBuffer;
class TFile;
class TGraphData;
class TStrArray;
class TWdGroupArray;

// Graph kinds, the same numbers as the graph window's kinds.
inline constexpr int16_t kGraphAlongText = 2;
inline constexpr int16_t kGraphAlongTextByItem = 3;
inline constexpr int16_t kGraphBarChart = 7;
inline constexpr int16_t kGraphPieChart = 8;
inline constexpr int16_t kGraphFrequencyBars = 13;
inline constexpr int16_t kGraphTextComparison = 15;
// A graph always holds this many plots, whatever number is in use.
inline constexpr int32_t kGraphMaxPlots = 7;

// Kinds 7, 8 and 13 count items; the others follow the text.
bool IsItemChartKind(int16_t kind);

// The points of one plot: value, x and y of point i at entry i of each array.
class TGraphPtsArray : public TObj {
 public:
  static constexpr int32_t PointSize = 12;  // stored: int32 value, float32 x, float32 y

  std::string ClassName() const override { return "TGraphPtsArray"; }

  int32_t Count() const { return fValues.Count(); }
  void Clear();
  // Points 1..n become 0, 0, 0 and the arrays are cut to n.
  void SetCount(int32_t n);
  void Truncate(int32_t n);
  int32_t GetValue(int32_t i) const { return fValues.Get(i); }
  float GetX(int32_t i) const { return fX.Get(i); }
  float GetY(int32_t i) const { return fY.Get(i); }
  void SetValue(int32_t value, int32_t i);
  void AddToValue(int32_t delta, int32_t i);
  void SetX(int32_t i, float x);
  void SetY(int32_t i, float y);
  // Value with x and y of 0 before point i.
  void InsertPoint(int32_t value, int32_t i);
  void Assign(const TGraphPtsArray& other);
  // n points of 12 bytes from the buffer's start; the caller has checked that
  // the buffer holds them. The arrays become exactly those points.
  void ReadPoints(const TByteBuffer& buffer, bool swap, int32_t n);
  // Points 1..n (every point when n is past the count) at pos; pos ends
  // past them and the buffer grows to hold them.
  void WritePoints(TByteBuffer& buffer, bool swap, int32_t& pos, int32_t n) const;

  TLongIntArray fValues;
  TSingleArray fX;
  TSingleArray fY;
};

// One plot.
class TPtsGroupRec : public TRecord {
 public:
  static constexpr int32_t kStoredSize = 273;
  static constexpr int32_t kTitleField = 256;  // length byte and up to 255 bytes

  TPtsGroupRec();
  ~TPtsGroupRec() override;
  std::string ClassName() const override { return "TPtsGroupRec"; }
  TRecord* Clone() const override;
  void ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) override;
  void WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const override;

  TGraphPtsArray* fPoints = nullptr;  // owned
  int32_t fNumPoints = 0;
  int32_t fMaxValue = 0;
  int16_t fBarWidth = 0;
  int16_t fLanguage = 0;
  std::string fTitle;
  bool fTitleIsAnsi = false;
};

// Object arrays with a typed Get: the object at a 1-based index, nil outside.
class TPtsGroupArray : public TObjectArray {
 public:
  TPtsGroupArray() : TObjectArray(kGraphMaxPlots) {}
  TPtsGroupRec* Get(int32_t i) const { return dynamic_cast<TPtsGroupRec*>(TObjectArray::Get(i)); }
};

// One distinct hit word of a graph split by item: the class it was described
// under and the word statistics' forty-byte description. Never stored.
class TWordHitRec : public TRecord {
 public:
  static constexpr int32_t kInfoCount = 10;
  std::string ClassName() const override { return "TWordHitRec"; }
  TRecord* Clone() const override;
  void ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) override;

  int16_t fClass = 0;
  int32_t fWordInfo[kInfoCount] = {};
};

class TWordHitHandle : public TObjectArray {
 public:
  TWordHitRec* Get(int32_t i) const { return dynamic_cast<TWordHitRec*>(TObjectArray::Get(i)); }
};

// One word list per plot.
class TWordHitHandleArray : public TObjectArray {
 public:
  TWordHitHandleArray();
  ~TWordHitHandleArray() override;
  TWordHitHandle* Get(int32_t i) const { return dynamic_cast<TWordHitHandle*>(TObjectArray::Get(i)); }
};

// One book on the horizontal axis.
class TBookCoordRec : public TRecord {
 public:
  std::string ClassName() const override { return "TBookCoordRec"; }
  TRecord* Clone() const override;
  std::u16string ToUString(const std::u16string& prefix) const override;

  int16_t bookNum = 0;
  int16_t bkHPos = 0;       // the book's end
  int16_t bkLabelHPos = 0;  // left edge of its label
  bool showAbbrev = false;
  bool showBkName = false;
};

class TBookCoordArray : public TObjectArray {
 public:
  TBookCoordRec* Get(int32_t i) const { return dynamic_cast<TBookCoordRec*>(TObjectArray::Get(i)); }
};

// Chapter ticks as pairs: pair j is the chapter printed at 2j-1 and its
// pixel position at 2j.
class TChapCoordArray : public TIntArray {
 public:
  TIntArray* Clone() const override;
  std::u16string ToUString(const std::u16string& prefix) const override;
  void SetChapNum(int16_t value, int32_t j) {
    if (ValidPair(j)) Put(value, 2 * j - 1);
  }
  void SetChapHPos(int16_t value, int32_t j) {
    if (ValidPair(j)) Put(value, 2 * j);
  }
  int16_t GetChapNum(int32_t j) const { return ValidPair(j) ? Get(2 * j - 1) : 0; }
  int16_t GetChapHPos(int32_t j) const { return ValidPair(j) ? Get(2 * j) : 0; }
  int32_t PairCount() const { return Count() / 2; }

 private:
  static bool ValidPair(int32_t j) { return j >= 1 && j <= INT32_MAX / 2; }
};

// The label of one plot: one of the two texts is set.
class TCompareBrowserLabel : public TObj {
 public:
  std::string ClassName() const override { return "TCompareBrowserLabel"; }
  int16_t fLanguage = 1;
  std::string fText;
  std::u16string fTextU;
};

class TCompareBrowserLabelArray : public TObjectArray {
 public:
  ~TCompareBrowserLabelArray() override;
  void AddLabel(int16_t language, const std::string& text);
  void AddLabelU(const std::u16string& text);
  void InsertLabelU(const std::u16string& text, int32_t i);
  // Language 1 and empty texts for a label that is not there.
  void GetLabel(int32_t i, int16_t& language, std::u16string& textU, std::string& text) const;
  // Every label freed and the list emptied.
  void FreeLabels();
  // New labels with the other's languages and texts.
  void AssignCopies(const TCompareBrowserLabelArray& other);
};

// Head of the stored kept plots.
class TSuperimposeGraphRec : public TRecord {
 public:
  static constexpr int32_t kStoredSize = 120;
  static constexpr int32_t kNameField = 32;  // length byte and up to 31 bytes

  std::string ClassName() const override { return "TSuperimposeGraphRec"; }
  TRecord* Clone() const override;
  void ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) override;
  void WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const override;

  int32_t fNumPlots = 0;
  int32_t fRangeStart = 0;
  int32_t fRangeEnd = 0;
  int32_t fRangeCount = 0;
  std::string fModuleName;
  std::string fRangeName;
};

// All plots of one graph and the tables of its axes.
class TGraphPoints : public TObj {
 public:
  TGraphPoints(int16_t kind, TGraphData* owner);
  ~TGraphPoints() override;
  TGraphPoints(const TGraphPoints&) = delete;
  TGraphPoints& operator=(const TGraphPoints&) = delete;
  std::string ClassName() const override { return "TGraphPoints"; }

  // A report's copy of a window's graph.
  void CopyFrom(const TGraphPoints& other);
  // A new search replaces the current plots: one key, -1, and its label.
  void ResetPlotKeys();
  // The stored kept plots at the file's position. A damaged block leaves err
  // set, the plot it broke in without points and the graph with one plot; a
  // plot count outside 1..7 is refused before anything is read for it.
  void ReadSuperimposed(TFile* file, bool& err);
  // The block ReadSuperimposed reads: the head, then plots 1..fNumPlots with
  // their points in use.
  void WriteSuperimposed(TFile* file, bool& err) const;

  TPtsGroupRec* Plot(int32_t i) const { return fPlots.Get(i); }

  int16_t fGraphKind = 0;
  TGraphData* fGraphData = nullptr;  // the owner
  int32_t fNumPlots = 1;
  int32_t fNumWordGroups = 0;
  int32_t fNumBooks = 0;
  int32_t fNumChapters = 0;
  int32_t fNumRangeBreaks = 0;
  int32_t fGridStep = 1;
  int32_t fMaxValue = 1;
  int32_t fTickStep = 2;
  int32_t fRangeStart = 0;
  int32_t fRangeEnd = 0;
  int32_t fRangeCount = 0;
  std::string fModuleName;
  std::string fRangeName;  // MacRoman
  TLongIntArray fPlotKeys;
  TCompareBrowserLabelArray fLabels;
  TPtsGroupArray fPlots;
  // Item charts only (kinds 7, 8 and 13), else nil.
  std::unique_ptr<TStrArray> fBarLabels1;
  std::unique_ptr<TStrArray> fBarLabels2;
  std::unique_ptr<TStrArray> fBarLabels3;
  std::unique_ptr<TStrArray> fBarLabels4;
  std::unique_ptr<TBooleanArray> fBarIsUnicode;
  std::unique_ptr<TLongIntArray> fBarKeys;
  TPtsGroupRec fTotalPlot;
  // Graphs along the text only, else nil. The object arrays own their records.
  std::unique_ptr<TWdGroupArray> fWordGroups;
  std::unique_ptr<TBookCoordArray> fBookCoords;
  std::unique_ptr<TChapCoordArray> fChapCoords;
  std::unique_ptr<TLongIntArray> fRangeBreaks;
};
