#include "panes/core/proto_pane.h"

#include <algorithm>
#include <cmath>

#include "foundation/settings_cache.h"
#include "framework/documents/control.h"
#include "framework/documents/item_operations.h"
#include "foundation/text_convert.h"
#include "platform/data/dialog_items.h"
#include "foundation/string_arrays.h"
#include "foundation/text_sizes_colours.h"
#include "framework/services/module_titles.h"
#include "modules/imports/module_usability.h"
#include "modules/text/proto_version.h"
#include "modules/text/ref_list.h"
#include "modules/text/verse_match.h"
#include "panes/core/pane_procedures.h"
#include "panes/core/proto_pane_doc.h"
#include "panes/document/pane_layout.h"
#include "platform/services/alert_utils.h"
#include "platform/windows/cursors.h"
#include "platform/windows/view.h"
#include "settings/lists/interlinear_sets.h"
#include "settings/records/pane_display_rec.h"
#include "settings/texts/notes_display_rec.h"
#include "settings/texts/tool_display_rec.h"
#include "text/layout/text_object.h"
#include "text/user/text_group.h"
#include "text/user/text_rows.h"
#include "text/user/user_document.h"
#include "framework/application/application.h"
#include "highlights/hilite_apply.h"
#include "highlights/hilite_data.h"
#include "highlights/hilite_files.h"
#include "modules/tools/helps_version.h"
#include "platform/data/style_records.h"
#include "platform/fonts/script_fonts.h"
#include "platform/text/text_services.h"

TPaneList gPaneList;

namespace {

TPaneDisplayRec* NewDisplayRecForKind(int32_t kind) {
  if (kind == kToolPane || kind == kHorizToolPane || kind == kInfoPane) return new THelpsDisplayRec();
  if (kind == kHorizNotesPane) return new TNotesDisplayRec();
  return new TVerseDisplayRec();
}

bool ModuleIsError(TProtoVersion* module) { return module != nullptr && IsErrorVersion(module); }

}  // namespace

TProtoPane::TProtoPane(TProtoPaneDoc* doc, int32_t kind)
    : TQuorvaHybrid(doc, static_cast<int16_t>(kPaneViewKindBase + kind)), fDoc(doc), fKind(kind) {
  fInterlinear = new TInterlinearSaveRec();
  fCrossWords = new TLongIntArray();
  fCrossRects = new TBWRectArray();
  fDisplayRec = NewDisplayRecForKind(kind);
  gPaneList.Add(this);
}

TProtoPane::~TProtoPane() {
  gPaneList.Remove(this);
  delete fDualModules;
  fDualModules = nullptr;
  delete fInterlinear;
  fInterlinear = nullptr;
  // The text item's control borrows the pane text: the view and its controls
  // go first.
  delete fView;
  fView = nullptr;
  delete fPaneText;
  fPaneText = nullptr;
  delete fCrossWords;
  fCrossWords = nullptr;
  delete fCrossRects;
  fCrossRects = nullptr;
  delete fDisplayRec;
  fDisplayRec = nullptr;
}

void TProtoPane::InitPane(TProtoVersion* module, bool load, double widthShare, double heightShare,
                          bool secondGroup) {
  fModule = module;
  fWidthShare = widthShare;
  fHeightShare = heightShare;
  fInSecondGroup = secondGroup;
  fFollowsPosition = true;
  LoadDisplaySettings(load);
}

