#include "modules/text/version.h"

#include "foundation/char_array.h"
#include "foundation/string_arrays.h"
#include "foundation/threads.h"
#include "modules/text/companion_modules.h"
#include "modules/text/display_list.h"
#include "modules/text/index_list.h"
#include "modules/text/language_rules.h"
#include "modules/text/library_registration.h"
#include "modules/text/module_blocks.h"
#include "modules/text/text_list.h"
#include "modules/text/text_records.h"
#include "modules/text/user_bible_layout.h"
#include "modules/text/words/verse_json.h"
#include "modules/text/verse_table.h"
#include "modules/text/word_list.h"
#include "platform/data/byte_buffer.h"
#include "platform/files/file.h"
#include "platform/services/alert_utils.h"
#include "platform/text/string_lists.h"
#include "settings/records/analysis_display_rec.h"
#include "settings/records/display_rec.h"
#include "settings/records/pane_display_rec.h"
#include "settings/files/display_settings_file.h"
#include "settings/texts/text_settings.h"
#include "foundation/text_convert.h"

namespace {

constexpr int32_t kNewBookNameRecord = 128;
constexpr int32_t kMaxVersionNameLength = 0x7fff;
constexpr int16_t kOldLayoutAlert = 212;
constexpr int16_t kOldLayoutAlertDetail = 213;
constexpr int16_t kUnicodePunctuationList = 17520;
constexpr int16_t kMixedLanguage = 10;

bool Bit(int32_t word, int bit) { return (word >> bit & 1) != 0; }

// A length-prefixed string block of the new layout (0..32767 bytes).
void ReadNameBlock(TFile* file, std::string& text, bool& err) {
  const int32_t length = ReadModuleInt32(file, err);
  if (err) return;
  if (length < 0 || length > kMaxVersionNameLength) {
    err = true;
    return;
  }
  TByteBuffer block;
  ReadModuleBlock(file, block, length, err);
  if (!err) text.assign(reinterpret_cast<const char*>(block.GetData()), static_cast<size_t>(length));
}

void CopyStrings(const TStrArray& from, TStrArray& to) {
  to.Clear();
  for (const std::string& text : from) to.Add(text);
}

}  // namespace

bool IsMasoreticHebrewName(const std::string& docName) {
  return docName.starts_with("QHMT") || docName.starts_with("QHMW");
}

TVersion::TVersion(TFile* file)
    : TProtoVersion(file),
      fSyntaxModules(std::make_unique<TVersionSyntaxArray>()),
      fParseDisplay(std::make_unique<TParseDisplayRec>(0)) {}

TVersion::~TVersion() = default;

namespace {

// Reads the text's concordance settings from the texts' display settings
// (defaults stay without them).
void LoadTextConcordSettings(TVersion& text) {
  // The concordance settings kept with the text, as a tool keeps its own.
  TModuleKindListsHook hook = gModuleKindListsHook.load();
  TModuleKindLists lists;
  if (hook == nullptr || !hook(kModuleTypeText, lists) || lists.displaySettings == nullptr) return;
  std::unique_ptr<TDisplayRec> read =
      lists.displaySettings->GetDisplayRecord(kTextConcordKey, MacRomanToUStr(text.fModuleName));
  if (auto* rec = dynamic_cast<TConcordDisplayRec*>(read.get())) {
    read.release();
    text.fConcordDisplay.reset(rec);
  }
}

}  // namespace

std::unique_ptr<TVersion> TVersion::Create(TFile* file, bool& err, bool warn, int16_t listIndex) {
  std::unique_ptr<TVersion> text(new TVersion(file));
  text->Open(err, warn, listIndex);
  if (err) {
    text.reset();
    return text;
  }
  text->FindCompanionModules();
  LoadTextConcordSettings(*text);
  return text;
}

