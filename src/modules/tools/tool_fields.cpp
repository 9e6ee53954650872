#include "modules/tools/tool_fields.h"

#include "foundation/debug_log.h"
#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "framework/application/application.h"
#include "modules/text/module_blocks.h"
#include "modules/text/proto_version.h"
#include "modules/tools/tool_refs.h"
#include "platform/data/byte_buffer.h"
#include "platform/files/file.h"
#include "platform/files/file_fields.h"

namespace {

constexpr int32_t kFieldRecordSize = 36;
constexpr int32_t kMemorySlack = 64000;

bool LanguageHasMap(int16_t language) {
  return language == 2 || language == 3 || language == 6 || language == 7 || language == 8;
}

bool MemoryFor(int64_t bytes) {
  return CheckMemoryOK(TheApplication(), nullptr, static_cast<int32_t>(bytes / 1024 + 1));
}

TFile* ToolFile(TProtoVersion* tool) { return tool != nullptr ? tool->fFromFile : nullptr; }

}  // namespace

// ---- plain word lists ----

TToolsWdList::TToolsWdList(TFile* file, bool& err, bool withIndexMap, int16_t language, TProtoVersion* tool,
                           const TFieldReadOptions& options)
    : TWordList(tool), fTool(tool), fLongIndexMaps(options.longIndexMaps || tool == nullptr) {
  fLanguage = language;
  if (withIndexMap && LanguageHasMap(language)) fIndexMap = std::make_unique<TLongIntArray>();
  if (file == nullptr || tool == nullptr || err) return;
  SkipTFileCountedBlock(file, 4, fWordCount, fOffsetsPos, err);
  if (!err && fWordCount >= 1) SkipTFileCountedBlock(file, 1, fCharCount, fCharsPos, err);
  if (!err && (LanguageHasMap(language) || (language == 10 && options.mappedKind10))) {
    SkipTFileCountedBlock(file, fLongIndexMaps ? 4 : 2, fMapCount, fMapPos, err);
    // Kind 10 only steps over its map.
    if (language == 10) fMapPos = 0;
  }
  fCount = fWordCount;
}

TToolsWdList::~TToolsWdList() = default;

void TToolsWdList::EnsureLoaded(bool& err) {
  err = false;
  TFile* file = ToolFile(fTool);
  if (fTool == nullptr || fLoaded || file == nullptr) return;
  int64_t ask = int64_t{fWordCount} * 4 + fCharCount + kMemorySlack;
  if (fIndexMap) ask += int64_t{fWordCount} * 4;
  if (!MemoryFor(ask)) {
    err = true;
    return;
  }
  // The offsets block begins with its count, which the reader wants again.
  if (!file->SetPositionOK(fOffsetsPos - 4)) err = true;
  ReadBlock(file, true, err);
  if (!err && fCount != fWordCount) err = true;
  if (!err && fIndexMap && fMapPos > 0) {
    fIndexMap->Clear();
    const bool wide = fLongIndexMaps;
    TByteBuffer block;
    ReadModuleBlockAt(file, block, fMapPos, int64_t{fWordCount} * (wide ? 4 : 2), err);
    for (int32_t i = 0; i < fWordCount && !err; ++i) {
      fIndexMap->Add(wide ? block.GetInt32(i * 4, file->fSwap)
                          : static_cast<int32_t>(block.GetUInt16(i * 2, file->fSwap)));
    }
  }
  fLoaded = !err;
  if (err) {
    fOffsets.Clear();
    fCount = fWordCount;
  }
}

void TToolsWdList::Unload() {
  if (!fLoaded) return;
  fLoaded = false;
  fOffsets.Clear();
  fChars.SetSize(0);
  if (fIndexMap) fIndexMap->Clear();
}

void TToolsWdList::MapIndex(int32_t& index) const {
  if (fIndexMap && index >= 1 && index <= fIndexMap->Count()) index = fIndexMap->Get(index);
}

bool TToolsWdList::FindWord(const std::string& word, int32_t& index) {
  bool err = false;
  EnsureLoaded(err);
  index = 0;
  if (err) return false;
  return TWordList::FindWord(word, index);
}

bool TToolsWdList::FindExactWord(const std::string& word, int32_t& index) {
  bool err = false;
  EnsureLoaded(err);
  index = 0;
  if (err) return false;
  return TWordList::FindExactWord(word, index);
}

void TToolsWdList::GetWord(int32_t index, bool map, bool raw, std::string& text) {
  text.clear();
  bool err = false;
  EnsureLoaded(err);
  if (err || index < 1 || index > fWordCount) return;
  TWordList::GetWord(index, map, raw, text);
}

// ---- titles with languages ----

TNewTitleWdList::TNewTitleWdList(TFile* file, bool& err, bool withIndexMap, int16_t language,
                                 TProtoVersion* tool, const TFieldReadOptions& options)
    : TToolsWdList(file, err, withIndexMap, 1, tool, options), fCurrentLanguage(language) {
  fLanguage = language;
  fUnicode = options.unicodeWords;
  if (file == nullptr || tool == nullptr || err || !options.titleLanguages) return;
  const int32_t count = ReadModuleInt32(file, err);
  if (err) return;
  fTitleLanguages = std::make_unique<TIntArray>();
  ReadModuleInt16Array(file, *fTitleLanguages, count, err);
}

TNewTitleWdList::~TNewTitleWdList() = default;

bool TNewTitleWdList::FindWord(const std::string& word, int32_t& index) {
  if (!TToolsWdList::FindWord(word, index)) return false;
  // The first of equal titles.
  std::string wanted = word;
  NormalizeWord(wanted, false, false);
  while (index > 1) {
    std::string previous;
    ReadWord(index - 1, previous);
    NormalizeWord(previous, false, false);
    if (previous != wanted) break;
    --index;
  }
  return true;
}

