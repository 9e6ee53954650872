#include "modules/tools/parallel_version.h"

#include <algorithm>

#include "foundation/char_array.h"
#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "foundation/typed_arrays.h"
#include "modules/text/library_registration.h"
#include "modules/text/module_blocks.h"
#include "modules/text/word_list.h"
#include "modules/tools/tool_fields.h"
#include "platform/data/byte_buffer.h"
#include "platform/files/file.h"
#include "platform/files/file_fields.h"
#include "settings/appearance/installed_modules.h"
#include "settings/files/display_settings_file.h"
#include "settings/records/display_rec.h"
#include "settings/records/folder_rec.h"
#include "settings/texts/parallel_display_rec.h"
#include "settings/texts/parallel_settings.h"

namespace {

// count int32 values at the file's position, checked against the file size.
void ReadLongValues(TFile* file, int32_t count, std::unique_ptr<TLongIntArray>& array, bool& err) {
  if (err) return;
  if (count < 0 || !TFileHoldsBytes(file, -1, int64_t{count} * 4)) {
    err = true;
    SetLastFileError(kFileEndOfFileErr);
    return;
  }
  TByteBuffer block;
  ReadModuleBlock(file, block, int64_t{count} * 4, err);
  if (err) return;
  array = std::make_unique<TLongIntArray>();
  if (count > 0) block.GetLongIntArray(0, 1, count, file->fSwap, *array);
}

// The name of the library's first text module; empty when none is installed.
std::string FirstLibraryText() {
  TModuleKindListsHook hook = gModuleKindListsHook.load();
  TModuleKindLists lists;
  if (hook == nullptr || !hook(kModuleTypeText, lists) || lists.names == nullptr || lists.library == nullptr)
    return std::string();
  const int32_t count = lists.names->Count();
  if (count == 0) return std::string();
  const int32_t index = FirstModuleEntryIndex(lists.library, count);
  TFolderRec* entry = lists.library->GetFolderRec(index);
  if (entry == nullptr || !entry->IsModule()) return std::string();
  return UStrToMacRoman(entry->name);
}

}  // namespace

TParallelVersion::TParallelVersion(TFile* file)
    : TProtoVersion(file), fDisplayRec(std::make_unique<TParallelDisplayRec>()) {}

TParallelVersion::~TParallelVersion() {
  if (fFields) fFields->FreeAll();
}

std::unique_ptr<TParallelVersion> TParallelVersion::Create(TFile* file, bool& err, bool warn, int16_t listIndex) {
  std::unique_ptr<TParallelVersion> parallel(new TParallelVersion(file));
  parallel->Open(err, warn, listIndex);
  if (err) parallel.reset();
  return parallel;
}

void TParallelVersion::ApplyVersionInfo(TVersionInfoRec* header, bool warn, bool& err) {
  fCorpus = 0;
  fDisplay = 0;
  if (err || header == nullptr) {
    err = true;
    fModuleName.clear();
    return;
  }
  fDocClass = header->fDocClass;
  fModuleName = fDocName = header->fDocName;
  fLang = header->fLang;
  fFlags = header->fFlags;
}

void TParallelVersion::LoadContents(bool& err) {
  if (err) return;
  TFile* file = fFromFile;
  fParallelType = 1;
  TByteBuffer header;
  ReadModuleBlock(file, header, 16, err);
  if (err) return;
  fParallelType = static_cast<int16_t>(header.GetInt32(0, file->fSwap));
  fHeaderPanes = static_cast<int16_t>(header.GetInt32(4, file->fSwap));
  fHeaderFlag = header.GetInt32(8, file->fSwap) > 0;
  const int32_t fieldCount = header.GetInt32(12, file->fSwap);
  if (fieldCount < 0 || !TFileHoldsBytes(file, -1, int64_t{fieldCount} * 36)) err = true;
  ReadBookList(err);
  ReadBookAbbrevs(fBookAbbrevs.get(), err);
  CreateVsTable(false, err);
  if (err) return;
  fFields = std::make_unique<TWdListArray>(static_cast<uint32_t>(std::max(fieldCount, 1)));
  const TFieldReadOptions options;
  for (int32_t n = 1; n <= fieldCount && !err; ++n) ReadToolField(this, options, *fFields, err);
  fUnitCount = ReadModuleInt32(file, err);
  ReadLongValues(file, fUnitCount, fUnitRecordStart, err);
  SkipTFileCountedBlock(file, 4, fRecordCount, fRecordsPos, err);
  ReadLongValues(file, fUnitCount, fUnitTextStart, err);
  fTextLength = ReadModuleInt32(file, err);
  if (!err && (fTextLength < 0 || !TFileHoldsBytes(file, -1, fTextLength))) err = true;
  if (err) return;
  fText = std::make_unique<TCharArray>();
  if (!fText->SetSize(fTextLength)) err = true;
  if (!err && fTextLength > 0) ReadTFileToCharArray(file, *fText, -1, fTextLength, false, err);
  if (err) return;
  LoadDisplaySettings();
  TProtoVersion::LoadContents(err);
}