void TVersion::ApplyVersionInfo(TVersionInfoRec* header, bool warn, bool& err) {
  if (err || header == nullptr) {
    err = true;
    fEffectiveLanguage = 1;
    fModuleName.clear();
    fCorpus = 0;
    fLang = 1;
    fHeaderExtra = fTagged = fMergeShinSin = fPlainBookNames = fStoredInverseMatch = false;
    fNamedChapters = fHasAltBookNames = fHasTabTables = fKeyNumbers = fFlagBit11 = false;
    fFlagBit12 = fLongAbbrevs = fFlagBit14 = fHasDisplayList = fUnicode = false;
    fUnicodeWordData = fHasLexicalForms = fWideCodes = fFolderInfo = fMasoreticHebrew = false;
    return;
  }
  fModuleName = fDocName = header->fDocName;
  fCorpus = header->fCorpus;
  fLang = header->fLang;
  fDocClass = header->fDocClass;
  fDisplay = header->fDisplay;
  fFlags = header->fFlags;  // sign-extended
  fTagged = Bit(fFlags, 0);
  fMergeShinSin = Bit(fFlags, 1);
  fPlainBookNames = Bit(fFlags, 2);
  fStoredInverseMatch = Bit(fFlags, 3);
  fHeaderExtra = Bit(fFlags, 4);
  fNamedChapters = Bit(fFlags, 7);
  fHasAltBookNames = Bit(fFlags, 8);
  fHasTabTables = Bit(fFlags, 9);
  fKeyNumbers = Bit(fFlags, 10);
  fFlagBit11 = Bit(fFlags, 11);
  fFlagBit12 = Bit(fFlags, 12);
  fLongAbbrevs = Bit(fFlags, 13);
  fFlagBit14 = Bit(fFlags, 14);
  fHasDisplayList = fDisplay >= 1;
  fUnicode = Bit(fDisplay, 2);
  fHasLexicalForms = Bit(fDisplay, 4);
  fUnicodeWordData = Bit(fDisplay, 5);
  fWideCodes = Bit(fDisplay, 7);
  fEffectiveLanguage = Bit(fDisplay, 1) ? kMixedLanguage : fLang;
  fFolderInfo = fDocClass == 10;
  if (!Bit(fFlags, 6)) {
    err = true;
    if (warn && IsMainThread())
      ShowListAlertDetailMac(kModuleAlertList, kOldLayoutAlert, kOldLayoutAlertDetail, fModuleName);
  }
  fMasoreticHebrew = fLang == 3 && fCorpus == 0 && IsMasoreticHebrewName(header->fDocName);
}

int32_t TVersion::GetFlags() const {
  if (!fNewLayout || fFlags != 0) return fFlags;
  // Made from the options each time: the same word on every call, and no
  // write to a text other threads read.
  return (fTagged ? 1 : 0) | (fNamedChapters ? 1 << 7 : 0) | (fHasAltBookNames ? 1 << 8 : 0) |
         (fHasTabTables ? 1 << 9 : 0) | (fKeyNumbers ? 1 << 10 : 0) | (fFlagBit11 ? 1 << 11 : 0);
}

void TVersion::ReadNewHeader(TVersionInfoRec* header, bool& err) {
  if (err) return;
  fDocName = header->fDocName;
  fCorpus = header->fCorpus;
  fLang = header->fLang;
  fDocClass = header->fDocClass;
  fFolderInfo = fDocClass == 10;
  fHasDisplayList = fWideCodes = true;
  TFile* file = fFromFile;
  if (!file->SetPositionOK(kNewLayoutFlagsOffset)) err = true;
  TByteBuffer block;
  ReadModuleBlock(file, block, TTextFlagsRec::StoredSize() + TTextAddressPtrsRec::StoredSize(), err);
  if (err) return;
  TTextFlagsRec flags;
  int32_t pos = 0;
  flags.ReadFromBuffer(&block, pos, file->fSwap);
  const uint8_t* f = flags.fFlags;
  fFlagBit14 = f[1] != 0;
  fUnicode = fUnicodeWordData = f[2] != 0;
  fTagged = f[3] != 0;
  fKeyNumbers = f[4] != 0;
  fHasLexicalForms = f[5] != 0;
  fHasAltBookNames = f[6] != 0;
  fHasAltBookNames2 = f[7] != 0;
  fNamedChapters = f[8] != 0;
  fFlagBit11 = f[9] != 0;
  fEffectiveLanguage = f[10] != 0 ? kMixedLanguage : fLang;
  fHasWordTypes = f[11] != 0;
  fHasTabTables = f[12] != 0;
  fAddressPtrs = std::make_unique<TTextAddressPtrsRec>();
  fAddressPtrs->ReadFromBuffer(&block, pos, file->fSwap);
  fMasoreticHebrew = fLang == 3 && fCorpus == 0 && IsMasoreticHebrewName(header->fDocName);
  std::string moduleName, longName, info;
  ReadNameBlock(file, moduleName, err);
  ReadNameBlock(file, longName, err);
  ReadNameBlock(file, info, err);
  const int32_t base = ReadModuleInt32(file, err);
  if (err) return;
  if (!moduleName.empty() && !IsSafeModuleName(moduleName)) {
    err = true;
    return;
  }
  fModuleName = moduleName;
  fLongName = longName;
  fInfoLength = static_cast<int16_t>(info.size());
  fInfoText = std::make_unique<TCharArray>(info);
  fBookNumberBase = static_cast<int16_t>(base);
}