TControlItemInfo* TProtoPane::GetItemInfo(int16_t item) {
  int32_t kind = GetPaneKind();
  bool stacked = fDoc != nullptr && fDoc->fStackedPanes;
  auto iconButton = [](int16_t icon, int16_t width, int16_t titleIndex) {
    auto* info = new TIconItemInfo();
    info->fIconNum = icon;
    info->fWidth = width;
    info->SetTitleRef(8312, titleIndex);
    return info;
  };
  auto iconPopup = [](int16_t icon, int16_t width, int16_t height, int16_t titleIndex) {
    auto* info = new TIconPopupInfo();
    info->fIconNum = icon;
    info->fWidth = width;
    info->fHeight = height;
    info->SetTitleRef(8312, titleIndex);
    return info;
  };
  TControlItemInfo* info = nullptr;
  switch (item) {
    case kPaneModulePopupItem: {
      auto* popup = new TBevelPopupInfo();
      popup->fWidth = (kind == kParallelPane || kind == kHorizParallelPane) ? 110 : 100;
      popup->fHeight = stacked ? 18 : (fInSecondGroup ? 21 : 20);
      if (fModule != nullptr) {
        popup->SetTitleRef(8312, 6);
        popup->SetHelpRef(300, 151);
        popup->fText = MacRomanToUStr(fModule->fDocName.empty() ? fModule->GetModuleName() : fModule->fDocName);
      }
      info = popup;
      info->fName = "paneVersionListBtn";
      break;
    }
    case kPaneSmallerItem:
      info = TIconItemInfo::CreateSmallerTextButton();
      info->fName = "paneSmallSizingBtn";
      break;
    case kPaneLargerItem:
      info = TIconItemInfo::CreateLargerTextButton();
      info->fName = "paneLargeSizingBtn";
      break;
    case kPaneCloseItem:
      info = iconButton(496, 20, 1);
      info->fName = "paneCloseBtn";
      break;
    case kPaneDualTextItem: {
      int32_t further = fDualModules != nullptr ? fDualModules->Count() : 0;
      info = iconPopup(1138, 32, 24, static_cast<int16_t>(further == 0 ? 11 : (further == 1 ? 12 : 13)));
      info->fName = "paneDualTextBtn";
      break;
    }
    case kPaneInterlinearItem:
      info = iconPopup(1133, 30, 20, 9);
      info->fName = "paneInterlinearBtn";
      break;
    case kPaneActionItem:
      info = iconPopup(321, 30, 20, 10);
      info->fName = "paneActionBtn";
      break;
    case kPaneTextItem: {
      auto* text = new TStaticUserTextItemInfo(true);
      text->SetHelpRef(300, 180);
      text->fTextOwner = fPaneText;
      GetFontName(text->fFontName);
      int32_t points = 12;
      GetFontSizeForStep(GetTextSize(), points);
      text->fFontSize = static_cast<int16_t>(points);
      GetPaneTextColor(text->fColor);
      info = text;
      info->fName = "paneText";
      break;
    }
    case kPaneRecentHighlightItem1:
    case kPaneRecentHighlightItem2:
    case kPaneRecentHighlightItem3: {
      auto* hilite = new THiliteItemInfo();
      hilite->fWidth = hilite->fHeight = 20;
      hilite->fValue = item - kPaneRecentHighlightItem1 + 1;
      hilite->SetTitleRef(8312, 14);
      info = hilite;
      info->fName = "recentHighlightBtn" + std::to_string(item - kPaneRecentHighlightItem1 + 1);
      break;
    }
    case kPaneClearHighlightItem:
      info = iconButton(1265, 20, 15);
      info->fName = "clearHighlightBtn";
      break;
    case kPaneMoreHighlightsItem:
      info = iconButton(1266, 20, 16);
      info->fName = "moreHighlightsBtn";
      break;
    case kPaneAddParallelItem:
      info = iconButton(1054, 20, 1);
      info->SetTitleRef(8319, 1);
      info->fName = "paneAddParallelBtn";
      break;
    case kPaneModuleNameItem: {
      auto* name = new TStaticTextItemInfo();
      name->fWidth = 400;
      if (fModule != nullptr) {
        name->SetTitleRef(8312, 6);
        name->fStaticText = fModule->fDocName.empty() ? fModule->GetModuleName() : fModule->fDocName;
      }
      info = name;
      break;
    }
    case kPaneSimpleItem:
      info = new TSimpleControlItemInfo(kPenHighlightItemKind);
      break;
    default:
      return TQuorvaHybrid::GetItemInfo(item);
  }
  return info;
}

