#pragma once
// The tool search window's own part of its workspace record: the save
// version, THelpsDocRec (92 bytes; 48 in versions 0-3), the window's display
// record, the entry's history and one TExtraEntryRec with its text per extra
// row. The pane records and the article ranges follow it.
//
// A stored state is read whole and checked before the window takes any of
// it: counts are bounded by the bytes left in the file, at most four extra
// rows are taken, and the ranges need their marker.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/record.h"

class TFile;
class THelpsDisplayRec;
class THelpsMainDoc;
class THistory;
class TPaneDisplayRec;
class TStatInfo;

inline constexpr int32_t kHelpsSearchSaveVersion = 4;
inline constexpr int32_t kHelpsDocRecSize = 92;
inline constexpr int32_t kOldHelpsDocRecSize = 48;
inline constexpr int32_t kExtraEntryRecSize = 24;
inline constexpr int16_t kHelpsStateMaxRows = 4;
// Marks the article ranges after the last pane record.
inline constexpr int32_t kHelpsRangesMarker = 0x7FFFFFFF;

class THelpsDocRec : public TRecord {
 public:
  THelpsDocRec() = default;
  std::string ClassName() const override { return "THelpsDocRec"; }
  TRecord* Clone() const override;
  // The current 92-byte layout.
  void ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) override;
  void WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const override;
  // Versions 0-3 in their 48-byte layout, later ones in the current.
  void ReadFromBufferVersion(TByteBuffer* buffer, int32_t version, int32_t& pos, bool swap) override;
  static int32_t SizeForVersion(int32_t version) { return version > 3 ? kHelpsDocRecSize : kOldHelpsDocRecSize; }
  void CopyFrom(const THelpsDocRec& other);

  int16_t fPaneCount = 0;
  int16_t fField = 0;
  int16_t fDisplayMode = 0;
  int16_t fHistoryCount = 0;
  int16_t fScope = 0;
  int16_t fExtraRowCount = 0;
  int16_t fBrowserWidth = 0;
  int32_t fHitIndex = 0;
  int32_t fRangeCount = 0;
  float fSplit = 0;
  int64_t fLinkID = 0;
  int64_t fEntryLinkID = 0;
  bool fStateFlag = false;
  bool fHasLinks = false;
  bool fRecycling = false;
  bool fVisible = false;
  bool fEntryModified = false;
  bool fFlex = false;
  bool fTextClickOff = false;

 private:
  void Clear();
};

class TExtraEntryRec : public TRecord {
 public:
  TExtraEntryRec() = default;
  std::string ClassName() const override { return "TExtraEntryRec"; }
  TRecord* Clone() const override;
  void ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) override;
  void WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const override;

  int16_t fField = 0;      // above the tool's field count: all fields
  int16_t fCondition = 0;  // connective 1-3
  int32_t fTextLength = 0;
};

// One extra row as stored: its record and its text's bytes.
struct THelpsSavedRow {
  int16_t fField = 0;
  int16_t fCondition = 0;
  std::string fText;
};

// A document state as read, before the window takes it.
struct THelpsSavedState {
  THelpsSavedState();
  ~THelpsSavedState();
  int32_t fVersion = 0;
  THelpsDocRec fRec;
  std::unique_ptr<THelpsDisplayRec> fDisplay;
  // Nil when the state has no history.
  std::unique_ptr<THistory> fHistory;
  std::vector<THelpsSavedRow> fRows;
};

// Writes the version, the record, the display record, the history (when
// the record counts items) and the extra rows. The record's state flag and
// row count are written as the rows given; the text lengths as the texts.
void WriteHelpsSearchState(TFile* file, const THelpsDocRec& rec, const TPaneDisplayRec* display,
                           THistory* history, const std::vector<THelpsSavedRow>& rows, bool& error);

// A tool window's document state from the window itself: its field, mode,
// scope, rows, display record and history; hitIndex and links (may be nil)
// are the search window's.
void WriteHelpsWindowState(THelpsMainDoc* window, int32_t hitIndex, const TStatInfo* links, TFile* file,
                           bool& error);

// Reads a document state at the file's position. ok is false for a version
// newer than this program's (the file then stands after the version). A
// state that is cut short, holds a negative count, more than four extra
// rows or a count the rest of the file cannot hold sets error and puts the
// file back where it began.
void ReadHelpsSearchState(TFile* file, THelpsSavedState& state, bool& ok, bool& error);

// Steps over the pane records and the article ranges after a state without
// making anything, and puts the file back: false with error set when a pane
// record is damaged, the ranges are cut, or their marker is missing. end
// (may be nil) gets the position after them.
bool CheckHelpsStateTail(TFile* file, int32_t paneCount, int32_t rangeCount, bool& error, int64_t* end = nullptr);

// The article ranges after the pane records: the marker, then two values a
// range. Nothing is read for a count of 0.
void ReadHelpsStateRanges(TFile* file, int32_t rangeCount, std::vector<int32_t>& values, bool& error);

// What a restored window takes from a stored record.
// A field out of 1..fieldCount is field 1 (all fields in the main entry
// included).
int16_t RestoredHelpsField(int16_t field, int16_t fieldCount);
// Modes 1-4 are kept; 0 and anything else is mode 2.
int16_t RestoredHelpsDisplayMode(int16_t mode);
// Scopes 1-3 are taken; 0 and anything else keeps the window's.
bool IsStoredHelpsScope(int16_t scope);
// A row keeps its field, all fields (above the count) included; a field
// below 1 is field 1. A connective out of 1-3 is 1.
int16_t RestoredRowField(int16_t field);
int16_t RestoredRowCondition(int16_t condition);
// A share of the first pane group: a number strictly between 0 and 1.
bool IsStoredHelpsSplit(float split);
