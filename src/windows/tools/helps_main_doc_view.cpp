#include "windows/tools/helps_main_doc_view.h"

#include "app/core/registries.h"
#include "controls/user_text_controls.h"
#include "foundation/debug_log.h"
#include "foundation/text_sizes_colours.h"
#include "framework/documents/item_operations.h"
#include "modules/tools/article_paragraphs.h"
#include "modules/tools/helps_version.h"
#include "documents/entry/entry_menus.h"
#include "framework/records/tutorial_events.h"
#include "panes/core/proto_pane.h"
#include "panes/core/proto_pane_view.h"
#include "panes/text/pane_hit_test.h"
#include "panes/text/run_styles.h"
#include "platform/drawing/geometry.h"
#include "platform/drawing/path.h"
#include "platform/drawing/render.h"
#include "platform/files/file_types.h"
#include "platform/menus/menu_items.h"
#include "platform/menus/menus.h"
#include "platform/windows/cursors.h"
#include "platform/windows/model.h"
#include "text/user/text_group.h"
#include "windows/tools/helps_main_doc.h"
#include "windows/tools/tool_multi_field.h"
#include "windows/tools/helps_pane_view.h"
#include "windows/tools/helps_print.h"
#include "windows/tools/tool_window_services.h"

TToolLinkDragHook gToolLinkDragHook = nullptr;

namespace {

// The bar under the browser that the window's bottom bar takes.
constexpr int16_t kBrowserBottomGap = 28;
constexpr int16_t kPanelCorner = 5;

bool HasArea(const Rect& r) { return r.right > r.left && r.bottom > r.top; }

Rect ItemRect(TQuorvaView* view, int16_t item) {
  Rect r{};
  if (HasItem(view, item)) GetItemBounds(view, item, r);
  return r;
}

bool ItemShown(TQuorvaView* view, int16_t item) { return HasItem(view, item) && !IsItemHidden(view, item); }

}  // namespace

bool FindToolRangeLink(THelpsMainDoc* doc, Point p, TToolLinkDrag& link) {
  link = TToolLinkDrag{};
  if (doc == nullptr || doc->fCurrentPane == nullptr) return false;
  TProtoPane* pane = nullptr;
  TUserTextGrp* text = nullptr;
  PointF local{};
  if (!FindPaneAtPoint(doc, false, pane, p, text, local) || pane != doc->fCurrentPane || text == nullptr)
    return false;
  Point origin{};
  bool rangeLink = false;
  int32_t number = 0;
  int16_t kind = 0;
  TRender* render = doc->GetView() != nullptr ? doc->GetView()->GetRender() : nullptr;
  if (!HitPictureLink(text, render, origin, rangeLink, number, kind, local)) return false;
  link.kind = kind;
  link.number = number;
  link.origin = p;
  return true;
}

THelpsMainDocView::THelpsMainDocView(TQuorvaView* parent, const Rect& bounds, TQuorvaModel* model)
    : TGoToDocView(parent, bounds, model) {}

THelpsMainDoc* THelpsMainDocView::ToolDoc() {
  // The view is made while the window is still being built.
  if (fToolDoc == nullptr) fToolDoc = dynamic_cast<THelpsMainDoc*>(GetModel());
  return fToolDoc;
}

TQuorvaView* THelpsMainDocView::BrowserView() {
  if (ToolDoc() == nullptr || !ToolDoc()->fShowBrowser || ToolDoc()->fBrowser == nullptr) return nullptr;
  TObj* browser = ToolDoc()->fBrowser.get();
  if (auto* model = dynamic_cast<TQuorvaModel*>(browser)) return model->GetView();
  return dynamic_cast<TQuorvaView*>(browser);
}

Point THelpsMainDocView::ToBrowser(Point p) {
  if (TQuorvaView* browser = BrowserView()) ConvertPointTo(browser, p);
  return p;
}

bool THelpsMainDocView::InBrowser(Point p) {
  TQuorvaView* browser = BrowserView();
  if (browser == nullptr || browser->IsHidden()) return false;
  Rect local{};
  browser->GetLocalBounds(local);
  return PtInRect(local, ToBrowser(p));
}

void THelpsMainDocView::Show(bool visible) {
  if (TQuorvaView* browser = BrowserView()) browser->Show(visible);
  TGoToDocView::Show(visible);
}

void THelpsMainDocView::EnableControls(bool enabled) {
  TGoToDocView::EnableControls(enabled);
  if (TQuorvaView* browser = BrowserView()) browser->EnableControls(enabled);
}

void THelpsMainDocView::Activate(bool active) {
  TGoToDocView::Activate(active);
  for (int16_t item : {kToolFieldPopupItem, kToolContentsItem, kToolNotesPopupItem})
    if (HasItem(this, item)) InvalidateItem(this, item);
  if (TQuorvaView* browser = BrowserView()) browser->Invalidate();
}