TActionResult TProtoPane::HandleActionResponse(EActionType kind, const TActionArgs& args) {
  if (kind != knNightModeNotify) return TQuorvaHybrid::HandleActionResponse(kind, args);
  UpdatePaneTextFont(this);
  if (TUserTextGrp* text = GetPaneText()) ScrollTextToLine(text, GetCurrentIndex(), false, false, false, 0);
  return 0;
}

void TProtoPane::LoadDisplaySettings(bool load) {
  if (fDisplayRec != nullptr) fDisplayRec->SetDefaults();
}

void TProtoPane::UpdatePosition(bool reset, bool force, bool map, int32_t verse, int32_t unitCount,
                                int32_t entry) {
  if (reset) SetTextUnitCount(unitCount);
}

int32_t TProtoPane::GetCurrentIndex() { return fDoc != nullptr ? fDoc->GetCurrentVerse() : 0; }

void TProtoPane::GetModuleName(std::string& name) {
  if (fModule != nullptr)
    name = fModule->GetModuleName();
  else
    name.clear();
}

void TProtoPane::GetPaneTitle(std::string& name, std::string& title, std::string& detail) {
  detail.clear();
  GetModuleName(name);
  if (!GetModuleTitle(name, title) || title.empty()) title = name;
}

void TProtoPane::GetDisplaySource(TObj*& displayList, TDisplaySourceRec& source) {
  ClearDisplaySource(source);
  displayList = nullptr;
}

void TProtoPane::GetRefList(TProtoRefList*& list) {
  list = fDoc != nullptr ? dynamic_cast<TProtoRefList*>(fDoc->GetRefList()) : nullptr;
}

void TProtoPane::ConvertReference(int32_t& verse, bool& converted) {
  converted = true;
  TProtoRefList* list = nullptr;
  GetRefList(list);
  if (list == nullptr || !list->fTextList || fModule == nullptr) return;
  auto* source = dynamic_cast<TProtoVersion*>(list->fModule);
  const TVsMatch* match = fModule->fVsMatch ? fModule->fVsMatch.get() : fModule->fVsMatch2.get();
  if (source == nullptr || match == nullptr) return;
  ConvertVerse(source->fVsMatch.get(), verse, fModule->fVsTable.get(), match, converted);
  if (!converted) verse = 0;
}

void TProtoPane::AddFontNames(TStrArray* names) {
  if (names == nullptr || fDisplayRec == nullptr) return;
  names->Add(fDisplayRec->font);
  if (!TStrArray::EqualItems(fDisplayRec->font, fDisplayRec->reffont, kStrIgnoreCase | kStrIgnoreDiacritics))
    names->Add(fDisplayRec->reffont);
}

void TProtoPane::GetFontName(std::string& name) {
  if (fDisplayRec != nullptr)
    name = fDisplayRec->font;
  else
    name.clear();
}

int16_t TProtoPane::GetTextSize() {
  if (fDisplayRec == nullptr) return 4;
  if (fDisplayRec->size == 0) fDisplayRec->size = 4;
  return fDisplayRec->size;
}

void TProtoPane::GetBackgroundColor(RGBColor& color) {
  color = RGBColor{0xFFFF, 0xFFFF, 0xFFFF};
  if (fDisplayRec != nullptr) fDisplayRec->GetPaneColor(color);
}

void TProtoPane::GetRefColor(uint8_t& style, RGBColor& color) {
  style = 4;
  color = RGBColor{};
  if (fDisplayRec == nullptr) return;
  // The style that follows the hits style, with the fourth colour pair.
  style = static_cast<uint8_t>(fDisplayRec->hyperstyle);
  fDisplayRec->GetHyperColor(color);
}

void TProtoPane::GetHitsColor(uint8_t& flag, RGBColor& color) {
  flag = 0;
  color = RGBColor{};
  if (fDisplayRec == nullptr) return;
  flag = fDisplayRec->hitsstyle != 0 ? 1 : 0;
  fDisplayRec->GetHitsColor(color);
}

