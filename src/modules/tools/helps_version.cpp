#include "modules/tools/helps_version.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <variant>
#include <vector>

#include "foundation/char_array.h"
#include "foundation/debug_log.h"
#include "foundation/record.h"
#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "foundation/typed_arrays.h"
#include "framework/application/application.h"
#include "framework/services/module_titles.h"
#include "platform/data/dictionary.h"
#include "modules/text/library_registration.h"
#include "modules/text/module_blocks.h"
#include "modules/text/verse_match.h"
#include "modules/text/verse_table.h"
#include "modules/text/word_list.h"
#include "modules/tools/article_paragraphs.h"
#include "modules/tools/contents_index.h"
#include "modules/tools/helps_display_list.h"
#include "modules/tools/tool_refs.h"
#include "modules/tools/tool_answers.h"
#include "modules/tools/tool_fragments.h"
#include "modules/tools/tool_json.h"
#include "modules/tools/tool_fields.h"
#include "modules/tools/tool_records.h"
#include "platform/data/byte_buffer.h"
#include "platform/files/file.h"
#include "platform/files/file_fields.h"
#include "platform/files/file_names.h"
#include "platform/text/string_lists.h"
#include "settings/files/display_settings_file.h"
#include "settings/records/analysis_display_rec.h"
#include "settings/records/display_rec.h"
#include "settings/texts/tool_display_rec.h"
#include "settings/texts/tool_settings.h"
#include "text/user/error_record.h"

namespace {

constexpr int32_t kNameRecord = 32;
constexpr int32_t kMaxModuleNameLength = 31;

TToolBibliographyProc gBibliographyProc = nullptr;

bool HelpsFlagBit(int32_t word, int bit) { return (word >> bit & 1) != 0; }

// A counted block of int32 values; the application is asked for memory first.
void ReadLongBlock(TFile* file, std::unique_ptr<TLongIntArray>& array, bool& err) {
  if (err) return;
  const int32_t count = ReadModuleInt32(file, err);
  if (err) return;
  if (count < 0 || !TFileHoldsBytes(file, -1, int64_t{count} * 4)) {
    err = true;
    SetLastFileError(kFileEndOfFileErr);
    return;
  }
  if (!CheckMemoryOK(TheApplication(), nullptr, static_cast<int32_t>(int64_t{count} * 8 / 1024 + 1))) {
    err = true;
    return;
  }
  TByteBuffer block;
  ReadModuleBlock(file, block, int64_t{count} * 4, err);
  if (err) return;
  array = std::make_unique<TLongIntArray>();
  if (count > 0) block.GetLongIntArray(0, 1, count, file->fSwap, *array);
}

// The display settings file of the tools (or of another kind: user tools keep
// their own), when the application core has it.
TDisplaySettingsFile* ToolDisplayFile(int32_t kind = kModuleTypeTool) {
  TModuleKindListsHook hook = gModuleKindListsHook.load();
  TModuleKindLists lists;
  if (hook == nullptr || !hook(kind, lists)) return nullptr;
  return lists.displaySettings;
}

template <class Rec>
void LoadAnalysisRecord(TDisplaySettingsFile* file, const char16_t* key, const std::u16string& name,
                        std::unique_ptr<Rec>& target) {
  std::unique_ptr<TDisplayRec> read = file->GetDisplayRecord(key, name);
  if (auto* rec = dynamic_cast<Rec*>(read.get())) {
    read.release();
    target.reset(rec);
  }
}

}  // namespace

void SetToolBibliographyProc(TToolBibliographyProc proc) { gBibliographyProc = proc; }

bool GetToolBibliographyRecord(const TProtoVersion* tool, std::string& text) {
  text.clear();
  return tool != nullptr && gBibliographyProc != nullptr && gBibliographyProc(tool, text);
}

THelpsVersion::THelpsVersion(TFile* file)
    : TProtoVersion(file), fDisplayRec(std::make_unique<THelpsDisplayRec>()) {}

