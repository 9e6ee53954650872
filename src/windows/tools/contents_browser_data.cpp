#include "windows/tools/contents_browser_data.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "foundation/typed_arrays.h"
#include "modules/tools/article_titles.h"
#include "modules/tools/contents_index.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/tool_fields.h"
#include "modules/text/word_list.h"

namespace {

std::u16string Field(const std::u16string& prefix, const char* name, int64_t value) {
  return prefix + AnsiToUStr(name) + AnsiToUStr(std::to_string(value)) + u"\r";
}

std::string TrimTitleBlanks(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && s[a] == ' ') ++a;
  while (b > a && s[b - 1] == ' ') --b;
  return s.substr(a, b - a);
}

}  // namespace

// ---- TBrowserDataRec ----------------------------------------------------------

std::u16string TBrowserDataRec::ToUString(const std::u16string& prefix) const {
  std::u16string out = Field(prefix, "fToolsIndexStart: ", fToolsIndexStart);
  out += Field(prefix, "fDisplayStart: ", fDisplayStart);
  out += Field(prefix, "fNumItems: ", fNumItems);
  if (fSubTable) {
    out += Field(prefix, "fSubTable NumLongInts: ", static_cast<int64_t>(fSubTable->size()));
  } else {
    out += prefix + u"fSubTable is NIL\r";
  }
  out += Field(prefix, "fLevel: ", fLevel);
  return out;
}

std::unique_ptr<TBrowserDataRec> TBrowserDataRec::Clone() const {
  auto copy = std::make_unique<TBrowserDataRec>();
  copy->fToolsIndexStart = fToolsIndexStart;
  copy->fDisplayStart = fDisplayStart;
  copy->fNumItems = fNumItems;
  if (fSubTable) copy->fSubTable = std::make_unique<std::vector<int32_t>>(*fSubTable);
  copy->fLevel = fLevel;
  return copy;
}

// ---- TBrowserData -------------------------------------------------------------

TBrowserData::TBrowserData(THelpsVersion* tool) {
  if (tool != nullptr) tool->EnsureContentsIndex(true);
  SetTool(tool);
}

TBrowserData::~TBrowserData() = default;

void TBrowserData::SetTool(THelpsVersion* tool) {
  fTool = tool;
  fToolsIndex = tool != nullptr ? tool->fContentsIndex.get() : nullptr;
  fFlat = fToolsIndex != nullptr && fToolsIndex->fTitles != nullptr;
  Reset();
}

void TBrowserData::Reset() {
  fRuns.clear();
  auto run = std::make_unique<TBrowserDataRec>();
  run->fDisplayStart = 1;
  run->fToolsIndexStart = 1;
  run->fNumItems = IndexCount();
  run->fLevel = 0;
  fRuns.push_back(std::move(run));
}

bool TBrowserData::ReadTitle(int32_t article, std::string& title) const {
  bool err = false;
  int16_t language = 1;
  GetArticleTitle(fTool, article, title, err, language);
  if (err) title.clear();
  return !err;
}

bool TBrowserData::HasUnicodeTitles() const { return fTool != nullptr && fTool->IsUnicode(); }

namespace {

THelpWdListInfo* FieldInfo(THelpsVersion* tool, int16_t field) {
  if (tool == nullptr || !tool->fFields || field < 1 || field > tool->GetNumFields()) return nullptr;
  return tool->fFields->GetInfo(field);
}

bool IsLatinLanguage(int16_t language) { return language <= 1 || language == 4 || language == 5; }

}  // namespace

int16_t TBrowserData::GetNumFields() const {
  return fTool != nullptr ? static_cast<int16_t>(std::min<int32_t>(fTool->GetNumFields(), INT16_MAX)) : 0;
}

int16_t TBrowserData::GetFieldLanguage(int16_t field) const {
  THelpWdListInfo* info = FieldInfo(fTool, field);
  return info != nullptr ? info->wdGroupLanguage : 0;
}

bool TBrowserData::FieldHoldsPlainText(int16_t field) const {
  THelpWdListInfo* info = FieldInfo(fTool, field);
  return info != nullptr && info->wdGroupList != nullptr && info->wdGroupList->fIsUnicode;
}

bool TBrowserData::IsScriptureField(int16_t field) const {
  THelpWdListInfo* info = FieldInfo(fTool, field);
  return info != nullptr && info->wdGroupIsScripture;
}