void TProtoPane::GetPaneFrameInDoc(Rect& r) {
  GetPaneFrame(r);
  // The frame is kept in the document view's coordinates already: the pane
  // view is a direct child of the document's main view.
}

bool TProtoPane::UsesModule(const std::string& moduleName) {
  return fModule != nullptr && fModule->GetModuleName() == moduleName;
}

void TProtoPane::PlacePane(double& sharePosition, bool lastInRow, bool split) {
  Rect r;
  ComputeFrame(sharePosition, r, lastInRow, split);
  fFrame = r;
  if (TQuorvaView* view = GetView()) {
    view->SetFrame(r);
    // A view without its window yet keeps the frame all the same.
    Rect now{};
    view->GetBounds(now);
    if (now.top != r.top || now.left != r.left || now.bottom != r.bottom || now.right != r.right) view->SetBounds(r);
    // The text item fills the content area, narrowed to the width limit.
    if (TControl* text = FindItemControl(view, kPaneTextItem)) {
      Rect content{0, 0, static_cast<int16_t>(r.bottom - r.top), static_cast<int16_t>(r.right - r.left)};
      GetPaneContentRect(this, content);
      LimitPaneTextWidth(this, content);
      text->SetFrame(content);
      text->GetBounds(now);
      if (now.top != content.top || now.left != content.left || now.bottom != content.bottom ||
          now.right != content.right)
        text->SetBounds(content);
    }
  }
}

bool TProtoPane::ScrollToUnit(int32_t unit, bool map, bool rebuild, bool flag, bool notify) {
  if (ModuleIsError(fModule)) return true;
  TUserTextGrp* text = GetPaneText();
  return text != nullptr && text->ScrollToElement(unit, map, rebuild, flag, notify);
}

void TProtoPane::SetTextUnitCount(int32_t count) {
  TUserTextGrp* text = GetPaneText();
  if (text == nullptr) return;
  text->fVerseCount = ModuleIsError(fModule) ? 1 : count;
}

void TProtoPane::GetPaneTextColor(RGBColor& color) {
  color = RGBColor{};
  if (fDisplayRec != nullptr) fDisplayRec->GetTextColor(color);
}

void TProtoPane::ComputeFrame(double& sharePosition, Rect& r, bool lastInRow, bool split) {
  r = Rect{};
  if (fDoc == nullptr) return;
  Rect bounds{};
  if (TQuorvaView* docView = fDoc->GetView()) docView->GetBounds(bounds);
  int16_t contentTop = fDoc->GetContentTop();
  int16_t margin = 0;
  fDoc->GetContentTopMargin(margin);
  bool zoomed = fDoc->GetZoomedPane() == this;
  r = bounds;
  if (!fDoc->fStackedPanes) {
    if (zoomed) {
      r.top = contentTop;
      r.bottom = static_cast<int16_t>(bounds.bottom - 28);
      r.right = static_cast<int16_t>(bounds.right - 15);
      return;
    }
    int32_t index = fDoc->GetPaneIndex(this);
    // The pane area's start counts from the document's own left edge; the
    // panes share the room right of it.
    const int16_t areaLeft = fDoc->GetPaneAreaLeft();
    if (index <= 1 || index == fDoc->fSplitIndex) {
      r.left = static_cast<int16_t>(bounds.left + areaLeft);
    } else {
      TProtoPane* previous = fDoc->GetPane(index - 1);
      r.left = previous != nullptr ? previous->fFrame.right : bounds.left;
    }
    sharePosition += fWidthShare;
    int32_t width = RoundHalfAway((bounds.right - bounds.left - 16 - areaLeft) * fWidthShare);
    r.top = fInSecondGroup ? fDoc->fSecondGroupTop : static_cast<int16_t>(contentTop + margin - 4);
    if (!fInSecondGroup && split)
      r.bottom = fDoc->fSecondGroupTop;
    else
      r.bottom = static_cast<int16_t>(GetPaneKind() == kParallelPane ? bounds.bottom : bounds.bottom - 28);
    r.right = static_cast<int16_t>(lastInRow ? bounds.right - 16 : r.left + width);
    return;
  }
  r.right = static_cast<int16_t>(bounds.right - 16);
  int32_t top0 = contentTop + 1;
  int32_t avail = bounds.bottom - contentTop - 30;
  if (zoomed) {
    r.top = static_cast<int16_t>(top0);
    r.bottom = static_cast<int16_t>(top0 + avail);
    return;
  }
  int32_t base = top0 + margin - 5;
  r.top = static_cast<int16_t>(base + RoundHalfAway(avail * sharePosition));
  sharePosition += fHeightShare;
  r.bottom = static_cast<int16_t>(base + RoundHalfAway(avail * sharePosition));
}