THelpsVersion::~THelpsVersion() {
  if (fFields) fFields->FreeAll();
}

std::unique_ptr<THelpsVersion> THelpsVersion::Create(TFile* file, bool& err, bool warn, int16_t listIndex) {
  std::unique_ptr<THelpsVersion> tool(new THelpsVersion(file));
  tool->Open(err, warn, listIndex);
  if (err) {
    tool.reset();
    return tool;
  }
  if (TDisplaySettingsFile* settings = ToolDisplayFile()) {
    const std::u16string name = MacRomanToUStr(tool->fModuleName);
    LoadAnalysisRecord(settings, kToolAnalysisKey, name, tool->fStatDisplay);
    LoadAnalysisRecord(settings, kToolGraphicsKey, name, tool->fGraphDisplay);
    LoadAnalysisRecord(settings, kToolWdFreqKey, name, tool->fWdFreqDisplay);
    LoadAnalysisRecord(settings, kToolConcordKey, name, tool->fConcordDisplay);
  }
  tool->fCompanionValue = ToolCompanionValue(*tool);
  tool->fBibliographyLevel = -1;
  return tool;
}

int16_t ToolCompanionValue(const THelpsVersion& tool) {
  constexpr int16_t kCompanionKey = 25;
  int32_t value = -1;
  if (tool.IsUserModule() || tool.fInfoDict == nullptr ||
      !GetDictionaryLongIntOK(tool.fInfoDict.get(), ModuleInfoKey(kCompanionKey), value))
    return -1;
  return static_cast<int16_t>(value);
}

bool THelpsVersion::AcceptsDocClass(int16_t docClass) const {
  return docClass == 1 || docClass == 11 || docClass == 20;
}

void THelpsVersion::ClearHeaderOptions() {
  fHasArticleLevels = fHasTabTables = fHasVerseMatch = fHasPictures = fIndexByTitle = false;
  fNewTitleList = fTitleLanguages = fHasSecondPictures = fNewTabTables = fLongBookNames = false;
  fHasSecondVerseMatch = fHasLinkTargets = fMappedKind10 = fHasDisplayWord = fLongIndexMaps = false;
  fUnicodeWords = fUnicodeTitles = fExtendedDisplayList = fHasCompanionFolder = false;
}

void THelpsVersion::ApplyVersionInfo(TVersionInfoRec* header, bool warn, bool& err) {
  if (err || header == nullptr) {
    err = true;
    fModuleName.clear();
    ClearHeaderOptions();
    fCorpus = fLang = fDocClass = fDisplay = fToolLang = 0;
    fFlags = 0;
    return;
  }
  if (IsUserModule()) {
    fModuleName = GetTFileNameNoExtMac(fFromFile).substr(0, kMaxModuleNameLength);
  } else {
    fModuleName = header->fDocName;
  }
  fDocName = header->fDocName;
  fCorpus = header->fCorpus;
  fLang = header->fLang;
  // The tool's type (0 Greek, 1 Hebrew, 2 dictionary, 3 reference) is its
  // header language; the library's type list is kept in step with it.
  fToolLang = header->fLang;
  fDocClass = header->fDocClass;
  fDisplay = header->fDisplay;
  fFlags = header->fFlags;
  fHeaderExtra = HelpsFlagBit(fFlags, 0);  // one optional value after the header
  fHasArticleLevels = HelpsFlagBit(fFlags, 1);
  fHasTabTables = HelpsFlagBit(fFlags, 2);
  fHasVerseMatch = HelpsFlagBit(fFlags, 3);
  fHasPictures = HelpsFlagBit(fFlags, 4);
  fIndexByTitle = HelpsFlagBit(fFlags, 6);
  fNewTitleList = HelpsFlagBit(fFlags, 7);
  fTitleLanguages = HelpsFlagBit(fFlags, 8);
  fHasSecondPictures = HelpsFlagBit(fFlags, 9);
  fNewTabTables = HelpsFlagBit(fFlags, 10);
  fLongBookNames = HelpsFlagBit(fFlags, 11);
  fHasSecondVerseMatch = HelpsFlagBit(fFlags, 12);
  fHasLinkTargets = HelpsFlagBit(fFlags, 13);
  fMappedKind10 = HelpsFlagBit(fFlags, 14);
  fHasDisplayWord = fDisplay > 0;
  fLongIndexMaps = HelpsFlagBit(fDisplay, 1) || IsUserModule();
  fUnicodeWords = HelpsFlagBit(fDisplay, 2);
  fUnicodeTitles = HelpsFlagBit(fDisplay, 3);
  fExtendedDisplayList = HelpsFlagBit(fDisplay, 4);
  fHasCompanionFolder = fDocClass == 11 || fDocClass == 14;
  fLongAbbrevs = fLongBookNames;
  if (fHasCompanionFolder) OpenCompanionFolder(err);
}

