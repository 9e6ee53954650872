#include "windows/tools/contents_browser.h"

#include <algorithm>

#include "foundation/debug_log.h"
#include "foundation/program_entry.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/text_convert.h"
#include "foundation/text_sizes_colours.h"
#include "foundation/typed_arrays.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/tool_refs.h"
#include "platform/data/dictionary.h"
#include "platform/text/text_services.h"
#include "text/conversion/legacy_convert.h"
#include "windows/tools/helps_main_doc.h"

namespace {

constexpr int32_t kScrollStep = 16;
constexpr int32_t kTopLevelGap = 10;

bool IsWordStartBefore(char c) { return c == ' ' || c == '(' || c == '-' || c == '['; }

}  // namespace

bool MatchesAtWordStart(const std::string& title, const std::string& text) {
  if (text.empty()) return false;
  size_t from = 0;
  while (true) {
    const size_t at = title.find(text, from);
    if (at == std::string::npos) return false;
    if (at == 0 || IsWordStartBefore(title[at - 1])) return true;
    from = at + 1;
  }
}

// ---- TBrowserDetailsIcon ------------------------------------------------------

void TBrowserDetailsIcon::SetPosition(int32_t h, int32_t v) {
  fBounds = Rect{static_cast<int16_t>(v), static_cast<int16_t>(h + 3), static_cast<int16_t>(v + 16),
                 static_cast<int16_t>(h + 19)};
}

bool TBrowserDetailsIcon::Contains(Point p) const {
  return p.h >= fBounds.left && p.h < fBounds.right && p.v >= fBounds.top && p.v < fBounds.bottom;
}

// ---- TBrowser -----------------------------------------------------------------

TBrowser::TBrowser(THelpsMainDoc* document, int16_t width, std::unique_ptr<TBrowserData> data,
                   TBrowserSurface* surface)
    : fDocument(document), fSurface(surface), fWidth(width), fData(std::move(data)) {
  fFilterRec = std::make_unique<TBrowserDataRec>();
  fDetailsIcon = std::make_unique<TBrowserDetailsIcon>();
  fOwnRanges = std::make_unique<TToolsRange>();
  fSearchLanguage = fFilterLanguage = GetBrowserFilterLanguage(fData.get());
  LayoutRows();
  UpdateScrollRange();
  SyncWithPosition(false);
}

TBrowser::~TBrowser() {
  if (fWide) fWidth = static_cast<int16_t>(std::max<int32_t>(fWidth - 100, kToolBrowserLeastWidth));
  if (fDocument != nullptr) fDocument->fBrowserWidth = fWidth;
}

int16_t GetBrowserFilterLanguage(const TBrowserData* tool) {
  if (tool == nullptr) return 1;
  int16_t language = 0;
  if (tool->IsScriptureField(1))
    language = tool->GetNumFields() >= 2 ? tool->GetFieldLanguage(2) : 0;
  else
    language = tool->GetFieldLanguage(1);
  return language < 1 ? 1 : language;
}

int16_t GetBrowserFilterLanguage(THelpsMainDoc* window) {
  if (window == nullptr || window->fTool == nullptr) return 1;
  int16_t language = 0;
  if (window->IsScriptureField(1))
    language = window->GetNumFields() >= 2 ? window->FieldLanguage(2) : 0;
  else
    language = window->FieldLanguage(1);
  return language < 1 ? 1 : language;
}

TBrowserRowFont GetBrowserRowFont(int16_t language) {
  int32_t latin = 12, greek = 16, hebrew = 21, arabic = 24;
  GetScriptFontSizes(GetIntSetting(kSettingBrowserFontSize), latin, greek, hebrew, arabic);
  TBrowserRowFont font;
  font.size = latin;
  switch (language) {
    case 2:
      font = {"Corvessa", greek, false, false};
      break;
    case 3:
      font = {"Tamberin", hebrew, false, true};
      break;
    case 4:
      font = {"Olvanis", latin, true, false};
      break;
    case 5:
      font = {"Scrivel", latin, true, false};
      break;
    case 6:
      font = {"Qubrith", hebrew, false, true};
      break;
    case 7:
      font = {"Fennari", arabic, false, true};
      break;
    case 8:
      font = {"Tobrenn", hebrew, false, true};
      break;
    default:
      font = {"LatoPS-400/FMT", latin, true, false};
      break;
  }
  return font;
}

