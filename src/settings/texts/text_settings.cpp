#include "settings/texts/text_settings.h"

#include <algorithm>

#include "foundation/debug_log.h"
#include "foundation/text_convert.h"
#include "platform/data/dictionary.h"
#include "settings/files/general_settings.h"
#include "platform/data/byte_buffer.h"
#include "platform/data/record_fields.h"
#include "platform/files/file.h"
#include "platform/files/file_fields.h"
#include "settings/lists/old_settings_files.h"
#include "settings/records/record_padding.h"
#include "settings/records/analysis_display_rec.h"
#include "settings/records/display_rec.h"
#include "settings/records/folder_rec.h"
#include "settings/records/pane_display_rec.h"
#include "settings/texts/record_copies.h"

namespace {
constexpr int32_t kPathField = 256;
constexpr int32_t kLayout1Size = 1668;
}  // namespace

// ---- TTextDefaultRec -------------------------------------------------------------------

TTextDefaultRec::TTextDefaultRec()
    : versionInfo(std::make_unique<TVersionInfoRec>()),
      verseDisplay(std::make_unique<TVerseDisplayRec>()),
      parseDisplay(std::make_unique<TParseDisplayRec>(1)),
      statDisplay(std::make_unique<TStatisticsDisplayRec>(0)),
      graphicsDisplay(std::make_unique<TGraphicsDisplayRec>()),
      wdfreqDisplay(std::make_unique<TWdFreqDisplayRec>()),
      concordDisplay(std::make_unique<TConcordDisplayRec>()),
      folderRec(std::make_unique<TFolderRec>()) {}

TTextDefaultRec::~TTextDefaultRec() = default;

TRecord* TTextDefaultRec::Clone() const {
  auto* copy = new TTextDefaultRec();
  copy->versionInfo->Assign(*versionInfo);
  copy->verseDisplay = CloneRecord(*verseDisplay);
  copy->parseDisplay = CloneRecord(*parseDisplay);
  copy->statDisplay = CloneRecord(*statDisplay);
  copy->graphicsDisplay = CloneRecord(*graphicsDisplay);
  copy->wdfreqDisplay = CloneRecord(*wdfreqDisplay);
  copy->concordDisplay = CloneRecord(*concordDisplay);
  copy->path = path;
  copy->folderRec->Assign(*folderRec);
  return copy;
}

// From the parsing record on, layout 1 and the current layout agree.
void TTextDefaultRec::ReadTail(TByteBuffer* buffer, int32_t& pos, bool swap) {
  parseDisplay->ReadFromBuffer(buffer, pos, swap);
  statDisplay->ReadFromBuffer(buffer, pos, swap);
  graphicsDisplay->ReadFromBuffer(buffer, pos, swap);
  wdfreqDisplay->ReadFromBuffer(buffer, pos, swap);
  concordDisplay->ReadFromBuffer(buffer, pos, swap);
  folderRec->ReadFromBuffer(buffer, pos, swap);
  SkipBytes(pos, 256 + 32 + 30 * 4);
}

void TTextDefaultRec::WriteTail(TByteBuffer* buffer, int32_t& pos, bool swap) const {
  parseDisplay->WriteToBuffer(buffer, pos, swap);
  statDisplay->WriteToBuffer(buffer, pos, swap);
  graphicsDisplay->WriteToBuffer(buffer, pos, swap);
  wdfreqDisplay->WriteToBuffer(buffer, pos, swap);
  concordDisplay->WriteToBuffer(buffer, pos, swap);
  folderRec->WriteToBuffer(buffer, pos, swap);
  PutZeroBytes(buffer, 256, pos);
  PutZeroBytes(buffer, 32, pos);
  PutZeroBytes(buffer, 4 * 30, pos);
}

void TTextDefaultRec::ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) {
  ReadFromBufferVersion(buffer, -1, pos, swap);
}