void THelpsMainDocView::PlaceScrollBars() {
  if (TQuorvaView* browser = BrowserView()) browser->PlaceScrollBars();
  TGoToDocView::PlaceScrollBars();
}

void THelpsMainDocView::ArrangeControls() {
  TGoToDocView::ArrangeControls();
  TQuorvaView* browser = BrowserView();
  if (browser == nullptr || ToolDoc() == nullptr) return;
  // The browser stands left of the panes, from the content top down to the
  // bar at the bottom.
  Rect frame = fBounds;
  Rect local{};
  GetLocalBounds(local);
  frame = local;
  frame.top = ToolDoc()->GetContentTop();
  frame.bottom = static_cast<int16_t>(local.bottom - kBrowserBottomGap);
  frame.right = static_cast<int16_t>(local.left + ToolDoc()->fBrowserWidth);
  browser->SetFrame(frame);
  browser->ArrangeControls();
}

void THelpsMainDocView::ArrangeItems() {
  TGoToDocView::ArrangeItems();
  if (ToolDoc() == nullptr) return;
  if (!fArranged) WriteDebugLog("Tool window view " + ClassName());
  fArranged = true;
  ToolDoc()->LayOutEntryArea();
  if (ToolDoc()->fBrowser != nullptr && gContentsBrowserHooks.arrange != nullptr)
    gContentsBrowserHooks.arrange(ToolDoc()->fBrowser.get());
  // The go-to text gives way to the go-to label beside it.
  if (HasItem(this, kToolGoToTextItem)) {
    const bool scripture = ToolDoc()->GetDocKind() == kEntryTool && ToolDoc()->fTool != nullptr &&
                           ToolDoc()->fTool->fHasVerseMatch;
    const int16_t beside = scripture ? kGoToEntryLabelItem : kGoToVerseLabelItem;
    const Rect text = ItemRect(this, kToolGoToTextItem);
    const Rect label = ItemRect(this, beside);
    SetItemHidden(this, kToolGoToTextItem, HasArea(label) && text.left < label.right);
  }
  Invalidate();
}

void THelpsMainDocView::Draw(bool& drawn) {
  TGoToDocView::Draw(drawn);
  TRender* render = GetRender();
  if (render == nullptr || ToolDoc() == nullptr) return;
  const int16_t rows = ToolDoc()->fExtraEntries != nullptr ? ToolDoc()->fExtraEntries->fCount : 0;
  if (rows > 0) {
    render->SaveState();
    const Rect add = ItemRect(this, kToolAddConditionItem);
    const Rect extra = ItemRect(this, kToolAddExtraItem);
    if (HasArea(add) && HasArea(extra)) {
      RGBColor panel{};
      GetThemeBkgrColor(1, true, panel);
      render->SetForeColor(panel);
      // Two rounded pieces make one panel around the buttons and the rows.
      const Rect column{add.top, add.left, extra.bottom, add.right};
      render->FillRoundRect(column, kPanelCorner * 2, 0,
                            kCornerTopLeft | kCornerTopRight | kCornerBottomRight, true);
      const Rect firstBox = ItemRect(this, kToolRowBoxItem + 1);
      const Rect firstRemove = ItemRect(this, kToolRowRemoveItem + 1);
      const Rect body{static_cast<int16_t>(firstBox.top - 5), static_cast<int16_t>(firstRemove.left - 3),
                      static_cast<int16_t>(extra.bottom + 1), add.right};
      if (HasArea(body))
        render->FillRoundRect(body, kPanelCorner * 2, 0,
                              kCornerTopLeft | kCornerBottomLeft | kCornerBottomRight, true);
    }
    RGBColor line{};
    GetThemeBkgrColor(4, false, line);
    render->SetPenColor(line);
    render->SetPenSize(1, 1);
    for (int16_t n = 1; n <= rows; ++n) {
      if (!ItemShown(this, static_cast<int16_t>(kToolRowRemoveItem + n))) continue;
      const Rect box = ItemRect(this, static_cast<int16_t>(kToolRowBoxItem + n));
      const Rect popup = ItemRect(this, static_cast<int16_t>(kToolRowConnectiveItem + n));
      const Rect remove = ItemRect(this, static_cast<int16_t>(kToolRowRemoveItem + n));
      for (int16_t x : {static_cast<int16_t>(popup.left - 3), popup.right}) {
        render->MoveTo(x, static_cast<float>(box.top - 1));
        render->LineTo(x, static_cast<float>(box.bottom + 1));
      }
      const Rect frame{box.top, remove.left, static_cast<int16_t>(box.bottom + 2), box.right};
      if (HasArea(frame)) render->FrameRoundRect(frame, kPanelCorner * 2, 0, kCornerAll);
    }
    render->RestoreState();
  }
  // The line under the entry area.
  Rect local{};
  GetLocalBounds(local);
  const auto v = static_cast<int16_t>(ToolDoc()->GetContentTop() - 1);
  DrawThemedLine(render, v, local.left, v, local.right, IsActive());
}

