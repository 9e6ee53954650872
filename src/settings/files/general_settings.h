#pragma once
// The program-wide preferences that belong to no module and no window kind
// (one TDefaultRec in the general settings file), the usage-minute counters
// kept in the settings cache, the default search ranges and the module-name
// test of the settings-file migrations.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "foundation/rect_record.h"
#include "foundation/record.h"
#include "foundation/rgb_color.h"
#include "settings/files/pref_file.h"

class TFile;
class TLongIntArray;
class TStrArray;
class TUStrArray;

// Name index of the general settings file in list 10451.
inline constexpr int16_t kGeneralSettingsNameIndex = 2;
inline constexpr char16_t kSyncInfoDataKey[] =
    u"com.brackwyn.settings.general.syncinfopropertylistdata";

class TDefaultRec : public TRecord {
 public:
  TDefaultRec();
  ~TDefaultRec() override;
  TDefaultRec(const TDefaultRec&) = delete;
  TDefaultRec& operator=(const TDefaultRec&) = delete;

  Point fSlideShowPalettePos;
  Rect fUserToolsEditRect;
  Rect fUserNotesEditRect;
  std::string fUserRefFont = "ZuvevEV-400/UZE";
  std::unique_ptr<TLongIntArray> fGkTagOrder;
  std::unique_ptr<TLongIntArray> fHebTagOrder;
  std::unique_ptr<TStrArray> fHiddenReadyLoadItems;
  std::unique_ptr<TStrArray> fHiddenUpdateItems;
  Point fInstantSize;
  Rect fInstantFloatingSize;
  // 1..7; the file holds the language code of the index.
  int32_t fToolbarSearchAllLanguage = 1;
  std::unique_ptr<TStrArray> fToolbarSearchAllCustomGroup;
  std::unique_ptr<TLongIntArray> fGreekDiagramColor;
  std::unique_ptr<TLongIntArray> fHebrewDiagramColor;
  Rect fLibraryWindowRect{45, 0, 545, 200};
  std::unique_ptr<TLongIntArray> fLibraryMyStuffOpenStatus;
  int32_t fHiliteMode = 1;
  RGBColor fHilitePenCustomColor;
  Point fHilitePalettePos;
  Point fHilitePaletteSize;
  Point fKeyCharPalettePos;
  std::unique_ptr<TLongIntArray> fKeyCharCheckboxOff;
  int32_t fSearchAllLanguage = 1;
  std::unique_ptr<TStrArray> fRecentTutorials;
  // The word-map files to load, sorted; installing a word map adds to it.
  std::unique_ptr<TStrArray> fWordMapFiles;
};

// Search-all language: record index 1..7 to the stored code and back (1 for
// anything else).
int32_t SearchLanguageCodeOfIndex(int32_t index);
int32_t SearchLanguageIndexOfCode(int32_t code);

class TGeneralSettingsFile : public TNewSettingsFile {
 public:
  TGeneralSettingsFile(const TFile* folder, bool& error);
  TGeneralSettingsFile(const std::string& path, bool& error);
  // The sync data block's size; nothing else is handed out as data.
  int32_t GetDataSize(const std::u16string& key) override;
};

// A new record read from the file: keys missing or of another kind (and data
// blocks of another length) leave the defaults.
std::unique_ptr<TDefaultRec> ReadGeneralSettings(TGeneralSettingsFile& file);
void WriteGeneralSettings(TGeneralSettingsFile& file, const TDefaultRec& rec, bool save);
// The program's one file and record (kept by the application core; borrowed here).
void SetProgramGeneralSettings(TGeneralSettingsFile* file, TDefaultRec* rec);
void SaveGeneralSettings(bool save);

// ---- Usage minutes -------------------------------------------------------------------

// Counting starts once the program has finished starting.
void SetUsageCountingStarted(bool started);
// Called on user activity; counts at most one minute per 60 s of the tick clock.
void CountUsageMinute();
// The usage figure with two decimals ("2500.00" for half of the time).
void GetUsageFigureText(std::string& text);
// Tests replace the tick clock (1/60 s) and the absolute time (seconds since
// 2001); empty functions restore them. Also resets the run's counters.
void SetUsageClocks(std::function<int64_t()> ticks, std::function<double()> now);

// ---- Search ranges and module names ---------------------------------------------------

// Appends the ranges of list 610 (name, comma, definition) until the first
// empty text.
void LoadDefaultSearchRanges(TUStrArray& names, TStrArray& definitions);
// Every byte 32 or above and at least one ASCII letter.
bool IsUsableModuleName(const std::string& name);
