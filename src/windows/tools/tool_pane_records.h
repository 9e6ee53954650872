#pragma once
// The records a tool window writes for its panes when it is saved with a
// workspace or session: one THelpsPaneInfoRec per pane, then the tool pane's
// display record, or a TToolExtraPaneInfoRec for a notes pane under the tool.
// THelpsMainDoc::WritePaneInfo and ReadPaneInfo (tool_pane_records.cpp) walk
// the panes with them; the article ranges follow the last pane.

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/record.h"
#include "platform/data/byte_buffer.h"

class TNotesDisplayRec;

inline constexpr int32_t kHelpsPaneInfoSize = 40;
// Pane kinds as the records store them.
inline constexpr int32_t kStoredToolPaneKind = 0;
inline constexpr int32_t kStoredNotesPaneKind = 4;
// The notes name field: a length byte and up to 31 bytes.
inline constexpr int32_t kToolNotesNameField = 32;
// Reserved bytes after the notes pane's display record.
inline constexpr int32_t kToolExtraPaneSpare = 400;

class THelpsPaneInfoRec : public TRecord {
 public:
  THelpsPaneInfoRec() = default;
  std::string ClassName() const override { return "THelpsPaneInfoRec"; }
  TRecord* Clone() const override;
  void ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) override;
  void WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const override;
  // Back to a new record's values (format 1, the rest 0).
  void Reset();

  // 1: the tool pane's display record follows in its current layout; 0: in
  // its first one (and for notes panes, which carry their own).
  int32_t fDisplayFormat = 1;
  int32_t fPaneKind = kStoredToolPaneKind;
  float fSizeOneGroup = 0;
  float fSizeSplit = 0;
  bool fStartsSecondGroup = false;
};

class TToolExtraPaneInfoRec : public TRecord {
 public:
  TToolExtraPaneInfoRec();
  ~TToolExtraPaneInfoRec() override;
  std::string ClassName() const override { return "TToolExtraPaneInfoRec"; }
  void ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) override;
  void WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const override;

  int16_t fVersion = 0;
  // The notes file's name without its extension (MacRoman, at most 31 bytes).
  std::string fNotesName;
  float fSizeOneGroup = 0;
  float fSizeSplit = 0;
  bool fStartsSecondGroup = false;
  std::unique_ptr<TNotesDisplayRec> fDisplay;
};

class TFile;
class THelpsDisplayRec;

// What one pane's records hold once read.
struct TToolPaneRead {
  TToolPaneRead();
  ~TToolPaneRead();
  THelpsPaneInfoRec fPane;
  std::unique_ptr<THelpsDisplayRec> fDisplay;  // a tool pane's
  TToolExtraPaneInfoRec fNotes;                 // a notes pane's
  TByteBuffer fBuffer;
};

// Reads the records of one pane at the file's position: false with error
// set when they are cut short, of a kind never written, or hold a size that
// is no share of the window.
bool ReadToolPaneRecord(TFile* file, bool swap, TToolPaneRead& read, bool& error);

// Whether a stored notes name names an installed notes file; anything else
// (a path, an empty name, a file not installed) opens nothing.
bool IsInstalledNotesName(const std::string& name);

// Marks the article ranges after the last pane record.
inline constexpr int32_t kToolPaneRangesMarker = 0x7FFFFFFF;

class THelpsMainDoc;
// Removes the window's panes from index first on (a restored window drops
// the pane it was opened with once its saved panes are back).
void DropToolPanesFrom(THelpsMainDoc* doc, int32_t first);
