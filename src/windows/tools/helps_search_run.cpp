// The run of a tool search window: the main entry and the extra rows
// searched field by field through the tool search engine, their results
// combined row by row, and the combined result installed as the window's
// lists, hits and display. Every list here is sorted and walked once.

#include "windows/tools/helps_search_doc.h"

#include <algorithm>

#include "foundation/char_array.h"
#include "foundation/debug_log.h"
#include "foundation/text_convert.h"
#include "foundation/threads.h"
#include "modules/tools/helps_display_list.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/tool_fields.h"
#include "modules/tools/tool_refs.h"
#include "modules/tools/tool_refs.h"
#include "platform/text/text_services.h"
#include "search/entry_parser.h"
#include "search/parse_unit.h"
#include "search/search_context.h"
#include "search/search_functions.h"
#include "search/search_term.h"
#include "search/search_services.h"
#include "search/tab/entry_checks.h"
#include "search/tab/flex_rewriting.h"
#include "search/tab/stat_info.h"
#include "search/tools/tool_search_model.h"
#include "search/tools/tool_unit_eval.h"
#include "text/user/error_record.h"
#include "text/user/user_text.h"
#include "text/layout/text_object.h"
#include "text/conversion/legacy_convert.h"
#include "documents/entry/entry_doc.h"
#include "panes/core/proto_pane.h"
#include "platform/menus/menus.h"
#include "platform/text/string_lists.h"
#include "framework/modules/module_icons.h"
#include "foundation/string_arrays.h"
#include "modules/tools/loaded_modules.h"
#include "platform/images/icon_measure.h"
#include "windows/lists/verses_doc.h"
#include "panes/panetext/pane_text.h"
#include "windows/search/hit_list.h"
#include "windows/tools/tool_found_words.h"
#include "windows/tools/tool_hit_forms.h"
#include "windows/tools/tool_multi_field.h"
#include "windows/tools/tool_window_services.h"

namespace {

// The window as the entry parser sees it: its error record, quiet runs and
// name; the parse looks words up in the tool's fields.
class TToolParseContext : public TSearchDocument {
 public:
  TToolParseContext(THelpsSearchDoc& window, THelpsVersion* tool) : fWindow(window), fTool(tool) {}
  int16_t GetDocKind() const override { return kToolSearchKind; }
  bool RunsQuietly() const override { return fWindow.fQuiet; }
  std::string GetName() const override { return UStrToMacRoman(fWindow.GetName()); }
  TError& GetError() override { return *fWindow.fError; }
  void ShowEntryError(bool runFlag, bool, int16_t) override {
    if (!fWindow.fQuiet) fWindow.ShowEntryError(runFlag);
  }
  void Beep() override {
    if (!fWindow.fQuiet) ErrorBeep();
  }
  TProtoVersion* GetVersion() const override { return fTool; }

