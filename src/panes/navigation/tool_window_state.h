#pragma once
// The tool window's own part of its session and workspace record: the
// version, the window record (current 92-byte layout, older 48-byte one read
// only) and the extra entry rows. A record that is cut short or holds an
// impossible count is refused with the file left where the record began, so
// the caller can report the window and step on.

#include <cstdint>
#include <string>
#include <vector>

class TByteBuffer;
class TFile;

// The newest state this program writes; newer ones are refused.
inline constexpr int32_t kToolWindowStateVersion = 4;
inline constexpr int32_t kToolWindowRecordSize = 92;
inline constexpr int32_t kOldToolWindowRecordSize = 48;
inline constexpr int32_t kToolExtraRowRecordSize = 24;
// Marks the tool window's article ranges after its pane records.
inline constexpr int32_t kToolRangesMarker = 0x7FFFFFFF;

struct TToolWindowRecord {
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

  bool operator==(const TToolWindowRecord&) const = default;
};

struct TToolExtraRow {
  int16_t fField = 0;      // above the tool's field count: all fields
  int16_t fCondition = 0;  // connective 1-3
  std::string fText;

  bool operator==(const TToolExtraRow&) const = default;
};

// The record in the layout of version (above 3 the current one); false
// when the buffer does not hold it at pos.
void PutToolWindowRecord(TByteBuffer& buffer, int32_t pos, const TToolWindowRecord& record, bool swap);
bool GetToolWindowRecord(const TByteBuffer& buffer, int32_t pos, int32_t version, bool swap,
                         TToolWindowRecord& record);

// Version, then the record in the current layout.
void WriteToolWindowState(TFile* file, const TToolWindowRecord& record, bool& error);
// ok is false for a version newer than this program's (nothing more is read,
// the file stays after the version); error for a cut record.
void ReadToolWindowState(TFile* file, int32_t& version, TToolWindowRecord& record, bool& ok, bool& error);

void WriteToolExtraRows(TFile* file, const std::vector<TToolExtraRow>& rows, bool& error);
// count rows; a negative count or text length, or one past the file's end,
// is an error.
void ReadToolExtraRows(TFile* file, int32_t count, std::vector<TToolExtraRow>& rows, bool& error);

// The tool window's article ranges, two values each, after its pane
// records: nothing without ranges, else the marker and the values.
void WriteToolRanges(TFile* file, const std::vector<int32_t>& values, bool& error);
void ReadToolRanges(TFile* file, int32_t rangeCount, std::vector<int32_t>& values, bool& error);

// What a restored window takes from its record: a field out of 1..fieldCount
// comes back as 1, display mode 0 as 2.
int16_t RestoredToolField(int16_t field, int16_t fieldCount);
int16_t RestoredDisplayMode(int16_t mode);
