#include "modules/text/references/reference_texts.h"

#include <mutex>

#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/string_arrays.h"
#include "foundation/typed_arrays.h"
#include "framework/services/module_titles.h"
#include "modules/text/proto_version.h"
#include "modules/text/references/name_rules.h"
#include "modules/text/verse_match.h"
#include "modules/text/verse_table.h"
#include "platform/data/dictionary.h"
#include "platform/text/string_lists.h"
#include "platform/text/string_utils.h"

namespace {

constexpr int16_t kStandardAbbrevList = 14303;
constexpr int16_t kStandardNameList = 14305;
constexpr int16_t kTagLabelList = 9015;
constexpr int16_t kInfoKeyList = 11000;
constexpr int16_t kInfoLabelKey = 14;
constexpr int16_t kPageLabelKey = 29;
constexpr int16_t kCaptionLabelKey = 30;
constexpr int16_t kFootnoteKeys[3] = {17, 18, 19};
// Greek Old Testament editions number this book apart.
constexpr int32_t kGreekEditionBook = 77;
constexpr int32_t kGreekEditionStandardBook = 90;

std::mutex gStandardListsLock;
std::shared_ptr<const TStandardBookLists> gStandardLists;

std::shared_ptr<const TStandardBookLists> ReadStandardLists() {
  auto lists = std::make_shared<TStandardBookLists>();
  for (int32_t n = 1; n <= kStandardBookCount; ++n) {
    GetListStringMac(kStandardAbbrevList, static_cast<int16_t>(n), lists->abbrevs[n]);
    GetListStringMac(kStandardNameList, static_cast<int16_t>(n), lists->names[n]);
  }
  return lists;
}

std::u16string InfoKey(int16_t index) {
  std::u16string key;
  GetListString(kInfoKeyList, index, key);
  return key;
}

void FolderLabel(const TProtoVersion& module, int16_t key, const char* fallback,
                 std::string& text) {
  if (module.fInfoDict == nullptr || !GetDictionaryStringOK(module.fInfoDict.get(), InfoKey(key), text))
    text = fallback;
}

int32_t TableIndexBeforeBook(const TVsTable& table, int32_t book) {
  return book <= 1 ? kVerseBase : table.fBookVerseEnds.Get(book - 1);
}

}  // namespace

std::shared_ptr<const TStandardBookLists> GetStandardBookLists() {
  std::lock_guard<std::mutex> guard(gStandardListsLock);
  if (!gStandardLists) gStandardLists = ReadStandardLists();
  return gStandardLists;
}

void ReloadStandardBookLists() {
  std::shared_ptr<const TStandardBookLists> fresh = ReadStandardLists();
  std::lock_guard<std::mutex> guard(gStandardListsLock);
  gStandardLists = std::move(fresh);
}

int32_t StandardIndexBeforeBook(int32_t canonicalBook) {
  int32_t index = kVerseBase;
  for (int32_t b = 1; b < canonicalBook && b <= kStandardNumberedBooks; ++b) {
    int32_t count;
    GetStandardBookVerseCount(b, count);
    index += count;
  }
  return index;
}

// ---- Names and labels ------------------------------------------------------------------

void TProtoVersion::GetBookName(int32_t book, std::string& name) const {
  name.clear();
  if (fBookNames == nullptr || book < 1 || book > fBookNames->Count()) return;
  fBookNames->Get(book, name);
  if (!fPlainBookNames) TitleCaseMacWord(name);
}

void GetRefBookAbbrev(int32_t book, const TProtoVersion* module, std::string& text) {
  text.clear();
  if (module == nullptr) return;
  if (GetBoolSetting(kSettingUseSblAbbreviations) && module->fCorpus == 0 && module->fVsMatch) {
    int32_t canon = module->fVsMatch->CanonOfBook(book);
    if (canon == kGreekEditionBook && IsGreekOldTestamentName(module->GetModuleName()))
      canon = kGreekEditionStandardBook;
    if (canon >= 1 && canon <= kStandardBookCount) {
      text = GetStandardBookLists()->abbrevs[canon];
      if (!text.empty()) return;
    }
  }
  if (module->fBookAbbrevs != nullptr && book >= 1 && book <= module->fBookAbbrevs->Count())
    module->fBookAbbrevs->Get(book, text);
}

namespace {

void VerseRefText(const TProtoVersion& module, int16_t verse, bool own, std::string& text) {
  text.clear();
  if (module.fVsTable == nullptr) return;
  int32_t book = 0;
  std::string chapterVerse;
  module.fVsTable->FormatChapterVerse(verse, false, false, book, chapterVerse);
  std::string abbrev;
  if (own) {
    if (module.fBookAbbrevs != nullptr && book >= 1 && book <= module.fBookAbbrevs->Count())
      module.fBookAbbrevs->Get(book, abbrev);
  } else {
    GetRefBookAbbrev(book, &module, abbrev);
  }
  text = abbrev + " " + chapterVerse;
}

}  // namespace