 private:
  THelpsSearchDoc& fWindow;
  THelpsVersion* fTool;
};

// The parser's tree as the tool search engine's: the same nodes, moved.
std::unique_ptr<THelpsParseUnit> ToToolTree(std::unique_ptr<TProtoParseUnit> unit) {
  if (unit == nullptr) return nullptr;
  auto out = std::make_unique<THelpsParseUnit>(unit->fDocument, unit->fModule);
  out->fFunction = std::move(unit->fFunction);
  out->fTerm = std::move(unit->fTerm);
  out->fLeft = ToToolTree(std::move(unit->fLeft));
  out->fRight = ToToolTree(std::move(unit->fRight));
  out->fMarkerKind = unit->fMarkerKind;
  out->fStart = unit->fStart;
  out->fEnd = unit->fEnd;
  out->fMarked = unit->fMarked;
  if (auto* parsed = dynamic_cast<TParseUnit*>(unit.get())) {
    out->fOtherDoc = dynamic_cast<TObj*>(parsed->fOtherDoc);
    out->fOtherIsTab = parsed->fOtherIsTab;
  }
  return out;
}

std::vector<int64_t> ListValues(const THelpsRefList& list) {
  std::vector<int64_t> values;
  values.reserve(static_cast<size_t>(std::max(list.fCount, 0)));
  for (int32_t n = 1; n <= list.fCount; ++n) values.push_back(list.Item(n));
  return values;
}

void SetListValues(THelpsRefList& list, const std::vector<int64_t>& values, int32_t factor) {
  list.fEntireModule = false;
  list.UseWideItems();
  list.fToolValue = factor;
  list.SetItems(values);
}

// Both sorted lists in one, each value once.
std::vector<int64_t> MergeSorted(const std::vector<int64_t>& a, const std::vector<int64_t>& b) {
  std::vector<int64_t> out;
  out.reserve(a.size() + b.size());
  std::set_union(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(out));
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

}  // namespace

// ---- display ----------------------------------------------------------------------

std::vector<int64_t> ToolDisplayUnits(const TToolHitTables& t, const std::vector<int64_t>& hitUnits, int16_t mode,
                                      int32_t firstLevel) {
  // hitUnits: absolute display units with hits, ascending.
  if (mode != 2 && mode != 4) return hitUnits;
  std::vector<int64_t> out;
  out.reserve(hitUnits.size() * 2);
  int32_t article = 1;
  int32_t lastAdded = 0;
  auto push = [&out](int64_t unit) {
    if (out.empty() || out.back() < unit) out.push_back(unit);
  };
  for (int64_t unit : hitUnits) {
    while (article < t.articleCount && t.articleStart(article + 1) <= unit) ++article;
    if (article == lastAdded) {
      push(unit);
      continue;
    }
    const int64_t first = t.articleStart(article);
    const int64_t next = article < t.articleCount ? t.articleStart(article + 1) : int64_t{t.unitCount} + 1;
    if (mode == 2) {
      for (int64_t u = first; u < next; ++u) push(u);
    } else {
      const int32_t level = t.level ? t.level(article) : 0;
      for (int32_t lv = firstLevel; lv < level; ++lv) {
        for (int32_t a = article - 1; a > lastAdded; --a)
          if (t.level(a) <= lv) {
            push(t.articleStart(a));
            break;
          }
      }
      push(first);
      push(unit);
    }
    lastAdded = article;
  }
  return out;
}

void THelpsSearchDoc::DisplayResults(bool scroll) {
  fHitIndex = 1;
  ResetAfterRun();
  if (fRefList == nullptr || fTool == nullptr) return;
  const int64_t target = scroll && fRefList->GetCount() > 0 ? fRefList->GetRef(1, false) : 1;
  const std::vector<int64_t> hits = fHitRefList != nullptr ? ListValues(*fHitRefList) : std::vector<int64_t>{};
  fHits.clear();
  for (int64_t relative : hits) fHits.push_back(relative + kToolRefOffset);
  if (fDisplayMode == 1 && !fRefList->fEntireModule && (fRefList->fCount > 0 || !hits.empty())) {
    // The whole tool, with the hits to step through.
    fRefList->Clear(true);
    UpdateNavigation();
  } else if (!hits.empty()) {
    const TToolHitTables tables = ToolHitTables(fTool);
    const int32_t firstLevel = fTool->fLang < kToolScriptureKeyedKind ? 1 : 0;
    const std::vector<int64_t> units = ToolDisplayUnits(tables, fHits, fDisplayMode, firstLevel);
    std::vector<int64_t> relative;
    relative.reserve(units.size());
    for (int64_t u : units) relative.push_back(u - kToolRefOffset);
    SetListValues(*fRefList, relative, 0);
  }
  if (scroll && fRefList->GetCount() > 0) {
    int32_t n = 1;
    while (n < fRefList->GetCount() && fRefList->GetRef(n, false) < target) ++n;
    ScrollToPosition(n, true, false, false, true);
  }
  // The panes build their text again from the new list and hits.
  for (int32_t n = 1; n <= GetPaneCount(); ++n)
    if (TProtoPane* pane = GetPane(n)) {
      if (auto* text = dynamic_cast<TPaneText*>(pane->GetPaneText())) text->RebuildRows();
      if (TQuorvaView* view = pane->GetView()) view->Invalidate();
    }
  if (TQuorvaView* view = GetView()) view->Invalidate();
  WriteDebugLog("Tool window display mode " + std::to_string(fDisplayMode));
}

std::vector<int64_t> ArticleDisplayUnits(const TToolHitTables& t, const std::vector<int32_t>& articles) {
  std::vector<int64_t> units;
  for (int32_t article : articles) {
    if (article < 1 || article > t.articleCount) continue;
    const int64_t first = t.articleStart(article);
    const int64_t next = article < t.articleCount ? t.articleStart(article + 1) : int64_t{t.unitCount} + 1;
    for (int64_t u = std::max<int64_t>(first, units.empty() ? 1 : units.back() + 1); u < next; ++u)
      units.push_back(u);
  }
  return units;
}

// ---- the run ----------------------------------------------------------------------

bool THelpsSearchDoc::FieldMatchesLanguage(int16_t language, int16_t field) const {
  // Scripture fields never; nor a combined field, which has no words of its own.
  if (IsScriptureField(field) || IsCombinedField(field)) return false;
  const int16_t fieldLanguage = FieldLanguage(field);
  if (language == 1) return fieldLanguage == 1 || fieldLanguage == 4 || fieldLanguage == 5;
  return fieldLanguage == language;
}

// What one run carries from entry to entry.
struct TToolRunState {
  THelpsSearchDoc* other = nullptr;  // the window a sub-search runs for
  bool option = false;
  std::unique_ptr<THelpsRefList> combined;
  std::unique_ptr<TParseUnit> lastParse;
  std::string mainText;
};

bool THelpsSearchDoc::RunToolSearch(bool mainOnly, bool option, TDocument* other) {
  if (fTool == nullptr || fExtraEntries == nullptr) return false;
  const int16_t keptField = fField;
  bool failed = false;
  if (DoDebugActionOK()) {
    failed = true;
  } else {
    auto state = std::make_unique<TToolRunState>();
    fRun = state.get();
    fRun->other = other != nullptr ? AsHelpsSearchDoc(other) : nullptr;
    fRun->option = option;
    fRun->mainText = EntryBytes();
    TToolMultiField& rows = *fExtraEntries;
    rows.PrepareWalk(mainOnly);
    rows.fSoftRow = false;
    for (int16_t i = 0; i <= rows.fLastRow && !failed; ++i) {
      rows.fActiveRow = i;
      bool allFields = false;
      if (i > 0) {
        TUserText* text = rows.Text(i);
        if (text == nullptr || !text->HasText()) continue;
        fField = rows.Field(i);
        allFields = fField > GetNumFields() || IsCombinedField(fField);
      } else if (fField > GetNumFields() || IsCombinedField(fField)) {
        if (fRun->mainText.empty())
          fField = 1;
        else
          allFields = true;
      }
      failed = allFields ? !SearchAllFields(option, other) : !SearchOneField(option, other);
      gChainMayReport = true;
    }
    if (other == nullptr && !failed) {
      THelpsRefList* combined = fRun->combined.get();
      if (combined == nullptr || combined->GetCount() < 1) {
        failed = true;
        if (!fQuiet && gChainMayReport) {
          const bool plain = !fFlexSearch && IsPlainPhraseEntry(fRun->lastParse.get(), fRun->mainText);
          if (plain && gEntryDocHooks.showAlert != nullptr)
            gEntryDocHooks.showAlert(kToolNoHitsAlertList, kToolNoHitsPhraseIndex, 0, fTool->GetModuleName());
          else if (!plain)
            ReportNoToolHits(this);
        }
        gChainMayReport = false;
      } else {
        fLastParse = std::move(fRun->lastParse);
        // Set first: installing the result shows the analytics button by it.
        fLastSearchText = fRun->mainText;
        InstallToolResult(fScope, std::move(fRun->combined));
        if (IsMainThread()) {
          int32_t start = 1;
          GetStartEntry(start);
          ScrollToPosition(start, true, false, false, true);
          SyncVersesWindow();
        }
      }
    }
    fRun = nullptr;
  }
  fField = keptField;
  if (failed)
    WriteDebugLog("Tool search found nothing in " + fTool->GetModuleName());
  else if (other == nullptr)
    WriteDebugLog("Tool search found " + std::to_string(fHitRefList->GetCount()) + " entries (" +
                  std::to_string(fHitPositions.size()) + " hits) in " + fTool->GetModuleName());
  return !failed;
}

bool THelpsSearchDoc::PrepareToolEntry(std::string& text) {
  fError->Reset(nullptr, 0, true);
  const int16_t row = fExtraEntries != nullptr ? fExtraEntries->fActiveRow : 0;
  fError->fSource = row > 0 ? fExtraEntries->Text(row) : fEntryText.get();
  fErrorItem = row > 0 ? static_cast<int16_t>(kToolRowBoxItem + row) : kEntryFieldItem;
  const bool hebrew = FieldLanguage(fField) == 3;
  if (!CheckEntryBeforeSearch(fTool, text, hebrew, false, nullptr, *fError)) {
    if (!fQuiet) ShowEntryError(false);
    return false;
  }
  TrimEntryEnd(text);
  if (fFlexSearch && !IsScriptureField(fField)) {
    const int16_t language = FieldLanguage(fField);
    if (language == 1 || language == 4) {
      THelpWdListInfo* info = GetFieldInfo(fField);
      InsertImplicitAnd(text, info != nullptr ? info->wdGroupList : nullptr);
    }
  }
  return true;
}

std::string THelpsSearchDoc::ActiveEntryText() {
  const int16_t row = fExtraEntries != nullptr ? fExtraEntries->fActiveRow : 0;
  if (row == 0) return EntryBytes();
  TUserText* text = fExtraEntries->Text(row);
  return text != nullptr && text->fText ? text->fText->GetText() : std::string();
}

bool THelpsSearchDoc::ParseAndMerge(const std::string& text, TDocument* other, bool option) {
  // A sub-search whose option is off looks its words up in the other window's tool and field.
  THelpsSearchDoc* target = fRun->other != nullptr && !option ? fRun->other : this;
  THelpsVersion* tool = target->fTool;
  const int16_t field = target == this ? fField : target->fField;
  TToolParseContext context(*this, tool);
  TSearchRun run;
  run.fReportErrors = !fQuiet;
  TCharArray chars(text.empty() ? std::string("*") : text);
  bool cancelled = false;
  TGetParse parser(&context, nullptr, tool, &chars, 0, 0, field, false, false, run);
  const bool parsed = parser.Parse(cancelled);
  std::unique_ptr<TParseUnit> root = parser.TakeRoot();
  fParseOK = parsed;
  if (!parsed || root == nullptr) {
    if (!cancelled && !fQuiet && fError->fIndex != 0) ShowEntryError(false);
    return false;
  }
  if (other != nullptr) {
    // The tree goes to the other window; it evaluates it against its tool.
    std::unique_ptr<TObj> tree;
    if (fRun->other != nullptr) {
      std::unique_ptr<THelpsParseUnit> toolTree = ToToolTree(std::move(root));
      if (option) SetToolField(toolTree.get(), fField);
      tree = std::move(toolTree);
    } else {
      tree = std::move(root);
    }
    delete fSubSearchResult;
    fSubSearchResult = tree.release();
    return true;
  }
  // Own run: the tree evaluated, its hits in the form of the scope.
  std::unique_ptr<THelpsParseUnit> toolTree = ToToolTree(std::move(root));
  TToolSearchModel model(fTool, fField);
  for (int32_t n = 1; fRanges != nullptr && n <= fRanges->GetCount(); ++n) {
    int32_t first = 0, last = 0;
    fRanges->GetRange(n, first, last);
    model.fRange.AddRange(first, last);
  }
  if (IsMainThread()) model.TakeProgramHighlights();
  TToolSlotList found;
  const bool ok = model.Run(toolTree.get(), found);
  fRun->lastParse = std::make_unique<TParseUnit>(&context, tool);
  fRun->lastParse->fTerm = std::move(toolTree->fTerm);
  fRun->lastParse->fFunction = std::move(toolTree->fFunction);
  // The terms under an operator too: the analyses read every term's words.
  fRun->lastParse->fLeft = std::move(toolTree->fLeft);
  fRun->lastParse->fRight = std::move(toolTree->fRight);
  auto list = std::make_unique<THelpsRefList>(fTool);
  if (ok && found.fEntire && model.fRange.HasRanges()) {
    // Everything within the ranges: their whole articles, each as its start.
    list->UseWideItems();
    ExpandRanges(*list, model.fRange);
    list->fToolByte = kWholeArticlesMark;
  } else if (ok && found.fEntire) {
    list->fEntireModule = true;
  } else if (ok) {
    SetListValues(*list, found.fPositions, 0);
    if (fScope == 2)
      ConvertHitsToUnits(this, *list);
    else if (fScope == 3 && ToolArticleLevel() >= 0)
      ConvertHitsToSections(this, *list);
  }
  if (!ok || (list->GetCount() < 1 && !fExtraEntries->fSoftRow && !fExtraEntries->fAllFields)) {
    if (!fQuiet && gChainMayReport && !fExtraEntries->fSoftRow && fExtraEntries->fActiveRow > 0)
      ReportNoToolHits(this);
    if (!ok) return false;
  }
  return MergeEntryResult(std::move(list));
}

bool THelpsSearchDoc::MergeEntryResult(std::unique_ptr<THelpsRefList> list) {
  TToolMultiField& rows = *fExtraEntries;
  if (rows.fAllFields) {
    if (rows.fFirstFieldResult || rows.fRowHits == nullptr) {
      rows.fRowHits = std::move(list);
      rows.fFirstFieldResult = false;
    } else if (list->fEntireModule || rows.fRowHits->fEntireModule) {
      rows.fRowHits->fEntireModule = true;
    } else {
      SetListValues(*rows.fRowHits, MergeSorted(ListValues(*rows.fRowHits), ListValues(*list)),
                    rows.fRowHits->fToolValue);
    }
    return true;
  }
  const int16_t row = rows.fActiveRow;
  if (row == 0 || fRun->combined == nullptr) {
    fRun->combined = std::move(list);
    return fRun->combined->GetCount() > 0 || rows.fSoftRow;
  }
  THelpsRefList& combined = *fRun->combined;
  // Joined with a row's hits the list holds word positions again.
  const bool wholeArticles = combined.fToolByte == kWholeArticlesMark && list->fToolByte == kWholeArticlesMark;
  switch (rows.Connective(row)) {
    case 2:
      if (list->fEntireModule || combined.fEntireModule)
        combined.fEntireModule = true;
      else
        SetListValues(combined, MergeSorted(ListValues(combined), ListValues(*list)), combined.fToolValue);
      break;
    case 3:
      CombineRefLists(combined, *list, true, 0, 0, false, false, false);
      break;
    default:
      if (list->GetCount() < 1)
        combined.Clear(false);
      else
        CombineRefLists(combined, *list, false, 0, 0, false, false, false);
      break;
  }
  combined.fToolByte = wholeArticles ? kWholeArticlesMark : 0;
  return combined.GetCount() > 0 || rows.fSoftRow;
}

bool THelpsSearchDoc::SearchOneField(bool option, TDocument* other) {
  TToolMultiField& rows = *fExtraEntries;
  std::string text = ActiveEntryText();
  if (!PrepareToolEntry(text)) return false;
  ConvertEntryForOtherTool(text, other);
  const int16_t i = rows.fActiveRow;
  const bool haveResult = fRun->combined != nullptr && fRun->combined->GetCount() > 0;
  rows.fSoftRow = (i > 0 && rows.Connective(i) == 2 && haveResult) ||
                  (i < rows.fLastRow && rows.Connective(static_cast<int16_t>(i + 1)) == 2);
  const bool ok = ParseAndMerge(text, other, option);
  const bool soft = rows.fSoftRow;
  rows.fSoftRow = false;
  return ok || (soft && fParseOK);
}

bool THelpsSearchDoc::SearchAllFields(bool option, TDocument* other) {
  TToolMultiField& rows = *fExtraEntries;
  const int16_t i = rows.fActiveRow;
  const int16_t kept = fField;
  // A combined field stands for the fields of its language.
  const int16_t language = i > 0 ? rows.Language(i) : FieldLanguage(fField);
  int16_t highest = 0;
  for (int16_t f = GetNumFields(); f >= 1 && highest == 0; --f)
    if (FieldMatchesLanguage(language, f)) highest = f;
  std::string text = ActiveEntryText();
  fField = highest > 0 ? highest : 1;
  if (!PrepareToolEntry(text)) {
    fField = kept;
    return false;
  }
  ConvertEntryForOtherTool(text, other);
  rows.fAllFields = true;
  rows.fFirstFieldResult = true;
  rows.fRowHits.reset();
  bool some = false;
  for (int16_t f = 1; f <= highest; ++f) {
    if (!FieldMatchesLanguage(language, f)) continue;
    fField = f;
    const bool quiet = fQuiet;
    // A field without the words is no failure while another has them.
    fQuiet = true;
    if (ParseAndMerge(text, other, option)) some = true;
    fQuiet = quiet;
  }
  fField = kept;
  rows.fAllFields = false;
  std::unique_ptr<THelpsRefList> united = std::move(rows.fRowHits);
  const bool found = some && united != nullptr && united->GetCount() > 0;
  if (other != nullptr) return some;
  if (!found) {
    if (!fQuiet && gChainMayReport) ReportNoToolHits(this);
    return false;
  }
  return MergeEntryResult(std::move(united));
}

void THelpsSearchDoc::ConvertEntryForOtherTool(std::string& text, TDocument* other) {
  THelpsSearchDoc* target = other != nullptr ? AsHelpsSearchDoc(other) : nullptr;
  if (target == nullptr || target->fTool == nullptr || fTool == nullptr || fRun == nullptr || fRun->option) return;
  if (target->fTool->IsUnicode() == fTool->IsUnicode()) return;
  std::string converted;
  if (fTool->IsUnicode()) {
    int16_t script = target->FieldLanguage(target->fField);
    UnicodeToLegacyText(text, script, converted);
  } else {
    LegacyTextToUnicode(text, FieldLanguage(fField), converted);
  }
  text = converted;
}

bool THelpsSearchDoc::IsCombinedField(int16_t field) const {
  THelpWdListInfo* info = GetFieldInfo(field);
  return info != nullptr && info->wdGroupList == nullptr && info->wdGroupIndex == nullptr && !info->wdGroupIsScripture;
}

// ---- installing a result ------------------------------------------------------------

void THelpsSearchDoc::InstallToolResult(int16_t scope, std::unique_ptr<THelpsRefList> result) {
  if (result == nullptr || fTool == nullptr) return;
  const int64_t stride = std::max<int64_t>(1, fTool->fPositionsPerArticle);
  const bool entire = result->fEntireModule;
  const bool wholeArticles = !entire && result->fToolByte == kWholeArticlesMark;
  fHitCountText = entire || wholeArticles ? std::string() : std::to_string(result->GetCount());
  UpdateGoToButtons(false);
  fHitList->Reset(fTool, fTool->fDisplayList.get());
  fHitPositions.clear();
  fHitRefList = std::make_unique<THelpsRefList>(fTool);
  if (wholeArticles) {
    // Every display unit of each article; there are no words to mark.
    std::vector<int32_t> articles;
    articles.reserve(static_cast<size_t>(std::max(result->GetCount(), 0)));
    for (int64_t value : ListValues(*result)) articles.push_back(static_cast<int32_t>(value / stride));
    std::vector<int64_t> units = ArticleDisplayUnits(ToolHitTables(fTool), articles);
    for (int64_t& unit : units) unit -= kToolRefOffset;
    SetListValues(*result, units, 0);
    fHitRefList->Assign(*result);
  } else if (!entire) {
    if (scope == 1 || (scope == 3 && ToolArticleLevel() < 0))
      ConvertHitsToUnits(this, *result);
    else if (scope == 3)
      ConvertSectionHitsToUnits(this, *result);
    fHitPositions = ListValues(*result);
    fHitList->AssignFromRefList(*result);
    std::vector<int64_t> units;
    units.reserve(fHitPositions.size());
    for (int64_t position : fHitPositions) {
      const int64_t unit = position / stride - kToolRefOffset;
      if (units.empty() || units.back() != unit) units.push_back(unit);
    }
    SetListValues(*result, units, 0);
    fHitRefList->Assign(*result);
  }
  fRefList = std::move(result);
  if (entire) fRefList->Clear(true);
  if (IsMainThread()) DisplayResults(false);
  if (fStatInfo != nullptr) {
    fStatInfo->fHitUnitCount = entire ? 0 : fRefList->GetCount();
    RecordToolFoundWords(dynamic_cast<TProtoParseUnit*>(fLastParse.get()), *fTool, GetFieldInfo(fField),
                         scope == 3 && ToolArticleLevel() >= 0, fHitPositions);
    fStatInfo->RebuildTermRecords(dynamic_cast<TProtoParseUnit*>(fLastParse.get()), true);
    fStatInfo->NotifyResultsChanged();
  }
  ResetGoToBar(false);
}

// ---- answers to other windows -----------------------------------------------------

namespace {

std::string LowerCommandText(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

}  // namespace

TObj* THelpsSearchDoc::RunAsSubSearch(bool flag, TEntryDoc* other, bool& failed) {
  failed = false;
  int16_t error = 0;
  if (other == this) {
    error = kToolSubSearchSelfIndex;
  } else if (!flag) {
    auto* otherTool = dynamic_cast<THelpsMainDoc*>(other);
    int16_t mine = FieldLanguage(fField), theirs = 1;
    bool myScripture = IsScriptureField(fField), theirScripture = false;
    if (otherTool != nullptr) {
      theirs = otherTool->FieldLanguage(otherTool->fField);
      theirScripture = otherTool->IsScriptureField(otherTool->fField);
    } else if (other != nullptr) {
      int16_t language = 1;
      other->GetLanguage(language);
      theirs = language;
    }
    auto plain = [](int16_t language) { return language == 4 || language == 5 ? int16_t{1} : language; };
    if (plain(mine) != plain(theirs))
      error = myScripture || theirScripture ? kToolSubSearchScriptureIndex : kToolSubSearchLanguageIndex;
    else if (myScripture != theirScripture)
      error = kToolSubSearchScriptureIndex;
  }
  if (error == 0) {
    delete fSubSearchResult;
    fSubSearchResult = nullptr;
    failed = !RunToolSearch(true, flag, other);
    TObj* result = fSubSearchResult;
    fSubSearchResult = nullptr;
    return result;
  }
  if (other == nullptr || !other->fQuiet) {
    if (gChainMayReport) {
      ShowInWindow();
      if (gEntryDocHooks.showAlert != nullptr)
        gEntryDocHooks.showAlert(kToolSubSearchErrorList, error, 0, UStrToMacRoman(GetName()));
    } else {
      ErrorBeep();
    }
  }
  gChainMayReport = false;
  failed = true;
  return nullptr;
}

bool THelpsSearchDoc::EntryRefersToDoc(const std::u16string& name, TWindow* window, bool& found, bool flag) {
  found = false;
  const std::string wanted = UStrToMacRoman(name);
  // The commands that take another window's verses (9) or search (14).
  std::vector<std::string> commands;
  for (int64_t code : {int64_t{9}, int64_t{14}}) {
    const std::string command = LowerCommandText(CommandDisplayName(code));
    if (!command.empty()) commands.push_back(command);
  }
  auto refers = [&](const std::string& text) {
    for (size_t open = text.find('['); open != std::string::npos; open = text.find('[', open + 1)) {
      const size_t close = text.find(']', open);
      if (close == std::string::npos) break;
      const std::string inside = text.substr(open + 1, close - open - 1);
      const size_t blank = inside.find(' ');
      if (blank == std::string::npos) continue;
      const std::string command = LowerCommandText(inside.substr(0, blank));
      if (!commands.empty() && std::find(commands.begin(), commands.end(), command) == commands.end()) continue;
      std::string argument = inside.substr(blank + 1);
      while (!argument.empty() && argument.front() == ' ') argument.erase(argument.begin());
      while (!argument.empty() && argument.back() == ' ') argument.pop_back();
      if (argument == wanted) return true;
    }
    return false;
  };
  if (refers(EntryBytes())) found = true;
  for (int16_t n = 1; !found && fExtraEntries != nullptr && n <= fExtraEntries->fCount; ++n)
    if (TUserText* text = fExtraEntries->Text(n))
      if (text->fText && refers(text->fText->GetText())) found = true;
  return found;
}

void THelpsSearchDoc::ShowEntryError(bool noSelect) {
  if (fQuiet) return;
  const int16_t row = fExtraEntries != nullptr ? fExtraEntries->fActiveRow : 0;
  if (row > 0 && row <= fExtraEntries->fCount) {
    fError->fSource = fExtraEntries->Text(row);
    fErrorItem = static_cast<int16_t>(kToolRowBoxItem + row);
  } else {
    fError->fSource = fEntryText.get();
    fErrorItem = kEntryFieldItem;
  }
  THelpsMainDoc::ShowEntryError(noSelect);
}

// ---- the daily reading's verses --------------------------------------------------

void FillDailyReadingMenu(TMenu* menu) {
  if (menu == nullptr) return;
  // The reading tools of the list, in its order, that are installed.
  const TSortedStringArray* tools = GetModuleNameList(2);
  const int16_t count = CountListStrings(kDailyReadingToolList);
  for (int16_t n = 1; n <= count; ++n) {
    std::u16string name;
    GetListString(kDailyReadingToolList, n, name);
    if (tools != nullptr && tools->Contains(UStrToMacRoman(name))) AppendMenuItem(menu, name);
  }
}

bool IsDailyReadingTool(const std::string& moduleName) {
  TMenu* menu = GetMenuByNumber(kDailyReadingMenu);
  if (menu == nullptr) return false;
  if (menu->CountItems() == 0) FillDailyReadingMenu(menu);
  for (int16_t n = 1; n <= menu->CountItems(); ++n) {
    std::string item;
    GetMenuItemTextMac(menu, n, item);
    if (item == moduleName) return true;
  }
  return false;
}

void THelpsSearchDoc::SyncVersesWindow() {
  if (fTool == nullptr || fRefList == nullptr || !IsDailyReadingTool(fTool->GetModuleName())) return;
  // Only the window the daily reading named.
  std::u16string readingTitle;
  GetListString(kDailyReadingTitleList, kDailyReadingTitleIndex, readingTitle);
  const std::u16string title = GetName();
  if (readingTitle.empty() || title.substr(0, 17) != readingTitle.substr(0, 17)) return;
  int16_t field = 0;
  for (int16_t f = 1; f <= GetNumFields() && field == 0; ++f)
    if (IsScriptureField(f)) field = f;
  if (field == 0) return;
  TVersesDoc* verses = nullptr;
  TDocumentList* open = nullptr;
  CollectAllDocuments(open);
  std::unique_ptr<TDocumentList> owned(open);
  for (int32_t n = 1; open != nullptr && n <= open->Count() && verses == nullptr; ++n) {
    auto* doc = dynamic_cast<TVersesDoc*>(open->GetDoc(n));
    if (doc != nullptr && doc->GetWindow() == GetWindow() && doc->GetDocKind() == kEntryVerseList &&
        doc->fRecycling)
      verses = doc;
  }
  if (verses == nullptr) return;
  int32_t start = 1;
  GetStartEntry(start);
  const int64_t unit = fRefList->GetRef(start, true);
  const int32_t article = fTool->FindArticle(static_cast<int32_t>(unit));
  if (article < 1) return;
  verses->AddToolReferences(this, field, article, "", "", "");
  WriteDebugLog("Tool search verses of article " + std::to_string(article) + " shown beside " +
                fTool->GetModuleName());
}
