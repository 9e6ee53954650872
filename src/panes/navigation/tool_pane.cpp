#include "panes/navigation/tool_pane.h"

#include <cstdlib>
#include <memory>
#include <utility>

#include "foundation/string_access.h"
#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "framework/application/application.h"
#include "framework/documents/control.h"
#include "framework/services/help_records.h"
#include "framework/services/keyboard_shortcuts.h"
#include "framework/documents/item_operations.h"
#include "highlights/color_hilite.h"
#include "documents/export/single_verse.h"
#include "modules/entry/module_entry.h"
#include "modules/text/version.h"
#include "modules/tools/article_paragraphs.h"
#include "modules/tools/helps_display_list.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/tool_fields.h"
#include "modules/tools/tool_records.h"
#include "modules/utilities/module_choice.h"
#include "panes/core/pane_procedures.h"
#include "panes/core/proto_pane_doc.h"
#include "panes/core/proto_pane_view.h"
#include "panes/core/verse_notes.h"
#include "panes/core/pane_text_elements.h"
#include "panes/diagram/diagram_viewer.h"
#include "panes/diagram/pane_diagram_viewer.h"
#include "panes/document/horiz_pane_views.h"
#include "panes/document/horiz_panes.h"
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
#include "panes/panetext/text_pictures.h"
#include "panes/text/run_styles.h"
#include "panes/text/text_hit_test.h"
#include "platform/data/dialog_items.h"
#include "platform/menus/menu_items.h"
#include "platform/menus/menu_shortcuts.h"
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
// Where the zoom entry's key is named.
constexpr int16_t kZoomPaneShortcutList = 12812;
constexpr int16_t kZoomPaneShortcutEntry = 13;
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

bool FrameHolds(const Rect& r, Point p) { return p.v >= r.top && p.v < r.bottom && p.h >= r.left && p.h < r.right; }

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
  if (const std::string range = MakeVerseRangeLabel(*source, from, to - from); !range.empty())
    SetDictionaryString(result, kDetailsVerseReferenceKey, range);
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
  if (in) {
    // The top right corner of the diagram's visible content.
    if (fDiagram != nullptr) {
      Rect content{};
      fDiagram->GetContentRect(content);
      if (content.top < 0) content.top = 0;
      Rect text{};
      if (TQuorvaView* view = GetView())
        if (TControl* control = FindItemControl(view, kPaneTextItem)) control->GetBounds(text);
      content.left += text.left;
      content.right += text.left;
      content.top += text.top;
      content.bottom += text.top;
      info->fPlaceRect = content;
    }
    info->fSide = kPlaceRight;
    info->fAlign = kPlaceTop;
    info->fInside = true;
    info->fOffsetH = 6;
    info->fOffsetV = 6;
  } else {
    info->fPlaceItem = kToolPaneZoomInItem;
    info->fSide = kPlaceLeft;
    info->fAlign = kAlignCenter;
    info->fOffsetH = 6;
  }
  return info;
}

void THelpsPane::AddFontNames(TStrArray* names) {
  if (names == nullptr) return;
  const TPaneDisplayRec* display = GetDisplayRec();
  AddModuleFontNames(fModule, display != nullptr ? display->font : std::string(), names);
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
    // The entry after the current mode carries the key that steps to it.
    for (int16_t n = 1; n <= modes->CountItems(); ++n) RemoveItemShortcut(modes, n);
    const int16_t mode = doc != nullptr ? doc->fDisplayMode : 0;
    if (mode >= 1 && mode <= 4) SetItemMark(modes, static_cast<int16_t>(mode == 4 ? 1 : mode + 1), ':');
    for (int16_t n = 1; n <= 4; ++n) SetMenuItemChecked(modes, n, mode == n);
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
  // The zoom key shows in both states.
  SetMenuItemShortcut(menu, kToolOptionZoomPane, kZoomPaneShortcutList - kMenuShortcutNamesBase,
                      kZoomPaneShortcutEntry);
  if (gToolPaneHooks.zoomLocked != nullptr && gToolPaneHooks.zoomLocked(fDoc))
    DisableMenuItemByNum(menu, kToolOptionZoomPane);
  if (fModule != nullptr && fModule->IsUserModule())
    DisableMenuItemByNum(menu, kToolOptionToolInfo);
  else
    EnableMenuItemByNum(menu, kToolOptionToolInfo);
  SetItemMark(menu, kToolOptionCommand, 'T');
}

