#include "panes/navigation/tool_pane.h"

#include <cstdlib>
#include <memory>
#include <utility>

#include "foundation/string_access.h"
#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "framework/application/application.h"
#include "framework/documents/item_operations.h"
#include "highlights/color_hilite.h"
#include "modules/text/version.h"
#include "modules/tools/helps_version.h"
#include "panes/core/pane_procedures.h"
#include "panes/core/proto_pane_doc.h"
#include "panes/core/proto_pane_view.h"
#include "panes/core/verse_notes.h"
#include "panes/diagram/diagram_viewer.h"
#include "panes/document/pane_header_controls.h"
#include "panes/navigation/goto_doc.h"
#include "panes/navigation/helps_pane_doc.h"
#include "panes/navigation/tool_links.h"
#include "panes/panetext/pane_highlight_routines.h"
#include "panes/tagparse/link_targets.h"
#include "panes/tagparse/tag_parse_manager.h"
#include "panes/tagparse/tool_details.h"
#include "platform/data/dictionary.h"
#include "panes/panetext/pane_text.h"
#include "panes/panetext/pane_text_factory.h"
#include "platform/data/dialog_items.h"
#include "platform/menus/menu_items.h"
#include "platform/menus/menus.h"
#include "platform/text/string_lists.h"
#include "platform/windows/view.h"
#include "settings/records/pane_display_rec.h"
#include "settings/texts/tool_display_rec.h"
#include "text/user/text_group.h"

TToolPaneHooks gToolPaneHooks;

namespace {

// The document timer an option starts, the application command another
// sends (with its item).
constexpr int16_t kToolOptionTimerKind = 19;
constexpr int16_t kToolOptionMenuCommand = 140;
// Spans at or above this are no count of verses.
constexpr int32_t kMaxLinkSpan = 32767;

bool LookUpVerse(const TVersion* text, int16_t corpus, int32_t book, int32_t verse, int32_t& index) {
  bool ok = false;
  index = 0;
  text->IndexFromBookVerse(corpus, book, ok, index, verse);
  return ok;
}

THelpsPaneDoc* ToolDocOf(TProtoPaneDoc* doc) { return dynamic_cast<THelpsPaneDoc*>(doc); }

void CloseOpenBlank(TProtoPaneDoc* doc) {
  if (auto* goTo = dynamic_cast<TGoToDoc*>(doc); goTo != nullptr && gToolLinkHooks.closeBlankEditor != nullptr)
    gToolLinkHooks.closeBlankEditor(goTo);
}
}  // namespace

int16_t DisplayModeOfOptionText(const std::string& text) {
  if (text.empty()) return 0;
  const std::u16string chosen = AnsiToUStr(text);
  for (int16_t mode = 1; mode <= 4; ++mode) {
    std::u16string name;
    GetListString(kDisplayModeNameList, mode, name);
    if (!name.empty() && CompareUStrFlags(chosen, name, kCompareIgnoreCase | kCompareIgnoreDiacritics) == 0)
      return mode;
  }
  return 0;
}

const TVersion* FindScriptureLinkVerse(const TVersion* first, const TVersion* second, int16_t corpus, int32_t book,
                                       int32_t& verse, int32_t& span, int32_t& index, TVerseLookup lookup) {
  if (lookup == nullptr) lookup = LookUpVerse;
  index = 0;
  if (first == nullptr) return nullptr;
  if (lookup(first, corpus, book, verse, index)) return first;
  if (second != nullptr && lookup(second, corpus, book, verse, index)) return second;
  // The range keeps its last verse and starts at the nearest earlier verse
  // the first text has.
  while (verse > 0 && span < kMaxLinkSpan) {
    --verse;
    ++span;
    if (verse > 0 && lookup(first, corpus, book, verse, index)) return first;
  }
  return nullptr;
}

namespace {

// The last wheel hit test over a pane's diagram; its view is the key.
// The rows of the pane's text are part of the key: a viewer lives in a row,
// and a row built or dropped since may have taken it along.
struct TWheelHit {
  TProtoPaneView* view = nullptr;
  Point at{};
  int32_t rowsBuilt = 0;
  int32_t rowCount = 0;
  const void* firstRow = nullptr;
  TProtoDiagramViewer* diagram = nullptr;
};
TWheelHit gWheelHit;

constexpr int32_t kWheelHitSlop = 3;

bool Holds(const Rect& r, Point p) { return p.v >= r.top && p.v < r.bottom && p.h >= r.left && p.h < r.right; }

}  // namespace