void SetBrowserFilterFocus(THelpsMainDoc* window, int16_t item) {
  if (window == nullptr) return;
  window->fFocusItem = item;
  // Typing goes back to the window's entry.
  if (item == 0) window->FocusItem(kEntryFieldItem, 1);
}

TToolsRange* TBrowser::Ranges() const {
  if (fDocument != nullptr && fDocument->fRanges != nullptr) return fDocument->fRanges.get();
  return fOwnRanges.get();
}

int16_t TBrowser::RowHeight(bool topLevel) {
  int16_t h = 22;
  switch (GetIntSetting(kSettingBrowserFontSize)) {
    case 1: h = 16; break;
    case 2: h = 18; break;
    case 3: h = 20; break;
    case 5: h = 24; break;
    case 6: h = 28; break;
    case 7: h = 32; break;
    default: break;
  }
  return topLevel ? static_cast<int16_t>(h * 3 / 2) : h;
}

int32_t TBrowser::GetRowCount() const {
  if (fFiltering) return static_cast<int32_t>(fFilteredArticles.size());
  return fData != nullptr ? fData->GetNumRows() : 0;
}

int32_t TBrowser::RowTop(int32_t row) const {
  if (row < 1 || row > static_cast<int32_t>(fRowBounds.size())) return 0;
  return fRowBounds[static_cast<size_t>(row - 1)].first;
}

int32_t TBrowser::RowBottom(int32_t row) const {
  if (row < 1 || row > static_cast<int32_t>(fRowBounds.size())) return 0;
  return fRowBounds[static_cast<size_t>(row - 1)].second;
}

int32_t TBrowser::DisplayLevel(int32_t row) const {
  int32_t level = 0;
  if (fFiltering) {
    if (row < 1 || row > static_cast<int32_t>(fFilteredArticles.size())) return 0;
    const int32_t article = fFilteredArticles[static_cast<size_t>(row - 1)];
    level = (fData->HasLevels() ? fData->GetArticleLevel(article) : 0) + 1;
  } else {
    int32_t runNumber = 0;
    TBrowserDataRec* run = nullptr;
    if (!fData->FindRun(row, runNumber, run)) return 0;
    level = run->fLevel;
  }
  if (fData->IsFlat() && level > 0) --level;
  return std::max<int32_t>(level, 0);
}

bool TBrowser::RowHasChildren(int32_t row) const {
  if (fFiltering) return false;
  int32_t runNumber = 0;
  TBrowserDataRec* run = nullptr;
  if (!fData->FindRun(row, runNumber, run)) return false;
  return fData->HasChildren(row, runNumber, run);
}

bool TBrowser::RowIsOpen(int32_t row) const { return !fFiltering && fData->IsExpanded(row); }

void TBrowser::LayoutRows() {
  fRowBounds.clear();
  fLabelWidths.clear();
  const int32_t count = GetRowCount();
  fRowBounds.reserve(static_cast<size_t>(std::max<int32_t>(count, 0)));
  fLabelWidths.assign(static_cast<size_t>(std::max<int32_t>(count, 0)), -1);
  const int32_t normal = RowHeight(false), big = RowHeight(true);
  int32_t y = 0, previous = -1;
  int32_t runNumber = 0;
  TBrowserDataRec* run = nullptr;
  const bool flat = fData->IsFlat();
  for (int32_t row = 1; row <= count; ++row) {
    int32_t level = 0;
    if (fFiltering) {
      level = DisplayLevel(row);
    } else if (fData->FindRun(row, runNumber, run)) {
      level = run->fLevel;
      if (flat && level > 0) --level;
    }
    int32_t height = normal;
    if (level <= 0) {
      height = big;
      if (row > 1 && previous != level) y += kTopLevelGap;
    }
    fRowBounds.emplace_back(y, y + height);
    y += height;
    previous = level;
  }
}

// ---- scrolling ----

void TBrowser::UpdateScrollRange() {
  const int32_t listHeight = fSurface != nullptr ? fSurface->ListHeight() : 0;
  const int32_t last = fRowBounds.empty() ? 0 : fRowBounds.back().second;
  const int32_t overflow = last - listHeight;
  fScrollMaximum = std::max<int32_t>(overflow / kScrollStep + 1, 0);
  if (last == 0) fScrollMaximum = 0;
  if (fScrollMaximum == 0 && fScrollPos > 0) ScrollToRow(0);
  if (fScrollPos > fScrollMaximum * kScrollStep) fScrollPos = fScrollMaximum * kScrollStep;
  if (fSurface != nullptr) fSurface->SetScrollBar(fScrollMaximum, fScrollPos / kScrollStep);
}