void TProtoVersion::GetVerseRefText(int16_t verse, std::string& text) const {
  VerseRefText(*this, verse, false, text);
}

void TProtoVersion::GetOwnVerseRefText(int16_t verse, std::string& text) const {
  VerseRefText(*this, verse, true, text);
}

void TProtoVersion::GetTagLabel(std::string& text) const {
  text.clear();
  if (fLang == 1 && !fTagged)
    GetListStringMac(kTagLabelList, 3, text);
  else if (fLang == 3 && fTagged)
    GetListStringMac(kTagLabelList, 4, text);
}

void TProtoVersion::GetInfoLabel(std::string& text) const { FolderLabel(*this, kInfoLabelKey, "", text); }

void TProtoVersion::GetPageLabel(std::string& text) const {
  FolderLabel(*this, kPageLabelKey, "Page", text);
}

void TProtoVersion::GetCaptionLabel(std::string& text) const {
  FolderLabel(*this, kCaptionLabelKey, "Caption", text);
}

void GetModuleInfoStrings(const TProtoVersion* module, std::string& first, std::string& second,
                          std::string& third) {
  first.clear();
  second.clear();
  third.clear();
  if (module == nullptr) return;
  EnsureModuleInfoList();
  if (gModuleInfoList == nullptr) return;
  const std::u16string nameKey = InfoKey(1);
  for (int32_t n = 1; n <= gModuleInfoList->Count(); ++n) {
    const auto* dict = dynamic_cast<const TDictionary*>(gModuleInfoList->Get(n));
    std::string name;
    if (dict == nullptr || !GetDictionaryStringOK(dict, nameKey, name) || name != module->GetModuleName())
      continue;
    std::string* targets[3] = {&first, &second, &third};
    for (int i = 0; i < 3; ++i)
      if (!GetDictionaryStringOK(dict, InfoKey(kFootnoteKeys[i]), *targets[i])) targets[i]->clear();
    return;
  }
}

// ---- Standard numbering ------------------------------------------------------------------

void ModuleToStandardVerse(int32_t& verse, const TProtoVersion* module, bool& ok) {
  ok = module != nullptr && !module->HasLoadError();
  if (ok && module->fVsMatch == nullptr) return;
  ok = ok && module->fCorpus == 0 && module->fVsTable != nullptr;
  int32_t canon = 0, inBook = 0;
  if (ok) {
    const TVsTable& table = *module->fVsTable;
    int32_t book;
    table.GetBookOfVerse(static_cast<int16_t>(verse), book);
    canon = module->fVsMatch->CanonOfBook(book);
    ok = canon >= 1 && canon <= kStandardNumberedBooks;
    inBook = verse - TableIndexBeforeBook(table, book);
    const TBookMatchRec* rec = module->fVsMatch->BookMatch(book);
    if (ok && rec != nullptr && rec->match != nullptr && inBook >= 1 &&
        inBook <= std::min<int32_t>(rec->numMatch, rec->match->Count()))
      inBook = rec->match->Get(inBook);
    ok = ok && inBook > 0;
  }
  verse = ok ? inBook + StandardIndexBeforeBook(canon) : 0;
}

void StandardToModuleVerse(int32_t& verse, const TProtoVersion* module, bool& ok) {
  ok = module != nullptr;
  if (ok && module->fVsMatch == nullptr) return;
  ok = ok && module->fCorpus == 0 && module->fVsTable != nullptr;
  int32_t canon = 0;
  if (ok) {
    // The standard book holding the verse.
    int32_t end = kVerseBase;
    for (int32_t b = 1; b <= kStandardNumberedBooks && canon == 0; ++b) {
      int32_t count;
      GetStandardBookVerseCount(b, count);
      if (verse <= end + count) canon = b;
      else end += count;
    }
    ok = canon != 0;
  }
  int32_t book = 0, v = 0;
  if (ok) {
    const TVsTable& table = *module->fVsTable;
    book = module->fVsMatch->BookOfCanon(canon);
    ok = book >= 1 && book <= table.fBookCount;
    if (ok) v = StandardVerseToBookVerse(module->fVsMatch.get(), table, book,
                                         verse - StandardIndexBeforeBook(canon));
    ok = ok && v > 0;
    if (ok) verse = v + TableIndexBeforeBook(table, book);
  }
  if (!ok) verse = 0;
}

void SplitBookRelative(const TProtoVersion* module, int32_t& value, int32_t& book,
                       int32_t& canonicalBook) {
  canonicalBook = value / kBookRelativeBase;
  value %= kBookRelativeBase;
  book = module != nullptr && module->fVsMatch ? module->fVsMatch->BookOfCanon(canonicalBook) : 0;
}