bool ShowScriptureLinkDetails(TVersion* first, TVersion* second, bool expanded, int32_t book, int32_t verse,
                              int32_t span, const std::string& fontName, TDictionary* result, TSingleVerse& details) {
  if (expanded && first != nullptr && second != nullptr) std::swap(first, second);
  if (first == nullptr) return false;
  int32_t index = 0;
  const TVersion* found = FindScriptureLinkVerse(first, second, first->fCorpus, book, verse, span, index);
  if (found == nullptr) return false;
  auto* text = const_cast<TVersion*>(found);
  // Text indexes count from -32766; the verse writer counts verses from 1.
  const int32_t from = index + kToolUnitBase;
  const int32_t to = span > 0 && span < kMaxLinkSpan ? from + span : from;
  std::unique_ptr<TTextVerseSource> source = MakeTextVerseSource(text);
  if (source == nullptr) return false;
  const bool ok = AppendTextVerses(*source, {{from, to}}, fontName, result, details);
  SetDictionaryLongInt(result, kDetailsTypeKey, kScriptureLinkDetailsType);
  SetDictionaryString(result, kDetailsModuleNameKey, text->GetModuleName());
  SetDictionaryLongInt(result, kDetailsAbsIndexKey, index);
  return ok;
}

THelpsPane::THelpsPane(TProtoPaneDoc* doc) : TProtoPane(doc, kToolPane) {}

THelpsPane::~THelpsPane() {
  // The pane's view goes with it: its wheel hit test must not outlive it.
  if (gWheelHit.view != nullptr && static_cast<TQuorvaView*>(gWheelHit.view) == GetView()) gWheelHit = TWheelHit{};
}

void THelpsPane::Init(TProtoVersion* tool, bool reloadDisplay, double widthShare, double heightShare) {
  InitPane(tool, reloadDisplay, widthShare, heightShare, false);
  SetupPaneHeaderControls(this);
  AttachPaneText(this);
  SetZoomButtonsHidden(true);
}

void THelpsPane::LoadDisplaySettings(bool fromDocument) {
  TPaneDisplayRec* display = GetDisplayRec();
  if (display == nullptr) return;
  const TPaneDisplayRec* source = nullptr;
  if (THelpsPaneDoc* doc = ToolDocOf(fDoc); fromDocument && doc != nullptr) source = doc->fDisplayRec.get();
  if (source == nullptr)
    if (auto* tool = dynamic_cast<THelpsVersion*>(fModule); tool != nullptr) source = tool->fDisplayRec.get();
  if (source != nullptr && source != display) display->Assign(*source);
}

void THelpsPane::GetDisplaySource(TObj*& displayList, TDisplaySourceRec& source) {
  source = TDisplaySourceRec{};
  auto* tool = dynamic_cast<THelpsVersion*>(fModule);
  displayList = tool != nullptr ? reinterpret_cast<TObj*>(tool->fDisplayList.get()) : nullptr;
}

bool THelpsPane::HiliteSelection(int16_t style) {
  TUserTextGrp* text = GetPaneText();
  if (text == nullptr) return true;
  ApplyToolHilite(style, this, text->fSelStartVerse, text->fSelEndVerse, text->fSelStartOffset, text->fSelEndOffset,
                  false);
  return true;
}

bool THelpsPane::GetHiliteAt(int32_t unit, int32_t& set, int32_t& entry) {
  return GetToolHiliteAt(unit, this, set, entry);
}

void THelpsPane::FindUserNotesAt(int32_t unit, TObj* text, TStrArray*& names) {
  auto* tool = dynamic_cast<TProtoModule*>(fModule);
  for (int32_t n = 1; n <= GetOpenNotesFileCount(); ++n) {
    std::string name;
    if (!GetVerseNoteFileName(n, unit, tool, name)) continue;
    if (names == nullptr) names = new TStrArray();
    names->Add(name);
  }
}

