#include "modules/tools/tool_fields.h"

#include "foundation/debug_log.h"
#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "framework/application/application.h"
#include "modules/text/language_rules.h"
#include "modules/text/module_blocks.h"
#include "modules/text/proto_version.h"
#include "modules/text/verse_match.h"
#include "modules/text/verse_table.h"
#include "modules/text/word_group.h"
#include "text/user/error_record.h"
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
  fIsUnicode = fUnicode;
  if (file == nullptr || tool == nullptr || err || !options.titleLanguages) return;
  const int32_t count = ReadModuleInt32(file, err);
  if (err) return;
  fTitleLanguages = std::make_unique<TIntArray>();
  ReadModuleInt16Array(file, *fTitleLanguages, count, err);
}

TNewTitleWdList::~TNewTitleWdList() = default;

int16_t TNewTitleWdList::TitleLanguage(int32_t index) const {
  if (fTitleLanguages && index >= 1 && index <= fTitleLanguages->Count())
    return static_cast<int16_t>(fTitleLanguages->Get(index));
  return fLanguage;
}

void TNewTitleWdList::NormalizeWord(std::string& word, bool hyphenOnly, bool flag) const {
  if (fUnicode)
    NormalizeUnicodeWord(word);
  else
    TToolsWdList::NormalizeWord(word, hyphenOnly, flag);
}

void TNewTitleWdList::CompareWord(int32_t index, const std::string& word, bool& greater, bool& equal) {
  std::string stored(WordView(index));
  if (fUnicode)
    NormalizeUnicodeWord(stored);
  else
    NormalizeWordAs(TitleLanguage(index), stored, false, false);
  const int c = stored.compare(word);
  equal = c == 0;
  greater = c < 0;
}