void THelpsVersion::OpenCompanionFolder(bool& err) {
  constexpr int16_t kFolderNamesList = 10453;
  constexpr int16_t kCompanionFolderName = 17;
  fCompanionFolder.clear();
  if (err || fFromFile == nullptr) return;
  std::u16string name;
  GetListString(kFolderNamesList, kCompanionFolderName, name);
  if (name.empty()) name = u"Resources";
  const std::filesystem::path folder =
      std::filesystem::path(NativePath(fFromFile->fFolderPath)) / NativePath(name);
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) std::filesystem::create_directories(folder, ec);
  if (ec || !std::filesystem::is_directory(folder, ec)) {
    WriteDebugLog("THelpsVersion could not open its companion folder " + folder.string());
    err = true;
    return;
  }
  fCompanionFolder = UStrFromNativePath(folder.string());
}

std::string THelpsVersion::GetPageFieldName() const {
  constexpr int16_t kPageLabelKey = 29;
  std::string name;
  if (fInfoDict != nullptr && GetDictionaryStringOK(fInfoDict.get(), ModuleInfoKey(kPageLabelKey), name) &&
      !name.empty())
    return name;
  return "Page";
}

void THelpsVersion::FindPageMarkerColor() {
  constexpr int32_t kFindMode = kFieldIgnoreCase | kFieldShorterLength;
  THelpWdListInfo* field = fFields ? fFields->FindField(GetPageFieldName(), kFindMode) : nullptr;
  if (field == nullptr || field->wdGroupIndex == nullptr || !fDisplayList || fDisplayList->fStyleRunCount == 0)
    return;
  THelpsRefList refs(this);
  if (!field->wdGroupIndex->ReadWordRefs(1, refs) || refs.fCount < 1) return;
  const auto article = static_cast<int32_t>(refs.Item(1) / fPositionsPerArticle);
  const auto offset = static_cast<int32_t>(refs.Item(1) % fPositionsPerArticle);
  int32_t entry = 0, last = 0;
  GetArticleParagraphRange(this, article, entry, last);
  int32_t before = 0;
  bool err = false;
  while (entry < last) {
    int32_t words = 0;
    fDisplayList->GetEntryLength(entry - 1, words, err);
    if (err || before + words >= offset) break;
    before += words;
    ++entry;
  }
  TToolEntry read;
  if (err || !ReadToolEntry(this, entry, read, true)) return;
  const int32_t k = offset - before;
  const int32_t start = k >= 2 && k - 2 < static_cast<int32_t>(read.wordStarts.size())
                            ? read.wordStarts[static_cast<size_t>(k - 2)]
                            : 0;
  for (int32_t r = read.styles.GetCount(); r >= 1; --r) {
    if (r == 1 || read.styles.GetField(r, 1) <= start) {
      fPageMarkerColor = static_cast<int16_t>(read.styles.GetField(r, 5));
      return;
    }
  }
}

