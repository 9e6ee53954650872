#pragma once
// Display records of the analysis windows that work on search hits: parsing
// list, statistics, hit graphs, word frequencies and concordance. Each keeps its
// options per module in the display settings files and has a fixed stored layout
// for the older binary files.

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/typed_arrays.h"
#include "settings/records/display_rec.h"

// ---- Parsing list ----------------------------------------------------------------------

class TParseDisplayRec : public TDisplayRec {
 public:
  static constexpr int32_t kParseItemCount = 14;
  // translit 1 turns the transliteration on.
  explicit TParseDisplayRec(int32_t translit);
  ~TParseDisplayRec() override;

  static constexpr int32_t StoredSize() { return 60; }

  TRecord* Clone() const override;
  void ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) override;
  void WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const override;
  // The 58-byte layout of older files, with 12 parse items.
  void ReadOldLayout(TByteBuffer* buffer, int32_t& pos, bool swap);
  TDictionary* ToDictionary() const override;
  void FromDictionary(const TDictionary* dict) override;
  bool DiffersFrom(const TDisplayRec* other, TDictionary*& diff) const override;

  // The dictionary form of the items: bit n set for each item n (1..14) on.
  int32_t ParseItemBits() const;

  int16_t size = 3;
  int16_t tagdisplay = 1;
  bool parseall = true;
  bool parsehits = false;
  bool nolemma = false;
  bool notags = false;
  bool nogloss = false;
  bool showtranslit = false;
  bool suppressroot = false;
  bool suppresssyntax = false;
  TBooleanArray* parseitems = nullptr;  // owned

 private:
  void ReadLayout(TByteBuffer* buffer, int32_t& pos, bool swap, int32_t itemCount, bool old);
};

// ---- Statistics ------------------------------------------------------------------------

using ESortType = int32_t;

// One sort order of the statistics window.
class TSortTypeArray : public TTypedArray<ESortType> {
 public:
  TSortTypeArray() : TTypedArray<ESortType>(12) {}
  TSortTypeArray* Clone() const;
};

// The 15 sort orders, one per statistics element; owned by the statistics record.
class TElementSortArray : public TObjectArray {
 public:
  TObjectArray* Create() const override { return new TElementSortArray(); }
  // 1-based; nil outside 1..count.
  TSortTypeArray* GetOrder(int32_t index) const;
};

class TStatisticsDisplayRec : public TDisplayRec {
 public:
  static constexpr int32_t kElementCount = 15;
  static constexpr int32_t kSortSlots = 12;
  // Number of values of "stat.elements": per order its count and 12 slots.
  static constexpr int32_t kElementsArraySize = kElementCount * (kSortSlots + 1);

  // flags: a module's version-info flags, which pick the default sort orders.
  explicit TStatisticsDisplayRec(int32_t flags);
  ~TStatisticsDisplayRec() override;

  static constexpr int32_t StoredSize() { return 472; }

  void SetDefaults(int32_t flags);
  // When countmode is 0, derives it from tagdisplay.
  void FillCountMode();

  TRecord* Clone() const override;
  void ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) override;
  void WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const override;
  TDictionary* ToDictionary() const override;
  void FromDictionary(const TDictionary* dict) override;
  bool DiffersFrom(const TDisplayRec* other, TDictionary*& diff) const override;

  TSortTypeArray* GetOrder(int32_t index) const { return elements->GetOrder(index); }
  bool SameOrders(const TStatisticsDisplayRec& other) const;

  int16_t size = 3;
  int16_t tagdisplay = 1;
  int16_t sort = 1;
  int16_t flags = 0;
  int16_t countmode = 1;
  int16_t secondsort = 1;
  int16_t oldsortmode = 0;  // binary layout only
  int32_t numelements = kElementCount;
  TElementSortArray* elements = nullptr;  // owned, with its 15 orders
  bool suppressroot = false;
  bool suppressnameupdate = false;
  bool oldsortswap = false;  // binary layout only

 private:
  void CopyOrdersFrom(const TStatisticsDisplayRec& other);
};

