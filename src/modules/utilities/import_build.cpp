#include "modules/utilities/import_build.h"

#include <algorithm>

#include "foundation/text_sizes_colours.h"
#include "modules/text/word_list.h"
#include "modules/tools/tool_fields.h"
#include "modules/tools/tool_refs.h"
#include "modules/usertools/user_tool_refs.h"
#include "modules/usertools/user_tool_writer.h"
#include "modules/usertools/user_version.h"
#include "platform/drawing/palette_colours.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "platform/files/file_names.h"
#include "platform/files/folders.h"
#include "platform/fonts/script_fonts.h"
#include "settings/records/display_rec.h"

namespace {

constexpr int32_t kPaletteBlack = 1;
constexpr int32_t kPaletteWhite = 13;
constexpr int32_t kImportScriptureField = 4;
constexpr size_t kMaxFileNameLength = 31;

}  // namespace

void CreateFieldWordList(TUserVersion* tool, int16_t kind, bool scripture, bool& error, THelpsIndexList*& index,
                         TProtoWordList*& list) {
  index = nullptr;
  list = nullptr;
  if (error) return;
  if (scripture)
    list = NewUserToolScriptureList(tool);
  else if (UserToolTextIsUnicode(tool))
    list = new TUnicodeWordList(nullptr, tool, false, error);
  else
    list = new TWordList(nullptr, kind, tool, false, false, false, false, error);
  if (!error) index = new THelpsIndexList(tool, false, error);
}

void SetImportFieldWordList(TUserVersion* tool, TWdListArray& fields, int32_t field, bool& error, int16_t kind) {
  if (error) return;
  THelpWdListInfo* info = fields.GetInfo(field);
  if (info == nullptr) {
    error = true;
    return;
  }
  if (info->wdGroupList != nullptr) return;
  // The field owns what was made, even when the index failed.
  CreateFieldWordList(tool, kind, false, error, info->wdGroupIndex, info->wdGroupList);
}

void SetImportWordLists(TUserVersion* tool, TWdListArray& fields, bool withScripture, bool& error) {
  for (int32_t field : {2, 3}) {
    const THelpWdListInfo* info = fields.GetInfo(field);
    if (info != nullptr && info->wdGroupList == nullptr) SetImportFieldWordList(tool, fields, field, error, 1);
  }
  if (!withScripture || error) return;
  THelpWdListInfo* info = fields.GetInfo(kImportScriptureField);
  if (info == nullptr || info->wdGroupList != nullptr) return;
  CreateFieldWordList(tool, 0, true, error, info->wdGroupIndex, info->wdGroupList);
  info->wdGroupIsScripture = true;
}

void MakeImportConcordUnits(int32_t fieldCount, int32_t positionsPerArticle, const TWdListArray& fields,
                            TConcordUnits& units) {
  const int32_t last = std::min<int32_t>(fieldCount, kUserToolBuildFields);
  for (int32_t n = 1; n <= last; ++n) {
    const THelpWdListInfo* info = fields.GetInfo(n);
    if (info == nullptr || info->wdGroupList == nullptr) continue;
    THelpsConcordUnit*& unit = units[static_cast<size_t>(n - 1)];
    delete unit;
    unit = new THelpsConcordUnit(info->wdGroupList->GetCount(), positionsPerArticle, static_cast<int16_t>(n));
  }
}

THelpStyleRec ImportStyleRecord(int32_t startChar, const TImportSourceStyle& style) {
  THelpStyleRec rec;
  rec.startChar = startChar;
  rec.fontCode = GetFontScript(style.fontFamily);
  rec.size = style.size;
  rec.superScript = style.superScript;
  FindNearestPaletteColor(style.color, rec.colorCode);
  rec.face = static_cast<int8_t>(style.face);
  rec.useSmallCaps = style.smallCaps;
  return rec;
}

void AddImportStyleRun(int32_t startChar, bool newRun, const TImportSourceStyle& style, bool& started,
                       UserToolBuildRec& build) {
  const THelpStyleRec rec = ImportStyleRecord(startChar, style);
  const int32_t count = build.styles.GetCount();
  if (count == 0 || !started || newRun || build.styles.GetField(count, 1) != startChar)
    build.styles.AddRecord(rec);
  else
    build.styles.SetRecord(rec, count);
  started = true;
}

void AddImportDefaultStyle(int32_t startChar, const TImportSourceStyle& style, UserToolBuildRec& build,
                           int16_t& language) {
  THelpStyleRec rec = ImportStyleRecord(startChar, style);
  if (IsNightMode() && rec.colorCode == kPaletteWhite) rec.colorCode = kPaletteBlack;
  build.styles.AddRecord(rec);
  switch (rec.fontCode) {
    case kFontScriptGreek: language = kModuleLanguageGreek; break;
    case kFontScriptHebrew:
    case kFontScriptPaleoHebrew: language = kModuleLanguageHebrew; break;
    case kFontScriptTransliteration: language = kModuleLanguageTransliteration; break;
    default: language = 1;
  }
}

std::unique_ptr<TVersionInfoRec> NewUserToolInfoRec(const std::string& name, int16_t language) {
  auto rec = std::make_unique<TVersionInfoRec>();
  rec->fDocName = name;
  rec->fLang = language;
  rec->fMinVersion = kUserToolMinVersion;
  rec->fFlags = kUserToolBaseFlags;
  rec->fDocClass = kUserToolDocClass;
  rec->fDisplay = static_cast<int16_t>(rec->fDisplay | kUserToolBaseDisplay | kUserToolUnicodeDisplay);
  return rec;
}

bool NewTempFileFor(const TFile* file, TFile*& newFile) {
  newFile = nullptr;
  if (file == nullptr) return false;
  const std::u16string name = GetTFileName(file);
  TFile* folder = nullptr;
  bool folderError = false;
  GetDomainTypeFolder(file, false, kTempFolderType, folder, folderError);
  int16_t err = 0;
  if (!folderError && folder != nullptr)
    CreateFileInFolderOK(name, folder, err, newFile);
  else
    DuplicateTFileOK(file, err, newFile);
  DisposeTFile(folder);
  // A missing file is what is wanted; any other error fails.
  if (newFile == nullptr || (err != 0 && err != kFileNotFoundErr)) {
    DisposeTFile(newFile);
    return false;
  }
  std::string base = GetTFileNameNoExtMac(newFile);
  const std::string extension = GetTFileExtMac(newFile);
  const std::string ext = extension.empty() ? std::string() : "." + extension;
  int16_t code = 0;
  for (int n = 1; n <= 100000 && code != kFileNotFoundErr; ++n) {
    const std::string number = std::to_string(n);
    if (base.size() + number.size() + ext.size() > kMaxFileNameLength)
      base.resize(kMaxFileNameLength > number.size() + ext.size() ? kMaxFileNameLength - number.size() - ext.size()
                                                                   : 0);
    code = RepointTFileMac(newFile, base + number + ext);
  }
  if (code != kFileNotFoundErr) DisposeTFile(newFile);
  return newFile != nullptr;
}
