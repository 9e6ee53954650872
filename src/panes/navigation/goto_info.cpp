#include "panes/navigation/goto_info.h"

#include <algorithm>
#include <cmath>

#include "controls/control_factory.h"
#include "documents/entry/entry_doc.h"
#include "foundation/setting_descriptors.h"
#include "foundation/string_arrays.h"
#include "foundation/settings_cache.h"
#include "framework/documents/item_operations.h"
#include "modules/text/ref_list.h"
#include "modules/text/verse_table.h"
#include "modules/text/version.h"
#include "modules/tools/article_lookup.h"
#include "modules/tools/article_titles.h"
#include "documents/entry/entry_text.h"
#include "foundation/text_sizes_colours.h"
#include "platform/fonts/script_fonts.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/tool_fields.h"
#include "modules/tools/tool_refs.h"
#include "panes/navigation/goto_doc.h"
#include "panes/navigation/goto_steps.h"
#include "platform/drawing/render.h"
#include "foundation/text_convert.h"
#include "platform/text/text_services.h"
#include "platform/windows/view.h"
#include "text/layout/text_object.h"
#include "text/user/error_record.h"
#include "text/user/user_text.h"

namespace {

constexpr int16_t kBoxInset = 5;

TQuorvaView* ViewOf(TGoToDoc* document) { return document != nullptr ? document->GetView() : nullptr; }

Rect GoToDocBounds(TGoToDoc* document) {
  Rect r{};
  if (TQuorvaView* view = ViewOf(document)) view->GetBounds(r);
  return r;
}

// Drops the entries after the first count.
void CutHistory(TLongIntArray& history, int32_t count) {
  if (history.Count() > count) history.DeleteRange(count + 1, history.Count() - count);
}

int16_t ItemWidth(TQuorvaView* view, int16_t item) {
  Rect r{};
  GetItemBounds(view, item, r);
  return static_cast<int16_t>(r.right - r.left);
}

}  // namespace

void GoToBeep() { ErrorBeep(); }

// ---- TProtoGoToInfo -----------------------------------------------------------------

TProtoGoToInfo::TProtoGoToInfo(TGoToDoc* document, int16_t kindCode) : fDocument(document), fHistory(16) {
  fNoHistory = document != nullptr && document->GetDocKind() == kEntryUserModule;
  fHistoryIndex = 0;
  fPairCount = kindCode == kTextGoToCode ? 4 : 2;
  // The window describes the bar's items from its go-to object (the pair
  // count, the box and its text), so it knows the object while the items are made.
  if (document != nullptr && document->fGoToInfo == nullptr) document->fGoToInfo = this;
  TQuorvaView* view = ViewOf(document);
  if (view != nullptr) {
    CreateItemControls(view, kGoToFirstArrowItem, LastArrowItem(false));
    CreateItemControls(view, kGoToFirstCaptionItem, static_cast<int16_t>(415 + fPairCount));
    CreateItemControl(view, kGoToBookmarkItem);
    if (!fNoHistory) {
      CreateItemControl(view, kGoToBackItem);
      CreateItemControl(view, kGoToForwardItem);
      ShowItems(view, kGoToBackItem, kGoToForwardItem, false);
    }
  }
  GetBoxGeometry(fBoxWidth, fBoxOffset);
  Rect box{};
  GetBoxRect(box);
  fGoToText = std::make_unique<TUserText>();
  std::string fontName = document != nullptr ? document->fEntryFontName : std::string();
  bool rightToLeft = false;
  float size = 12.0f;
  GetGoToFont(1, fontName, rightToLeft, size);
  const BWRect frame{static_cast<float>(box.top + kBoxInset), static_cast<float>(box.left + kBoxInset),
                     static_cast<float>(box.bottom - kBoxInset), static_cast<float>(box.right - kBoxInset)};
  fGoToText->Init(document, nullptr, frame, fontName, static_cast<int16_t>(std::lround(size)), RGBColor{},
                  rightToLeft);
  if (view != nullptr) {
    CreateItemControl(view, kGoToBoxItem);
    if (document->HasTextPanes()) {
      CreateItemControl(view, kGoToBookChooserItem);
      Rect chooser{};
      GetItemBounds(view, kGoToBookChooserItem, chooser);
      chooser.right = static_cast<int16_t>(chooser.left + 22);
      chooser.bottom = static_cast<int16_t>(chooser.top + 20);
      SetItemFrame(view, kGoToBookChooserItem, chooser);
      RebuildItemMenu(view, kGoToBookChooserItem, 0);
    }
  }
  MarkPending();
  ClearPending();
}

