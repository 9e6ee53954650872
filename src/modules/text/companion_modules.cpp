#include "modules/text/companion_modules.h"

#include <algorithm>

#include "foundation/char_array.h"
#include "foundation/debug_log.h"
#include "foundation/threads.h"
#include "modules/text/module_blocks.h"
#include "modules/text/proto_version.h"
#include "modules/text/ref_list.h"
#include "modules/text/text_list.h"
#include "modules/text/verse_table.h"
#include "modules/text/word_list.h"
#include "platform/data/byte_buffer.h"
#include "platform/files/file.h"
#include "platform/files/file_fields.h"
#include "platform/services/alert_utils.h"
#include "platform/services/program_services.h"
#include "settings/records/display_rec.h"
#include "settings/texts/syntax_records.h"

namespace {

constexpr int16_t kTooNewIndex = 12;
constexpr int16_t kAlertList = 7500;

// False (with the alert on the main thread) when the program is older than
// the file asks for.
bool ProgramIsNewEnough(int16_t minVersion, const std::string& name) {
  int32_t code = 0, build = 0;
  bool failed = false;
  GetVersionCode(code, build, failed);
  if (minVersion <= code) return true;
  if (IsMainThread()) ShowListAlertMac(kAlertList, kTooNewIndex, name);
  return false;
}

// The name block and the header of a gloss or root file.
std::unique_ptr<TVersionInfoRec> ReadCompanionHeader(TFile* file, bool& err) {
  std::string name;
  if (file == nullptr) err = true;
  if (!err) ReadTFileHeaderName(file, name, err);
  return std::unique_ptr<TVersionInfoRec>(ReadVersionInfoHeader(err ? nullptr : file, err));
}

int32_t Int32At(const TByteBuffer& block, int32_t pos, bool swap) { return block.GetInt32(pos, swap); }

}  // namespace

TGloss::TGloss(TFile* file, bool& err) : TProtoModule(file) {
  err = false;
  std::unique_ptr<TVersionInfoRec> header = ReadCompanionHeader(file, err);
  if (err || !header) {
    err = true;
    return;
  }
  fLanguage = header->fLang;
  fGreekHebrew = (header->fFlags & 1) != 0;
  fUnicode = (header->fFlags & 2) != 0;
  if (!ProgramIsNewEnough(header->fMinVersion, fModuleName)) {
    err = true;
    return;
  }
  if (fUnicode)
    fLemmas = std::make_unique<TUnicodeWordList>(file, nullptr, false, err);
  else if (fGreekHebrew)
    fLemmas = std::make_unique<TGkHebWordList>(file, fLanguage, nullptr, false, false, false, false, err);
  else
    fLemmas = std::make_unique<TWordList>(file, fLanguage, nullptr, false, false, false, false, err);
  if (err) {
    fLemmas.reset();
    return;
  }
  fGlosses = std::make_unique<TWordList>(file, 1, nullptr, false, false, false, false, err);
  if (err) fGlosses.reset();
}

TGloss::~TGloss() = default;

TRoot::TRoot(TFile* file, bool& err) : TProtoModule(file) {
  err = false;
  std::unique_ptr<TVersionInfoRec> header = ReadCompanionHeader(file, err);
  if (err || !header) {
    err = true;
    return;
  }
  fLanguage = header->fLang;
  if (!ProgramIsNewEnough(header->fMinVersion, fModuleName)) {
    err = true;
    return;
  }
  for (size_t n = 0; n < fLists.size() && !err; ++n) {
    if (n % 2 == 0)
      fLists[n] = std::make_unique<TGkHebWordList>(file, fLanguage, nullptr, false, false, false, false, err);
    else
      fLists[n] = std::make_unique<TWordList>(file, fLanguage, nullptr, false, false, false, false, err);
    if (err) fLists[n].reset();
  }
}

TRoot::~TRoot() = default;

TProtoSyntax::TProtoSyntax(TFile* file, bool& err, const TProtoVersion* text) : TProtoModule(file) {
  err = file == nullptr || text == nullptr || !text->fVsTable;
  if (!err && !file->SetPositionOK(0)) err = true;
  if (err) return;
  TByteBuffer block;
  ReadModuleBlock(file, block, 4 + TTextHeader::StoredSize(), err);
  if (err) return;
  // 0 marks big-endian numbers.
  SetTFileSwap(file, Int32At(block, 0, false) == 0);
  TTextHeader header;
  int32_t pos = 4;
  header.ReadFromBuffer(&block, pos, file->fSwap);
  if (!ProgramIsNewEnough(header.minimumVersion, fModuleName)) {
    err = true;
    return;
  }
  fBaseTextName = header.morphTextName;
  fSecondName = header.versionText;
  fDescription = header.description;
  fMinVersion = header.minimumVersion;
  fSyntaxNumber = header.hebrewDatabase;
  const int32_t entries = header.extraNumber2;
  // The offset table holds 100 entries; a file with more cannot be placed.
  if (entries < 0 || entries > kMaxSyntaxBookEntries) {
    err = true;
    return;
  }
  ReadModuleInt16Array(file, fBookEntries, int64_t{entries} * 2, err);
  if (err) {
    fBookEntries.Clear();
    return;
  }
  fBookEntryCount = entries;
  const TVsTable& table = *text->fVsTable;
  int32_t sum = 0;
  for (int32_t i = 1; i <= entries; ++i) {
    const int32_t a = fBookEntries.GetBaseBook(i), k = fBookEntries.GetBookCount(i);
    fVerseOffsets[i - 1] = a <= 0 ? 0 : table.fBookVerseEnds.Get(a) + 32767 - sum;
    for (int32_t b = a + 1; b <= a + k && b <= table.fBookCount; ++b) {
      int32_t count = 0;
      table.GetBookVerseCount(b, count);
      sum += count;
    }
  }
  const int32_t length = ReadModuleInt32(file, err);
  ReadModuleBlock(file, block, length, err);
  if (err) return;
  fTrailerLength = length;
  fTrailer = std::make_unique<TCharArray>(
      std::string(reinterpret_cast<const char*>(block.GetData()), static_cast<size_t>(length)));
}