void TProtoPane::GetNotesMarginRect(Rect& r) {
  r = Rect{};
  int32_t kind = GetPaneKind();
  if (kind == kHorizNotesPane || kind == kHorizParallelPane) return;
  TQuorvaView* view = GetView();
  Rect bounds = fFrame;
  if (view != nullptr) view->GetBounds(bounds);
  Rect local{0, 0, static_cast<int16_t>(bounds.bottom - bounds.top), static_cast<int16_t>(bounds.right - bounds.left)};
  bool stacked = fDoc != nullptr && fDoc->fStackedPanes;
  int32_t inset = stacked ? 0 : (kind == kHorizParallelPane ? 2 : 22);
  r.right = static_cast<int16_t>(local.right - 4);
  r.left = static_cast<int16_t>(r.right - 15);
  r.top = static_cast<int16_t>(local.top + 16 + inset);
  r.bottom = local.bottom;
}

void TProtoPane::GetNotesMarginRectF(BWRect& r) {
  Rect i;
  GetNotesMarginRect(i);
  r = BWRect{static_cast<float>(i.left), static_cast<float>(i.right), static_cast<float>(i.top),
             static_cast<float>(i.bottom)};
}

void TProtoPane::GetHeaderRect(Rect& r, bool belowButtons) {
  GetPaneFrameInDoc(r);
  if (fDoc == nullptr || !fDoc->fStackedPanes) {
    r.bottom = static_cast<int16_t>(r.top + 30);
    return;
  }
  r.left = 0;
  r.right = 135;
  if (!belowButtons) return;
  Rect item{};
  GetItemRect(kPaneLargerItem, item);
  if (item.bottom <= item.top) GetItemRect(kPaneModulePopupItem, item);
  if (item.bottom <= item.top)
    r.top = r.bottom;
  else
    r.top = static_cast<int16_t>(r.top + item.bottom);
}

bool TProtoPane::ToggleGroup() {
  if (fDoc == nullptr) return false;
  int32_t n = fDoc->GetPaneIndex(this);
  int32_t c = fDoc->GetPaneCount();
  int32_t s = fDoc->fSplitIndex;
  if (n == 0) return false;
  bool inFirst = s <= 0 || n < s;
  // Moving the only pane of the first group out would leave that group empty
  // while a split remains: refused like the drop that would do the same.
  if (inFirst && ((s <= 0 && c <= 1) || (s > 0 && s - 1 <= 1))) {
    ShowListAlert(7500, 128, u"");
    return false;
  }
  bool alt = IsAltKeyDown();
  fInSecondGroup = !fInSecondGroup;
  int32_t to = n;
  if (s <= 0) {
    to = c;
    s = c;
  } else if (n < s) {
    to = alt ? s - 1 : c;
    --s;
  } else {
    to = alt ? 1 : s;
    ++s;
    if (s == c + 1 || s > c) s = 0;
  }
  if (to != n) fDoc->MoveSubModel(n, to);
  fDoc->fSplitIndex = static_cast<int16_t>(s);
  fDoc->UpdateSecondGroupTop();
  int32_t newPos = fDoc->GetPaneIndex(this);
  bool second = s > 0 && newPos >= s;
  fInSecondGroup = second;
  int32_t groupCount = second ? c - s + 1 : (s > 0 ? s - 1 : c);
  fWidthShare = groupCount - 1 <= 0 ? 1.0 : 1.0 / (groupCount - 1);
  fDoc->ArrangePanes();
  Rect r{};
  if (TQuorvaView* view = fDoc->GetView()) view->GetBounds(r);
  r.top = fDoc->GetContentTop();
  r.bottom = static_cast<int16_t>(r.bottom - 15);
  fDoc->InvalRect(r);
  fDoc->SetWindowChanged();
  return true;
}