void TBrowser::ScrollToRow(int32_t row) {
  fScrollPos = row > 0 ? RowTop(row) : 0;
  if (fSurface != nullptr) {
    fSurface->Invalidate();
    fSurface->SetScrollBar(fScrollMaximum, fScrollPos > 0 ? fScrollPos / kScrollStep : 0);
  }
}

void TBrowser::EnsureRowVisible(int32_t row) {
  const int32_t count = GetRowCount();
  if (row <= 0 || row > count) return;
  const int32_t listHeight = fSurface != nullptr ? fSurface->ListHeight() : 0;
  const int32_t above = row <= 2 ? 0 : RowTop(row - 2);
  const int32_t below = RowBottom(std::min(row + 2, count));
  if (above >= fScrollPos && below <= fScrollPos + listHeight) return;
  const int32_t target = RowBottom(row) - listHeight / 2;
  int32_t r = row;
  while (r > 0 && RowBottom(r) > target) --r;
  ScrollToRow(r);
}

void TBrowser::ScrollBy(int32_t delta) {
  int32_t next = fScrollPos + delta;
  if (next < 0 || (delta < 0 && next < -delta)) next = 0;
  next = std::min(next, fScrollMaximum * kScrollStep);
  if (next == fScrollPos) return;
  fScrollPos = next;
  if (fSurface != nullptr) {
    fSurface->Invalidate();
    fSurface->SetScrollBar(fScrollMaximum, fScrollPos / kScrollStep);
  }
}

int32_t TBrowser::GetScrollDelta(int16_t part, int32_t oldValue, int32_t newValue) const {
  const int32_t page = (fSurface != nullptr ? fSurface->ListHeight() : 0) - kScrollStep;
  switch (part) {
    case 0:
      return -kScrollStep;
    case 1:
      return kScrollStep;
    case 2:
      return -page;
    case 3:
      return page;
    case 5:
      return (newValue - oldValue) * kScrollStep;
    default:
      return 1;
  }
}

// ---- current article ----

void TBrowser::SyncWithPosition(bool onlyWhenFront) {
  if (fDocument == nullptr || fDocument->fTool == nullptr) return;
  const int32_t index = fDocument->GetCurrentVerse();
  if (index <= 0) return;
  int64_t unit = index;
  if (fDocument->fRefList != nullptr && fDocument->fRefList->GetCount() > 0) {
    if (index > fDocument->fRefList->GetCount()) return;
    unit = fDocument->fRefList->GetRef(index, true);
  }
  const int32_t article = fDocument->fTool->FindArticle(static_cast<int32_t>(unit));
  SetCurrentArticle(article, onlyWhenFront);
  EnsureRowVisible(fCurrentRow);
}

void TBrowser::SetCurrentArticle(int32_t article, bool clearFirst) {
  if (article == fCurrentArticle) return;
  if (clearFirst) ClearCurrentArticle();
  if (article <= 0) return;
  fCurrentArticle = article;
  fCurrentRow = RowOfArticle(article);
}

void TBrowser::ClearCurrentArticle() {
  if (fCurrentArticle <= 0) return;
  if (fSurface != nullptr) fSurface->Invalidate();
  fCurrentArticle = 0;
  fCurrentRow = 0;
}

int32_t TBrowser::RowOfArticle(int32_t article) const {
  if (fFiltering) {
    const auto it = std::upper_bound(fFilteredArticles.begin(), fFilteredArticles.end(), article);
    return static_cast<int32_t>(it - fFilteredArticles.begin());
  }
  const int32_t runs = fData->GetNumRuns();
  if (runs == 0) return 0;
  auto firstArticle = [&](const TBrowserDataRec* run) {
    if (run->fSubTable) return run->fSubTable->empty() ? fData->GetNumArticles() + 1 : std::abs(run->fSubTable->front());
    if (run->fLevel == 0) return fData->GetIndexArticle(run->fToolsIndexStart);
    return run->fToolsIndexStart;
  };
  int32_t taken = runs;
  for (int32_t n = 1; n <= runs; ++n) {
    if (firstArticle(fData->GetRun(n)) > article) {
      taken = std::max<int32_t>(n - 1, 1);
      break;
    }
  }
  const TBrowserDataRec* run = fData->GetRun(taken);
  const int32_t lastRow = run->fDisplayStart + run->fNumItems - 1;
  for (int32_t row = run->fDisplayStart; row <= lastRow; ++row) {
    const int32_t a = fData->GetRowArticle(row, run);
    if (a == article) return row;
    if (a > article) return row - 1;
  }
  return lastRow;
}

