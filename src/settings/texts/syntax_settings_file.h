#pragma once
// The syntax and diagram modules' settings: what each module is and how the
// syntax-tree pane draws it.
#include <cstdint>
#include <functional>
#include <string>

#include "settings/files/display_settings_file.h"

class TFile;
class TSortedStringArray;
class TSyntaxDefaultRec;
class TTextHeader;

inline constexpr char16_t kSyntaxInfoKey[] = u"syntax.fileinfo";
inline constexpr char16_t kSyntaxDisplayKey[] = u"syntax.display";
inline constexpr int16_t kSyntaxSettingsFileIndex = 65;
inline constexpr int16_t kOldSyntaxSettingsFileIndex = 31;
inline constexpr char kDiagramNameSuffix[] = "_diagram";

// Reads the header of the syntax-data (diagram false) or diagram-data file of
// a module name; false when the file is missing or unreadable.
using TSyntaxHeaderLookup = std::function<bool(const std::string& macName, bool diagram, TTextHeader& header)>;

class TSyntaxSettingsFile : public TDisplaySettingsFile {
 public:
  // A new file takes over the older binary file once.
  TSyntaxSettingsFile(int16_t nameIndex, const TFile* folder, bool& failed, int16_t oldNameIndex);
  std::unique_ptr<TDisplayRec> MakeDefaultRecord(const std::u16string& displayKey) override;
  void FillMissingEntry(const std::u16string& displayKey, const std::u16string& moduleName,
                        TDictionary* merged) override;
  // Set once by the application core at start-up.
  void SetHeaderLookup(TSyntaxHeaderLookup lookup) { fHeaderLookup = std::move(lookup); }

 private:
  void MigrateOldFile(const std::string& oldPath, bool& failed);
  TSyntaxHeaderLookup fHeaderLookup;
};

// Both parts of the record as the module's entries; saves at the end when asked.
void StoreSyntaxInSettings(const TSyntaxDefaultRec& rec, const std::u16string& moduleName, TDisplaySettingsFile& file,
                           bool save);

// Registers a newly installed syntax or diagram module (all texts MacRoman):
// its syntax name goes into the list, its records into the file.
void RegisterSyntaxModule(const std::string& moduleName, const std::string& morphTextName, int16_t hebrewDatabase,
                          int16_t minimumVersion, const std::string& description, TSortedStringArray& syntaxNames,
                          TSyntaxSettingsFile& file);