TProtoGoToInfo::~TProtoGoToInfo() = default;

void TProtoGoToInfo::GetGoToFont(int16_t language, std::string& fontName, bool& rightToLeft, float& size) {
  rightToLeft = false;
  if (fDocument != nullptr) {
    fontName = fDocument->fEntryFontName;
    if (fDocument->fEntryFontSize > 0) size = fDocument->fEntryFontSize;
  }
  if (language <= 1 || fDocument == nullptr) return;
  // Another language is typed in its own script's font.
  if (fDocument->HasTextPanes()) {
    int16_t languageSize = static_cast<int16_t>(std::lround(size));
    bool fallback = false;
    GetDefaultLanguageFont(language, fontName, languageSize, fallback, rightToLeft, false, false);
    if (languageSize > 0) size = languageSize;
  } else {
    TEntryFont font;
    GetEntryFontSpec(fDocument, std::string(), language, font);
    if (!font.name.empty()) fontName = font.name;
    if (font.size > 0) size = font.size;
    rightToLeft = font.rightToLeft;
  }
}

void TProtoGoToInfo::GetBoxGeometry(int16_t& width, int16_t& offset) {
  width = 110;
  offset = static_cast<int16_t>(-150 - ItemWidth(ViewOf(fDocument), kGoToBookChooserItem));
}

void TProtoGoToInfo::GetBoxRect(Rect& r) {
  const Rect bounds = GoToDocBounds(fDocument);
  r.top = static_cast<int16_t>(bounds.bottom - 24);
  r.bottom = static_cast<int16_t>(r.top + 18);
  r.left = static_cast<int16_t>(bounds.right + fBoxOffset);
  r.right = static_cast<int16_t>(r.left + fBoxWidth);
}

void TProtoGoToInfo::PlaceGoToText(const Rect& r, bool shown, bool changed) {
  SetItemShown(ViewOf(fDocument), kGoToBoxItem, shown);
  if (!shown && fDocument != nullptr && fDocument->fMainText == fGoToText.get() && fDocument->fEntryText != nullptr)
    fDocument->FocusItem(kEntryFieldItem, 0);
}

bool TProtoGoToInfo::GoToTextFits(Rect& r, bool& changed) {
  changed = false;
  TQuorvaView* view = ViewOf(fDocument);
  if (view == nullptr || !HasItem(view, kGoToForwardItem)) return true;
  Rect forward{};
  GetItemBounds(view, kGoToForwardItem, forward);
  return forward.right < r.left - 2;
}

void TProtoGoToInfo::ArrangeGoToBar() {
  TQuorvaView* view = ViewOf(fDocument);
  if (view == nullptr) return;
  for (int16_t pair = 1; pair <= fPairCount; ++pair) {
    ResetItem(399 + 2 * pair, view);
    ResetItem(415 + pair, view);
    ResetItem(400 + 2 * pair, view);
  }
  ResetItem(kGoToBookmarkItem, view);
  if (fDocument->HasTextPanes()) ResetItem(kGoToBookChooserItem, view);
  if (!fNoHistory) {
    ResetItem(kGoToForwardItem, view);
    ResetItem(kGoToBackItem, view);
  }
  Rect box{};
  GetBoxRect(box);
  bool changed = false;
  const bool shown = GoToTextFits(box, changed);
  if (changed) {
    Rect present{};
    GetItemBounds(view, kGoToBoxItem, present);
    changed = present.top != box.top || present.left != box.left || present.bottom != box.bottom ||
              present.right != box.right;
  }
  SetItemFrame(view, kGoToBoxItem, box);
  if (fDocument->HasTextPanes()) SetItemHidden(view, kGoToBookChooserItem, !shown);
  PlaceGoToText(box, shown, changed);
}

void TProtoGoToInfo::DoGoToItemHit(int16_t item, const QuorvaEvent& event) {
  const QuorvaEvent copy = event;
  if (item >= kGoToVerseUpItem && item <= kGoToHitDownItem) {
    HandleGoToItem(item, copy.shift, true);
  } else if (item == kGoToBackItem || item == kGoToForwardItem) {
    StepBackOrForward(item == kGoToBackItem);
  } else if (item == kGoToBookChooserItem) {
    TQuorvaView* view = ViewOf(fDocument);
    std::string text;
    GetItemMenuItemText(view, item, GetItemValue(view, item), text);
    SetGoToText(0, false, text, false);
    bool allow = true;
    if (fDocument != nullptr) fDocument->AllowEntryFocus(true, allow);
    MarkPending();
    ActIfPending();
  }
}