TActionResult THelpsVersion::HandleActionResponse(EActionType kind, const TActionArgs& args) {
  if (kind == knCreateJsonRep) return ToolJsonActionResponse(*this, args);
  if (kind == knGetParaNumForVerseFootnote) {
    if (args.size() != 2 || !std::holds_alternative<std::string>(args[0]) ||
        !std::holds_alternative<std::string>(args[1]))
      return 0;
    const int32_t entry = GetParaNumForVerseFootnote(std::get<std::string>(args[0]), std::get<std::string>(args[1]));
    return reinterpret_cast<TActionResult>(new TWrapInt(entry));
  }
  return TProtoVersion::HandleActionResponse(kind, args);
}

int32_t THelpsVersion::GetParaNumForVerseFootnote(const std::string& verseText, const std::string& footnoteText) {
  THelpWdListInfo* first = fFields ? fFields->GetInfo(1) : nullptr;
  if (first == nullptr || !first->wdGroupIsScripture || first->wdGroupIndex == nullptr) return -1;
  auto* verses = dynamic_cast<TScriptureList*>(first->wdGroupList);
  if (verses == nullptr) return -1;
  bool err = false;
  verses->EnsureLoaded(err);
  if (err) return -1;
  // The verse text is looked up quietly: a verse the tool lacks is no error.
  std::string text = verseText;
  int16_t verse = 0;
  TError quiet(nullptr, 0, false);
  ParseReference(text, verse, quiet);
  if (verse == 0) return -1;
  int32_t word = 0;
  bool found = false;
  verses->FindVerse(verse, word, found);
  if (!found) return -1;
  THelpsRefList refs(this);
  if (!first->wdGroupIndex->ReadWordRefs(word, refs) || refs.fCount == 0) return -1;
  const auto article = static_cast<int32_t>(refs.Item(refs.fCount) / fPositionsPerArticle);
  int32_t entry = 0, last = 0;
  GetArticleParagraphRange(this, article, entry, last);
  for (int32_t e = entry; e <= last; ++e) {
    if (FootnoteMarkerMatches(footnoteText, this, e, false)) return e;
    TToolEntry read;
    if (ReadToolEntry(this, e, read, false) && EntryStartsWithNumberTab(footnoteText, read.chars)) return e;
  }
  return entry;
}

void THelpsVersion::ReadHeaderPart(int32_t& fieldCount, bool& err) {
  fieldCount = 0;
  TFile* file = fFromFile;
  fPositionsPerArticle = 1;
  fExtraListMode = fFormatFlagA = 0;
  fExtraList.reset();
  fExtraListTable.reset();
  fHasTitleList = false;
  TByteBuffer block;
  int32_t pos = 0;
  if (IsUserModule()) {
    ReadModuleBlock(file, block, TUserModuleFormatRec::kStoredSize, err);
    if (err) return;
    TUserModuleFormatRec rec;
    rec.ReadFromBuffer(&block, pos, file->fSwap);
    fPositionsPerArticle = rec.values[0];
    for (int i = 0; i < 6; ++i) fSixFormatValues[i] = static_cast<int16_t>(rec.values[i + 1]);
    fFormatFlagB = 1;
  } else {
    ReadModuleBlock(file, block, THelpFormatRec::kStoredSize, err);
    if (err) return;
    THelpFormatRec rec;
    rec.ReadFromBuffer(&block, pos, file->fSwap);
    fPositionsPerArticle = rec.values[0];
    for (int i = 0; i < 6; ++i) fSixFormatValues[i] = static_cast<int16_t>(rec.values[i + 1]);
    fFormatFlagA = std::clamp<int16_t>(rec.flagA, 0, 1);
    fFormatFlagB = std::clamp<int16_t>(rec.flagB, 0, 1);
    fExtraListMode = static_cast<int16_t>(rec.extraListMode);
  }
  // Tool positions divide by this; a damaged value must not.
  if (fPositionsPerArticle < 1) {
    err = true;
    return;
  }
  if (fExtraListMode > 0 && !IsUserModule()) {
    const int16_t listLanguage = fLang < 0 ? 1 : fLang == 0 ? 2 : fLang == 1 ? 3 : 1;
    fExtraList = std::make_unique<TWordList>(file, listLanguage, this, false, false, false, false, err);
    if (err) return;
    const int32_t count = fExtraList->GetCount();
    if (!TFileHoldsBytes(file, -1, int64_t{count} * 4)) {
      err = true;
      return;
    }
    ReadModuleBlock(file, block, int64_t{count} * 4, err);
    if (err) return;
    fExtraListTable = std::make_unique<TLongIntArray>();
    if (count > 0) block.GetLongIntArray(0, 1, count, file->fSwap, *fExtraListTable);
  }
  TIntArray flags;
  ReadModuleInt16Array(file, flags, 2, err);
  if (err) return;
  fHasTitleList = flags.Get(1) > 0;
  fScriptureLevel = flags.Get(2);
  ReadVersification(err);
  if (err) return;
  fieldCount = ReadModuleInt32(file, err);
  // Every field record takes 36 bytes at least.
  if (!err && (fieldCount < 0 || !TFileHoldsBytes(file, -1, int64_t{fieldCount} * 36))) err = true;
  if (err) return;
  fFields = std::make_unique<TWdListArray>(static_cast<uint32_t>(std::max(fieldCount, 1)));
}