void TBrowser::ShowCurrentArticle(bool afterToggle, int32_t row, bool force, int32_t article) {
  SetCurrentArticle(article, true);
  UpdateScrollRange();
  if (force && fCurrentRow > 0 && (!afterToggle || !fDetailsIcon->fExpanded)) {
    EnsureRowVisible(fCurrentRow);
    if (row > 0 && RowHasChildren(fCurrentRow)) {
      fDetailsIcon->fExpanded = RowIsOpen(fCurrentRow);
      if (!fDetailsIcon->fExpanded) {
        int32_t runNumber = 0;
        TBrowserDataRec* run = nullptr;
        if (fData->FindRun(fCurrentRow, runNumber, run)) ToggleAndRelayout(false, fCurrentRow, force, runNumber);
      }
    }
  }
  if (fSurface != nullptr) fSurface->Invalidate();
}

void TBrowser::ToggleAndRelayout(bool afterToggle, int32_t row, bool force, int32_t runNumber) {
  const int32_t remembered = fCurrentArticle;
  ClearCurrentArticle();
  fData->ToggleRow(row, runNumber);
  LayoutRows();
  ShowCurrentArticle(afterToggle, row, force, remembered);
}

// ---- filter ----

namespace {

// Languages that share a script count as one for the filter.
int16_t FilterScriptLanguage(int16_t language) {
  switch (language) {
    case 4:
    case 5:
      return 1;
    case 6:
      return 3;
    case 10:
      return 2;
    default:
      return language;
  }
}

// The Unicode text in the program's script encoding and the language it is
// in, as the application converts typed text; the conversion itself when no
// application answers.
void UnicodeToScriptText(const std::u16string& typed, std::string& text, int16_t& language) {
  if (gApplication != nullptr) {
    auto* params = new TDictionary();
    std::unique_ptr<TDictionary> owned(params);
    SetDictionaryPointer(params, u"utf.data DataPtr", typed.data());
    SetDictionaryLongInt(params, u"utf.numBytes LONGINT", static_cast<int32_t>(typed.size() * 2));
    const TActionResult result = gApplication->HandleActionResponse(knSimpleUnicodeToText, {static_cast<TObj*>(params)});
    if (result != 0 && result != reinterpret_cast<TActionResult>(gObjectTrue)) {
      std::unique_ptr<TObj> answer(reinterpret_cast<TObj*>(result));
      auto* dict = dynamic_cast<TDictionary*>(answer.get());
      int32_t script = 0;
      if (dict != nullptr && GetDictionaryStringOK(dict, u"utf.string Str", text)) {
        if (GetDictionaryLongIntOK(dict, u"utf.language LONGINT", script)) language = static_cast<int16_t>(script);
        return;
      }
    }
  }
  int16_t script = 1;
  if (UStrToLegacyOK(typed, script, text)) language = script;
}

// Legacy bytes of a script as Unicode, as the application converts them.
std::u16string ScriptTextToUnicode(const std::string& text, int16_t language) {
  if (gApplication != nullptr) {
    auto* params = new TDictionary();
    std::unique_ptr<TDictionary> owned(params);
    SetDictionaryLongInt(params, u"utf.language LONGINT", language);
    SetDictionaryString(params, u"utf.string Str", text);
    const TActionResult result = gApplication->HandleActionResponse(knGetUTF16Value, {static_cast<TObj*>(params)});
    if (result != 0 && result != reinterpret_cast<TActionResult>(gObjectTrue)) {
      std::unique_ptr<TObj> answer(reinterpret_cast<TObj*>(result));
      std::u16string unicode;
      auto* dict = dynamic_cast<TDictionary*>(answer.get());
      if (dict != nullptr && GetDictionaryUnicodeStringOK(dict, u"utf.unicodestring UStr", unicode)) return unicode;
      return std::u16string();
    }
  }
  std::string utf8;
  LegacyTextToUnicode(text, language, utf8);
  return AnsiToUStr(utf8);
}

}  // namespace