void TProtoGoToInfo::SetGoToText(int32_t article, bool clearPending, const std::string& text, bool scrollToStart) {
  TText* t = fGoToText != nullptr ? fGoToText->fText.get() : nullptr;
  if (t == nullptr) return;
  // Case and diacritics count: "gen 1" replaces "Gen 1".
  if (t->GetText() != text) {
    // No selection may outlive the old text.
    t->SetSelection(0, 0);
    t->SetTextString(text, false);
    // The caret is placed from the lines: lay the new text out first.
    t->UpdateLayout();
  }
  const auto length = static_cast<int32_t>(text.size());
  if (scrollToStart) t->SetSelection(0, length);
  t->SetSelection(length, length);
  InvalidateItem(ViewOf(fDocument), kGoToBoxItem);
  if (clearPending) fPending = false;
}

std::string TProtoGoToInfo::GetGoToText() const {
  return fGoToText != nullptr && fGoToText->fText != nullptr ? fGoToText->fText->GetText() : std::string();
}

void TProtoGoToInfo::GetBackForwardState(bool& canGoBack, bool& canGoForward) {
  canGoBack = fHistoryIndex > 1;
  canGoForward = fHistoryIndex < fHistory.Count();
  TProtoRefList* list = RefList();
  if (list == nullptr || !IsVerseList(list) || list->fEntireModule) return;
  auto held = [&](int32_t n) {
    int32_t index = 0;
    return list->FindRef(index, fHistory.Get(n));
  };
  if (canGoBack) canGoBack = held(fHistoryIndex - 1);
  if (canGoForward) canGoForward = held(fHistoryIndex + 1);
}

int16_t TProtoGoToInfo::VisibleArrowPairs() {
  TQuorvaView* view = ViewOf(fDocument);
  const bool lastHidden = view != nullptr && HasItem(view, LastArrowItem(false)) && IsItemHidden(view, LastArrowItem(false));
  return static_cast<int16_t>(fPairCount - (lastHidden ? 1 : 0));
}

bool TProtoGoToInfo::IsUnicodeTool() {
  if (fDocument == nullptr) return false;
  const int16_t kind = fDocument->GetDocKind();
  if (kind != kEntryTool && kind != kEntryUserModule) return false;
  auto* module = dynamic_cast<TProtoVersion*>(fDocument->GetVersion());
  return module != nullptr && module->IsUnicode();
}

void TProtoGoToInfo::ActIfPending() {
  if (fPending) GoToTypedText();
}

void TProtoGoToInfo::MarkPending() {
  if (CanGoTo()) fPending = true;
}

TProtoRefList* TProtoGoToInfo::RefList() { return fDocument != nullptr ? fDocument->GetGoToRefList() : nullptr; }

bool TProtoGoToInfo::IsVerseList(TProtoRefList* list) { return list != nullptr && list->fTextList; }

int32_t TProtoGoToInfo::PositionToHistoryRef(int32_t position) {
  TProtoRefList* list = RefList();
  if (!IsVerseList(list) || list->GetCount() == 0) return position;
  if (list->fEntireModule) return static_cast<int32_t>(position - kRefBase);
  return static_cast<int32_t>(list->RefAt(position));
}

int32_t TProtoGoToInfo::HistoryRefToPosition(int32_t ref) {
  TProtoRefList* list = RefList();
  if (!IsVerseList(list)) return ref;
  if (list->fEntireModule) return static_cast<int32_t>(ref + kRefBase);
  int32_t index = 0;
  if (!list->FindRef(index, ref)) list->FindRef(index, list->NearestRef(ref));
  return std::clamp(index, 1, std::max(list->GetCount(), 1));
}

void TProtoGoToInfo::GoTo(int32_t position, bool update) {
  if (fDocument != nullptr) fDocument->ScrollToPosition(position, true, false, false, update);
}

