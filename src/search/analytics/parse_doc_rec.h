#pragma once
// The saved state of a parsing window (TParseDocRec) and the record a
// workspace or session keeps of the window: the state, the column table,
// the parsed verses and hits, and the whole report (paragraph tables,
// characters, style runs), so that a re-opened window needs no recomputing.
// Every count read back is checked against the bytes left before anything
// is allocated for it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/rect_record.h"
#include "foundation/record.h"

class TByteBuffer;
class TLongTextDisplayList;
class TParseDisplayRec;

// Workspace record kinds of parsing windows: the older layout and the current.
inline constexpr int32_t kParseOldRecordKind = 18;
inline constexpr int32_t kParseRecordKind = 118;
// The newest layout this program writes and reads.
inline constexpr int32_t kParseSaveVersion = 1;

class TParseDocRec : public TRecord {
 public:
  static constexpr int32_t kStoredSize = 432;
  static constexpr int32_t kOldStoredSize = 430;

  TParseDocRec();
  ~TParseDocRec() override;
  std::string ClassName() const override { return "TParseDocRec"; }
  TRecord* Clone() const override;
  // The current layout.
  void ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) override;
  void WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const override;
  // Record kind 18: a 16-bit value at 314 that is ignored, older settings.
  void ReadOldLayout(TByteBuffer* buffer, int32_t& pos, bool swap);

  Rect fWindowRect;
  std::string fName;        // MacRoman
  std::string fModuleName;
  int16_t fTitleIndex = 0;
  int16_t fSubKind = 2;
  int16_t fTextSize = 0;
  int16_t fLanguage = 1;
  int16_t fFirstWord = 0;
  int16_t fLastWord = 0;
  int16_t fScrollValue = 0;
  int16_t fScrollMax = 0;
  int32_t fVerseCount = 0;
  int32_t fHitCount = 0;
  int32_t fSaveVersion = kParseSaveVersion;
  int32_t fParagraphCount = 0;
  int32_t fCharCount = 0;
  int32_t fStyleCount = 0;
  std::unique_ptr<TParseDisplayRec> fParseSettings;
  bool fFromSearch = false;
  bool fRecycling = false;
  bool fNameFollowsSearch = false;
  bool fHasTabTable = false;
  bool fNameFixed = false;
  bool fParagraphFlags = false;

 private:
  void ReadLayout(TByteBuffer* buffer, int32_t& pos, bool swap, bool old);
};

// Everything of a parsing window's record after its TParseDocRec.
struct TParseWindowBody {
  std::vector<int16_t> columnWidths;  // the column table (empty: none)
  std::vector<int16_t> verses;        // stored verse indexes
  std::vector<int32_t> hits;
  std::vector<int32_t> textStarts;    // per paragraph, 1-based
  std::vector<int32_t> styleStarts;   // per paragraph, 1-based
  std::string chars;
  // Style runs, seven values each as THelpStyleArray keeps them.
  std::vector<int32_t> runs;
};

// Why a record could not be read; kNone when it was.
enum class EParseRecordFault { kNone, kCut, kCounts, kNewerVersion, kDamaged };

// Reads one record from pos (just after its kind): kind 18 or 118. A stored
// version newer than this program's leaves rec's version set and reads
// nothing more: the bytes that follow are in a layout not known here, so the
// counts are not trusted and nothing is allocated from them. On success pos
// is past the record.
EParseRecordFault ReadParseWindowRecord(const TByteBuffer& buffer, int32_t& pos, bool swap, int32_t kind,
                                        TParseDocRec& rec, TParseWindowBody& body);
// Writes the record kind 118 and the record at pos (the buffer grows).
void WriteParseWindowRecord(TByteBuffer& buffer, int32_t& pos, bool swap, const TParseDocRec& rec,
                            const TParseWindowBody& body);

// The report of a display list as stored: paragraph tables, characters and
// runs. A run that starts past 32,767 in its paragraph cannot keep its
// position in 16 bits: it is joined to the run before it (its style lost,
// never its place wrapped). flags tells whether any paragraph is flagged.
void TakeReportFromDisplayList(const TLongTextDisplayList& list, TParseWindowBody& body, bool& flags);
// The stored report into the list (cleared first); false when the tables
// contradict each other (starts out of order or past the totals).
bool PutReportIntoDisplayList(const TParseWindowBody& body, bool flags, TLongTextDisplayList& list);