void TTextDefaultRec::ReadFromBufferVersion(TByteBuffer* buffer, int32_t version, int32_t& pos, bool swap) {
  versionInfo->ReadFromBuffer(buffer, pos, swap);
  BufGetPString(buffer, kPathField, path, pos);
  if (version == 0 || version == 1) {
    verseDisplay->ReadFromBufferVersion(buffer, 1, pos, swap);
  } else {
    verseDisplay->ReadFromBuffer(buffer, pos, swap);
  }
  if (version != 0) {
    ReadTail(buffer, pos, swap);
    return;
  }
  parseDisplay->ReadOldLayout(buffer, pos, swap);
  statDisplay->ReadFromBuffer(buffer, pos, swap);
  graphicsDisplay->ReadFromBufferVersion(buffer, 0, pos, swap);
  wdfreqDisplay->ReadFromBuffer(buffer, pos, swap);
  concordDisplay->ReadFromBufferVersion(buffer, 0, pos, swap);
  SkipBytes(pos, 17 * 4);
}

void TTextDefaultRec::WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const {
  WriteToBufferVersion(buffer, -1, pos, swap);
}

void TTextDefaultRec::WriteToBufferVersion(TByteBuffer* buffer, int32_t version, int32_t& pos, bool swap) const {
  versionInfo->WriteToBuffer(buffer, pos, swap);
  BufPutPString(buffer, path, kPathField, pos);
  if (version == 1) {
    verseDisplay->WriteVersion1(buffer, pos, swap);
  } else {
    verseDisplay->WriteToBuffer(buffer, pos, swap);
  }
  WriteTail(buffer, pos, swap);
}

// ---- TOldTextSettingsFile ---------------------------------------------------------------

namespace {
// Records lie 1668 bytes apart, in layout 1.
const TOldRecordLayout kTextLayout = {kTextRecordType,
                                      kLayout1Size,
                                      []() -> TRecord* { return new TTextDefaultRec(); },
                                      kTextFolderRecType,
                                      kLayout1Size - 12 - 256 - 32 - 30 * 4,
                                      kTextPathType,
                                      TVersionInfoRec::StoredSize(),
                                      kTextNameType};
}  // namespace

TOldTextSettingsFile::TOldTextSettingsFile(int16_t nameIndex, const TFile* folder, bool& failed)
    : TOldRecordsFile(nameIndex, folder, failed, 2, kTextLayout) {
  PrepareFile(failed);
}

TOldTextSettingsFile::TOldTextSettingsFile(const std::string& path, bool& failed)
    : TOldRecordsFile(path, failed, 2, kTextLayout) {
  PrepareFile(failed);
}

void TOldTextSettingsFile::PrepareFile(bool& failed) {
  fPathOffset = TVersionInfoRec::StoredSize();
  fVerseOffset = fPathOffset + kPathField;
  fParseOffset = fVerseOffset + TVerseDisplayRec::StoredSizeForVersion(1);
  fStatOffset = fParseOffset + TParseDisplayRec::StoredSize();
  fGraphicsOffset = fStatOffset + TStatisticsDisplayRec::StoredSize();
  fWdFreqOffset = fGraphicsOffset + TGraphicsDisplayRec::StoredSize();
  fConcordOffset = fWdFreqOffset + TWdFreqDisplayRec::StoredSize();
  fFolderOffset = fConcordOffset + TConcordDisplayRec::StoredSize();
  if (!failed) {
    if (IsNewFile()) {
      WriteHeader(failed);
    } else {
      UpgradeOldFormat(failed);
    }
  }
  CloseThreadFile();
}