void TProtoGoToInfo::RecordHistory(int32_t newPosition, int32_t oldPosition, bool hasOldPosition) {
  if (fNoHistory) return;
  const int32_t newRef = PositionToHistoryRef(newPosition);
  const int32_t oldRef = hasOldPosition ? PositionToHistoryRef(oldPosition) : 0;
  if (fHistory.Count() == 0) {
    fHistoryIndex = 1;
    int32_t first = 0;
    if (hasOldPosition) {
      first = oldRef;
    } else if (fDocument != nullptr && fDocument->GetDocKind() == kEntryTool) {
      TProtoRefList* list = RefList();
      first = list != nullptr ? static_cast<int32_t>(list->GetRef(fDocument->GetCurrentVerse(), true)) : 0;
    } else if (fDocument != nullptr && fDocument->HasTextPanes()) {
      first = PositionToHistoryRef(fDocument->GetCurrentVerse());
    }
    fHistory.Add(first);
  } else if (hasOldPosition && fHistory.Get(fHistoryIndex) != oldRef) {
    CutHistory(fHistory, fHistoryIndex);
    fHistory.Add(oldRef);
    ++fHistoryIndex;
  }
  CutHistory(fHistory, fHistoryIndex);
  if (fHistory.Get(fHistory.Count()) != newRef) {
    fHistory.Add(newRef);
    ++fHistoryIndex;
  }
  UpdateBackForwardButtons();
}

void TProtoGoToInfo::UpdateBackForwardButtons() {
  TQuorvaView* view = ViewOf(fDocument);
  if (view == nullptr || fNoHistory) return;
  bool back = false, forward = false;
  GetBackForwardState(back, forward);
  ShowItems(view, kGoToBackItem, kGoToForwardItem, true);
  SetItemDisabled(view, kGoToBackItem, !back);
  SetItemDisabled(view, kGoToForwardItem, !forward);
}

void TProtoGoToInfo::StepBackOrForward(bool back) {
  if (fNoHistory) return;
  if (fDocument != nullptr) fDocument->ResetSearchField();
  const int32_t target = fHistoryIndex + (back ? -1 : 1);
  if (target < 1 || target > fHistory.Count()) {
    GoToBeep();
    return;
  }
  fHistoryIndex = static_cast<int16_t>(target);
  UpdateBackForwardButtons();
  GoTo(HistoryRefToPosition(fHistory.Get(fHistoryIndex)), true);
}

void TProtoGoToInfo::ResetHistory() {
  if (fNoHistory) return;
  fHistoryIndex = 0;
  CutHistory(fHistory, 0);
  ShowItems(ViewOf(fDocument), kGoToBackItem, kGoToForwardItem, false);
}

void TProtoGoToInfo::StepHit(bool previous, bool byTen, bool recordHistory) {
  if (fDocument == nullptr) return;
  const std::vector<int64_t>& hits = fDocument->GetHitList();
  if (hits.empty()) {
    GoToBeep();
    return;
  }
  TProtoRefList* list = RefList();
  const int32_t position = fDocument->GetCurrentVerse();
  const int16_t kind = fDocument->GetDocKind();
  int64_t place = position;
  if ((kind == kEntryTool || kind == kEntryUserModule) && list != nullptr) {
    place = list->GetRef(position, true);
  } else if (fDocument->HasTextPanes() && IsVerseList(list) && list->GetCount() > 0 && !list->fEntireModule) {
    // The nearest plain verse, looked for first on the side the step leaves.
    const int32_t count = list->GetCount();
    bool found = false;
    for (bool backwards : {!previous, previous}) {
      for (int32_t n = position; !found && n >= 1 && n <= count; n += backwards ? -1 : 1)
        if (list->RefAt(n) <= kRefBase) {
          place = list->RefAt(n) + kRefBase;
          found = true;
        }
      if (found) break;
    }
  }
  const int32_t index =
      StepHitIndex(hits.data(), static_cast<int32_t>(hits.size()), place, previous, byTen);
  if (index == 0) {
    GoToBeep();
    return;
  }
  const int64_t target = hits[static_cast<size_t>(index - 1)] - kRefBase;
  int32_t newPosition = static_cast<int32_t>(target);
  if (list != nullptr) {
    if (!list->FindRef(newPosition, target)) list->FindRef(newPosition, list->NearestRef(target));
    newPosition = std::clamp(newPosition, 1, std::max(list->GetCount(), 1));
  }
  if (recordHistory) RecordHistory(newPosition, 0, false);
  GoTo(newPosition, false);
}