void TVersion::LoadContents(bool& err) {
  if (err) return;
  if (fNewLayout)
    LoadNewLayout(err);
  else if (IsUserBibleFile(fFromFile))
    LoadUserBibleOrOldLayout(err);
  else
    LoadOldLayout(err);
  if (err) return;
  SetPunctuationDefaults();
  TProtoVersion::LoadContents(err);
}

void TVersion::ReadSentences(bool& err) {
  const int32_t count = ReadModuleInt32(fFromFile, err);
  if (err || count == 0) return;
  if (count < 0 || count > 32767) {
    err = true;
    return;
  }
  bool failed = false;
  fSentences = std::make_unique<TSntcTable>(fFromFile, count, failed);
  if (failed) {
    fSentences.reset();
    err = true;
  }
}

void TVersion::ReadSpecialWords(bool& err) {
  fMarkerWord = 0;
  if (err) return;
  if (fUnicode)
    fSpecialWords = std::make_unique<TUnicodeWordList>(fFromFile, this, true, err);
  else
    fSpecialWords = std::make_unique<TWordList>(fFromFile, 1, this, false, false, false, false, err);
  if (err) {
    fSpecialWords.reset();
    return;
  }
  if (!fSentences) return;
  const int32_t count = fSpecialWords->GetCount();
  if (fLang == 1 && count == 0) {
    fMarkerWord = 2;
    return;
  }
  const bool latin = fLang == 1 || fLang == 6 || fLang == 7 || fLang == 8;
  const std::string marker = latin ? std::string("@ ") : std::string("\xB9 ");
  std::string word;
  for (int32_t n = 1; n <= count && n <= 32767; ++n) {
    fSpecialWords->GetWord(n, false, true, word);
    if (word == marker) {
      fMarkerWord = static_cast<int16_t>(n);
      return;
    }
  }
}

std::unique_ptr<TWordList> TVersion::ReadTextWordList(bool suffixed, bool mergeShinSin, bool& err) {
  if (err) return nullptr;
  std::unique_ptr<TWordList> list;
  if (fUnicode)
    list = std::make_unique<TUnicodeWordList>(fFromFile, this, false, err);
  else
    list = std::make_unique<TGkHebWordList>(fFromFile, fLang, this, mergeShinSin, false, suffixed,
                                            false, err);
  if (err) list.reset();
  return list;
}

std::unique_ptr<TWordList> TVersion::ReadTagList(bool& err) {
  if (err) return nullptr;
  std::unique_ptr<TWordList> list;
  if (fKeyNumbers)
    list = std::make_unique<TKeyWordList>(fFromFile, 1, this, err);
  else
    list = std::make_unique<TWordList>(fFromFile, 1, this, false, true, false, false, err);
  if (err) list.reset();
  return list;
}

