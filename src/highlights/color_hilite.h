#pragma once
// The current highlight file in memory: styles, the highlights of Bible texts
// grouped by corpus, of tools, and pen strokes, read whole when the object is
// made and written whole after every change.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/string_arrays.h"
#include "foundation/typed_arrays.h"
#include "modules/text/ref_list.h"
#include "settings/records/highlight_records.h"
#include "settings/records/highlight_settings_file.h"

class TFile;

// The highlights of all Bible texts of one corpus.
struct THiliteVerseInfoRec {
  TColorHiliteDataRec fHiliteInfo;
  TAbsRefList fAbsRefList;
  TStrArray fTheTexts;
  TLongIntArray fVersePtrs;
  TDoubleArray fVerseTimeStamps;
  TVerseHiliteArray fVerseHiliteInfo;
};

// The highlights of one tool.
struct THiliteToolInfoRec {
  TColorHiliteToolDataRec fHiliteInfo;
  TLongIntArray fParagraphs;
  TLongIntArray fToolPtrs;
  TDoubleArray fTimeStamps;
  TToolHiliteArray fToolHiliteInfo;
};

// The pen strokes of one module; refs hold two values per reference.
struct THilitePenInfoRec {
  TPenHiliteHeaderRec fPenHeader;
  TLongIntArray fPenRefs;
  TLongIntArray fPenPtrs;
  TDoubleArray fPenTimeStamps;
  TPenHiliteArray fPenHiliteInfo;
};

// Told after every successful write that the file needs a cloud sync; the
// application core installs it.
using THiliteSyncHook = void (*)();
void SetHiliteSyncHook(THiliteSyncHook hook);

// Made before the settings-file base so that the base can report into it.
struct THiliteOpenState {
  bool fOpenFailed = false;
};

class TColorHilite : private THiliteOpenState, public TColorHiliteSettingsFile {
 public:
  static constexpr int32_t kMaxRecordsPerGroup = 5000000;

  TColorHilite(const std::u16string& fileName, const TFile* file = nullptr);
  ~TColorHilite() override;

  // Writes the whole file through a temporary file beside it; error set on failure,
  // and then the old file stays as it was.
  void WriteFile(bool& error);
  int32_t GetFormatVersion() const override { return fHasPenHiliting ? 4 : 3; }
  static int32_t GetMaxFormatVersion() { return 4; }
  int32_t GetNumCorpora() const { return static_cast<int32_t>(fCorpusInfo.size()); }
  int32_t GetNumTools() const { return static_cast<int32_t>(fToolInfo.size()); }
  int32_t GetNumPenInfos() const { return fPenInfo ? static_cast<int32_t>(fPenInfo->size()) : 0; }
  // The file was read only in part: its next write keeps a copy of it first.
  bool IsDamaged() const { return fDamaged; }
  void RememberRecentHiliteStyle(int16_t style);

  int16_t fLastDialogItem = 0;
  int16_t fLastHiliteStyle1 = 1;
  int16_t fLastHiliteStyle2 = 0;
  int16_t fLastHiliteStyle3 = 0;
  int32_t fMaxAbsoluteStyleNum = 0;
  int32_t fNumHiliteToolsToUpdate = 0;
  std::vector<std::unique_ptr<THiliteVerseInfoRec>> fCorpusInfo;
  std::vector<std::unique_ptr<THiliteToolInfoRec>> fToolInfo;
  std::vector<std::string> fHiliteToolsToUpdate;
  std::unique_ptr<std::vector<std::unique_ptr<THilitePenInfoRec>>> fPenInfo;
  bool fHasPenHiliting = false;

 private:
  void ReadFile(bool& error);
  void WriteContents(TFile* file, bool& error);

  bool fDamaged = false;
};