void TParallelVersion::LoadDisplaySettings() {
  TModuleKindListsHook hook = gModuleKindListsHook.load();
  TModuleKindLists lists;
  if (hook != nullptr && hook(kModuleTypeParallel, lists) && lists.displaySettings != nullptr) {
    std::unique_ptr<TDisplayRec> read =
        lists.displaySettings->GetDisplayRecord(kParallelDisplayKey, MacRomanToUStr(fModuleName));
    if (auto* rec = dynamic_cast<TParallelDisplayRec*>(read.get())) {
      read.release();
      fDisplayRec.reset(rec);
    }
  }
  if (fDisplayRec->defaultdomain < 1) fDisplayRec->defaultdomain = 3;
  if (fDisplayRec->numpanes < 1) fDisplayRec->numpanes = fHeaderPanes;
  std::string* texts[] = {&fDisplayRec->defaulttext, &fDisplayRec->ntdefaulttext, &fDisplayRec->default2text,
                          &fDisplayRec->ntdefault2text};
  std::string first;
  bool looked = false;
  for (std::string* text : texts) {
    if (!text->empty()) continue;
    if (!looked) {
      first = FirstLibraryText();
      looked = true;
    }
    *text = first;
  }
}

int32_t TParallelVersion::GetNumFields() const { return fFields ? fFields->Count() : 0; }

void TParallelVersion::ReadUnitRefs(int32_t n, int32_t& count, bool& err, TIntArray& list) {
  count = 0;
  if (!fUnitRecordStart || n < 1 || n > fUnitCount) return;
  const int32_t start = fUnitRecordStart->Get(n);
  const int32_t end = n < fUnitCount ? fUnitRecordStart->Get(n + 1) : fRecordCount;
  count = end - start;
  if (count <= 0) {
    count = 0;
    return;
  }
  list.Clear();
  // Units point into the record block; one that points outside it is damage.
  if (start < 0 || end > fRecordCount) {
    count = 0;
    err = true;
    return;
  }
  TByteBuffer block;
  bool readErr = false;
  ReadModuleBlockAt(fFromFile, block, fRecordsPos + int64_t{start} * 4, int64_t{count} * 4, readErr);
  if (readErr) {
    count = 0;
    err = true;
    return;
  }
  for (int32_t i = 0; i < count * 2; ++i) list.Add(block.GetInt16(i * 2, fFromFile->fSwap));
}

void TParallelVersion::GetUnitText(int32_t n, std::string& text) const {
  text.clear();
  if (!fUnitTextStart || !fText || n < 1 || n > fUnitCount) return;
  const int32_t start = fUnitTextStart->Get(n);
  const int32_t end = n < fUnitCount ? fUnitTextStart->Get(n + 1) : fTextLength;
  if (start < 0 || end > fTextLength || end <= start) return;
  text = fText->GetStr(start, end - start);
}

TParallelVersionError::TParallelVersionError(const std::string& name) : TParallelVersion(nullptr) {
  fModuleName = name;
  fLoadError = emFileError;
  fFields = std::make_unique<TWdListArray>();
  bool err = false;
  fFields->AddField(new TWordList(nullptr, 1, this, false, false, false, false, err), nullptr, false, 1, "ERROR");
  fDisplayRec->defaulttext = name;
}