void THelpsMainDocView::AdjustCursor(const QuorvaEvent& event, Point p) {
  if (TQuorvaView* browser = BrowserView(); browser != nullptr && InBrowser(p)) {
    browser->AdjustCursor(event, ToBrowser(p));
    return;
  }
  TGoToDocView::AdjustCursor(event, p);
}

bool THelpsMainDocView::HitTestDivider(int16_t& kind, Point p) {
  if (TGoToDocView::HitTestDivider(kind, p)) return true;
  TQuorvaView* browser = BrowserView();
  return browser != nullptr && browser->HitTestDivider(kind, ToBrowser(p));
}

bool IsToolEntryBoxItem(int16_t item) {
  return item == kToolEntryBoxItem || (item >= kToolRowBoxItem && item <= kToolRowBoxItem + 9);
}

bool THelpsMainDocView::BuildContextMenu(int16_t itemNumber, TMenu* menu, Point clickPoint, TMenuRefArray* subMenus,
                                         TDictionary* options) {
  // A row's box has the entry's text menu, as the main entry box has.
  if (itemNumber != kToolEntryBoxItem && IsToolEntryBoxItem(itemNumber))
    return ToolDoc() != nullptr && BuildEntryContextMenu(ToolDoc(), menu, subMenus);
  const bool built = TGoToDocView::BuildContextMenu(itemNumber, menu, clickPoint, subMenus, options);
  // The entry's field command needs a field the tool has.
  if (built && itemNumber == kToolEntryBoxItem && ToolDoc() != nullptr && menu != nullptr &&
      ToolDoc()->fField > ToolDoc()->GetNumFields())
    DisableMenuItemByNum(menu, kToolEntryMenuFieldEntry);
  return built;
}

void THelpsMainDocView::DoContextMenuCommand(int16_t menuNumber, int16_t item, Point clickPoint, int16_t itemNumber,
                                             TMenu* menu, TMenuRefArray* subMenus, TDictionary* options) {
  if (menuNumber <= 0) return;
  // The chosen entry's text, read before the command may change the menu.
  std::string chosen;
  TMenu* chosenMenu = menu != nullptr && GetMenuNumber(menu) == menuNumber ? menu : nullptr;
  for (int32_t n = 1; chosenMenu == nullptr && subMenus != nullptr && n <= subMenus->Count(); ++n)
    if (TMenu* sub = subMenus->GetMenu(n); sub != nullptr && GetMenuNumber(sub) == menuNumber) chosenMenu = sub;
  if (chosenMenu == nullptr) chosenMenu = GetMenuByNumber(menuNumber);
  if (chosenMenu != nullptr) GetMenuItemTextMac(chosenMenu, item, chosen);

  if (itemNumber != kToolEntryBoxItem && IsToolEntryBoxItem(itemNumber)) {
    std::u16string title;
    if (chosenMenu != nullptr) GetMenuItemRawText(chosenMenu, item, title);
    const TPendingCommand command = EntryMenuChoice(ToolDoc(), menuNumber, item, title);
    if (command.set && gPendingCommandHook != nullptr) gPendingCommandHook(command);
  } else {
    TGoToDocView::DoContextMenuCommand(menuNumber, item, clickPoint, itemNumber, menu, subMenus, options);
  }
  TObj* sender = this;
  if (itemNumber != 0) {
    if (TControl* control = FindItemControl(this, itemNumber)) sender = control;
  }
  NotifyTutorialEx("rightClick", chosen, sender, menu, ToolDoc(), 0);
}

namespace {

// The pane view's hover answer in the terms of the text view's hit.
bool AskPaneHover(TProtoPane* pane, TTextViewHit& hit) {
  auto* view = pane != nullptr ? dynamic_cast<TProtoPaneView*>(pane->GetView()) : nullptr;
  if (view == nullptr) return false;
  HoverHitRec hover;
  hover.point = hit.point;
  hover.rect = hit.itemRect;
  if (!view->TrackHover(hover)) return false;
  hit.itemRect = hover.rect;
  hit.cursor200 = hover.headerOrLink;
  hit.iBeamAlternative = hover.shiftAlt;
  hit.cursor131 = hover.linkOrWord;
  hit.cursor135 = hover.rangeLink;
  hit.cursor202 = hover.otherView;
  hit.arrow = hover.arrow;
  hit.cursor210 = hover.programLink;
  return true;
}

}  // namespace

