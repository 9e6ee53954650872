#include "settings/texts/syntax_settings_file.h"

#include "foundation/debug_log.h"
#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "foundation/typed_arrays.h"
#include "platform/text/string_lists.h"
#include "settings/files/general_settings.h"
#include "settings/lists/old_settings_files.h"
#include "settings/texts/syntax_records.h"

namespace {
// The diagram-file suffix: item 24 of list 10400.
constexpr int16_t kGeneratedNamesList = 10400;
constexpr int16_t kDiagramFileSuffixIndex = 24;

bool HasFileSuffix(const std::string& text, const std::string& suffix) {
  return !suffix.empty() && text.size() >= suffix.size() &&
         text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}
}  // namespace

TSyntaxSettingsFile::TSyntaxSettingsFile(int16_t nameIndex, const TFile* folder, bool& failed, int16_t oldNameIndex)
    : TDisplaySettingsFile(nameIndex, folder, failed) {
  std::string oldPath;
  if (IsNewFile() && !failed && FindOldFileToTakeOver(*this, oldNameIndex, folder, oldPath)) {
    MigrateOldFile(oldPath, failed);
  }
}

std::unique_ptr<TDisplayRec> TSyntaxSettingsFile::MakeDefaultRecord(const std::u16string& displayKey) {
  if (displayKey == kSyntaxInfoKey) return std::make_unique<TSyntaxInfoRec>();
  if (displayKey == kSyntaxDisplayKey) return std::make_unique<TSyntaxStyleRec>();
  return nullptr;
}

void TSyntaxSettingsFile::FillMissingEntry(const std::u16string& displayKey, const std::u16string& moduleName,
                                           TDictionary*) {
  if (displayKey != kSyntaxInfoKey || !fHeaderLookup) return;
  const std::string macName = UStrToMacRoman(moduleName);
  TTextHeader header;
  if (!fHeaderLookup(macName, HasFileSuffix(macName, kDiagramNameSuffix), header)) return;
  TSyntaxInfoRec info;
  info.docname = moduleName;
  info.minimumversion = header.minimumVersion;
  info.hebrewdatabase = header.hebrewDatabase;
  info.morphtextname = MacRomanToUStr(header.morphTextName);
  info.syntaxdescription = MacRomanToUStr(header.description);
  SetDisplayDict(kSyntaxInfoKey, moduleName, true, info);
}

void TSyntaxSettingsFile::MigrateOldFile(const std::string& oldPath, bool& failed) {
  TOldSyntaxSettingsFile old(oldPath, failed);
  TObjectArray records;
  if (!failed) ReadSalvagedRecords(old, kSyntaxRecordType, -1, records, failed);
  TSyntaxInfoRec info;
  TSyntaxStyleRec style;
  ResetDisplayKey(kSyntaxInfoKey, TDictionaryPtr(info.ToDictionary()), false);
  ResetDisplayKey(kSyntaxDisplayKey, TDictionaryPtr(style.ToDictionary()), false);
  for (int32_t i = 1; i <= records.Count(); ++i) {
    auto* rec = static_cast<TSyntaxDefaultRec*>(records.Get(i));
    if (rec->style->backgroundcolor == 0) {
      const int16_t graphSize = rec->style->graphsize;
      rec->style->SetDefaults();
      rec->style->graphsize = graphSize;
    }
    if (!IsUsableModuleName(UStrToMacRoman(rec->info->docname))) {
      WriteDebugLog("Syntax settings: record " + std::to_string(i) + " has no usable name, skipped");
      continue;
    }
    StoreSyntaxInSettings(*rec, rec->info->docname, *this, false);
  }
  records.FreeAll();
  Save();
}

void StoreSyntaxInSettings(const TSyntaxDefaultRec& rec, const std::u16string& moduleName, TDisplaySettingsFile& file,
                           bool save) {
  file.SetDisplayDict(kSyntaxInfoKey, moduleName, false, *rec.info);
  file.SetDisplayDict(kSyntaxDisplayKey, moduleName, false, *rec.style);
  if (save) file.Save();
}

void RegisterSyntaxModule(const std::string& moduleName, const std::string& morphTextName, int16_t hebrewDatabase,
                          int16_t minimumVersion, const std::string& description, TSortedStringArray& syntaxNames,
                          TSyntaxSettingsFile& file) {
  std::string diagramSuffix;
  GetListStringMac(kGeneratedNamesList, kDiagramFileSuffixIndex, diagramSuffix);
  syntaxNames.Add(MakeSyntaxName(morphTextName, HasFileSuffix(moduleName, diagramSuffix), hebrewDatabase));
  TSyntaxDefaultRec rec;
  rec.info->docname = MacRomanToUStr(moduleName);
  rec.info->morphtextname = MacRomanToUStr(morphTextName);
  rec.info->syntaxdescription = MacRomanToUStr(description);
  rec.info->minimumversion = minimumVersion;
  rec.info->hebrewdatabase = hebrewDatabase;
  StoreSyntaxInSettings(rec, rec.info->docname, file, true);
}