void TNewTitleWdList::GetWord(int32_t index, bool map, bool raw, std::string& text) {
  text.clear();
  bool err = false;
  EnsureLoaded(err);
  if (err || index < 1 || index > fWordCount) return;
  ReadWord(index, text);
}

// ---- Scripture fields ----

TScriptureList::TScriptureList(TFile* file, bool& err, int16_t scriptureKind, TProtoVersion* tool)
    : TProtoWordList(tool), fTool(tool), fScriptureKind(scriptureKind) {
  if (file == nullptr || err) return;
  SkipTFileCountedBlock(file, 4, fRecordCount, fRecordsPos, err);
  fCount = fRecordCount;
}

TScriptureList::~TScriptureList() = default;

void TScriptureList::EnsureLoaded(bool& err) {
  err = false;
  TFile* file = ToolFile(fTool);
  if (fLoaded || file == nullptr) return;
  if (!MemoryFor(int64_t{fRecordCount} * 4 + kMemorySlack)) {
    err = true;
    return;
  }
  TByteBuffer block;
  ReadModuleBlockAt(file, block, fRecordsPos, int64_t{fRecordCount} * 4, err);
  if (err) return;
  fRecords = std::make_unique<TIntArray>();
  for (int32_t i = 0; i < fRecordCount * 2; ++i) fRecords->Add(block.GetInt16(i * 2, file->fSwap));
  fLoaded = true;
}

void TScriptureList::Unload() {
  if (!fLoaded) return;
  fLoaded = false;
  fRecords.reset();
}

bool TScriptureList::GetRecord(int32_t n, int16_t& book, int16_t& verse) {
  book = verse = 0;
  bool err = false;
  EnsureLoaded(err);
  if (err || n < 1 || n > fRecordCount || !fRecords) return false;
  book = fRecords->Get(2 * n - 1);
  verse = fRecords->Get(2 * n);
  return true;
}

// ---- fields ----

THelpWdListInfo::~THelpWdListInfo() {
  if (!fOwnsLists) return;
  delete wdGroupList;
  delete wdGroupIndex;
}

TRecord* THelpWdListInfo::Clone() const {
  auto* copy = new THelpWdListInfo();
  copy->wdGroupList = wdGroupList;
  copy->wdGroupIndex = wdGroupIndex;
  copy->wdGroupName = wdGroupName;
  copy->wdGroupLanguage = wdGroupLanguage;
  copy->wdGroupIsScripture = wdGroupIsScripture;
  copy->fOwnsLists = false;
  return copy;
}

std::u16string THelpWdListInfo::ToUString(const std::u16string& prefix) const {
  std::u16string s;
  s += prefix + u"wdGroupName:        " + MacRomanToUStr(wdGroupName) + u"\r";
  s += prefix + u"wdGroupLanguage:        " + AnsiToUStr(std::to_string(wdGroupLanguage)) + u"\r";
  s += prefix + u"wdGroupIsScripture:   " + (wdGroupIsScripture ? u"true" : u"false") + u"\r";
  s += prefix + u"wdGroupList:        " + ObjectToUString(wdGroupList, prefix + u"\t") + u"\r";
  s += prefix + u"wdGroupIndex:          " + ObjectToUString(wdGroupIndex, prefix + u"\t") + u"\r";
  return s;
}

THelpWdListInfo* TWdListArray::GetInfo(int32_t n) const {
  if (n < 1 || n > Count()) return nullptr;
  return Get(n);
}

void TWdListArray::AddField(TProtoWordList* list, THelpsIndexList* index, bool isScripture, int16_t language,
                            const std::string& name) {
  auto* info = new THelpWdListInfo();
  info->wdGroupList = list;
  info->wdGroupIndex = index;
  info->wdGroupIsScripture = isScripture;
  info->wdGroupLanguage = language;
  info->wdGroupName = name;
  Add(info);
}

THelpWdListInfo* TWdListArray::FindField(const std::string& name, int32_t mode) const {
  for (int32_t n = 1; n <= Count(); ++n) {
    THelpWdListInfo* info = Get(n);
    if (info != nullptr && TStrArray::EqualItems(info->wdGroupName, name, mode)) return info;
  }
  return nullptr;
}

void ReadToolField(TProtoVersion* tool, const TFieldReadOptions& options, TWdListArray& fields, bool& err) {
  TFile* file = ToolFile(tool);
  if (err || file == nullptr) {
    err = true;
    return;
  }
  TByteBuffer record;
  ReadModuleBlock(file, record, kFieldRecordSize, err);
  if (err) return;
  std::string name;
  record.GetPString(0, 32, name);
  const int32_t kind = record.GetInt32(32, file->fSwap);
  if (kind > 100) {
    err = true;
    return;
  }
  std::unique_ptr<TProtoWordList> list;
  if (kind < 0) {
    // -1: the tool's versification; -k: the second one, Scripture kind k - 1.
    const int16_t scriptureKind = kind == -1 ? 0 : static_cast<int16_t>(-kind - 1);
    list = std::make_unique<TScriptureList>(file, err, scriptureKind, tool);
  } else if (options.unicodeWords) {
    list = std::make_unique<TUnicodeWordList>(file, tool, false, err);
  } else {
    list = std::make_unique<TToolsWdList>(file, err, true, static_cast<int16_t>(kind), tool, options);
  }
  auto index = std::make_unique<THelpsIndexList>(tool, true, err);
  if (err) return;
  // A user tool keeps an empty field only as its first.
  if (options.userModule && list->GetCount() == 0 && fields.Count() > 0) return;
  fields.AddField(list.release(), index.release(), kind < 0, static_cast<int16_t>(kind), name);
}