// ---- Hit graphs ------------------------------------------------------------------------

class TGraphicsDisplayRec : public TDisplayRec {
 public:
  static constexpr int32_t kPlotColors = 7;
  TGraphicsDisplayRec();
  ~TGraphicsDisplayRec() override;

  static constexpr int32_t StoredSize() { return 136; }

  TRecord* Clone() const override;
  // Version 0 is the 80-byte older layout; any other version the current one.
  void ReadFromBufferVersion(TByteBuffer* buffer, int32_t version, int32_t& pos, bool swap) override;
  void ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) override;
  void WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const override;
  TDictionary* ToDictionary() const override;
  void FromDictionary(const TDictionary* dict) override;
  bool DiffersFrom(const TDisplayRec* other, TDictionary*& diff) const override;

  // Item 1..7 of the plot colours, 0 for a missing item.
  int16_t PlotColor(int32_t index) const;

  int16_t axissize = 1;
  int16_t titlesize = 4;
  int16_t thetype = 2;
  int16_t thestyle = 3;
  int16_t thesuperimpose = 1;
  int32_t theclass = 0;
  int16_t sumplotcolor = 1;
  int16_t zoomnumber = 0;
  int16_t chartlabelpos = 2;
  TIntArray* plotcolor = nullptr;  // owned
  int32_t nwdsdensity = 1000;
  int32_t offseth = 0;
  std::string fontname;
  bool showtotalplot = false;
  bool hassuperimposedplots = false;
  bool useblackbkgd = false;
  bool showgrid = true;
  bool normalizehits = false;
  bool hasbeenmodified = false;
  bool suppressnameupdate = false;
  bool usesamecolor = false;
  bool sortbycount = false;
  bool showchapterdetails = false;
  bool showpercentage = false;

 private:
  void ReadCommonStart(TByteBuffer* buffer, int32_t& pos, bool swap);
};

// ---- Word frequencies ------------------------------------------------------------------

class TWdFreqDisplayRec : public TDisplayRec {
 public:
  static constexpr int32_t StoredSize() { return 80; }

  TRecord* Clone() const override;
  void ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) override;
  void WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const override;
  TDictionary* ToDictionary() const override;
  void FromDictionary(const TDictionary* dict) override;
  bool DiffersFrom(const TDisplayRec* other, TDictionary*& diff) const override;

  int16_t fontsize = 1;
  int16_t tablesortmode = 0;
  int16_t differencesize = 3;
  int32_t nwddensity = 1000;
  std::string fontname = "Helvetica";
  bool showchapters = false;
  bool showratio = true;
  bool showwdcount = false;
  bool showversecount = false;
  bool suppressnameupdate = false;
};

// ---- Concordance -----------------------------------------------------------------------

class TConcordDisplayRec : public TDisplayRec {
 public:
  TConcordDisplayRec();

  static constexpr int32_t StoredSize() { return 72; }

  void SetDefaults();
  TRecord* Clone() const override;
  // Version 0 is the 12-byte older layout; any other version the current one.
  void ReadFromBufferVersion(TByteBuffer* buffer, int32_t version, int32_t& pos, bool swap) override;
  void ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) override;
  void WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const override;
  TDictionary* ToDictionary() const override;
  void FromDictionary(const TDictionary* dict) override;
  bool DiffersFrom(const TDisplayRec* other, TDictionary*& diff) const override;

  int16_t textsize = 2;
  int16_t numcontext = 3;
  int16_t numversethreshold = 50;
  int16_t numrefthreshold = 1000;
  int16_t contextlength = 3;
  std::string fontname;
  bool showpartspeech = false;
  bool lemmaonright = false;
  bool concordrangeonly = false;
  bool ignorebrackets = false;
  bool suppressnameupdate = false;
  bool onlyfirstletter = false;
  bool hidehitword = false;
  bool combineallforms = false;
  bool showcombinedforms = false;
};