void TBrowser::PrepareFilterText(const std::u16string& typed, std::string& text, int16_t& language,
                                 int16_t& field) const {
  text.clear();
  language = 0;
  field = 0;
  const bool plain = fData->FieldHoldsPlainText(1) || IsUnicodeTool();
  if (plain || fData->HasLatinTitles()) {
    // The typed text in the titles' own encoding: UTF-8 for plain-text
    // titles, MacRoman for the others (the system code page would leave
    // every accented letter unmatched).
    text = plain ? UStrToAnsi(typed) : UStrToMacRoman(typed);
    if (plain)
      field = 1;
    else
      language = GetBrowserFilterLanguage(fData.get());
  } else {
    UnicodeToScriptText(typed, text, language);
  }
  if (field == 0 && language > 0) {
    if (std::max<int16_t>(fData->GetFieldLanguage(1), 1) == language)
      field = 1;
    else if (fData->GetNumFields() > 1 && fData->GetFieldLanguage(2) == language)
      field = 2;
  }
  text = PrepareTitle(text, field);
}

std::string TBrowser::PrepareTitle(const std::string& title, int16_t field) const {
  std::string text = title;
  if (field > 0 && fData->NormalizeForField(field, text)) return text;
  if (IsUnicodeTool()) {
    std::u16string upper = AnsiToUStr(title);
    UpperCaseW(upper);
    return UStrToAnsi(upper);
  }
  NormalizeMacText(text, false);
  return text;
}

bool TBrowser::LabelMatchesFilter(const std::string& label) const {
  // The label in the form the filter compared the titles in: typed Greek or
  // Hebrew would never match a label put back into MacRoman.
  return MatchesAtWordStart(PrepareTitle(label, fFilterField), fFilterText);
}

bool TBrowser::ConvertTypedText(std::u16string& text) const {
  if (text.empty() || (fSearchLanguage != 2 && fSearchLanguage != 3)) return false;
  const std::string bytes = UStrToMacRoman(text);
  if (bytes.find('?') != std::string::npos) return false;
  const std::u16string converted = ScriptTextToUnicode(bytes, fSearchLanguage);
  if (converted.empty()) return false;
  text = converted;
  return true;
}

void TBrowser::PrepareTitles(int16_t field) {
  if (fTitlesPrepared && fPreparedField == field) return;
  const int32_t count = std::max<int32_t>(fData->GetNumArticles(), 0);
  const bool levels = fData->HasLevels();
  if (!fTitlesPrepared) {
    fTitleRead.assign(static_cast<size_t>(count) + 1, 0);
    fTitleLanguages.assign(static_cast<size_t>(count) + 1, 0);
    fLevels.assign(static_cast<size_t>(count) + 1, 0);
    fParents.assign(static_cast<size_t>(count) + 1, 0);
    // The last article seen at each level: an article's parent is the last
    // one a level higher, which is what walking back from it finds.
    std::vector<int32_t> lastAt;
    for (int32_t i = 1; i <= (levels ? count : 0); ++i) {
      const int32_t level = fData->GetArticleLevel(i);
      fLevels[static_cast<size_t>(i)] = level;
      if (level < 0) continue;
      if (level > 0 && static_cast<size_t>(level - 1) < lastAt.size())
        fParents[static_cast<size_t>(i)] = lastAt[static_cast<size_t>(level - 1)];
      if (static_cast<size_t>(level) >= lastAt.size()) lastAt.resize(static_cast<size_t>(level) + 1, 0);
      lastAt[static_cast<size_t>(level)] = i;
    }
    for (int32_t i = 1; i <= count; ++i) fTitleLanguages[static_cast<size_t>(i)] = fData->GetTitleLanguage(i);
  }
  fPreparedTitles.assign(static_cast<size_t>(count) + 1, std::string());
  std::string title;
  for (int32_t i = 1; i <= count; ++i) {
    if (!fData->ReadArticleTitle(i, title)) continue;
    fTitleRead[static_cast<size_t>(i)] = 1;
    fPreparedTitles[static_cast<size_t>(i)] = PrepareTitle(title, field);
  }
  fTitlesPrepared = true;
  fPreparedField = field;
}