bool TBrowserData::HasLatinTitles() const {
  if (fTool == nullptr) return true;
  if (ToolRecordsFieldPerArticle(fTool)) return false;
  if (IsScriptureField(1)) return true;
  return IsLatinLanguage(GetFieldLanguage(1));
}

int16_t TBrowserData::GetTitleLanguage(int32_t article) const {
  if (fTool == nullptr || !ToolRecordsFieldPerArticle(fTool) || article < 1 || article > ArticleCount() ||
      !fTool->fArticleTitle || fTool->fArticleTitle->Get(article) < 1)
    return 0;
  std::string title;
  bool err = false;
  int16_t language = 0;
  GetArticleTitle(fTool, article, title, err, language);
  return err ? 0 : language;
}

bool TBrowserData::NormalizeForField(int16_t field, std::string& word) const {
  THelpWdListInfo* info = FieldInfo(fTool, field);
  if (info == nullptr || info->wdGroupList == nullptr) return false;
  const TProtoWordList* list = info->wdGroupList;
  list->NormalizeWord(word, list->fHyphenOnly, false);
  return true;
}

bool TBrowserData::HasLevelTable() const {
  return fTool != nullptr && fTool->fHasArticleLevels && fTool->fArticleLevel != nullptr;
}

int32_t TBrowserData::ArticleLevel(int32_t article) const {
  if (!HasLevelTable() || article < 1 || article > fTool->fArticleLevel->Count()) return 0;
  return fTool->fArticleLevel->Get(article);
}

bool TBrowserData::IsVerseKeyed() const { return fTool != nullptr && ToolOutlineMode(fTool) == 3; }

int32_t TBrowserData::ArticleCount() const { return fTool != nullptr ? fTool->fArticleCount : 0; }

int32_t TBrowserData::IndexCount() const { return fToolsIndex != nullptr ? fToolsIndex->GetCount() : 0; }

int32_t TBrowserData::IndexArticle(int32_t point) const {
  return fToolsIndex != nullptr ? fToolsIndex->GetArticle(point) : 0;
}

bool TBrowserData::IndexLabel(int32_t point, std::string& label) const {
  label.clear();
  if (fToolsIndex == nullptr || (fToolsIndex->fLabels == nullptr && fToolsIndex->fTitles == nullptr)) return false;
  fToolsIndex->GetLabel(point, label);
  return true;
}

int32_t TBrowserData::GetNumRows() const {
  if (fRuns.empty()) return 0;
  return fRuns.back()->fDisplayStart + fRuns.back()->fNumItems - 1;
}

int32_t TBrowserData::GetNumArticles() const { return ArticleCount(); }

int32_t TBrowserData::GetNumIndexPoints() const { return IndexCount(); }

int32_t TBrowserData::GetIndexArticle(int32_t point) const {
  if (point < 1 || point > IndexCount()) return ArticleCount() + 1;
  return IndexArticle(point);
}

TBrowserDataRec* TBrowserData::GetRun(int32_t n) const {
  if (n < 1 || n > GetNumRuns()) return nullptr;
  return fRuns[static_cast<size_t>(n - 1)].get();
}

bool TBrowserData::FindRun(int32_t row, int32_t& runNumber, TBrowserDataRec*& run) const {
  if (run == nullptr || runNumber < 1 || runNumber > GetNumRuns()) runNumber = 1;
  if (row < 1) return false;
  for (; runNumber <= GetNumRuns(); ++runNumber) {
    run = GetRun(runNumber);
    if (row < run->fDisplayStart + run->fNumItems) return row >= run->fDisplayStart;
  }
  run = nullptr;
  return false;
}

int32_t TBrowserData::GetRowArticle(int32_t row, const TBrowserDataRec* run) const {
  if (run == nullptr) return 0;
  const int32_t position = row - run->fDisplayStart + run->fToolsIndexStart;
  if (run->fSubTable) {
    const int32_t k = row - run->fDisplayStart;
    if (k < 0 || k >= static_cast<int32_t>(run->fSubTable->size())) return 0;
    return std::abs((*run->fSubTable)[static_cast<size_t>(k)]);
  }
  if (run->fLevel == 0) return GetIndexArticle(position);
  return position;
}