void TProtoGoToInfo::ShowHitArrows(bool shown) {
  TQuorvaView* view = ViewOf(fDocument);
  if (view == nullptr) return;
  const bool allShown = VisibleArrowPairs() == fPairCount;
  if (allShown == shown) return;
  Rect box{};
  GetBoxRect(box);
  bool changedBefore = false;
  const bool fitsBefore = GoToTextFits(box, changedBefore);
  ShowItem(view, LastArrowItem(true), shown);
  ShowItem(view, LastArrowItem(false), shown);
  ShowItem(view, static_cast<int16_t>(415 + fPairCount), shown);
  Rect upper{}, lower{}, previous{};
  GetItemBounds(view, LastArrowItem(true), upper);
  GetItemBounds(view, LastArrowItem(false), lower);
  GetItemBounds(view, static_cast<int16_t>(LastArrowItem(true) - 1), previous);
  const Rect bounds = GoToDocBounds(fDocument);
  Rect inval{static_cast<int16_t>(upper.top - 1), previous.right, bounds.bottom, lower.right};
  bool changed = false;
  const bool fits = GoToTextFits(box, changed);
  if (fits != fitsBefore || changed) {
    PlaceGoToText(box, fits, changed);
    inval.top = static_cast<int16_t>(bounds.bottom - 27);
    inval.right = static_cast<int16_t>(bounds.right - 16);
  } else if (fits) {
    inval.right = static_cast<int16_t>(box.left - 4);
    AdjustInvalidRect(inval);
  }
  ArrangeGoToBar();
  fDocument->InvalRect(inval);
}

// ---- TGoToInfo ------------------------------------------------------------------------

TGoToInfo::TGoToInfo(TGoToDoc* document, TProtoVersion* text) : TProtoGoToInfo(document, kTextGoToCode), fText(text) {}

bool TGoToInfo::CanGoTo() {
  if (fDocument == nullptr) return false;
  if (fDocument->GetDocKind() == kEntryTextBrowser) return true;
  TProtoRefList* list = RefList();
  return list != nullptr && list->GetCount() > 0;
}

void TGoToInfo::HandleGoToItem(int16_t item, bool byTen, bool recordHistory) {
  switch (item) {
    case kGoToVerseUpItem:
    case kGoToVerseDownItem: StepVerse(item == kGoToVerseUpItem, byTen); break;
    case kGoToChapterUpItem:
    case kGoToChapterDownItem: StepUnit(item == kGoToChapterUpItem, byTen, false); break;
    case kGoToBookUpItem:
    case kGoToBookDownItem: StepUnit(item == kGoToBookUpItem, byTen, true); break;
    case kGoToHitUpItem:
    case kGoToHitDownItem: StepHit(item == kGoToHitUpItem, byTen, recordHistory); break;
    default: break;
  }
}

void TGoToInfo::StepVerse(bool up, bool byTen) {
  TProtoRefList* list = RefList();
  if (fDocument == nullptr || list == nullptr || list->GetCount() == 0) return;
  const int32_t step = (up ? -1 : 1) * (byTen ? 10 : 1);
  GoTo(std::clamp(fDocument->GetCurrentVerse() + step, 1, list->GetCount()), false);
}

void TGoToInfo::StepUnit(bool up, bool byTen, bool books) {
  TProtoRefList* list = RefList();
  if (fText == nullptr || fText->fVsTable == nullptr || list == nullptr || list->GetCount() == 0) return;
  const TVsTable& table = *fText->fVsTable;
  auto unitAt = [&](int32_t n) -> int32_t {
    const int64_t ref = list->RefAt(n);
    int32_t unit = 0;
    if (ref < kRefBase) {
      const auto verse = static_cast<int16_t>(ref);
      if (books) table.GetBookOfVerse(verse, unit);
      else table.GetChapterOfVerse(verse, unit);
      return unit;
    }
    // A packed book and place in the book.
    if (books) {
      return static_cast<int32_t>(ref / kRefBase);
    }
    const auto verse = static_cast<int16_t>(ref % kRefBase);
    table.GetChapterOfVerse(verse, unit);
    if (unit >= table.fChapterCount) --unit;
    return unit;
  };
  const int32_t target =
      StepOverUnits(fDocument->GetCurrentVerse(), list->GetCount(), up, byTen, unitAt);
  GoTo(target, false);
}