// Records of format 0 or 1 become layout-1 records. The records are read and
// written in the file's own byte order, and the file is copied first, as the
// conversion rewrites it in place.
void TOldTextSettingsFile::UpgradeOldFormat(bool& failed) {
  bool readError = false;
  const int32_t version = ReadInt32(kSettingsRevNumType, 0, readError, false);
  if (readError || version >= 2) return;
  if (!BackUpOldFile(GetPath())) {
    WriteDebugLog("Text settings: " + GetPath() + " left in its old format, no backup could be made");
    failed = true;
    return;
  }
  const int32_t count = ReadInt32(kSettingsNumDataTypesType, 0, failed, false);
  std::shared_ptr<TFile> file = GetThreadFile(failed);
  if (failed || !file) return;
  const int32_t oldSize = TTextDefaultRec::StoredSizeForVersion(version);
  if (count < 0 || static_cast<int64_t>(count) * kLayout1Size > INT32_MAX ||
      !TFileHoldsBytes(file.get(), 8, static_cast<int64_t>(count) * oldSize)) {
    WriteDebugLog("Text settings: " + GetPath() + " holds fewer records than its count says; not converted");
    failed = true;
    return;
  }
  TByteBuffer oldRecords(0);
  ReadTFileToBuffer(file.get(), oldRecords, 8, count * oldSize, true, failed);
  if (failed) return;
  const bool swap = GetTFileSwap(file.get());
  TByteBuffer newRecords(count * kLayout1Size);
  TTextDefaultRec rec;
  for (int32_t i = 0; i < count; ++i) {
    int32_t readPos = i * oldSize;
    rec.ReadFromBufferVersion(&oldRecords, version, readPos, swap);
    int32_t writePos = i * kLayout1Size;
    rec.WriteToBufferVersion(&newRecords, 1, writePos, swap);
  }
  WriteTFileFromBuffer(file.get(), newRecords, 8, newRecords.GetSize(), true, failed);
  WriteInt32(kSettingsRevNumType, 0, 2, failed, false);
  FlushTFile(file.get());
}




void TTextDefaultRec::StoreInSettings(const std::u16string& moduleName, TDisplaySettingsFile& file, bool save) const {
  file.SetDisplayDict(kTextInfoKey, moduleName, false, *versionInfo->GetTypeRec());
  file.SetDisplayDict(kTextDisplayKey, moduleName, false, *verseDisplay);
  file.SetDisplayDict(kTextParseKey, moduleName, false, *parseDisplay);
  file.SetDisplayDict(kTextAnalysisKey, moduleName, false, *statDisplay);
  file.SetDisplayDict(kTextGraphicsKey, moduleName, false, *graphicsDisplay);
  file.SetDisplayDict(kTextWdFreqKey, moduleName, false, *wdfreqDisplay);
  file.SetDisplayDict(kTextConcordKey, moduleName, false, *concordDisplay);
  if (save) file.Save();
}

// ---- Language variants --------------------------------------------------------------------

namespace {

constexpr int16_t kLargestVariantSize = 19;
constexpr int16_t kSecondGreekDisplay = 10;
// The uncial font is asked for with this language number.
constexpr int16_t kUncialLanguage = 10;

void GrowScript(TVerseDisplayRec& rec, int16_t by) {
  rec.size = std::min<int16_t>(static_cast<int16_t>(rec.size + by), kLargestVariantSize);
  if (rec.refdisplay == 3) rec.refdisplay = 2;
}

}  // namespace

void MakeLanguageVariants(const TVerseDisplayRec& base, TTextVariants& variants) {
  struct TVariant {
    const char* font;  // nil: the base's
    int16_t grow;      // 0: size and reference display as the base's
  };
  const TVariant kVariants[kVariantCount] = {
      {nullptr, 0}, {"Corvessa", 0}, {"Tamberin", 4}, {"Orthane", 0}, {"Qubrith", 4}, {"Fennari", 5}, {"Olvanis", 0},
  };
  for (int32_t v = 0; v < kVariantCount; ++v) {
    variants[v] = CloneRecord(base);
    if (kVariants[v].font != nullptr) variants[v]->font = kVariants[v].font;
    if (kVariants[v].grow > 0) GrowScript(*variants[v], kVariants[v].grow);
  }
  variants[kVariantPlain]->removegkhebspaces = false;
}