TControlItemInfo* THelpsPane::GetItemInfo(int16_t item) {
  if (item != kToolPaneZoomInItem && item != kToolPaneZoomOutItem) return TProtoPane::GetItemInfo(item);
  auto* info = new TIconItemInfo();
  const bool in = item == kToolPaneZoomInItem;
  info->fName = in ? "diagramZoomInBtn" : "diagramZoomOutBtn";
  info->fIconNum = in ? kToolPaneZoomInIcon : kToolPaneZoomOutIcon;
  info->fWidth = kToolPaneZoomButtonWidth;
  info->fHeight = kToolPaneZoomButtonWidth;
  return info;
}

void THelpsPane::SetZoomButtonsHidden(bool hidden) {
  TQuorvaView* view = GetView();
  if (view == nullptr) return;
  SetItemHidden(view, kToolPaneZoomInItem, hidden);
  SetItemHidden(view, kToolPaneZoomOutItem, hidden);
  if (!hidden) ResetItems(kToolPaneZoomInItem, kToolPaneZoomOutItem, view);
}

void THelpsPane::DoItemHit(int16_t item, const QuorvaEvent& event) {
  switch (item) {
    case kPaneSmallerItem:
    case kPaneLargerItem:
      CloseOpenBlank(fDoc);
      if (fDoc != nullptr) fDoc->DoZoom(item == kPaneSmallerItem, false);
      return;
    case kPaneActionItem: {
      CloseOpenBlank(fDoc);
      TQuorvaView* view = GetView();
      const int16_t entry = view != nullptr ? static_cast<int16_t>(GetItemValue(view, item)) : 0;
      std::u16string text;
      if (view != nullptr) GetItemTextW(view, item, text);
      ChooseOption(entry, UStrToAnsi(text));
      if (view != nullptr) SetItemValue(view, item, 0);
      return;
    }
    case kToolPaneZoomInItem:
    case kToolPaneZoomOutItem: {
      if (fDiagram == nullptr) return;
      int32_t delta = item == kToolPaneZoomInItem ? 4 : -4;
      if (event.shift) delta *= 10;
      if (fDiagram->StepZoom(delta)) {
        SetZoomButtonsHidden(false);
        if (TQuorvaView* view = GetView()) view->Invalidate();
      }
      return;
    }
    default: TProtoPane::DoItemHit(item, event); return;
  }
}

void THelpsPane::ChooseOption(int16_t entry, const std::string& text) {
  THelpsPaneDoc* doc = ToolDocOf(fDoc);
  if (const int16_t mode = DisplayModeOfOptionText(text); mode != 0) {
    if (doc != nullptr && mode != doc->fDisplayMode) doc->SetDisplayMode(mode);
    return;
  }
  switch (entry) {
    case kToolOptionBlanks:
      if (auto* goTo = dynamic_cast<TGoToDoc*>(fDoc)) {
        goTo->fBlanksOff = !goTo->fBlanksOff;
        ScrollToUnit(goTo->GetCurrentVerse(), false, true, false, true);
      }
      break;
    case kToolOptionZoomPane:
      if (auto* app = dynamic_cast<TApplication*>(gApplication); app != nullptr && fDoc != nullptr) app->ZoomPane(fDoc);
      break;
    case kToolOptionTimer:
      if (fDoc != nullptr) fDoc->StartTimer(kToolOptionTimerKind);
      break;
    case kToolOptionCommand:
      if (fDoc != nullptr) {
        fDoc->SelectInWindow();
        if (auto* app = dynamic_cast<TApplication*>(gApplication)) app->DoMenuCommand(kToolOptionMenuCommand, 1);
      }
      break;
    case kToolOptionToolInfo:
      if (gToolPaneHooks.showToolInfo != nullptr) gToolPaneHooks.showToolInfo(fModule);
      break;
    default: break;
  }
}