void TVersion::ReadPart(int32_t type, bool& err) {
  if (type != 1 && !fTextList) {
    // The streams of the other parts belong to the text list of part 1.
    err = true;
    return;
  }
  switch (type) {
    case 1:
      fTextWords = ReadTextWordList(false, fMergeShinSin, err);
      if (!err) fTextList = std::make_unique<TTextList>(this, err, true, false);
      if (!err) fIndexLists[0] = std::make_unique<TIndexList>(this, fHasWordTypes, err);
      break;
    case 2:
    case 4:
      fTagWords = ReadTagList(err);
      if (!err) fTextList->SetPart1Stream(fFromFile, true, err);
      if (!err) fIndexLists[1] = std::make_unique<TIndexList>(this, fHasWordTypes, err);
      break;
    case 3:
    case 5:
      fLexicalForms = ReadTextWordList(true, fMergeShinSin, err);
      if (!err) fTextList->SetPart2Stream(fFromFile, true, err);
      if (!err) fIndexLists[2] = std::make_unique<TIndexList>(this, fHasWordTypes, err);
      break;
    case 6:
      fHasPart6 = true;
      fPart6Words = ReadTextWordList(true, false, err);
      if (!err) fTextList->SetPart3Stream(fFromFile, err);
      if (!err) fIndexLists[3] = std::make_unique<TIndexList>(this, fHasWordTypes, err);
      break;
    default:
      err = true;
  }
}

void TVersion::ReadDisplayAndTabs(bool& err) {
  if (err) return;
  fDisplayList = std::make_unique<TDisplayList>(this, err, fHasTabTables, !fTagged,
                                                fLang == 2 && fTagged, true);
  if (err) {
    fDisplayList.reset();
    return;
  }
  if (!fHasTabTables) return;
  const int32_t count = ReadModuleInt32(fFromFile, err);
  fTabTables = std::make_unique<TByteBuffer>();
  ReadModuleBlock(fFromFile, *fTabTables, count, err);
}

void TVersion::ReadKeyLists(bool& err) {
  if (!fKeyNumbers) return;
  const int16_t languages[4] = {1, 2, 3, 1};
  for (size_t n = 0; n < fKeyLists.size() && !err; ++n) {
    fKeyLists[n] = std::make_unique<TWordList>(fFromFile, languages[n], nullptr, false, false, false,
                                               false, err);
    if (err) fKeyLists[n].reset();
  }
}

void TVersion::LoadNewLayout(bool& err) {
  TFile* file = fFromFile;
  fMarkerWord = 0;
  const int32_t books = ReadModuleInt32(file, err);
  if (!err && (books < 0 || books > 32767)) err = true;
  if (err) return;
  fNumBooks = static_cast<int16_t>(books);
  fBookNames = std::make_unique<TStrArray>();
  fBookAbbrevs = std::make_unique<TStrArray>();
  ReadCountedRecords(file, books, kNewBookNameRecord, *fBookNames, err);
  ReadCountedRecords(file, books, kNewBookNameRecord, *fBookAbbrevs, err);
  if (fHasAltBookNames) {
    fAltBookNames = std::make_unique<TStrArray>();
    ReadCountedRecords(file, books, kNewBookNameRecord, *fAltBookNames, err);
  }
  if (fHasAltBookNames2) {
    fAltBookNames2 = std::make_unique<TStrArray>();
    ReadCountedRecords(file, books, kNewBookNameRecord, *fAltBookNames2, err);
  }
  if (err) return;
  fMatchFacts.corpus = fCorpus;
  fMatchFacts.bookNumberBase = fBookNumberBase;
  fMatchFacts.numBooks = fNumBooks;
  fMatchFacts.isTool = false;
  fVsMatch.reset(TVsMatch::Create(file, &fMatchFacts, books, err));
  if (err) {
    fVsMatch.reset();
    return;
  }
  CreateVsTable(fCorpus == 1, err);
  if (err) return;
  ReadSentences(err);
  ReadSpecialWords(err);
  const int32_t punctuation = ReadModuleInt32(file, err);
  TByteBuffer block;
  ReadModuleBlock(file, block, punctuation, err);
  if (err) return;
  fPunctuation.assign(reinterpret_cast<const char*>(block.GetData()), static_cast<size_t>(punctuation));
  const int32_t parts = ReadModuleInt32(file, err);
  if (!err && parts < 0) err = true;
  // Checks the 12 bytes a part needs against the file before the array is made.
  ReadModuleBlock(file, block, int64_t{parts} * 12, err);
  if (err) return;
  fWordTypePtrs = std::make_unique<TWordTypePtrArray>(parts);
  if (parts > 0) block.GetLongIntArray(0, 1, 3 * parts, file->fSwap, *fWordTypePtrs);
  for (int32_t n = 0; n < parts && !err; ++n) ReadPart(ReadModuleInt32(file, err), err);
  ReadDisplayAndTabs(err);
  ReadKeyLists(err);
}

