#include "documents/dialogs/about_box.h"

#include <algorithm>
#include <memory>

#include "controls/control_factory.h"
#include "documents/dialogs/dialog_doc.h"
#include "documents/export/single_verse.h"
#include "foundation/text_sizes_colours.h"
#include "framework/application/application.h"
#include "framework/documents/item_operations.h"
#include "framework/documents/window.h"
#include "framework/target/target_window.h"
#include "platform/drawing/render.h"
#include "platform/drawing/themed_painting.h"
#include "platform/drawing/view_units.h"
#include "platform/text/text_services.h"
#include "platform/services/clipboard.h"
#include "platform/windows/window.h"
#include "text/layout/text_object.h"
#include "framework/services/module_titles.h"
#include "platform/data/dialog_items.h"
#include "platform/text/string_lists.h"

namespace {

constexpr int16_t kAboutTextSize = 10;
constexpr int16_t kAboutVersionList = 360;

void AppendStyled(TSingleVerse& verse, const std::string& text, uint8_t face) {
  verse.AppendString(text);
  verse.ApplyStyle(0, static_cast<int32_t>(text.size()), std::string(), kAboutTextSize, face, false, false, RGBColor{},
                   0, 0, false, false, false);
}

}  // namespace

std::string AboutHeading(const TAboutBoxInfo& info, const std::string& title) {
  std::string heading = info.longName;
  if (title != info.shortName) heading += " (" + info.shortName + ")";
  return heading + "\r\r";
}

void BuildAboutVerse(const TAboutBoxInfo& info, const std::string& title, const std::string& versionLine,
                     TSingleVerse& verse) {
  verse.fHasUTF8Chars = info.utf8Text;
  AppendStyled(verse, AboutHeading(info, title), 1);
  AppendStyled(verse, info.infoText, 0);
  // Old module layouts carry no trustworthy version text.
  if (info.utf8Text && !info.versionText.empty()) AppendStyled(verse, "\r" + versionLine, 2);
}

int32_t AboutExtraWidth(int32_t titleRight, int32_t copyLeft) { return std::max(0, titleRight - copyLeft + 4); }

int32_t AboutBoxHeight(int32_t textHeight) {
  if (textHeight < 66) return 150;
  return std::min(textHeight + 84, 700);
}

Point PlaceAboutBox(int32_t width, int32_t height, const Rect& w, const Rect* ownerFrame, const Point* mouse) {
  int32_t left = 0;
  int32_t top = 0;
  const auto keepTop = [&] { top = std::max<int32_t>(w.top, std::min<int32_t>(top, w.bottom - height)); };
  if (mouse != nullptr) {
    left = mouse->h + 40;
    top = mouse->v - height / 2 + 10;
    keepTop();
  } else if (ownerFrame != nullptr) {
    left = (ownerFrame->left + ownerFrame->right - width) / 2;
    top = (ownerFrame->top + ownerFrame->bottom - height) / 2;
    left = std::max<int32_t>(w.left, std::min<int32_t>(left, w.right - width));
    keepTop();
  } else {
    left = (w.left + w.right - width) / 2;
    top = (w.top + w.bottom - height) / 2;
  }
  return Point{static_cast<int16_t>(top), static_cast<int16_t>(left)};
}

std::string AboutCopyText(const std::string& title, const TSingleVerse& verse) {
  return title + "\r" + verse.Text();
}

TAboutTextDlg::TAboutTextDlg(TQuorvaModel* owner, const TAboutBoxInfo& info, TObj* picture, bool floating)
    : TProtoGraphDoc(owner, kAboutBoxDocKind), fInfo(info), fPicture(picture), fFloating(floating) {
  if (!GetModuleTitle(info.shortName, fTitle) || fTitle.empty()) fTitle = info.shortName;
  fAboutVerse = new TSingleVerse();
  std::string version;
  if (info.utf8Text && !info.versionText.empty()) {
    bool found = false;
    GetListStringUTF8(kAboutVersionList, 1, found, version);
    if (!found || version.empty()) version = "Version %@";
    const size_t at = version.find("%@");
    if (at != std::string::npos) version.replace(at, 2, info.versionText);
  }
  BuildAboutVerse(fInfo, fTitle, version, *fAboutVerse);
}