void TGoToInfo::GoToTypedText() {
  if (fText == nullptr || fDocument == nullptr) return;
  std::string text = GetGoToText();
  int32_t prefixLength = 0;
  TProtoRefList* list = RefList();
  const bool chapterTitles = fText->fVsTable != nullptr && fText->fVsTable->fChapterTitles != nullptr &&
                             fText->fVsTable->fChapterTitles->Count() > 0;
  if (!chapterTitles && list != nullptr) {
    const int64_t ref = list->RefAt(fDocument->GetCurrentVerse());
    std::string referenceText;
    if (ref < kRefBase) fText->GetVerseRefText(static_cast<int16_t>(ref), referenceText);
    std::string completed;
    if (CompleteGoToText(referenceText, text, GetBoolSetting(kSettingUseEuropeanVerseNotation), completed,
                         prefixLength))
      text = completed;
  }
  // Acting on the box clears it: Return without a change does not go again.
  fPending = false;
  TError error(fGoToText.get(), kGoToBoxItem, true);
  int16_t verse = 0;
  fText->ParseReference(text, verse, error);
  if (error.fIndex != 0 || verse == 0) {
    error.fStart -= prefixLength;
    error.fEnd -= prefixLength;
    if (error.fStart < 0) error.fStart = 0;
    if (error.fEnd < error.fStart) error.fEnd = error.fStart;
    if (error.fIndex == 7) error.fIndex = 22;
    if (error.fIndex == 0) error.fIndex = 22;
    error.fMessage.clear();
    error.ComposeMessage();
    error.Show();
    return;
  }
  const int32_t old = fDocument->GetCurrentVerse();
  int32_t position = verse + static_cast<int32_t>(kRefBase);
  if (list != nullptr && !list->fEntireModule) {
    if (!list->FindRef(position, verse)) list->FindRef(position, list->NearestRef(verse));
    position = std::clamp(position, 1, std::max(list->GetCount(), 1));
  }
  if (position == old) {
    fDocument->ShowRefIndex(position, false);
  } else {
    RecordHistory(position, old, true);
    GoTo(position, false);
  }
  fPending = false;
  if (gEntryDocHooks.notifyTutorial != nullptr) gEntryDocHooks.notifyTutorial("goto");
}

// ---- THelpsGoToInfo -------------------------------------------------------------------

THelpsGoToInfo::THelpsGoToInfo(TGoToDoc* document) : TProtoGoToInfo(document, kToolGoToCode) {
  fTool = document != nullptr ? dynamic_cast<THelpsVersion*>(document->GetVersion()) : nullptr;
  // The base constructor could only ask its own geometry.
  GetBoxGeometry(fBoxWidth, fBoxOffset);
  fShownBoxWidth = fBoxWidth;
  if (document != nullptr && document->GetDocKind() != kEntryUserModule && document->GetView() != nullptr) {
    CreateItemControl(document->GetView(), kGoToFieldToggleItem);
    ShowItem(document->GetView(), kGoToFieldToggleItem, false);
  }
}

namespace {

int16_t FieldLanguage(THelpsVersion* tool, int32_t field) {
  if (tool == nullptr || tool->fFields == nullptr || field > tool->GetNumFields()) return 1;
  const THelpWdListInfo* info = tool->fFields->GetInfo(field);
  return info != nullptr && info->wdGroupLanguage > 0 ? info->wdGroupLanguage : 1;
}

}  // namespace

void THelpsGoToInfo::GetFieldLanguage(int32_t article, int16_t& language) {
  if (fTool == nullptr) {
    language = 1;
    return;
  }
  if (article > 0 && ToolRecordsFieldPerArticle(fTool)) {
    language = ArticleFieldLanguage(fTool, article);
    fFieldLanguage = language;
    return;
  }
  language = FieldLanguage(fTool, 1);
}

void THelpsGoToInfo::UseLanguageFont(int16_t language) {
  if (fGoToText == nullptr || fGoToText->fText == nullptr) return;
  std::string fontName;
  bool rightToLeft = false;
  float size = 12.0f;
  GetGoToFont(language, fontName, rightToLeft, size);
  RGBColor colour{};
  GetThemeBkgrColor(kGoToTextThemeKind, false, colour);
  fGoToText->fText->SetDefaultFont(fontName, static_cast<float>(std::lround(size)), 0, 0, colour, rightToLeft, true,
                                   true);
}