void TVersion::LoadOldLayout(bool& err) {
  TFile* file = fFromFile;
  ReadBookList(err);
  if (err) return;
  if (fPlainBookNames)
    CopyStrings(*fBookNames, *fBookAbbrevs);
  else
    ReadBookAbbrevs(fBookAbbrevs.get(), err);
  if (err) return;
  fTablesEnd = GetTFilePos(file, err);
  if (!fLongAbbrevs) {
    fAltBookAbbrevs = std::make_unique<TStrArray>();
    if (fPlainBookNames)
      CopyStrings(*fBookAbbrevs, *fAltBookAbbrevs);
    else
      ReadBookAbbrevs(fAltBookAbbrevs.get(), err);
  }
  if (fHasAltBookNames) ReadAltBookNames(err);
  CreateVsMatch(fStoredInverseMatch, err);
  CreateVsTable(fCorpus == 1, err);
  if (err) return;
  if (!fStoredInverseMatch && fVsMatch) fVsMatch->BuildMatchTables();
  ReadSentences(err);
  const bool wordData = !fUnicode || fUnicodeWordData;
  const bool tags = fTagged || fKeyNumbers;
  const bool lexical = fTagged || fHasLexicalForms;
  if (wordData) {
    ReadSpecialWords(err);
    fTextWords = ReadTextWordList(false, fMergeShinSin, err);
  }
  if (tags) fTagWords = ReadTagList(err);
  if (lexical) fLexicalForms = ReadTextWordList(true, fMergeShinSin, err);
  if (wordData && !err) {
    fTextList = std::make_unique<TTextList>(this, err, fWideCodes, false);
    if (tags) fTextList->SetPart1Stream(file, fWideCodes, err);
    if (lexical) fTextList->SetPart2Stream(file, fWideCodes, err);
    if (!err) fIndexLists[0] = std::make_unique<TIndexList>(this, false, err);
    if (tags && !err) fIndexLists[1] = std::make_unique<TIndexList>(this, false, err);
    if (lexical && !err) fIndexLists[2] = std::make_unique<TIndexList>(this, false, err);
  }
  if (fHasDisplayList) {
    ReadDisplayAndTabs(err);
  } else if (fHasTabTables && !err) {
    const int32_t count = ReadModuleInt32(file, err);
    fTabTables = std::make_unique<TByteBuffer>();
    ReadModuleBlock(file, *fTabTables, count, err);
  }
  ReadKeyLists(err);
  fHasWordTypes = fTextList && fTextList->fWordCount > 0;
}

void TVersion::LoadUserBibleOrOldLayout(bool& err) {
  // Older texts share the user Bibles' extension; they read as the general old layout.
  const int64_t start = GetTFilePos(fFromFile, err);
  if (err) return;
  LoadUserBibleLayout(*this, err);
  if (!err || !fFromFile->SetPositionOK(start)) return;
  err = false;
  fUserBible.reset();
  fTabTables.reset();
  LoadOldLayout(err);
}

void TVersion::SetPunctuationDefaults() {
  if (!fPunctuation.empty()) return;
  if (fUnicode) {
    std::string first, second;
    GetListStringMac(kUnicodePunctuationList, 1, first);
    GetListStringMac(kUnicodePunctuationList, 2, second);
    fPunctuation = first + second;
    return;
  }
  fPunctuation = ",.;:()\xD1";
  if (IsScrollsHebrewText(fModuleName, false, fTagged, fLang)) return;
  fPunctuation += fLang == 2 ? std::string("-") : std::string("?!\xC0\xC1");
}

TActionResult TVersion::HandleActionResponse(EActionType kind, const TActionArgs& args) {
  if (kind == knCreateJsonRep && fUserBible) return UserBibleJsonActionResponse(*this, args);
  if (kind == knCreateJsonRep) return VerseJsonActionResponse(*this, args);
  return TProtoVersion::HandleActionResponse(kind, args);
}

int32_t TVersion::GetNumUnits() const {
  if (fUserBible) return fUserBible->VerseCount();
  return fDisplayList ? fDisplayList->fEntryCount : 0;
}

bool TVersion::UsesLanguage(int16_t language) const {
  return fEffectiveLanguage == kMixedLanguage ? language == kMixedLanguage : language == fLang;
}