ETextVariant TextVariantFor(int16_t language, int16_t display, bool useDisplay) {
  if (useDisplay && display == kSecondGreekDisplay) return kVariantSecondGreek;
  switch (language) {
    case 2:
      return kVariantGreek;
    case 3:
    case 8:
      return kVariantHebrew;
    case 4:
      return kVariantTranslit;
    case 6:
      return kVariantSyriac;
    case 7:
      return kVariantArabic;
    default:
      return kVariantPlain;
  }
}

void SetLanguageFont(const TVersionInfoRec& info, TVerseDisplayRec& pane) {
  struct TLanguageFont {
    int16_t language;
    const char* font;
    int16_t size;
    int16_t refsize;
  };
  static const TLanguageFont kFonts[] = {
      {2, "Corvessa", 6, 4}, {3, "Tamberin", 10, 6}, {4, "Olvanis", 6, 4},
      {6, "Qubrith", 10, 6}, {7, "Fennari", 12, 6},  {8, "Tobrenn", 12, 6},
  };
  for (const TLanguageFont& f : kFonts) {
    if (f.language != info.fLang) continue;
    pane.font = f.font;
    pane.size = f.size;
    pane.refsize = f.refsize;
  }
}

std::unique_ptr<TVerseDisplayRec> MakeVerseDisplayForLanguage(int16_t language, TTextSettingsFile* file) {
  TVerseDisplayRec base;
  if (file != nullptr) {
    TDictionaryPtr stored = file->GetDisplayDict(kTextDisplayKey, kDisplayDefaultKey);
    if (stored) base.FromDictionary(stored.get());
  }
  TTextVariants variants;
  MakeLanguageVariants(base, variants);
  return std::move(variants[TextVariantFor(language, 0, false)]);
}

std::unique_ptr<TTextDefaultRec> MakeTextDefaultRec(const TVersionInfoRec& info, TVerseDisplayRec& pane,
                                                    const TUnicodeScriptFonts* fonts) {
  SetLanguageFont(info, pane);
  if ((info.fDisplay & 4) != 0 && fonts != nullptr) {
    switch (info.fLang) {
      case 2:
        pane.font = fonts->greek;
        break;
      case 3:
        pane.font = fonts->hebrew;
        break;
      case 6:
        pane.font = fonts->syriac;
        break;
      case 7:
        pane.font = fonts->arabic;
        break;
      case kUncialLanguage:
        pane.font = fonts->uncial;
        break;
      default:
        break;
    }
  }
  auto rec = std::make_unique<TTextDefaultRec>();
  rec->versionInfo->Assign(info);
  rec->statDisplay->SetDefaults(info.fFlags);
  rec->verseDisplay = CloneRecord(pane);
  return rec;
}

// ---- TTextSettingsFile ---------------------------------------------------------------------

namespace {
// The language whose first text gives the defaults of a migrated file.
constexpr int16_t kTemplateTextLanguage = 1;
}  // namespace

TTextSettingsFile::TTextSettingsFile(int16_t nameIndex, const TFile* folder, bool& failed, int16_t oldNameIndex)
    : TTextSettingsFile(nameIndex, folder, failed, oldNameIndex, false) {}

TTextSettingsFile::TTextSettingsFile(int16_t nameIndex, const TFile* folder, bool& failed, int16_t oldNameIndex,
                                     bool alignment)
    : TModuleDisplaySettingsFile(nameIndex, folder, failed), fAlignment(alignment) {
  std::string oldPath;
  if (IsNewFile() && !failed && FindOldFileToTakeOver(*this, oldNameIndex, folder, oldPath)) MigrateOldFile(oldPath, failed);
}