void THelpsVersion::ReadVersification(bool& err) {
  TFile* file = fFromFile;
  const int16_t s = fScriptureLevel;
  if (s > 0) {
    ReadBookList(err);
    ReadBookAbbrevs(fBookAbbrevs.get(), err);
    CreateVsTable(fCorpus == 1, err);
  }
  if (s > 1 && !err) {
    fCorpus = static_cast<int16_t>(ReadModuleInt32(file, err));
    const int32_t books = ReadModuleInt32(file, err);
    if (!err && (books < 0 || books > 32767)) err = true;
    if (err) return;
    fSecondBookCount = static_cast<int16_t>(books);
    fSecondBookNames = std::make_unique<TStrArray>();
    fSecondBookAbbrevs = std::make_unique<TStrArray>();
    ReadCountedRecords(file, books, kNameRecord, *fSecondBookNames, err);
    ReadCountedRecords(file, books, kNameRecord, *fSecondBookAbbrevs, err);
    if (err) return;
    const int32_t c = fCorpus;
    const bool third = s == 4 || (s != 3 && (c == 1 || c == 6 || c == 11 || c == 13 || c == 23));
    fVsTable2 = std::make_unique<TVsTable>(file, 0, s > 2, c == 1, third, err);
    if (err) fVsTable2.reset();
  }
  if (fHasVerseMatch && !err) CreateVsMatch(true, err);
  if (fHasSecondVerseMatch && !err) {
    fVsMatch2.reset(TVsMatch::CreateOld(file, &fMatchFacts, fVsTable2.get(), 0, true, err));
    if (err) fVsMatch2.reset();
  }
}

void THelpsVersion::AddCombinedFields() {
  std::vector<TFieldLanguage> stored;
  for (int32_t n = 1; n <= fFields->Count(); ++n) {
    THelpWdListInfo* info = fFields->GetInfo(n);
    stored.push_back({info->wdGroupLanguage, info->wdGroupIsScripture});
  }
  for (const TCombinedField& field : CombinedFieldsFor(stored)) {
    std::string name;
    GetListStringMac(kFieldNamesList, field.nameIndex, name);
    fFields->AddField(nullptr, nullptr, false, field.language, name);
  }
}

void THelpsVersion::ReadTitlePart(bool& err) {
  TFile* file = fFromFile;
  ReadLongBlock(file, fArticleTitle, err);
  if (err) return;
  if (fHasTitleList) {
    if (fUnicodeTitles) {
      fTitleList = std::make_unique<TUnicodeWordList>(file, this, false, err);
    } else if (fNewTitleList) {
      THelpWdListInfo* first = fFields->GetInfo(1);
      const int16_t language = first != nullptr && first->wdGroupLanguage > 0 ? first->wdGroupLanguage : 1;
      fTitleList = std::make_unique<TNewTitleWdList>(file, err, true, language, this, FieldOptions());
    } else {
      fTitleList = std::make_unique<TTitleWdList>(file, err, true, 1, this, FieldOptions());
    }
    if (err) return;
  }
  if (fLang == 3) {
    ReadLongBlock(file, fSecondTitleMap, err);
    if (!err) fSecondTitleMapCount = fSecondTitleMap->Count();
  }
}