void THelpsGoToInfo::ApplyFieldFont(bool keepLanguage) {
  const bool unicode = IsUnicodeTool();
  if (fGoToText != nullptr) fGoToText->fUnicode = unicode;
  if (!keepLanguage) fFieldLanguage = unicode ? 1 : FieldLanguage(fTool, 1);
  UseLanguageFont(fFieldLanguage);
}

void THelpsGoToInfo::GetGoToFont(int16_t language, std::string& fontName, bool& rightToLeft, float& size) {
  TProtoGoToInfo::GetGoToFont(language, fontName, rightToLeft, size);
  // English is typed in the system's message font.
  if (language <= 1) fontName.clear();
}

void THelpsGoToInfo::ToggleFieldLanguage() {
  if (fFieldLanguage == 1) {
    fFieldLanguage = FieldLanguage(fTool, 1);
    if (fFieldLanguage == 1 && fTool != nullptr && fTool->GetNumFields() > 1) fFieldLanguage = FieldLanguage(fTool, 2);
  } else {
    fFieldLanguage = 1;
  }
  ApplyFieldFont(true);
}

void THelpsGoToInfo::GetBoxGeometry(int16_t& width, int16_t& offset) {
  width = 310;
  offset = static_cast<int16_t>(-350 - ItemWidth(ViewOf(fDocument), kGoToBookChooserItem));
}

bool THelpsGoToInfo::GoToTextFits(Rect& r, bool& changed) {
  changed = false;
  TQuorvaView* view = ViewOf(fDocument);
  const int16_t buttons = static_cast<int16_t>(ItemWidth(view, kGoToBackItem) + ItemWidth(view, kGoToForwardItem));
  const int32_t space = r.left - 39 - buttons;
  int16_t last = LastArrowItem(false);
  if (HasItem(view, kGoToBookmarkItem) && !IsItemHidden(view, kGoToBookmarkItem)) last = kGoToBookmarkItem;
  else if (HasItem(view, last) && IsItemHidden(view, last)) last = static_cast<int16_t>(last - 2);
  Rect lastRect{};
  GetItemBounds(view, last, lastRect);
  if (lastRect.right < space) {
    changed = fShownBoxWidth != fBoxWidth;
    fShownBoxWidth = fBoxWidth;
    return true;
  }
  int32_t left = lastRect.right + 3 + (fNoHistory ? 0 : 37 + buttons);
  if (left < r.left) left = r.left;
  const int32_t width = r.right - left;
  if (width < 40) return false;
  r.left = static_cast<int16_t>(left);
  changed = width != fShownBoxWidth;
  fShownBoxWidth = static_cast<int16_t>(width);
  return true;
}

void THelpsGoToInfo::AdjustInvalidRect(Rect& r) {
  TQuorvaView* view = ViewOf(fDocument);
  if (!fNoHistory && HasItem(view, kGoToFieldToggleItem)) {
    Rect toggle{};
    GetItemBounds(view, kGoToFieldToggleItem, toggle);
    r.right = toggle.left;
  }
  Rect lastArrow{};
  GetItemBounds(view, LastArrowItem(false), lastArrow);
  if (r.right < lastArrow.right + 69) r.right = static_cast<int16_t>(lastArrow.right + 69);
}

void THelpsGoToInfo::SetGoToText(int32_t article, bool clearPending, const std::string& text, bool scrollToStart) {
  fFieldLanguage = 1;
  if (!IsUnicodeTool()) GetFieldLanguage(article, fFieldLanguage);
  std::string shown = text;
  TRender* render = fGoToText != nullptr && fGoToText->fText != nullptr ? fGoToText->fText->fRender : nullptr;
  const int16_t width = fShownBoxWidth > 0 ? fShownBoxWidth : fBoxWidth;
  if (render != nullptr && width > 2 &&
      (fFieldLanguage == 1 || fFieldLanguage == 4 || fFieldLanguage == 5)) {
    // A long title ends in an ellipsis inside the box.
    std::string fontName;
    bool rightToLeft = false;
    float size = 12;
    GetGoToFont(fFieldLanguage, fontName, rightToLeft, size);
    render->SaveState();
    render->SetFontNameAndSize(fontName, size);
    std::u16string cut = AnsiToUStr(text);
    render->TruncateText(static_cast<float>(width - 2), cut);
    render->RestoreState();
    shown = UStrToAnsi(cut);
  }
  // Each article is typed in its own field's script.
  if (!IsUnicodeTool() && ToolRecordsFieldPerArticle(fTool)) UseLanguageFont(fFieldLanguage);
  TProtoGoToInfo::SetGoToText(article, clearPending, shown, false);
  fChosenArticle = 0;
}