bool TNewTitleWdList::FindWord(const std::string& word, int32_t& index) {
  index = 0;
  bool err = false;
  EnsureLoaded(err);
  if (err) return false;
  std::string normal = word;
  NormalizeWord(normal, false, false);
  bool found = false;
  if (fUnicode) {
    found = FindUnicodeWord(this, fLanguage, false, index, word);
  } else {
    index = LowerBound(normal, found);
    // The first of equal titles, each compared under its own language.
    while (found && index > 1) {
      bool greater = false, equal = false;
      CompareWord(index - 1, normal, greater, equal);
      if (!equal) break;
      --index;
    }
  }
  if (found) fCurrentLanguage = TitleLanguage(index);
  return found;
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

const TVsTable* TScriptureList::Table() const {
  if (fTool == nullptr) return nullptr;
  return fScriptureKind == 0 ? fTool->fVsTable.get() : fTool->fVsTable2.get();
}

const TVsMatch* TScriptureList::Match() const {
  if (fTool == nullptr) return nullptr;
  return fScriptureKind == 0 ? fTool->fVsMatch.get() : fTool->fVsMatch2.get();
}

bool TScriptureList::VerseToRecord(int16_t verse, int32_t& book, int32_t& bookVerse) const {
  const TVsTable* table = Table();
  book = bookVerse = 0;
  if (table == nullptr || table->fBookCount <= 0) return false;
  table->GetBookOfVerse(verse, book);
  if (book < 1 || book > table->fBookCount) return false;
  bookVerse = book == 1 ? verse - kVerseBase : verse - table->fBookVerseEnds.Get(book - 1);
  if (const TVsMatch* match = Match()) match->ToStandardBookVerse(book, bookVerse);
  return true;
}

void TScriptureList::FindVerse(int16_t verse, int32_t& index, bool& found) {
  found = false;
  index = 1;
  bool err = false;
  EnsureLoaded(err);
  int32_t book = 0, bookVerse = 0;
  if (err || fRecords == nullptr || !VerseToRecord(verse, book, bookVerse)) {
    index = fRecordCount + 1;
    return;
  }
  int32_t lo = 1, hi = fRecordCount;
  while (lo <= hi) {
    const int32_t mid = lo + (hi - lo) / 2;
    const int32_t b = fRecords->Get(2 * mid - 1), v = fRecords->Get(2 * mid);
    if (b == book && v == bookVerse) {
      index = mid;
      found = true;
      return;
    }
    if (b < book || (b == book && v < bookVerse))
      lo = mid + 1;
    else
      hi = mid - 1;
  }
  index = lo;
}

bool TScriptureList::GetVerseOfEntry(int32_t n, int16_t& verse) {
  verse = 0;
  int16_t storedBook = 0, storedVerse = 0;
  const TVsTable* table = Table();
  if (table == nullptr || !GetRecord(n, storedBook, storedVerse)) return false;
  int32_t book = storedBook, bookVerse = storedVerse;
  if (const TVsMatch* match = Match()) match->FromStandardBookVerse(book, bookVerse);
  if (book < 1 || book > table->fBookCount) return false;
  verse = static_cast<int16_t>(book == 1 ? bookVerse + kVerseBase
                                         : bookVerse + table->fBookVerseEnds.Get(book - 1));
  return true;
}

void TScriptureList::CollectEntries(std::string& text, bool& nothingFound, bool& err, bool fallBack,
                                    TWdGroup* group) {
  err = false;
  nothingFound = false;
  if (text.empty() || text == "*") {
    if (group != nullptr) group->SetMatchesAll();
    return;
  }
  bool exact = false;
  if (text.front() == '=') {
    text.erase(0, 1);
    exact = group != nullptr;
    if (exact) group->fFlag1 = true;
  }
  if (fTool == nullptr) {
    err = true;
    return;
  }
  TVsGroupArray ranges;
  TError error(nullptr, 0, false);
  fTool->ParseReferences(text, ranges, err, false, false, error);
  nothingFound = true;
  const int32_t count = ranges.GetRangeCount();
  auto entryOf = [this](int32_t verse, int32_t& index) {
    bool found = false;
    if (verse < kVerseBase + 1 || verse > 32767) return false;
    FindVerse(static_cast<int16_t>(verse), index, found);
    return found;
  };
  for (int32_t n = 1; n <= count && !err; ++n) {
    const int32_t first = ranges.GetFirstVerse(n), last = ranges.GetLastVerse(n);
    int32_t index = 0;
    if (exact) {
      if ((n == 1 || ranges.GetLastVerse(n - 1) < first - 1) && entryOf(first - 1, index))
        group->AddSecondHit(index);
      if ((n == count || ranges.GetFirstVerse(n + 1) > last + 1) && entryOf(last + 1, index))
        group->AddSecondHit(index);
    }
    for (int32_t verse = first; verse <= last; ++verse) {
      if (!entryOf(verse, index)) continue;
      if (group != nullptr) group->AddHit(index);
      nothingFound = false;
    }
  }
  if (!nothingFound || !fallBack || count < 1 || err) return;
  nothingFound = false;
  if (group == nullptr) return;
  const int16_t verse = ranges.GetFirstVerse(1);
  int32_t at = 0;
  bool found = false;
  FindVerse(verse, at, found);
  int16_t book = 0, bookVerse = 0;
  int16_t nextVerse = 0;
  if (!GetRecord(at, book, bookVerse) || !GetVerseOfEntry(at, nextVerse)) return;
  const TVsTable* table = Table();
  int32_t verseBook = 0, nextBook = 0, chapter = 0, nextChapter = 0;
  table->GetBookOfVerse(verse, verseBook);
  table->GetBookOfVerse(nextVerse, nextBook);
  table->GetChapterOfVerse(verse, chapter);
  table->GetChapterOfVerse(nextVerse, nextChapter);
  if (nextBook != verseBook || nextChapter < chapter || nextChapter > chapter + 1) return;
  group->AddHit(at > 1 ? at - 1 : at);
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
  // Scripture kinds are small: -kind - 1 must neither overflow nor leave 16 bits.
  if (kind > 100 || kind < -32768) {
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
