#include "library/library_search.h"

#include <algorithm>

#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "framework/jobs/thread_jobs.h"
#include "library/library_cache.h"
#include "library/library_cache_names.h"
#include "library/library_nodes.h"
#include "library/library_sections.h"
#include "platform/text/text_services.h"

namespace {

constexpr char16_t kApostrophe = u'\'';
// Typed forms that stand for an apostrophe: the MacRoman right quote seen
// through Latin-1, and the real right quote.
constexpr char16_t kLatinQuoteForm = 0x00D5;
constexpr char16_t kRightQuote = 0x2019;
constexpr uint8_t kMacRightQuote = 213;

std::u16string TrimBlanks(const std::u16string& s) {
  size_t first = s.find_first_not_of(u' ');
  if (first == std::u16string::npos) return {};
  size_t last = s.find_last_not_of(u' ');
  return s.substr(first, last - first + 1);
}

bool InMacRoman(const std::u16string& s) {
  uint8_t b = 0;
  return std::all_of(s.begin(), s.end(), [&b](char16_t c) { return UnicharToMacRoman(c, b); });
}

// Words of a search text: cut at every blank or hyphen, empty words dropped.
std::vector<std::string> SearchWords(const std::string& s) {
  std::vector<std::string> words;
  std::string word;
  for (char c : s) {
    if (c == ' ' || c == '-') {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

// Words of a candidate: the run after a word also swallows "(" and "[".
std::vector<std::string> CandidateWords(const std::string& s) {
  std::vector<std::string> words;
  std::string word;
  for (char c : s) {
    if (c == ' ' || c == '-' || c == '(' || c == '[') {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

bool BeginsLoose(const std::string& entry, const std::string& prefix) {
  if (prefix.empty() || entry.size() < prefix.size()) return false;
  return EqualStrLoose(entry.substr(0, prefix.size()), prefix);
}

bool ListHolds(const TStrArray& list, const std::string& text) {
  int32_t index = 0;
  if (list.FindSorted(text, index)) return true;
  return index >= 1 && index <= list.Count() && BeginsLoose(list.Get(index), text);
}

void DeselectTree(TOrganizeNode* node) {
  if (node == nullptr) return;
  node->fSelected = false;
  for (int32_t i = 1; i <= node->Count(); ++i) DeselectTree(node->Get(i));
}

// A direct child of a section root by its sub-kind.
TOrganizeNode* FixedChild(TOrganizeNode* root, int32_t subKind) {
  if (root == nullptr) return nullptr;
  for (int32_t i = 1; i <= root->Count(); ++i) {
    if (root->Get(i)->fSubKind == subKind && root->Get(i)->fIsSystemFolder) return root->Get(i);
  }
  for (int32_t i = 1; i <= root->Count(); ++i) {
    if (root->Get(i)->fSubKind == subKind) return root->Get(i);
  }
  return nullptr;
}

// Rows that have cache records: items, and every row of the atlas section.
bool HasCacheRecords(const TOrganizeNode* row) {
  if (row->IsDivider() || IsSectionRoot(row, row->fDoc)) return false;
  return !row->IsFolder() || row->fSection == kAtlasSection;
}

bool LacksCacheRange(const TOrganizeNode* row) {
  if (row == nullptr) return false;
  if (HasCacheRecords(row) && row->fCacheIndex <= 0) return true;
  for (int32_t i = 1; i <= row->Count(); ++i)
    if (LacksCacheRange(row->Get(i))) return true;
  return false;
}

int16_t CacheModuleKind(const TOrganizeNode* row) {
  if (row->fSection == kTextsSection) return 1;
  if (row->fSection == kToolsSection && !row->fIsParallel) return 2;
  return 0;
}

}  // namespace

std::u16string PrepareSearchText(const std::u16string& fieldText, bool& apostrophe) {
  std::u16string text = fieldText;
  UpperCaseW(text);
  text = TrimBlanks(text);
  apostrophe = text.find_first_of(std::u16string{kApostrophe, kLatinQuoteForm, kRightQuote}) != std::u16string::npos;
  if (apostrophe) std::replace_if(text.begin(), text.end(), [](char16_t c) {
      return c == kLatinQuoteForm || c == kRightQuote; }, kApostrophe);
  return text;
}

bool MatchSearchWords(const std::string& searchText, const std::string& candidate, bool apostrophe) {
  std::string folded = candidate;
  if (apostrophe) std::replace(folded.begin(), folded.end(), char(kMacRightQuote), char(kApostrophe));
  bool changed = false;
  FoldAndUpperMacText(folded, changed);
  std::vector<std::string> want = SearchWords(searchText);
  if (want.empty()) return false;
  std::vector<std::string> have = CandidateWords(folded);
  size_t next = 0;
  for (const std::string& word : want) {
    while (next < have.size() && have[next].compare(0, word.size(), word) != 0) ++next;
    if (next == have.size()) return false;
    ++next;
  }
  return true;
}

bool MatchSortedList(const TStrArray* list, const std::string& text, const std::string& text2) {
  if (list == nullptr || list->Count() == 0 || text.empty()) return false;
  if (ListHolds(*list, text)) return true;
  return !text2.empty() && ListHolds(*list, text2);
}

std::string GetCreditLine(int32_t kind, const std::string& text) {
  const std::string tag = kind == kSearchAuthor ? "<author>" : "<publisher>";
  const std::string editor = "<editor>";
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (line.size() > tag.size() && line.compare(0, tag.size(), tag) == 0) return line.substr(tag.size());
    if (kind == kSearchAuthor && line.size() > editor.size() && line.compare(0, editor.size(), editor) == 0)
      return line.substr(editor.size());
    start = end + 1;
  }
  return {};
}

void AttachCacheRanges(TOrganizeNode* row, const TLibraryCache& cache) {
  if (row == nullptr) return;
  if (HasCacheRecords(row)) {
    int32_t count = 0;
    int32_t index = 0;
    if (cache.FindRange(row->fSection, UStrToMacRoman(row->fTheName), count, index, true)) {
      row->fCacheIndex = index;
      row->fCacheCount = count;
    } else {
      row->fCacheIndex = 0;
      row->fCacheCount = 0;
    }
  }
  for (int32_t i = 1; i <= row->Count(); ++i) AttachCacheRanges(row->Get(i), cache);
}

void FillCacheForRow(TOrganizeNode* row, TLibraryCache& cache, const TLibraryCacheRecordMaker& maker,
                     const TThreadData& job) {
  if (row == nullptr || !maker) return;
  if (HasCacheRecords(row)) {
    TLibraryCacheItem item{row->fSection, UStrToMacRoman(row->fTheName), CacheModuleKind(row)};
    int32_t count = 0;
    int32_t index = 0;
    if (!cache.FindRange(item.section, item.name, count, index, false)) {
      std::vector<std::unique_ptr<TLibraryCacheRec>> records;
      maker(item, job, records);
      for (auto& record : records) {
        // The key is the row's, whatever the maker wrote, so the range finds them.
        record->fLibrarySection = item.section;
        record->fName = item.name;
        cache.Insert(index++, record.release());
      }
    }
  }
  for (int32_t i = 1; i <= row->Count() && !job.IsStopRequested(); ++i) FillCacheForRow(row->Get(i), cache, maker, job);
}

TLibrarySearch::TLibrarySearch(TLibraryTree& tree, TLibraryCache* cache, TLibraryCacheRecordMaker maker)
    : fTree(tree), fCache(cache), fMaker(std::move(maker)) {
  if (!fMaker) fMaker = &MakeLibraryCacheRecords;
}

void TLibrarySearch::Append(TOrganizeNode* row, int32_t cacheIndex, int32_t mode) {
  fFindMatches.push_back({row, cacheIndex, mode});
  fListed.insert(row);
}

void TLibrarySearch::MatchRow(TOrganizeNode* row, int32_t mode) {
  if (row->IsDivider() || row->fTheName == u"-") return;
  if (!fInMacRoman) {
    if (mode > kSearchName) return;
    std::u16string name = row->fTheName;
    UpperCaseW(name);
    if (row->fTheName == fText || TrimBlanks(name).find(fText) != std::u16string::npos)
      Append(row, row->fCacheIndex, kSearchName);
    return;
  }
  if (mode <= kSearchName) {
    if (MatchSearchWords(fMacText, UStrToMacRoman(row->fTheName), fApostrophe))
      Append(row, 0, mode);
    return;
  }
  if (fCache == nullptr || row->fCacheIndex <= 0) return;
  for (int32_t i = row->fCacheIndex; i < row->fCacheIndex + row->fCacheCount; ++i) {
    const TLibraryCacheRec* rec = fCache->GetRec(i);
    if (rec == nullptr) break;
    bool hit = false;
    switch (mode) {
      case kSearchStoredTitle:
      case kSearchModuleTitle:
      case kSearchAuthor:
      case kSearchPublisher: {
        const std::string& text = mode == kSearchStoredTitle   ? rec->fStoredTitle
                                  : mode == kSearchModuleTitle ? rec->fModuleTitle
                                  : mode == kSearchAuthor      ? rec->fAuthor
                                                               : rec->fPublisher;
        hit = !text.empty() && MatchSearchWords(fMacText, text, fApostrophe);
        break;
      }
      case kSearchInfoStrings:
        hit = MatchSortedList(rec->fInfoStrings.get(), fMacText, fMacText2);
        break;
      case kSearchTextKeys:
      case kSearchToolKeys:
        if (rec->fLibrarySection == (mode == kSearchTextKeys ? kTextsSection : kToolsSection))
          hit = MatchSortedList(rec->fEntryKeys.get(), fMacText, fMacText2);
        break;
      default:
        break;
    }
    if (hit) {
      Append(row, i, mode);
      return;
    }
  }
}

void TLibrarySearch::WalkNode(TOrganizeNode* node, int32_t mode, bool allModes, bool asRow) {
  if (node == nullptr) return;
  if (node->IsFolder() && !asRow) {
    // The user groups are matched as rows, not searched inside.
    bool groups = node->fSection == kUserFilesSection && node->fSubKind == kUserGroupsSubKind &&
                  node->fIsSystemFolder;
    for (int32_t i = 1; i <= node->Count(); ++i) WalkNode(node->Get(i), mode, allModes, groups);
    if (node->fSection != kAtlasSection) return;
  }
  if (allModes && fListed.count(node) != 0) return;
  MatchRow(node, mode);
}

void TLibrarySearch::FindInSections(int32_t mode, const std::u16string& text, bool apostrophe, bool allModes) {
  fText = text;
  fApostrophe = apostrophe;
  fInMacRoman = InMacRoman(text);
  fMacText.clear();
  fMacText2.clear();
  if (fInMacRoman) {
    fMacText = UStrToMacRoman(text);
    bool changed = false;
    FoldAndUpperMacText(fMacText, changed);
    // "1 JN" also as "1JN": a leading digit joins the word after it.
    if (fMacText.size() > 2 && fMacText[1] == ' ') fMacText2 = fMacText.substr(0, 1) + fMacText.substr(2);
  }
  for (int32_t section : {kTextsSection, kDatabasesSection, kToolsSection})
    WalkNode(fTree.SectionRoot(section), mode, allModes, false);
  TOrganizeNode* atlas = fTree.SectionRoot(kAtlasSection);
  WalkNode(FixedChild(atlas, kMapsSubKind), mode, allModes, false);
  WalkNode(FixedChild(atlas, kTimelineSubKind), mode, allModes, false);
  TOrganizeNode* user = fTree.SectionRoot(kUserFilesSection);
  for (int32_t subKind = kUserToolsSubKind; subKind <= kUserGroupsSubKind; ++subKind)
    WalkNode(FixedChild(user, subKind), mode, allModes, false);
}

TOrganizeNode* TLibrarySearch::RevealSelectedMatches() {
  TOrganizeNode* first = nullptr;
  for (const TFindMatchRec& match : fFindMatches) {
    if (match.fNode == nullptr || !match.fNode->fSelected) continue;
    if (first == nullptr) first = match.fNode;
    bool found = false;
    bool changed = false;
    RevealNode(fTree.SectionRoot(match.fNode->fSection), match.fNode, found, changed);
  }
  fFindMatches.clear();
  fListed.clear();
  return first;
}

void TLibrarySearch::FillLibraryCache() {
  if (fCache == nullptr) return;
  bool missing = false;
  for (int32_t section = kLibraryCacheFirstSection; section <= kLibraryCacheLastSection && !missing; ++section)
    missing = LacksCacheRange(fTree.SectionRoot(section));
  if (missing) {
    fCache->StopFill();
    TThreadData job;
    for (int32_t section = kLibraryCacheFirstSection; section <= kLibraryCacheLastSection; ++section)
      FillCacheForRow(fTree.SectionRoot(section), *fCache, fMaker, job);
  }
  // Always: records the worker inserted since the last search moved the
  // indexes of the rows after them.
  for (int32_t section = kLibraryCacheFirstSection; section <= kLibraryCacheLastSection; ++section)
    AttachCacheRanges(fTree.SectionRoot(section), *fCache);
}

void TLibrarySearch::SetSearchMode(int32_t mode) {
  if (mode < kSearchAllModes || mode > kSearchToolKeys || mode == fSearchMode) return;
  fSearchMode = mode;
  fTree.fLastFilterText.clear();
}

TLibrarySearch::TFilterResult TLibrarySearch::ApplySearchFilter(const std::u16string& fieldText) {
  TFilterResult result;
  bool apostrophe = false;
  std::u16string text = PrepareSearchText(fieldText, apostrophe);
  if (text.empty()) {
    // Even an empty result list gives way to the tree again.
    result.relayout = !fFindMatches.empty() || !fTree.fLastFilterText.empty();
    result.revealed = RevealSelectedMatches();
  } else if (text != fTree.fLastFilterText) {
    if (text.size() == 1 && fFindMatches.empty())
      for (TOrganizeNode* root : fTree.fSections) DeselectTree(root);
    FillLibraryCache();
    fFindMatches.clear();
    fListed.clear();
    if (fSearchMode == kSearchAllModes) {
      for (int32_t mode = kSearchName; mode <= kSearchToolKeys; ++mode) FindInSections(mode, text, apostrophe, true);
    } else {
      FindInSections(fSearchMode, text, apostrophe, false);
    }
    for (TOrganizeNode* root : fTree.fSections) DeselectTree(root);
    if (!fFindMatches.empty()) fFindMatches.front().fNode->fSelected = true;
    result.relayout = true;
  }
  result.scrollToTop = !text.empty();
  fTree.fLastFilterText = text;
  return result;
}