std::unique_ptr<TDisplayRec> TTextSettingsFile::MakeDefaultRecord(const std::u16string& displayKey) {
  if (displayKey == kTextInfoKey) return std::make_unique<TVersionTypeRec>(0, 0, 0, 0, 0);
  if (displayKey == kTextDisplayKey) {
    auto rec = std::make_unique<TVerseDisplayRec>();
    if (fAlignment) {
      rec->leading = 10;
      rec->size = 10;
      rec->refsize = 8;
      rec->versedisplay = 4;
    }
    return rec;
  }
  if (displayKey == kTextParseKey) return std::make_unique<TParseDisplayRec>(1);
  if (displayKey == kTextAnalysisKey) return std::make_unique<TStatisticsDisplayRec>(0);
  if (displayKey == kTextGraphicsKey) return std::make_unique<TGraphicsDisplayRec>();
  if (displayKey == kTextWdFreqKey) return std::make_unique<TWdFreqDisplayRec>();
  if (displayKey == kTextConcordKey) return std::make_unique<TConcordDisplayRec>();
  return nullptr;
}

void TTextSettingsFile::FillMissingEntry(const std::u16string& displayKey, const std::u16string& moduleName,
                                         TDictionary* merged) {
  if (displayKey == kTextInfoKey) {
    FillIdentityEntry(kTextInfoKey, moduleName);
    return;
  }
  if (displayKey != kTextDisplayKey) return;
  TVerseDisplayRec base;
  if (merged != nullptr) base.FromDictionary(merged);
  TTextVariants variants;
  MakeLanguageVariants(base, variants);
  TVersionInfoRec info;
  GetModuleIdentity(kTextInfoKey, moduleName, info);
  SetDisplayDict(kTextDisplayKey, moduleName, true, *variants[TextVariantFor(info.fLang, info.fDisplay, true)]);
}

void TTextSettingsFile::MigrateOldFile(const std::string& oldPath, bool& failed) {
  TOldTextSettingsFile old(oldPath, failed);
  TObjectArray records;
  if (!failed) ReadSalvagedRecords(old, kTextRecordType, 1, records, failed);
  old.CloseThreadFile();
  const TTextDefaultRec* chosen = nullptr;
  const TTextDefaultRec* firstOther = nullptr;
  for (int32_t n = 1; n <= records.Count() && chosen == nullptr; ++n) {
    auto* rec = static_cast<TTextDefaultRec*>(records.Get(n));
    if (!rec->folderRec->IsModule()) continue;
    if (rec->versionInfo->fLang == kTemplateTextLanguage) {
      chosen = rec;
    } else if (firstOther == nullptr) {
      firstOther = rec;
    }
  }
  if (chosen == nullptr) chosen = firstOther;
  if (chosen != nullptr) {
    std::unique_ptr<TRecord> copy(chosen->Clone());
    auto* templ = static_cast<TTextDefaultRec*>(copy.get());
    templ->versionInfo->fDocName.clear();
    ResetDisplayKeys(*this, {{kTextInfoKey, templ->versionInfo->ToDictionary()},
                             {kTextDisplayKey, templ->verseDisplay->ToDictionary()},
                             {kTextParseKey, templ->parseDisplay->ToDictionary()},
                             {kTextAnalysisKey, templ->statDisplay->ToDictionary()},
                             {kTextGraphicsKey, templ->graphicsDisplay->ToDictionary()},
                             {kTextWdFreqKey, templ->wdfreqDisplay->ToDictionary()},
                             {kTextConcordKey, templ->concordDisplay->ToDictionary()}});
    for (int32_t n = 1; n <= records.Count(); ++n) {
      auto* rec = static_cast<TTextDefaultRec*>(records.Get(n));
      if (!rec->folderRec->IsModule()) continue;
      if (!IsUsableModuleName(rec->versionInfo->fDocName)) {
        WriteDebugLog("Text settings: record " + std::to_string(n) + " has no usable name, skipped");
        continue;
      }
      rec->StoreInSettings(MacRomanToUStr(rec->versionInfo->fDocName), *this, false);
    }
  }
  records.FreeAll();
  Save();
}