bool THelpsMainDocView::FindItemAt(TTextViewHit& hit) {
  THelpsMainDoc* doc = ToolDoc();
  if (!TGoToDocView::FindItemAt(hit)) return doc != nullptr && AskPaneHover(doc->fCurrentPane, hit);
  if (doc == nullptr) return true;
  hit.popup = hit.popup || PtInRect(ItemRect(this, kToolFieldPopupItem), hit.point);
  for (int32_t n = 1; n <= doc->GetPaneCount(); ++n) {
    TProtoPane* pane = doc->GetPane(n);
    if (pane == nullptr) continue;
    Rect frame{};
    pane->GetPaneFrameInDoc(frame);
    if (!PtInRect(frame, hit.point)) continue;
    AskPaneHover(pane, hit);
    break;
  }
  return true;
}

bool THelpsMainDocView::GetClickedDocument(Point p, TQuorvaModel*& document) {
  if (InBrowser(p)) {
    document = nullptr;
    return false;
  }
  document = ToolDoc();
  return document != nullptr;
}

void THelpsMainDocView::MouseDown(PointF p, const QuorvaEvent& event, int16_t& trackingKind, bool& autoScrollOff) {
  fBrowserTracking = false;
  if (ToolDoc() != nullptr && ToolDoc()->fFocusItem == kToolBrowserFilterItem) ToolDoc()->FocusItem(kEntryFieldItem, 1);
  const Point at{static_cast<int16_t>(p.v), static_cast<int16_t>(p.h)};
  if (TQuorvaView* browser = BrowserView(); browser != nullptr && InBrowser(at)) {
    PointF q = p;
    ConvertPointFloatTo(browser, q);
    browser->MouseDown(q, event, trackingKind, autoScrollOff);
    fBrowserTracking = true;
    return;
  }
  TGoToDocView::MouseDown(p, event, trackingKind, autoScrollOff);
}

void THelpsMainDocView::MouseTrack(int16_t trackingKind, PointF& previous, PointF& current, bool& handled) {
  if (TQuorvaView* browser = BrowserView(); browser != nullptr && fBrowserTracking) {
    PointF from = previous, to = current;
    ConvertPointFloatTo(browser, from);
    ConvertPointFloatTo(browser, to);
    browser->MouseTrack(trackingKind, from, to, handled);
    return;
  }
  TGoToDocView::MouseTrack(trackingKind, previous, current, handled);
}

void THelpsMainDocView::MouseUp(PointF p, int16_t trackingKind) {
  if (TQuorvaView* browser = BrowserView(); browser != nullptr && fBrowserTracking) {
    fBrowserTracking = false;
    PointF q = p;
    ConvertPointFloatTo(browser, q);
    browser->MouseUp(q, trackingKind);
    return;
  }
  TGoToDocView::MouseUp(p, trackingKind);
}

bool THelpsMainDocView::CanDragFrom(TQuorvaView* child, Point p) {
  fDragLink = TToolLinkDrag{};
  if (!IsAltKeyDown() && ToolDoc() != nullptr) {
    Point at = p;
    if (child != nullptr && child != this) child->ConvertPointTo(this, at);
    TToolLinkDrag link;
    if (FindToolRangeLink(ToolDoc(), at, link)) {
      fDragLink = link;
      ToolDoc()->fDragLinkOrigin = link.origin;
      ToolDoc()->fDragLinkKind = link.kind;
      ToolDoc()->fDragPictureNumber = link.number;
      return true;
    }
  }
  return TGoToDocView::CanDragFrom(child, p);
}

bool THelpsMainDocView::StartLinkDrag(TQuorvaView* source, const QuorvaEvent& press) {
  if (fDragLink.kind == 0) return false;
  const TToolLinkDrag link = fDragLink;
  fDragLink = TToolLinkDrag{};
  // Alt held picks the text; it drags no picture.
  if (press.alt) return true;
  if (gToolLinkDragHook == nullptr || ToolDoc() == nullptr) return false;
  WriteDebugLog("Tool window link drag " + std::to_string(link.kind) + " " + std::to_string(link.number));
  return gToolLinkDragHook(ToolDoc(), source, link);
}

TPanePrintClass THelpsMainDocView::GetPrintClass() { return &MakeHelpsPrint; }

void InstallHelpsMainDocViews() {
  TQuorvaViewClass view;
  view.create = [](TQuorvaView* parent, const Rect& bounds, TQuorvaModel* model) -> TQuorvaView* {
    return new THelpsMainDocView(parent, bounds, model);
  };
  RegisterViewClass(kEntryTool, view);
  RegisterViewClass(kEntryUserModule, view);
  InstallHelpsPaneViews();
  gMainViewDragHook = [](TQuorvaView* mainView, TQuorvaView* control, const QuorvaEvent& press) {
    auto* view = dynamic_cast<THelpsMainDocView*>(mainView);
    return view != nullptr && view->StartLinkDrag(control, press);
  };
}