void TProtoPane::GetSelectionRange(int32_t& firstVerse, int32_t& lastVerse, int32_t& firstOffset,
                                   int32_t& lastOffset) {
  firstVerse = lastVerse = firstOffset = lastOffset = 0;
  TUserTextGrp* text = GetPaneText();
  if (text == nullptr) return;
  firstVerse = text->fSelStartVerse;
  firstOffset = text->fSelStartOffset;
  lastVerse = text->fSelEndVerse;
  lastOffset = text->fSelEndOffset;
  int16_t language = fModule != nullptr ? fModule->fLang : 1;
  if (language == 3 || language == 6 || language == 7 || language == 8) {
    ++firstOffset;
    ++lastOffset;
  }
}

void TProtoPane::InvalidateUnit(int32_t unit) {
  TQuorvaView* view = GetView();
  if (view == nullptr) return;
  TControl* item = FindItemControl(view, kPaneTextItem);
  if (unit == 0) {
    if (item != nullptr) item->Invalidate();
    return;
  }
  if (item == nullptr) return;
  std::vector<BWRect> bands;
  GetUnitLineBands(GetPaneText(), unit, bands);
  for (const BWRect& band : bands) item->InvalidateRectF(band);
}

void GetUnitLineBands(TUserTextGrp* paneText, int32_t unit, std::vector<BWRect>& bands) {
  bands.clear();
  TText* first = nullptr;
  TUnitPositionRec position;
  TMultiText* row = nullptr;
  if (!FindUnitInPaneText(nullptr, paneText, unit, first, position, &row) || row == nullptr) return;
  int32_t element = unit - row->fFirstVerse + 1;
  bool lastOfRow = row->fIndex == nullptr || element >= row->fIndex->GetPairCount();
  for (int32_t column = 1; column <= row->fTextCount; ++column) {
    TText* text = row->Text(column);
    if (text == nullptr) continue;
    text->UpdateLayout();
    if (text->fLines == nullptr || text->fLines->Count() == 0) continue;
    // Side-by-side columns hold one unit each: the whole column is its band.
    int32_t firstLine = row->fTextCount > 1 ? 1 : position.firstLine;
    int32_t lastLine = row->fTextCount > 1 || lastOfRow ? text->fLines->Count() : position.lastLine;
    firstLine = std::clamp(firstLine, 1, text->fLines->Count());
    lastLine = std::clamp(lastLine, firstLine, text->fLines->Count());
    const TLinePos* top = text->fLines->Get(firstLine);
    const TLinePos* bottom = text->fLines->Get(lastLine);
    BWRect band;
    band.left = text->fDestRect.left;
    band.right = text->fDestRect.right;
    band.top = text->fDestRect.top + static_cast<float>(top->total - top->height) - 1;
    band.bottom = text->fDestRect.top + static_cast<float>(bottom->total) + 2;
    bands.push_back(band);
  }
}