void TBrowser::ApplyBrowserFilter() {
  const std::u16string typed = fSurface != nullptr ? fSurface->FilterText() : std::u16string();
  fFiltering = !typed.empty();
  if (fFiltering) {
    std::string text;
    int16_t language = 0, field = 0;
    PrepareFilterText(typed, text, language, field);
    if (language != fFilterLanguage || text != fFilterText || field != fFilterField ||
        fSearchLanguage != fBuiltSearchLanguage) {
      PrepareTitles(field);
      fFilteredArticles.clear();
      const int32_t count = static_cast<int32_t>(fPreparedTitles.size()) - 1;
      std::vector<uint8_t> listed(static_cast<size_t>(count) + 1, 0);
      const bool levels = fData->HasLevels();
      // An article without a language of its own is in its field's.
      const int16_t fieldLanguage =
          FilterScriptLanguage(std::max<int16_t>(fData->GetFieldLanguage(field > 0 ? field : 1), 1));
      int32_t previous = -1;
      for (int32_t i = 1; i <= count; ++i) {
        if (!fTitleRead[static_cast<size_t>(i)]) continue;
        const int32_t level = fLevels[static_cast<size_t>(i)];
        if (levels && level < previous) previous = -1;
        const int16_t own = fTitleLanguages[static_cast<size_t>(i)];
        const int16_t articleLanguage = own > 0 ? FilterScriptLanguage(own) : fieldLanguage;
        if (language >= 1 && articleLanguage != FilterScriptLanguage(language)) continue;
        const std::string& title = fPreparedTitles[static_cast<size_t>(i)];
        if (title.empty() || !MatchesAtWordStart(title, text)) continue;
        if (!listed[static_cast<size_t>(i)]) {
          listed[static_cast<size_t>(i)] = 1;
          fFilteredArticles.push_back(i);
        }
        if (!levels || level == previous) continue;
        previous = level;
        int32_t at = i;
        for (int32_t up = level; up > 0; --up) {
          at = fParents[static_cast<size_t>(at)];
          if (at <= 0) break;
          if (!listed[static_cast<size_t>(at)]) {
            listed[static_cast<size_t>(at)] = 1;
            fFilteredArticles.push_back(at);
          }
        }
      }
      std::sort(fFilteredArticles.begin(), fFilteredArticles.end());
      fFilterText = text;
      fFilterLanguage = language;
      fFilterField = field;
      fBuiltSearchLanguage = fSearchLanguage;
    }
  }
  LayoutRows();
  // The rows changed under the current article: mark the row that shows it
  // now, not the one that did before.
  if (fCurrentArticle > 0) fCurrentRow = RowOfArticle(fCurrentArticle);
  if (fSurface != nullptr) fSurface->Invalidate();
  UpdateScrollRange();
  ScrollToRow(0);
}

// ---- rows ----

void TBrowser::GetRowInfo(int32_t row, int32_t& runNumber, bool& whollySelected, bool& selected, std::string& label,
                          TBrowserDataRec*& run, int32_t& article) const {
  whollySelected = selected = false;
  label.clear();
  if (fFiltering) {
    run = fFilterRec.get();
    article = row >= 1 && row <= static_cast<int32_t>(fFilteredArticles.size())
                  ? fFilteredArticles[static_cast<size_t>(row - 1)]
                  : 0;
    if (article > 0 && !fData->ReadArticleTitle(article, label)) label.clear();
    return;
  }
  fData->GetRowLabel(row, runNumber, label, run, article);
  TToolsRange* ranges = Ranges();
  if (label.empty() || ranges == nullptr || !ranges->HasRanges()) return;
  int32_t first = 0, last = 0;
  GetRowRange(row, first, last);
  bool inside = false;
  selected = ranges->Overlaps(first, last, inside);
  whollySelected = selected && inside;
}

void TBrowser::GetRowRange(int32_t row, int32_t& first, int32_t& last) const {
  first = last = 0;
  if (fFiltering) {
    if (row >= 1 && row <= static_cast<int32_t>(fFilteredArticles.size()))
      first = last = fFilteredArticles[static_cast<size_t>(row - 1)];
    return;
  }
  int32_t runNumber = 0;
  TBrowserDataRec* run = nullptr;
  if (!fData->FindRun(row, runNumber, run)) return;
  const int32_t position = row - run->fDisplayStart + run->fToolsIndexStart;
  first = fData->GetRangeArticle(position, row, run);
  last = std::max(first, fData->GetRangeArticle(position + 1, row + 1, run) - 1);
}