TAboutTextDlg::~TAboutTextDlg() { delete fAboutVerse; }

TControlItemInfo* TAboutTextDlg::GetItemInfo(int16_t item) {
  switch (item) {
    case kAboutTitleItem: {
      auto* t = new TThemeTextItemInfo();
      t->fThemeText = fTitle;
      t->fFontName = "Georgia";
      t->fFontSize = 16;
      t->fPlaceRect = Rect{16, 16, 16, 16};
      return t;
    }
    case kAboutCopyItem: {
      auto* b = new TIconItemInfo();
      b->fName = "copyBtn";
      b->fIconNum = 331;
      b->fWidth = 20;
      b->SetTitleAndHelpRef(8300, 9);
      b->fSide = 1;
      b->fAlign = 2;
      b->fInside = true;
      b->fOffsetH = 12;
      b->fOffsetV = 16;
      return b;
    }
    case kAboutPictureItem: {
      auto* p = new TPictureItemInfo();
      p->fWidth = 80;
      p->fHeight = 80;
      p->fPlaceRect = Rect{62, 5, 142, 85};
      return p;
    }
    default: return TProtoGraphDoc::GetItemInfo(item);
  }
}

Point AboutBoxSize(int32_t textHeight, int32_t extraWidth) {
  return Point{static_cast<int16_t>(AboutBoxHeight(textHeight)), static_cast<int16_t>(450 + extraWidth)};
}

namespace {

constexpr int16_t kAboutTextColourKind = 12;

// A scratch text holding the verse, laid out in r.
std::unique_ptr<TText> LayOutAboutText(const TSingleVerse& verse, TRender* render, const BWRect& r) {
  auto text = std::make_unique<TText>();
  RGBColor colour;
  GetThemeBkgrColor(kAboutTextColourKind, true, colour);
  text->Init(nullptr, render, r, "System", 12, colour, false);
  verse.CopyToText(*text, false);
  text->UpdateLayout();
  return text;
}

}  // namespace

int32_t MeasureAboutText(const TSingleVerse& verse, int32_t extraWidth) {
  std::unique_ptr<TRender> render(NewRender());
  const BWRect r{80, static_cast<float>(446 + extraWidth), 0, 3000};
  std::unique_ptr<TText> text = LayOutAboutText(verse, render.get(), r);
  if (text->fLines == nullptr || text->fLines->Count() == 0) return 0;
  return text->fLines->Get(text->fLines->Count())->total;
}