bool TProtoPane::GetScriptWordAtPoint(PointF p, std::string& word, int16_t& fontCode) {
  fontCode = 1;
  word.clear();
  TUserTextGrp* paneText = GetPaneText();
  if (paneText == nullptr) return false;
  TMultiText* row = nullptr;
  for (int32_t n = 1; n <= paneText->RowCount() && row == nullptr; ++n)
    if (paneText->RowTop(n) + static_cast<float>(paneText->Row(n)->fHeight) > p.v) row = paneText->Row(n);
  if (row == nullptr) return false;
  TText* text = nullptr;
  for (int32_t column = 1; column <= row->fTextCount && text == nullptr; ++column) {
    TText* t = row->Text(column);
    if (t != nullptr && p.h >= t->fDestRect.left && p.h <= t->fDestRect.right) text = t;
  }
  if (text == nullptr || text->fLength == 0) return false;
  bool pastEnd = false;
  int32_t at = std::clamp(text->PointToChar(p, false, pastEnd), 0, text->fLength - 1);
  int32_t run = text->RunOfChar(at + 1);
  const TStyleElem* style = text->Style(text->fRuns[static_cast<size_t>(run - 1)].fStyle);
  if (style == nullptr) return false;
  fontCode = ScriptToLanguage(GetFontScript(style->stFontName), 1);
  if (fontCode == kModuleLanguageTransliteration || fontCode == kModuleLanguageManuscripts) return false;
  int32_t start = 0, end = 0;
  text->WordBounds(at, start, end, false);
  start = std::max(start, text->RunStart(run));
  end = std::min(end, text->fRuns[static_cast<size_t>(run - 1)].fEnd);
  if (end > start) word = text->GetTextRange(start, end - start);
  return !word.empty() && fontCode != 1;
}

void TProtoPane::ApplyToolHilite(int16_t style, TProtoPane* pane, int32_t firstUnit, int32_t lastUnit,
                                 int32_t start, int32_t end, bool flag) {
  auto* tool = pane != nullptr ? dynamic_cast<THelpsVersion*>(pane->fModule) : nullptr;
  if (tool == nullptr || gColorHilite == nullptr) return;
  TProtoRefList* list = nullptr;
  pane->GetRefList(list);
  bool map = !IsHorizToolPane(pane) && list != nullptr && !list->fTextList;
  THiliteToolInfoRec* set = GetToolHiliteInfo(*gColorHilite, tool->GetModuleName());
  if (set == nullptr) return;
  TApplication* app = TheApplication();
  for (int32_t unit = firstUnit; unit <= lastUnit; ++unit) {
    int32_t paragraph = map ? static_cast<int32_t>(list->GetRef(unit, true)) : unit;
    int32_t index = 0;
    if (set->FindParagraph(paragraph, index))
      ::ApplyToolHilite(*set, tool, style, index, paragraph, start, end, unit, firstUnit, lastUnit,
                        firstUnit == lastUnit, flag);
    else if (style != 0)
      InsertToolParagraph(*set, tool, style, index, paragraph, start, end, unit, firstUnit, lastUnit, flag);
    else if (firstUnit == lastUnit)
      ErrorBeep();
    if (app != nullptr) app->RedrawHighlights(unit);
    pane->InvalidateUnit(0);
  }
}

bool FindUnitInPaneText(TProtoPane* pane, TUserTextGrp* paneText, int32_t unit, TText*& text,
                        TUnitPositionRec& position, TMultiText** rowOut) {
  text = nullptr;
  position = TUnitPositionRec();
  if (rowOut != nullptr) *rowOut = nullptr;
  if (paneText == nullptr) return false;
  for (int32_t n = 1; n <= paneText->RowCount(); ++n) {
    TMultiText* row = paneText->Row(n);
    if (row == nullptr || unit < row->fFirstVerse || unit >= row->fFirstVerse + row->fVerseCount) continue;
    int32_t element = unit - row->fFirstVerse + 1;
    TVerseIndexRec info;
    row->GetVerseIndexInfo(element, info);
    position.startChar = info.start;
    position.firstLine = info.startLine;
    position.lastLine = info.startLine;
    if (row->fIndex != nullptr && element < row->fIndex->GetPairCount())
      position.lastLine = row->fIndex->VerseLine(element + 1);
    text = row->Text(1);
    if (rowOut != nullptr) *rowOut = row;
    return true;
  }
  return false;
}