int16_t TBrowser::RowLanguage(int32_t article) const {
  if (article >= 1 && article <= fData->GetNumArticles()) {
    const int16_t own = fData->GetTitleLanguage(article);
    if (own > 0) return own;
  }
  if (fData->HasLatinTitles()) return 1;
  return std::max<int16_t>(fData->GetFieldLanguage(1), 1);
}

TBrowserRowFont TBrowser::SetRowFont(int32_t row, int32_t article) const {
  if (fFiltering && row >= 1 && row <= static_cast<int32_t>(fFilteredArticles.size()))
    article = fFilteredArticles[static_cast<size_t>(row - 1)];
  return GetBrowserRowFont(RowLanguage(article));
}

bool TBrowser::FindRowAt(const Rect& listRect, int32_t& row, Point p) const {
  row = 0;
  if (p.v < listRect.top || p.v >= listRect.bottom || p.h < listRect.left || p.h >= listRect.right) return false;
  const int32_t y = p.v + fScrollPos - listRect.top;
  const auto it = std::upper_bound(fRowBounds.begin(), fRowBounds.end(), y,
                                   [](int32_t value, const std::pair<int32_t, int32_t>& b) { return value < b.second; });
  if (it == fRowBounds.end()) return false;
  row = static_cast<int32_t>(it - fRowBounds.begin()) + 1;
  return true;
}

bool TBrowser::HitTestRow(const Rect& listRect, int32_t row, bool& onTriangle, int32_t& runNumber,
                          TBrowserDataRec*& run, Point p) const {
  onTriangle = false;
  const int32_t indent = Indent(DisplayLevel(row));
  bool children = false;
  if (fFiltering) {
    run = fFilterRec.get();
  } else {
    runNumber = 0;
    run = nullptr;
    if (!fData->FindRun(row, runNumber, run)) return false;
    children = fData->HasChildren(row, runNumber, run);
  }
  if (p.h < indent) return false;
  if (children && p.h < indent + 20) {
    onTriangle = true;
    return true;
  }
  const int32_t top = RowTop(row) + listRect.top - fScrollPos;
  const int32_t bottom = RowBottom(row) + listRect.top - fScrollPos;
  const int32_t left = indent + (children ? 20 : 6);
  return p.h >= left && p.h <= listRect.right && p.v >= top + 7 && p.v <= bottom + 1;
}

void TBrowser::SelectArticleRange(int32_t row, int32_t first, bool toggle, int32_t last) {
  (void)row;
  TToolsRange* ranges = Ranges();
  if (ranges == nullptr || first <= 0 || last < first) return;
  if (!toggle) {
    ranges->TruncatePairs(0);
    ranges->AddRange(first, last);
  } else {
    bool inside = false;
    if (ranges->Overlaps(first, last, inside) && inside)
      ranges->RemoveRange(first, last);
    else
      ranges->AddRange(first, last);
  }
  if (fDocument != nullptr) {
    fDocument->EntryModified();
    if (TQuorvaView* view = fDocument->GetView()) view->Invalidate();
  }
  if (fSurface != nullptr) fSurface->Invalidate();
}

void TBrowser::ClearRanges() {
  if (TToolsRange* ranges = Ranges()) ranges->TruncatePairs(0);
  if (fDocument != nullptr) fDocument->EntryModified();
  if (fSurface != nullptr) fSurface->Invalidate();
}

bool TBrowser::ScrollToolPaneToArticle(int32_t article) {
  if (fDocument == nullptr || fDocument->fTool == nullptr) return false;
  THelpsVersion* tool = fDocument->fTool;
  if (article < 1 || tool->fArticleStart == nullptr || article > tool->fArticleStart->Count()) return false;
  const int32_t paragraph = tool->fArticleStart->Get(article);
  if (paragraph < 1) return false;
  // The window shows its whole tool again before it moves.
  fDocument->ResetSearchField();
  fDocument->ScrollToPosition(paragraph, true, false, false, true);
  return true;
}