int32_t TBrowserData::GetRangeArticle(int32_t position, int32_t row, const TBrowserDataRec* run) const {
  if (run == nullptr) return ArticleCount() + 1;
  if (run->fLevel == 0 && !run->fSubTable) return GetIndexArticle(position);
  if (!run->fSubTable) return position;
  if (position >= 1 && position <= static_cast<int32_t>(run->fSubTable->size()) && position <= run->fNumItems)
    return std::abs((*run->fSubTable)[static_cast<size_t>(position - 1)]);
  // Past the run: the first article of the next run at this run's level or above.
  int32_t n = 0;
  TBrowserDataRec* next = nullptr;
  if (!FindRun(row, n, next)) return ArticleCount() + 1;
  while (next != nullptr && next->fLevel > run->fLevel && n < GetNumRuns()) next = GetRun(++n);
  if (next == nullptr || next->fLevel > run->fLevel) return ArticleCount() + 1;
  if (next->fSubTable) return next->fSubTable->empty() ? ArticleCount() + 1 : std::abs(next->fSubTable->front());
  if (next->fLevel == 0) return GetIndexArticle(next->fToolsIndexStart);
  return next->fToolsIndexStart;
}

std::string TBrowserData::ChapterKey(const std::string& title) {
  std::string key = title;
  const size_t blank = key.find(' ');
  if (blank != std::string::npos) key.erase(0, blank + 1);
  const size_t colon = key.find(':');
  if (colon != std::string::npos) key.erase(colon);
  return key;
}

void TBrowserData::GetRowLabel(int32_t row, int32_t& runNumber, std::string& label, TBrowserDataRec*& run,
                               int32_t& article) const {
  label.clear();
  article = 0;
  if (!FindRun(row, runNumber, run)) return;
  if (run->fLevel >= 1) {
    article = GetRowArticle(row, run);
    if (article < 1 || article > ArticleCount() || !ReadTitle(article, label)) label.clear();
    if (run->fLevel == 1 && IsVerseKeyed()) label = ChapterKey(label);
    return;
  }
  const int32_t point = row - run->fDisplayStart + run->fToolsIndexStart;
  if (IndexLabel(point, label)) {
    article = point;
    return;
  }
  article = GetIndexArticle(point);
  if (article > ArticleCount() || !ReadTitle(article, label)) label.clear();
}

bool TBrowserData::HasChildren(int32_t row, int32_t runNumber, const TBrowserDataRec* run) const {
  if (run == nullptr) return false;
  if (run->fLevel >= 1) {
    if (!run->fSubTable) return false;
    const int32_t k = row - run->fDisplayStart;
    return k >= 0 && k < static_cast<int32_t>(run->fSubTable->size()) && (*run->fSubTable)[static_cast<size_t>(k)] < 0;
  }
  if (!fFlat) return true;
  const int32_t a = GetRowArticle(row, run);
  const int32_t last = run->fDisplayStart + run->fNumItems - 1;
  int32_t b = ArticleCount() + 1;
  if (row < last) {
    b = GetRowArticle(row + 1, run);
  } else if (runNumber < GetNumRuns()) {
    b = a + 2;
  }
  return a + 1 < b;
}

bool TBrowserData::IsExpanded(int32_t row) const {
  int32_t n = 0;
  TBrowserDataRec* run = nullptr;
  if (!FindRun(row, n, run)) return false;
  return row == run->fDisplayStart + run->fNumItems - 1 && n < GetNumRuns() && GetRun(n + 1)->fLevel > run->fLevel;
}

void TBrowserData::ToggleRow(int32_t row, int32_t runNumber) {
  TBrowserDataRec* run = GetRun(runNumber);
  if (run == nullptr || row < run->fDisplayStart || row >= run->fDisplayStart + run->fNumItems) {
    run = nullptr;
    runNumber = 0;
    if (!FindRun(row, runNumber, run)) return;
  }
  const int32_t last = run->fDisplayStart + run->fNumItems - 1;
  if (row == last && runNumber < GetNumRuns() && GetRun(runNumber + 1)->fLevel > run->fLevel) {
    CollapseRun(runNumber);
  } else {
    Expand(row, runNumber);
  }
}