void ZoomDiagramAtPoint(TProtoPaneDoc* doc, int32_t delta, bool& handled, Point p) {
  handled = false;
  if (doc == nullptr) return;
  TProtoPane* pane = nullptr;
  for (int32_t n = 1; n <= doc->GetPaneCount() && pane == nullptr; ++n) {
    TProtoPane* candidate = doc->GetPane(n);
    if (candidate == nullptr || candidate->fModule == nullptr) continue;
    const int32_t kind = candidate->GetPaneKind();
    if ((kind == kToolPane || kind == kHorizToolPane) && FrameHolds(candidate->fFrame, p) &&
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

// ---- instant details -----------------------------------------------------------------

void FindLinkTextModules(int16_t corpus, TProtoPane* pane, const std::string* reference, std::string& second,
                         std::string& first) {
  TPreferredTexts preferred;
  if (const TPaneDisplayRec* display = pane != nullptr ? pane->GetDisplayRec() : nullptr) {
    preferred.first = display->defaulthypername;
    preferred.second = display->seconddefaulthypername;
  }
  ChooseTextsOfCorpus(corpus, reference, preferred, second, first);
}

EToolHoverKind ClassifyToolHoverLink(int32_t kind, bool (*isScriptureField)(TProtoVersion*, int32_t),
                                     TProtoVersion* tool) {
  const int32_t absKind = kind < 0 ? -kind : kind;
  if (kind == -1 || (absKind >= kToolLinkFirstPicture && absKind <= kToolLinkLastPicture))
    return EToolHoverKind::kEntryLink;
  if (kind == kToolLinkOtherTool) return EToolHoverKind::kOtherToolLink;
  if (kind == kToolLinkWeb) return EToolHoverKind::kWebLink;
  if (kind == 0) return EToolHoverKind::kOwnEntry;
  if (kind > 0 && isScriptureField != nullptr && isScriptureField(tool, kind)) return EToolHoverKind::kScriptureLink;
  return EToolHoverKind::kNone;
}

namespace {

THelpsVersion* ToolOf(TProtoPane* pane) {
  return pane != nullptr ? dynamic_cast<THelpsVersion*>(pane->fModule) : nullptr;
}

std::string PaneFontOf(TProtoPane* pane) {
  std::string font;
  if (pane != nullptr) pane->GetFontName(font);
  return font;
}

THelpWdListInfo* ToolField(TProtoVersion* module, int32_t field) {
  auto* tool = dynamic_cast<THelpsVersion*>(module);
  if (tool == nullptr || tool->fFields == nullptr || field < 1 || field > tool->GetNumFields()) return nullptr;
  return tool->fFields->GetInfo(field);
}

bool IsToolScriptureField(TProtoVersion* tool, int32_t field) {
  const THelpWdListInfo* info = ToolField(tool, field);
  return info != nullptr && info->wdGroupIsScripture;
}

bool ShowToolScriptureLink(TProtoPane* pane, int32_t field, int32_t entry, int32_t span, bool expanded,
                           TDictionary* result, TSingleVerse& details) {
  THelpWdListInfo* info = ToolField(pane != nullptr ? pane->fModule : nullptr, field);
  auto* list = info != nullptr ? dynamic_cast<TScriptureList*>(info->wdGroupList) : nullptr;
  if (list == nullptr) return false;
  bool err = false;
  list->EnsureLoaded(err);
  int16_t book = 0, verse = 0;
  if (err || !list->GetRecord(entry, book, verse)) return false;
  std::string second, first;
  FindLinkTextModules(list->fScriptureKind, pane, nullptr, second, first);
  if (expanded && !first.empty() && !second.empty()) std::swap(first, second);
  TVersion* firstText = first.empty() ? nullptr : GetTextModule(first, 0);
  if (firstText == nullptr) return false;
  TVersion* secondText = !second.empty() && second != first ? GetTextModule(second, 0) : nullptr;
  // The texts are exchanged above already.
  return ShowScriptureLinkDetails(firstText, secondText, false, book, verse, span, PaneFontOf(pane), result,
                                  details);
}

bool ShowToolOtherToolLink(TProtoPane* pane, int32_t n, TDictionary* result, TSingleVerse& details) {
  std::string link, toolName, field, rest;
  if (pane == nullptr || !GetToolLinkText(pane->fModule, n, link) || link.empty()) return false;
  SplitToolLinkTarget(link, toolName, field, rest);
  if (toolName.empty()) return false;
  return ShowLinkTarget(toolName, field, rest, result, details, PaneFontOf(pane), "");
}

bool ShowToolWebLink(TProtoPane* pane, int32_t n, TDictionary* result, TSingleVerse& details) {
  std::string link;
  if (pane == nullptr || !GetToolLinkText(pane->fModule, n, link) || link.empty()) return false;
  if (!pane->fModule->IsUnicode()) link = MacRomanToUTF8(link);
  details.Clear();
  SetDictionaryBoolean(result, kDetailsDidUpdateKey, true);
  AppendDetailsRun(details, link, PaneFontOf(pane), DetailsSmallSize(false), 0);
  return true;
}

// A unit of the tool; a negative unit stands for the start of that article.
int32_t ToolUnitOf(THelpsVersion* tool, int32_t unit) {
  if (unit >= 0) return unit;
  // A damaged link may name an article the tool lacks: no unit then.
  if (tool == nullptr || tool->fArticleStart == nullptr || -int64_t{unit} > tool->fArticleCount) return 0;
  int32_t first = 0, last = 0;
  GetArticleParagraphRange(tool, -unit, first, last);
  return first;
}

bool ShowToolParagraphs(TProtoPane* pane, int32_t unit, TDictionary* result, TSingleVerse& details) {
  details.Clear();
  SetDictionaryBoolean(result, kDetailsDidUpdateKey, true);
  THelpsVersion* tool = ToolOf(pane);
  if (tool == nullptr) return false;
  std::unique_ptr<TToolEntrySource> source = MakeToolEntrySource(tool);
  int32_t first = 0, last = 0;
  if (source == nullptr || !ToolScrollRange(ToolUnitOf(tool, unit), source->UnitCount(), first, last)) return false;
  return AppendToolEntry(*source, first, last, result, details, false, false, false, "");
}

bool ShowToolEntryLink(TProtoPane* pane, int32_t unit, TDictionary* result, TSingleVerse& details) {
  THelpsVersion* tool = ToolOf(pane);
  if (tool == nullptr) return false;
  std::unique_ptr<TToolEntrySource> source = MakeToolEntrySource(tool);
  const int32_t at = ToolUnitOf(tool, unit);
  if (source == nullptr || at < 1 || at > source->UnitCount()) return false;
  const int32_t paragraph = at - kToolUnitBase;
  if (!AppendToolEntry(*source, paragraph, paragraph, result, details, false, false, true, "")) return false;
  SetDictionaryLongInt(result, kDetailsModuleIndexKey, at);
  // The entry's last paragraph break shows as an empty line.
  std::string text = details.Text();
  int32_t cut = 0;
  while (!text.empty() && text.back() == '\r') {
    text.pop_back();
    ++cut;
  }
  if (cut > 0) details.DeleteChars(cut, static_cast<int32_t>(text.size()));
  SetDictionaryString(result, kDetailsTabsVersionKey, source->Name());
  SetDictionaryLongInt(result, kDetailsToolsTypeKey, source->ToolsType());
  return true;
}

bool ShowToolWordAtPoint(TProtoPane* pane, PointF point, TDictionary* result, TSingleVerse& details) {
  TUserTextGrp* group = pane != nullptr ? pane->GetPaneText() : nullptr;
  if (group == nullptr || gTagParseManager == nullptr) return false;
  int32_t row = 0, position = 0;
  FindTextPosAtPoint(group, pane->fModule, row, point, position);
  if (row < 1) return false;
  bool updated = false;
  gTagParseManager->ShowUntaggedWordDetails(group, row, position, pane->fModule, updated, result, &details);
  return updated;
}

bool ToolDiagramLinkAtPoint(TProtoPane* pane, PointF point, int32_t& unit) {
  unit = 0;
  TUserTextGrp* group = pane != nullptr ? pane->GetPaneText() : nullptr;
  TProtoDiagramViewer* viewer = nullptr;
  bool overLink = false;
  if (group == nullptr || !FindDiagramViewerAtPoint(point, group, viewer, overLink) || viewer == nullptr || !overLink)
    return false;
  const Point at{static_cast<int16_t>(point.v), static_cast<int16_t>(point.h)};
  return viewer->LinkAtPoint(unit, at) && unit != 0;
}

void ForgetShownUnit() {
  if (gTagParseManager == nullptr) return;
  gTagParseManager->fLastEntry = 0;
  gTagParseManager->fLastWord = 0;
  gTagParseManager->fLastWordText.clear();
}

}  // namespace

TToolDetailsSteps DefaultToolDetailsSteps() {
  TToolDetailsSteps steps;
  steps.isScriptureField = IsToolScriptureField;
  steps.showScriptureLink = ShowToolScriptureLink;
  steps.showOtherToolLink = ShowToolOtherToolLink;
  steps.showWebLink = ShowToolWebLink;
  steps.showToolParagraphs = ShowToolParagraphs;
  steps.showEntryLink = ShowToolEntryLink;
  steps.showWordAtPoint = ShowToolWordAtPoint;
  steps.diagramLinkAtPoint = ToolDiagramLinkAtPoint;
  return steps;
}
TToolDetailsSteps gToolDetailsSteps = DefaultToolDetailsSteps();

void ShowToolLinkDetails(TProtoPane* pane, const TToolHoverLink* link, bool force, bool expanded,
                         TDictionary* result, TSingleVerse& details, PointF point) {
  const TToolDetailsSteps& steps = gToolDetailsSteps;
  TTagParseManager* manager = gTagParseManager;
  const EToolHoverKind what = link != nullptr
                                  ? ClassifyToolHoverLink(link->kind, steps.isScriptureField,
                                                          pane != nullptr ? pane->fModule : nullptr)
                                  : EToolHoverKind::kNone;
  if (what != EToolHoverKind::kNone) {
    // A Scripture link is remembered by its list entry, every other by its unit.
    const int32_t shown = what == EToolHoverKind::kScriptureLink ? link->typeIndex : link->range;
    const bool same = manager != nullptr && manager->fLastEntry == shown && manager->fLastExpanded == expanded;
    if (force || !same) {
      switch (what) {
        case EToolHoverKind::kScriptureLink:
          SetDictionaryLongInt(result, kDetailsTypeKey, kScriptureLinkDetailsType);
          if (steps.showScriptureLink != nullptr)
            steps.showScriptureLink(pane, link->kind, link->typeIndex, link->range, expanded, result, details);
          break;
        case EToolHoverKind::kOtherToolLink:
          SetDictionaryLongInt(result, kDetailsTypeKey, kOtherToolLinkDetailsType);
          if (steps.showOtherToolLink != nullptr) steps.showOtherToolLink(pane, link->range, result, details);
          break;
        case EToolHoverKind::kWebLink:
          if (steps.showWebLink != nullptr) steps.showWebLink(pane, link->range, result, details);
          break;
        case EToolHoverKind::kOwnEntry:
          if (steps.showToolParagraphs != nullptr) steps.showToolParagraphs(pane, link->range, result, details);
          SetDictionaryBoolean(result, kDetailsDidUpdateKey, true);
          break;
        case EToolHoverKind::kEntryLink:
          SetDictionaryLongInt(result, kDetailsTypeKey, kEntryLinkDetailsType);
          details.Clear();
          SetDictionaryBoolean(result, kDetailsDidUpdateKey, true);
          if (steps.showEntryLink != nullptr) steps.showEntryLink(pane, link->range, result, details);
          break;
        case EToolHoverKind::kNone: break;
      }
      if (manager != nullptr) manager->fLastEntry = shown;
    }
    if (manager != nullptr) manager->fLastExpanded = expanded;
    return;
  }
  // No link: the word, else a linked object of a diagram.
  SetDictionaryLongInt(result, kDetailsTypeKey, kDetailsUntaggedWord);
  if (steps.showWordAtPoint != nullptr && steps.showWordAtPoint(pane, point, result, details)) return;
  int32_t unit = 0;
  if (steps.diagramLinkAtPoint != nullptr && steps.diagramLinkAtPoint(pane, point, unit)) {
    if (steps.showToolParagraphs != nullptr) steps.showToolParagraphs(pane, unit, result, details);
    SetDictionaryBoolean(result, kDetailsDidUpdateKey, true);
    return;
  }
  details.Clear();
  SetDictionaryBoolean(result, kDetailsDidUpdateKey, true);
  ForgetShownUnit();
}

void THelpsPane::ShowInstantDetails(TProtoPane* pane, bool force, TDictionary* request, TDictionary* result,
                                    TSingleVerse& details, PointF point) {
  bool expanded = false;
  if (request != nullptr) GetDictionaryBooleanOK(request, kDetailsExpandedKey, expanded);
  TUserTextGrp* text = pane != nullptr ? pane->GetPaneText() : nullptr;
  TToolHoverLink link;
  int32_t record = 0, start = 0;
  const bool found = text != nullptr && FindHyperAtPoint(point, text, false, link.kind, link.range, record, start);
  // The type index (a Scripture link's list entry) is kept in the row's own record.
  if (found) link.typeIndex = ToolLinkTypeIndexAt(text, point, link.kind, start);
  ShowToolLinkDetails(pane, found ? &link : nullptr, force, expanded, result, details, point);
}

void InstallToolPaneDetails() {
  gHorizPaneViewHooks.showToolDetails = [](THorizHelpsPane* pane, bool force, TDictionary* params,
                                           TDictionary* results, TObj* details, PointF p) {
    auto* verse = dynamic_cast<TSingleVerse*>(details);
    if (pane == nullptr || verse == nullptr) return false;
    THelpsPane::ShowInstantDetails(pane, force, params, results, *verse, p);
    return true;
  };
}

TProtoPane* MakeToolPaneOfKind(TProtoPaneDoc* doc, int32_t kind) {
  return kind == kToolPane ? new THelpsPane(doc) : nullptr;
}