void THelpsPane::FillItemMenu(int16_t item, TMenu* menu) {
  if (item != kPaneActionItem || menu == nullptr) return;
  DeleteAllMenuItems(menu);
  for (int16_t n = 1; n <= 8; ++n) AppendListMenuItem(menu, kToolOptionList, n);
  SetItemSubmenu(menu, kToolOptionDisplayMode, kDisplayModeMenu);
  THelpsPaneDoc* doc = ToolDocOf(fDoc);
  if (TMenu* modes = GetMenuByNumber(kDisplayModeMenu)) {
    for (int16_t n = 1; n <= 4; ++n)
      SetMenuItemChecked(modes, n, doc != nullptr && doc->fDisplayMode == n);
  }
  const bool hasStore = gToolPaneHooks.hasBlanksStore != nullptr && gToolPaneHooks.hasBlanksStore(fModule);
  const bool forbidden = gToolPaneHooks.tutorialForbidsBlanks != nullptr && gToolPaneHooks.tutorialForbidsBlanks();
  if (hasStore && !forbidden) {
    EnableMenuItemByNum(menu, kToolOptionBlanks);
    const bool off = doc != nullptr && doc->fBlanksOff;
    SetMenuItemListText(menu, kToolOptionList, off ? kToolOptionShowBlanksText : kToolOptionBlanks,
                        kToolOptionBlanks);
  } else {
    DisableMenuItemByNum(menu, kToolOptionBlanks);
  }
  const bool zoomed = gToolPaneHooks.windowZoomed != nullptr && gToolPaneHooks.windowZoomed(fDoc);
  SetMenuItemListText(menu, kToolOptionList, zoomed ? kToolOptionUnzoomText : kToolOptionZoomPane,
                      kToolOptionZoomPane);
  if (gToolPaneHooks.zoomLocked != nullptr && gToolPaneHooks.zoomLocked(fDoc))
    DisableMenuItemByNum(menu, kToolOptionZoomPane);
  if (fModule != nullptr && fModule->IsUserModule())
    DisableMenuItemByNum(menu, kToolOptionToolInfo);
  else
    EnableMenuItemByNum(menu, kToolOptionToolInfo);
}

void ZoomDiagramAtPoint(TProtoPaneDoc* doc, int32_t delta, bool& handled, Point p) {
  handled = false;
  if (doc == nullptr) return;
  TProtoPane* pane = nullptr;
  for (int32_t n = 1; n <= doc->GetPaneCount() && pane == nullptr; ++n) {
    TProtoPane* candidate = doc->GetPane(n);
    if (candidate == nullptr || candidate->fModule == nullptr) continue;
    const int32_t kind = candidate->GetPaneKind();
    if ((kind == kToolPane || kind == kHorizToolPane) && Holds(candidate->fFrame, p) &&
        candidate->fModule->HasExtendedDisplayList())
      pane = candidate;
  }
  auto* view = pane != nullptr ? dynamic_cast<TProtoPaneView*>(pane->GetView()) : nullptr;
  if (view == nullptr) return;
  const Point inPane{static_cast<int16_t>(p.v - pane->fFrame.top), static_cast<int16_t>(p.h - pane->fFrame.left)};
  auto* text = dynamic_cast<TPaneText*>(pane->GetPaneText());
  const int32_t rowsBuilt = text != nullptr ? text->fRowsBuilt : 0;
  const int32_t rowCount = text != nullptr ? text->RowCount() : 0;
  const void* firstRow = text != nullptr ? static_cast<const void*>(text->Row(1)) : nullptr;
  const bool moved = gWheelHit.view != view || gWheelHit.rowsBuilt != rowsBuilt || gWheelHit.rowCount != rowCount ||
                     gWheelHit.firstRow != firstRow || std::abs(inPane.v - gWheelHit.at.v) > kWheelHitSlop ||
                     std::abs(inPane.h - gWheelHit.at.h) > kWheelHitSlop;
  if (moved) {
    TObj* link = nullptr;
    bool flag = false;
    gWheelHit.view = view;
    gWheelHit.at = inPane;
    gWheelHit.rowsBuilt = rowsBuilt;
    gWheelHit.rowCount = rowCount;
    gWheelHit.firstRow = firstRow;
    gWheelHit.diagram = view->HyperAtPoint(inPane, link, flag) ? dynamic_cast<TProtoDiagramViewer*>(link) : nullptr;
  }
  if (gWheelHit.diagram == nullptr) return;
  if (gWheelHit.diagram->StepZoom(delta)) view->Invalidate();
  handled = true;
}

TProtoPane* MakeToolPaneOfKind(TProtoPaneDoc* doc, int32_t kind) {
  return kind == kToolPane ? new THelpsPane(doc) : nullptr;
}
