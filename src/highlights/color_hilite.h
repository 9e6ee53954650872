#pragma once
// The current highlight file in memory: styles, the highlights of Bible texts
// grouped by corpus, of tools, and pen strokes, read whole when the object is
// made and written whole after every change.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "highlights/hilite_data.h"
#include "settings/records/highlight_settings_file.h"

class TFile;

// Told after every successful write that the file needs a cloud sync; without
// it the application is asked (MarkSyncNeeded).
using THiliteSyncHook = void (*)();
void SetHiliteSyncHook(THiliteSyncHook hook);
// Empties the highlight menu (184) so that it is rebuilt from the file when next shown.
void EmptyHiliteMenu();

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
  std::u16string ToUString(const std::u16string& prefix) const override;

  // 1-based lookups; nil outside the lists.
  THiliteVerseInfoRec* GetCorpusInfo(int32_t n) const;
  THiliteToolInfoRec* GetToolInfo(int32_t n) const;
  THilitePenInfoRec* GetPenInfoRec(int32_t n) const;
  // Index of the corpus group; with add and fewer than 16 groups a new one is
  // appended. 0 when none.
  void FindCorpus(int16_t corpusNum, bool add, int32_t& index);
  // Index of the group named exactly moduleName; created when asked. 0 when none.
  void FindToolInfo(const std::string& toolName, bool create, int32_t& index);
  void FindPenInfo(const std::string& moduleName, bool isTool, bool create, int32_t& index);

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
  // Versions 0 and 1: 32-bit style count, short styles, no time stamps.
  void ReadOldFile(TFile* file, int32_t version, bool& error);
  void ReadStyles(TFile* file, int32_t count, int32_t version, double oldFileTime, bool& error);
  void ReadGroups(TFile* file, int32_t version, const THiliteInfoRec& header, bool& error);

  bool fDamaged = false;
};