void TBrowser::GoToArticle(int32_t article) {
  if (fDocument == nullptr || fDocument->fTool == nullptr) return;
  auto limitedToHits = [this] { return fDocument->fRefList != nullptr && !fDocument->fRefList->fEntireModule; };
  if (limitedToHits() && fDocument->fRefList->GetCount() == 0) {
    // A search that found nothing shows nothing: a blank entry brings the
    // whole tool back.
    fDocument->SetEntryText(" ", 1, true);
    bool ok = false;
    fDocument->DoOKButton(false, true, ok);
  }
  if (limitedToHits()) return;
  if (!ScrollToolPaneToArticle(article)) return;
  SetCurrentArticle(article, true);
  WriteDebugLog("Contents browser opened article " + std::to_string(article));
  if (fSurface != nullptr) fSurface->Invalidate();
}

// ---- width ----

bool TBrowser::NeedsMoreWidth() {
  if (fSurface == nullptr) return false;
  const int32_t limit = fWidth - (fScrollMaximum > 0 ? 16 : 0) - 1;
  const int32_t count = GetRowCount();
  if (static_cast<int32_t>(fLabelWidths.size()) != count) fLabelWidths.assign(static_cast<size_t>(count), -1);
  int32_t runNumber = 0;
  TBrowserDataRec* run = nullptr;
  for (int32_t row = 1; row <= count; ++row) {
    int32_t x = Indent(DisplayLevel(row));
    if (RowHasChildren(row)) x += 20;
    int32_t& width = fLabelWidths[static_cast<size_t>(row - 1)];
    if (width < 0) {
      bool whole = false, selected = false;
      std::string label;
      int32_t article = 0;
      GetRowInfo(row, runNumber, whole, selected, label, run, article);
      ++fMeasureCount;
      width = fSurface->LabelWidth(label, RowLanguage(article), IsUnicodeTool());
    }
    if (x + width > limit) return true;
  }
  return false;
}

void TBrowser::AutoWiden(bool collapse, Point p) {
  const int32_t height = fSurface != nullptr ? fSurface->ListHeight() + 35 : 0;
  int32_t top = 0, left = 0, bottom = height, right = fWidth;
  if (fWide) {
    top -= 16, left -= 16, bottom += 16, right += 16;
  } else {
    top += 16, left += 16, bottom -= 16, right -= 32;
  }
  bool toggle = collapse && fWide;
  if (!toggle) {
    const bool inside = p.h >= left && p.h < right && p.v >= top && p.v < bottom;
    toggle = inside != fWide;
    if (toggle && !fWide) toggle = NeedsMoreWidth();
  }
  if (!toggle) return;
  int32_t width = fWidth;
  if (fWide) {
    width = std::max<int32_t>(fWidth - 100, kToolBrowserLeastWidth);
  } else {
    width = fWidth + 100;
    if (fDocument != nullptr)
      width = std::min<int32_t>(width, fDocument->GetWindowWidth() + fWidth - fDocument->GetMinWindowExtent(false));
    width = std::max<int32_t>(width, fWidth);
  }
  if (width == fWidth) return;
  fWidth = static_cast<int16_t>(width);
  fWide = !fWide;
  if (fDocument != nullptr) fDocument->fBrowserWidth = fWidth;
  if (fSurface != nullptr) {
    fSurface->Rearrange();
    fSurface->Invalidate();
  }
}

void TBrowser::ReloadForTool(bool load) {
  if (fDocument != nullptr) {
    if (!fDocument->CheckBrowserRoom(load)) {
      THelpsMainDoc* document = fDocument;
      // Frees this browser.
      document->fBrowser.reset();
      if (TQuorvaView* view = document->GetView()) view->Invalidate();
      return;
    }
    fData->SetTool(fDocument->fTool);
  }
  fTitlesPrepared = false;
  fPreparedField = -1;
  fBuiltSearchLanguage = 0;
  fFilterText.clear();
  fFilteredArticles.clear();
  fFiltering = false;
  LayoutRows();
  UpdateScrollRange();
  fScrollPos = 0;
  fCurrentArticle = fCurrentRow = 0;
  if (fSurface != nullptr) {
    fSurface->SetScrollBar(fScrollMaximum, 0);
    if (!fSurface->FilterText().empty()) ApplyBrowserFilter();
    fSurface->Invalidate();
  }
}