TProtoSyntax::~TProtoSyntax() = default;

int32_t TProtoSyntax::SyntaxVerseOf(const TProtoVersion* text, int32_t verse) const {
  if (text == nullptr || !text->fVsTable) return 0;
  int32_t book = 0;
  text->fVsTable->GetBookOfVerse(static_cast<int16_t>(verse), book);
  for (int32_t i = 1; i <= fBookEntryCount; ++i) {
    const int32_t a = fBookEntries.GetBaseBook(i), k = fBookEntries.GetBookCount(i);
    if (a < book && book <= a + k) return verse - fVerseOffsets[i - 1] + 32767;
  }
  return 0;
}

TSyntax::TSyntax(TFile* file, bool& err, const TProtoVersion* text) : TProtoSyntax(file, err, text) {
  if (err) return;
  fTextList = std::make_unique<TTextList>(this, err, true, true);
  if (err) {
    fTextList.reset();
    return;
  }
  fWordCount = fTextList->fWordCount;
  fStreamOffset = fTextList->fStreamOffset;
  SkipTFileCountedBlock(file, 1, fSyntaxByteCount, fSyntaxOffset, err);
}

TSyntax::~TSyntax() = default;

void TSyntax::ReadVerseSyntaxText(int32_t verse, TCharArray& text, bool& err, int32_t& length) {
  length = 0;
  text.SetStr(std::string());
  if (err || !fTextList) return;
  int32_t count = 0;
  const TLongIntArray* table = fTextList->GetTable(true, err, count);
  if (err || table == nullptr || verse < 1 || verse > count) return;
  const int32_t start = std::clamp<int32_t>(table->Get(verse), 0, fWordCount);
  const int32_t end =
      verse < count ? std::clamp<int32_t>(table->Get(verse + 1), 0, fWordCount) : fWordCount;
  TFile* file = GetFromFile();
  auto streamValue = [&](int32_t n) {
    if (n <= 0) return 0;
    return ReadModuleInt32At(file, fStreamOffset + int64_t{n - 1} * 4, err);
  };
  const int32_t s = streamValue(start), e = streamValue(end);
  if (err) return;
  if (s < 0 || e < s || e > fSyntaxByteCount) {
    err = true;
    return;
  }
  length = e - s;
  if (length == 0) return;
  TByteBuffer block;
  ReadModuleBlockAt(file, block, fSyntaxOffset + s, length, err);
  if (err) {
    length = 0;
    return;
  }
  text.SetStr(std::string(reinterpret_cast<const char*>(block.GetData()), static_cast<size_t>(length)));
}

TDiagram::TDiagram(TFile* file, bool& err, const TProtoVersion* text)
    : TProtoSyntax(file, err, text) {
  if (err) return;
  fPlaces = std::make_unique<TAbsRefList>();
  fPlaces->RecallAbsRefList(file, false, err);
  SkipTFileCountedBlock(file, 4, fEntryCount, fEntryTableOffset, err);
  SkipTFileCountedBlock(file, 1, fByteCount, fByteOffset, err);
  if (err) fEntryCount = fByteCount = 0;
}

TDiagram::~TDiagram() = default;

void TDiagram::ReadDiagramEntry(int32_t n, TByteBuffer& buffer, bool& err, int32_t& length) {
  length = 0;
  buffer.SetSize(0);
  if (err) return;
  if (!fLoaded.load()) {
    std::lock_guard<std::mutex> guard(fLoadLock);
    if (!fLoaded.load()) {
      TByteBuffer block;
      TFile* file = GetFromFile();
      ReadModuleBlockAt(file, block, fEntryTableOffset, int64_t{fEntryCount} * 4, err);
      if (err) return;
      fEntries.Clear();
      if (fEntryCount > 0) block.GetLongIntArray(0, 1, fEntryCount, file->fSwap, fEntries);
      fLoaded = true;
    }
  }
  if (n < 1 || n > fEntryCount) return;
  const int32_t start = fEntries.Get(n);
  const int32_t end = n == fEntryCount ? fByteCount : fEntries.Get(n + 1);
  if (start < 0 || end < start || end > fByteCount) {
    err = true;
    return;
  }
  length = end - start;
  if (length > 0) ReadModuleBlockAt(GetFromFile(), buffer, fByteOffset + start, length, err);
  if (err) length = 0;
}

TSyntax* TVersionSyntaxArray::GetSyntax(int32_t index) const {
  return index >= 0 && index < Count() ? fModules[static_cast<size_t>(index)].get() : nullptr;
}

void TVersionSyntaxArray::PutSyntax(int32_t index, std::unique_ptr<TSyntax> syntax) {
  if (index < 0) return;
  if (index >= Count()) fModules.resize(static_cast<size_t>(index) + 1);
  fModules[static_cast<size_t>(index)] = std::move(syntax);
}

void CompanionModulesUnitStartUp() { WriteDebugLog("p205 INITIALIZATION"); }
void CompanionModulesUnitShutDown() { WriteDebugLog("p205 FINALIZATION"); }