void THelpsVersion::ReadArticlePart(bool& err) {
  TFile* file = fFromFile;
  ReadLongBlock(file, fArticleStart, err);
  if (err) return;
  fArticleCount = fArticleStart->Count();
  if (fHasArticleLevels) {
    const int32_t count = ReadModuleInt32(file, err);
    if (err) return;
    fArticleLevel = std::make_unique<TIntArray>();
    ReadModuleInt16Array(file, *fArticleLevel, count, err);
    if (err) return;
  }
  fDisplayList = std::make_unique<THelpsDisplayList>(this, err, fExtendedDisplayList, fHasLinkTargets,
                                                     fHasSecondPictures, fHasPictures, fHasTabTables);
  if (err) fDisplayList.reset();
}

void THelpsVersion::BuildTitleFirstArticle() {
  int32_t words = 0;
  if (fTitleList) {
    words = fTitleList->GetCount();
  } else if (THelpWdListInfo* first = fFields->GetInfo(1); first != nullptr && first->wdGroupList != nullptr) {
    words = first->wdGroupList->GetCount();
  }
  fTitleFirstArticle = std::make_unique<TLongIntArray>();
  for (int32_t w = 1; w <= words; ++w) fTitleFirstArticle->Add(0);
  for (int32_t n = 1; n <= fArticleCount; ++n) {
    const int32_t w = fArticleTitle->Get(n);
    if (w >= 1 && w <= words && fTitleFirstArticle->Get(w) == 0) fTitleFirstArticle->Put(n, w);
  }
}

void THelpsVersion::LoadContents(bool& err) {
  if (err) return;
  int32_t fieldCount = 0;
  ReadHeaderPart(fieldCount, err);
  if (err) return;
  const TFieldReadOptions options = FieldOptions();
  for (int32_t n = 1; n <= fieldCount && !err; ++n) ReadToolField(this, options, *fFields, err);
  if (err) return;
  fStoredFieldCount = static_cast<int16_t>(fFields->Count());
  AddCombinedFields();
  ReadTitlePart(err);
  if (!err) ReadArticlePart(err);
  if (err) return;
  LoadDisplaySettings();
  BuildTitleFirstArticle();
  TProtoVersion::LoadContents(err);
  if (!err) FindPageMarkerColor();
}

int32_t THelpsVersion::GetNumUnits() const { return fDisplayList ? fDisplayList->GetEntryCount() : 0; }

bool THelpsVersion::UsesLanguage(int16_t language) const {
  if (!fFields) return false;
  for (int32_t n = 1; n <= fFields->Count(); ++n) {
    if (fFields->GetInfo(n)->wdGroupLanguage == language) return true;
  }
  return false;
}

void THelpsVersion::LoadDisplaySettings() {
  TDisplaySettingsFile* settings = ToolDisplayFile(GetModuleType());
  if (settings == nullptr) return;
  std::unique_ptr<TDisplayRec> read = settings->GetDisplayRecord(kToolDisplayKey, MacRomanToUStr(fModuleName));
  if (auto* rec = dynamic_cast<THelpsDisplayRec*>(read.get())) {
    read.release();
    fDisplayRec.reset(rec);
  }
}

void THelpsVersion::SaveDisplaySettings(const THelpsDisplayRec& record) {
  fDisplayRec.reset(static_cast<THelpsDisplayRec*>(record.Clone()));
  if (TDisplaySettingsFile* settings = ToolDisplayFile(GetModuleType())) {
    settings->SetDisplayDict(kToolDisplayKey, MacRomanToUStr(fModuleName), true, *fDisplayRec);
  }
}

int32_t THelpsVersion::GetNumFields() const { return fFields ? fFields->Count() : 0; }

