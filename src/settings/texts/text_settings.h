#pragma once
// Text-module settings as the older binary text settings file stored them:
// one TTextDefaultRec per module, with its identity, pane display, analysis
// displays and library entry.
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/record.h"
#include "settings/files/binary_settings_file.h"
#include "settings/lists/old_settings_files.h"
#include "settings/texts/module_display_file.h"

class TVersionInfoRec;
class TVerseDisplayRec;
class TParseDisplayRec;
class TStatisticsDisplayRec;
class TGraphicsDisplayRec;
class TWdFreqDisplayRec;
class TConcordDisplayRec;
class TFolderRec;
class TDisplaySettingsFile;

inline constexpr char16_t kTextInfoKey[] = u"text.versioninfo";
inline constexpr char16_t kTextDisplayKey[] = u"text.display";
inline constexpr char16_t kTextParseKey[] = u"text.parsedisplay";
inline constexpr char16_t kTextAnalysisKey[] = u"text.analysisdisplay";
inline constexpr char16_t kTextGraphicsKey[] = u"text.graphicsdisplay";
inline constexpr char16_t kTextWdFreqKey[] = u"text.wdfreqdisplay";
inline constexpr char16_t kTextConcordKey[] = u"text.concorddisplay";
inline constexpr int16_t kTextSettingsFileIndex = 58;
inline constexpr int16_t kOldTextSettingsFileIndex = 3;
inline constexpr int16_t kAlignmentPaneSettingsFileIndex = 54;

class TTextDefaultRec : public TRecord {
 public:
  TTextDefaultRec();
  ~TTextDefaultRec() override;
  TRecord* Clone() const override;
  // The current layout.
  void ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) override;
  void WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const override;
  // 0: layout 0, 1: layout 1, any other: the current layout.
  void ReadFromBufferVersion(TByteBuffer* buffer, int32_t version, int32_t& pos, bool swap) override;
  // 1: layout 1, any other: the current layout.
  void WriteToBufferVersion(TByteBuffer* buffer, int32_t version, int32_t& pos, bool swap) const override;
  static int32_t StoredSize() { return 1852; }
  static int32_t StoredSizeForVersion(int32_t version) { return version == 0 ? 1198 : version == 1 ? 1668 : 1852; }
  // The seven sub-records as the module's entries; one save at the end when asked.
  void StoreInSettings(const std::u16string& moduleName, TDisplaySettingsFile& file, bool save) const;

  std::unique_ptr<TVersionInfoRec> versionInfo;
  std::unique_ptr<TVerseDisplayRec> verseDisplay;
  std::unique_ptr<TParseDisplayRec> parseDisplay;
  std::unique_ptr<TStatisticsDisplayRec> statDisplay;
  std::unique_ptr<TGraphicsDisplayRec> graphicsDisplay;
  std::unique_ptr<TWdFreqDisplayRec> wdfreqDisplay;
  std::unique_ptr<TConcordDisplayRec> concordDisplay;
  std::string path;  // MacRoman
  std::unique_ptr<TFolderRec> folderRec;

 private:
  void ReadTail(TByteBuffer* buffer, int32_t& pos, bool swap);
  void WriteTail(TByteBuffer* buffer, int32_t& pos, bool swap) const;
};

inline constexpr int16_t kTextFolderRecType = 2;
inline constexpr int16_t kTextRecordType = 50;
inline constexpr int16_t kTextPathType = 51;
inline constexpr int16_t kTextNameType = 58;

// The older binary text settings file, records in layout 1. A file of an
// earlier format is converted in place when opened, after a copy of it is kept
// beside it.
class TOldTextSettingsFile : public TOldRecordsFile {
 public:
  TOldTextSettingsFile(int16_t nameIndex, const TFile* folder, bool& failed);
  TOldTextSettingsFile(const std::string& path, bool& failed);
  int32_t GetFormatVersion() const override { return 2; }

  // Sub-record offsets within a layout-1 record.
  int32_t fPathOffset = 0;
  int32_t fVerseOffset = 0;
  int32_t fParseOffset = 0;
  int32_t fStatOffset = 0;
  int32_t fGraphicsOffset = 0;
  int32_t fWdFreqOffset = 0;
  int32_t fConcordOffset = 0;
  int32_t fFolderOffset = 0;

 private:
  void PrepareFile(bool& failed);
  void UpgradeOldFormat(bool& failed);
};

// The text modules' display settings (and, with other defaults, those of the
// alignment pane). A new file takes over the older binary file once; its first
// English text (else its first text) gives the defaults.
class TTextSettingsFile : public TModuleDisplaySettingsFile {
 public:
  TTextSettingsFile(int16_t nameIndex, const TFile* folder, bool& failed, int16_t oldNameIndex);
  std::unique_ptr<TDisplayRec> MakeDefaultRecord(const std::u16string& displayKey) override;
  void FillMissingEntry(const std::u16string& displayKey, const std::u16string& moduleName,
                        TDictionary* merged) override;

 protected:
  TTextSettingsFile(int16_t nameIndex, const TFile* folder, bool& failed, int16_t oldNameIndex, bool alignment);

 private:
  void MigrateOldFile(const std::string& oldPath, bool& failed);
  bool fAlignment = false;
};

class TAlignmentPaneSettingsFile : public TTextSettingsFile {
 public:
  TAlignmentPaneSettingsFile(int16_t nameIndex, const TFile* folder, bool& failed, int16_t oldNameIndex)
      : TTextSettingsFile(nameIndex, folder, failed, oldNameIndex, true) {}
};

// The seven language variants of a text display.
enum ETextVariant : int32_t {
  kVariantPlain = 0,
  kVariantGreek,
  kVariantHebrew,
  kVariantSecondGreek,
  kVariantSyriac,
  kVariantArabic,
  kVariantTranslit,
  kVariantCount
};
using TTextVariants = std::unique_ptr<TVerseDisplayRec>[kVariantCount];
void MakeLanguageVariants(const TVerseDisplayRec& base, TTextVariants& variants);
// By language code; with useDisplay, display number 10 first.
ETextVariant TextVariantFor(int16_t language, int16_t display, bool useDisplay);
// The fonts and sizes a new text module of the language starts with.
void SetLanguageFont(const TVersionInfoRec& info, TVerseDisplayRec& pane);
// The default text display (the file's stored default when a file is given)
// adjusted to the language.
std::unique_ptr<TVerseDisplayRec> MakeVerseDisplayForLanguage(int16_t language, TTextSettingsFile* file);
// The Unicode script fonts of the appearance settings.
struct TUnicodeScriptFonts {
  std::string greek;
  std::string hebrew;
  std::string syriac;
  std::string arabic;
  std::string uncial;
};
// The settings of a newly installed text module. A module whose display asks
// for Unicode fonts gets its script's font from fonts (nil: the language
// font stays).
std::unique_ptr<TTextDefaultRec> MakeTextDefaultRec(const TVersionInfoRec& info, TVerseDisplayRec& pane,
                                                    const TUnicodeScriptFonts* fonts);