bool THelpsGoToInfo::CanGoTo() {
  TProtoRefList* list = RefList();
  return list != nullptr && list->GetCount() > 0;
}

void THelpsGoToInfo::DoGoToItemHit(int16_t item, const QuorvaEvent& event) {
  TProtoGoToInfo::DoGoToItemHit(item, event);
  if (item == kGoToFieldToggleItem) ToggleFieldLanguage();
}

void THelpsGoToInfo::HandleGoToItem(int16_t item, bool byTen, bool recordHistory) {
  if (item == kGoToVerseUpItem || item == kGoToVerseDownItem) StepArticle(item == kGoToVerseUpItem, byTen);
  else if (item == kGoToChapterUpItem || item == kGoToChapterDownItem)
    StepHit(item == kGoToChapterUpItem, byTen, recordHistory);
}

void THelpsGoToInfo::StepArticle(bool up, bool byTen) {
  TProtoRefList* list = RefList();
  if (fTool == nullptr || fDocument == nullptr || list == nullptr || list->GetCount() == 0) return;
  const int32_t position = fDocument->GetCurrentVerse();
  const int32_t current = fTool->FindArticle(static_cast<int32_t>(list->GetRef(position, true)));
  const int32_t last = fTool->FindArticle(static_cast<int32_t>(list->GetRef(list->GetCount(), true)));
  const int32_t step = (up ? -1 : 1) * (byTen ? 10 : 1);
  const int32_t article = std::clamp(current + step, 1, std::max(last, 1));
  int32_t target = position;
  FindArticlePosition(target, article, up);
  if (target == position) {
    GoToBeep();
    return;
  }
  RecordHistory(target, 0, false);
  GoTo(target, false);
}

void THelpsGoToInfo::FindArticlePosition(int32_t& position, int32_t article, bool backward) {
  TProtoRefList* list = RefList();
  if (fTool == nullptr || list == nullptr || fTool->fArticleStart == nullptr) return;
  const int32_t count = list->GetCount();
  const TLongIntArray& starts = *fTool->fArticleStart;
  const int64_t start = static_cast<int64_t>(starts.Get(article)) - kRefBase;
  if (!backward) {
    int32_t n = std::max(position, 1);
    while (n < count && list->GetRef(n, false) < start) ++n;
    position = n;
    return;
  }
  int64_t end = 0;
  if (article < starts.Count()) end = static_cast<int64_t>(starts.Get(article + 1)) - 32768;
  else end = fTool->GetNumUnits() - kRefBase;
  int32_t n = std::clamp(position, 1, std::max(count, 1));
  while (n > 1 && list->GetRef(n, false) > end) --n;
  while (n > 1 && fTool->FindArticle(static_cast<int32_t>(list->GetRef(n - 1, true))) >= article) --n;
  position = n;
}

void THelpsGoToInfo::GoToTypedText() {
  TProtoRefList* list = RefList();
  if (fTool == nullptr || fDocument == nullptr || list == nullptr || list->GetCount() == 0) return;
  const int32_t position = fDocument->GetCurrentVerse();
  int32_t article = fChosenArticle;
  if (article == 0) {
    std::string text = GetGoToText();
    bool found = false;
    if (!ParseToolReference(fTool, text, article, found)) {
      // A word list that cannot be read: the box names the current article.
      article = fTool->FindArticle(static_cast<int32_t>(list->GetRef(position, true)));
      found = true;
    }
    if (!found) {
      fPending = false;
      return;
    }
  }
  if (article <= 0 || fTool->fArticleStart == nullptr || article > fTool->fArticleStart->Count()) return;
  const int64_t start = static_cast<int64_t>(fTool->fArticleStart->Get(article)) - kRefBase;
  int32_t target = position;
  FindArticlePosition(target, article, start < list->GetRef(position, false));
  if (target == position) {
    fDocument->ShowRefIndex(position, false);
  } else {
    RecordHistory(target, 0, false);
    GoTo(target, false);
  }
  fChosenArticle = 0;
  fPending = false;
  if (gEntryDocHooks.notifyTutorial != nullptr) gEntryDocHooks.notifyTutorial("goto");
}