TAboutTextDlg* TAboutTextDlg::Open(const TAboutBoxInfo& info, TObj* picture, TDocument* owner, const Point* mouse,
                                   bool floating) {
  TApplication* app = TheApplication();
  const bool startingUp = app != nullptr && !app->fStarted;
  auto* dialog = new TAboutTextDlg(nullptr, info, picture, floating);
  TTargetWindow* window = nullptr;
  TQuorvaHybrid* zone = nullptr;
  OpenDocumentWindow(dialog, startingUp ? 201 : 300, nullptr, startingUp, floating && !startingUp,
                     !floating && !startingUp, false, window, zone);
  if (window != nullptr && dialog->GetWindow() == nullptr) dialog->fWindow = window;
  TQuorvaView* view = dialog->GetView();
  TControl* control = nullptr;
  for (int16_t item : {kAboutTitleItem, kAboutCopyItem}) {
    TControlItemInfo* description = dialog->GetItemInfo(item);
    if (view != nullptr) CreateControlOfKind(item, Rect{0, 0, 20, 80}, description, control, view);
    delete description;
  }
  std::string title = dialog->fTitle;
  NormalizeMacText(title, true);
  if (view != nullptr) {
    SetItemText(view, kAboutTitleItem, title);
    for (int16_t item : {kAboutTitleItem, kAboutCopyItem}) {
      ResetItem(item, view);
      ShowItem(view, item, true);
    }
  }
  Rect titleRect;
  Rect copyRect;
  GetViewItemRect(view, kAboutTitleItem, titleRect);
  GetViewItemRect(view, kAboutCopyItem, copyRect);
  const int32_t extra = view != nullptr ? AboutExtraWidth(titleRect.right, copyRect.left) : 0;
  const Point size = AboutBoxSize(MeasureAboutText(*dialog->fAboutVerse, extra), extra);
  if (window != nullptr) {
    if (floating) window->SetSize(size.h, size.v, true, false);
    else window->SetContentSize(size.h, size.v);
    Rect ownerFrame;
    const Rect* ownerPtr = nullptr;
    TQuorvaWindow* ownerWindow = owner != nullptr ? owner->GetWindow() : nullptr;
    Rect work;
    GetScreenWorkArea(ownerWindow != nullptr ? ownerWindow->GetNativeWindow() : nullptr, work);
    if (work.right <= work.left) work = Rect{0, 0, 768, 1024};
    if (ownerWindow != nullptr) {
      TRect r;
      ownerWindow->GetRestoredContentRect(r);
      ownerFrame = Rect{static_cast<int16_t>(r.Top), static_cast<int16_t>(r.Left), static_cast<int16_t>(r.Bottom),
                        static_cast<int16_t>(r.Right)};
      ownerPtr = &ownerFrame;
    }
    const Point at = PlaceAboutBox(size.h, size.v, work, ownerPtr, mouse);
    // Opened at the mouse, the box points at it from the middle of its left edge.
    if (mouse != nullptr) window->SetPointerPosition(size.v / 2 + 10000);
    window->MoveWindowTo(at.h, at.v, true);
  }
  if (picture != nullptr && view != nullptr) {
    TControlItemInfo* description = dialog->GetItemInfo(kAboutPictureItem);
    CreateControlOfKind(kAboutPictureItem, Rect{62, 5, 142, 85}, description, control, view);
    delete description;
    ResetItem(kAboutPictureItem, view);
    ShowItem(view, kAboutPictureItem, true);
  }
  // Shown even during start-up, and selected.
  const bool started = app != nullptr && app->fStarted;
  if (app != nullptr) app->fStarted = true;
  dialog->ShowWindow();
  if (app != nullptr) app->fStarted = started;
  if (view != nullptr) view->Invalidate();
  return dialog;
}

void TAboutTextDlg::DoItemHit(int16_t item, const QuorvaEvent& event) {
  if (item == kAboutCopyItem) {
    CopyAboutText();
    return;
  }
  TProtoGraphDoc::DoItemHit(item, event);
}

void TAboutTextDlg::CopyAboutText() {
  if (fAboutVerse == nullptr) return;
  std::string title;
  GetDocItemText(this, kAboutTitleItem, title);
  if (title.empty()) title = fTitle;
  TSingleVerse copy;
  copy.fHasUTF8Chars = fAboutVerse->fHasUTF8Chars;
  copy.AppendString(AboutCopyText(title, *fAboutVerse));
  if (!ClearAndGetCurrentClipboardOK()) return;
  Rect bounds;
  if (GetView() != nullptr) GetView()->GetLocalBounds(bounds);
  copy.CopyVersesToClipboard(nullptr, false, bounds.right - bounds.left);
}

void TAboutTextDlgView::Draw(bool& drawn) {
  TOverlayDocView::Draw(drawn);
  TRender* render = GetRender();
  auto* dialog = dynamic_cast<TAboutTextDlg*>(GetModel());
  if (render == nullptr) return;
  Rect b;
  GetLocalBounds(b);
  render->SaveState();
  render->ClipRect(b);
  PaintRectColorKind(*render, Rect{b.top, b.left, static_cast<int16_t>(b.top + 52), b.right}, true);
  if (dialog != nullptr && dialog->fAboutVerse != nullptr) {
    const BWRect area{static_cast<float>(b.left + 80), static_cast<float>(b.right - 4), static_cast<float>(b.top + 74),
                      static_cast<float>(b.bottom - 4)};
    std::unique_ptr<TText> text = LayOutAboutText(*dialog->fAboutVerse, render, area);
    text->Draw(area);
  }
  render->RestoreState();
  drawn = true;
}