int32_t THelpsVersion::FindArticle(int32_t entry) const {
  if (!fArticleStart) return 0;
  return FindArticleOfEntry(*fArticleStart, entry);
}

int32_t THelpsVersion::GetBibliographyLevel() {
  if (fBibliographyLevel < 0) {
    fBibliographyLevel = 0;
    std::string text;
    if (GetToolBibliographyRecord(this, text)) {
      fBibliographyLevel = static_cast<int16_t>(ParseBibliographyLevel(text));
    }
  }
  return fBibliographyLevel > 0 ? fBibliographyLevel : 3;
}

TToolBlanks* THelpsVersion::GetAnswers() {
  if (!fAnswers) {
    std::u16string folder;
    if (fFromFile != nullptr) folder = fFromFile->fFolderPath;
    fAnswers = std::make_unique<TToolBlanks>(MacRomanToUTF8(fModuleName), "default", UStrToAnsi(folder));
  }
  return fAnswers.get();
}

int32_t THelpsVersion::GetTitleFirstArticle(int32_t w) const {
  return fTitleFirstArticle ? fTitleFirstArticle->Get(w) : 0;
}

TFieldReadOptions THelpsVersion::FieldOptions() const {
  TFieldReadOptions options;
  options.unicodeWords = fUnicodeWords;
  options.longIndexMaps = fLongIndexMaps;
  options.mappedKind10 = fMappedKind10;
  options.titleLanguages = fTitleLanguages;
  options.userModule = IsUserModule();
  return options;
}

TToolsIndex* THelpsVersion::EnsureContentsIndex(bool quiet) {
  if (fContentsIndex || (fLang == 4 && !fHasArticleLevels)) return fContentsIndex.get();
  bool err = false;
  auto index = std::make_unique<TToolsIndex>(this, err, quiet);
  if (!err) fContentsIndex = std::move(index);
  return fContentsIndex.get();
}

int32_t THelpsVersion::GetFirstApparatusArticle(int32_t word) {
  if (fLang != 3 || !fFields) return 0;
  THelpWdListInfo* first = fFields->GetInfo(1);
  if (first == nullptr || first->wdGroupIndex == nullptr) return 0;
  THelpsRefList refs(this);
  if (!first->wdGroupIndex->ReadWordRefs(word, refs)) return 0;
  if (refs.fCount == 0) return 1;
  const int64_t ref = fModuleName == "CNTTS Apparatus" ? refs.Item(1) : refs.Item(refs.fCount);
  return static_cast<int32_t>(ref / fPositionsPerArticle);
}

void ReadToolLinkTarget(const std::string& target, bool unicode, std::string& toolName, std::string& field,
                        std::string& rest) {
  SplitToolLinkTarget(unicode ? AnsiToMacRoman(target) : target, toolName, field, rest);
}

bool GetToolLinkTarget(int32_t n, THelpsVersion* tool, std::string& toolName, std::string& field,
                       std::string& rest) {
  toolName.clear();
  field.clear();
  rest.clear();
  if (tool == nullptr || !tool->fDisplayList) return false;
  std::string target;
  tool->fDisplayList->GetLinkTarget(n, target);
  if (target.empty()) return false;
  ReadToolLinkTarget(target, tool->fUnicodeWords, toolName, field, rest);
  return true;
}

THelpsVersionError::THelpsVersionError(const std::string& name) : THelpsVersion(nullptr) {
  BecomeErrorModule(name);
}

void THelpsVersion::BecomeErrorModule(const std::string& name) {
  fModuleName = name;
  fLoadError = emFileError;
  fCompanionValue = 0;
  fFields = std::make_unique<TWdListArray>();
  bool err = false;
  fFields->AddField(new TWordList(nullptr, 1, this, false, false, false, false, err), nullptr, false, 1, "ERROR");
  fStoredFieldCount = 1;
  fArticleStart = std::make_unique<TLongIntArray>();
  fArticleStart->Add(1);
  fArticleCount = 1;
}