std::unique_ptr<std::vector<int32_t>> TBrowserData::BuildSubTable(int16_t& level, int32_t& first,
                                                                  int32_t& end) const {
  if (HasLevelTable()) {
    if (fFlat && level == 0) level = 1;
    const int32_t at = level;
    if (at > 0) ++first;
    auto sub = std::make_unique<std::vector<int32_t>>();
    bool skipped = false;
    for (int32_t j = first; j < end; ++j) {
      if (ArticleLevel(j) > at) {
        skipped = true;
        if (!sub->empty() && sub->back() > 0) sub->back() = -sub->back();
        continue;
      }
      std::string title;
      ReadTitle(j, title);
      if (!title.empty() || (j < end - 1 && ArticleLevel(j + 1) <= at - 1)) {
        sub->push_back(j);
      } else {
        skipped = true;
      }
    }
    if (!skipped) return nullptr;
    first = 1;
    end = static_cast<int32_t>(sub->size()) + 1;
    return sub;
  }
  if (level != 0 || !IsVerseKeyed()) return nullptr;
  // One row per chapter; a failed title read ends the walk, and the run
  // holds exactly the chapters collected so far.
  auto sub = std::make_unique<std::vector<int32_t>>();
  std::string previous;
  for (int32_t j = first; j < end; ++j) {
    std::string title;
    if (!ReadTitle(j, title)) break;
    const std::string key = ChapterKey(TrimTitleBlanks(title));
    if (!key.empty() && key != previous) sub->push_back(-j);
    previous = key;
  }
  first = 1;
  end = static_cast<int32_t>(sub->size()) + 1;
  return sub;
}

void TBrowserData::Expand(int32_t row, int32_t runNumber) {
  TBrowserDataRec* run = GetRun(runNumber);
  if (run == nullptr) return;
  const int32_t last = run->fDisplayStart + run->fNumItems - 1;
  const bool wasLast = row == last;
  int32_t first = GetRowArticle(row, run);
  int32_t end = ArticleCount() + 1;
  if (!wasLast) {
    end = GetRowArticle(row + 1, run);
  } else if (runNumber < GetNumRuns()) {
    end = GetRowArticle(row + 1, GetRun(runNumber + 1));
  }
  if (first < 1 || first > ArticleCount()) return;
  int16_t level = run->fLevel;
  auto sub = BuildSubTable(level, first, end);
  // A row without children opens nothing: no empty run may enter the list.
  if (end - first < 1) return;
  auto child = std::make_unique<TBrowserDataRec>();
  child->fDisplayStart = row + 1;
  child->fToolsIndexStart = first;
  child->fNumItems = end - first;
  child->fSubTable = std::move(sub);
  child->fLevel = static_cast<int16_t>(level + 1);

  const int32_t oldCount = run->fNumItems;
  run->fNumItems = row - run->fDisplayStart + 1;
  std::unique_ptr<TBrowserDataRec> rest;
  if (!wasLast) {
    rest = std::make_unique<TBrowserDataRec>();
    rest->fLevel = run->fLevel;
    rest->fNumItems = oldCount - run->fNumItems;
    if (run->fSubTable) {
      rest->fToolsIndexStart = 1;
      auto& entries = *run->fSubTable;
      const size_t head = static_cast<size_t>(run->fNumItems);
      if (head < entries.size()) {
        rest->fSubTable = std::make_unique<std::vector<int32_t>>(entries.begin() + static_cast<ptrdiff_t>(head),
                                                                 entries.end());
        entries.resize(head);
      } else {
        rest->fSubTable = std::make_unique<std::vector<int32_t>>();
      }
    } else {
      rest->fToolsIndexStart = run->fToolsIndexStart + run->fNumItems;
    }
  }
  const auto at = fRuns.begin() + runNumber;
  auto inserted = fRuns.insert(at, std::move(child));
  if (rest) fRuns.insert(inserted + 1, std::move(rest));
  Renumber(static_cast<size_t>(runNumber));
}

void TBrowserData::CollapseRun(int32_t runNumber) {
  const int32_t count = GetNumRuns();
  TBrowserDataRec* run = GetRun(runNumber);
  if (run == nullptr || runNumber >= count || GetRun(runNumber + 1)->fLevel <= run->fLevel) return;
  const int16_t level = run->fLevel;
  int32_t i = runNumber + 1;
  while (i < count && GetRun(i)->fLevel > level) ++i;
  if (GetRun(i)->fLevel < level) --i;
  TBrowserDataRec* tail = GetRun(i);
  if (tail->fLevel == level) {
    run->fNumItems += tail->fNumItems;
    if (run->fSubTable) {
      if (tail->fSubTable) run->fSubTable->insert(run->fSubTable->end(), tail->fSubTable->begin(), tail->fSubTable->end());
    }
  }
  fRuns.erase(fRuns.begin() + runNumber, fRuns.begin() + i);
  Renumber(static_cast<size_t>(runNumber));
}

void TBrowserData::Renumber(size_t from) {
  for (size_t k = from; k < fRuns.size(); ++k) {
    const TBrowserDataRec& previous = *fRuns[k - 1];
    fRuns[k]->fDisplayStart = previous.fDisplayStart + previous.fNumItems;
  }
}
