#include "controls/popup_menu.h"

#include <algorithm>
#include <cmath>

#include "controls/control_pictures.h"
#include "controls/icon_popup.h"
#include "foundation/text_convert.h"
#include "foundation/text_sizes_colours.h"
#include "foundation/typed_arrays.h"
#include "framework/documents/document.h"
#include "framework/documents/hybrid.h"
#include "framework/documents/item_operations.h"
#include "platform/data/dialog_items.h"
#include "platform/drawing/geometry.h"
#include "platform/drawing/render.h"
#include "platform/drawing/themed_painting.h"
#include "platform/images/pictures.h"
#include "platform/fonts/system_font.h"
#include "platform/menus/menu_items.h"
#include "platform/menus/menus.h"
#include "platform/text/string_lists.h"
#include "platform/windows/native_window.h"
#include "platform/windows/window.h"

int32_t (*gComboTextWidth)(const std::u16string& text) = nullptr;

namespace {

// The control kind and default height of a popup item kind.
int16_t PopupKind(const TPopupMenuItemInfo& info, int16_t& height) {
  switch (info.GetKind()) {
    case kCompactPopup16ItemKind: height = 16; return kKindPopupMenu;
    case kCompactPopup21ItemKind: height = 21; return kKindPopupLarge;
    case kCompactPopup15ItemKind: height = 15; return kKindPopupSmallBold;
    default:
      height = info.fSmall ? 16 : 21;
      return info.fSmall ? kKindComboSmall : kKindComboRegular;
  }
}

Rect PopupBounds(const TPopupMenuItemInfo& info, Rect r) {
  int16_t height = 0;
  PopupKind(info, height);
  if (r.bottom - r.top > 0) height = static_cast<int16_t>(r.bottom - r.top);
  r.bottom = static_cast<int16_t>(r.top + height);
  return r;
}

int16_t PopupKindOf(const TPopupMenuItemInfo& info) {
  int16_t height = 0;
  return PopupKind(info, height);
}

// The combo box's list as the menu fills it.
class TPopupComboList final : public TMenuComboTarget {
 public:
  explicit TPopupComboList(TPopupMenu* popup) : fPopup(popup) {}
  void ResetContent() override { fPopup->fEntries.clear(); }
  int32_t AddString(const std::u16string& text) override {
    fPopup->fEntries.push_back(text);
    return static_cast<int32_t>(fPopup->fEntries.size()) - 1;
  }
  void SetItemData(int32_t, TMenuItem*) override {}
  int32_t TextWidth(const std::u16string& text) override {
    return gComboTextWidth != nullptr ? gComboTextWidth(text) : 0;
  }
  void SetDroppedWidth(int32_t pixels) override { fPopup->fDroppedWidth = pixels; }
  int32_t ScaleFactor() override { return 96; }

 private:
  TPopupMenu* fPopup;
};

// A button's text without its mnemonic marks: "&&" stays as one '&'.
std::u16string WithoutMnemonics(const std::u16string& text) {
  std::u16string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != u'&') {
      out += text[i];
    } else if (i + 1 < text.size() && text[i + 1] == u'&') {
      out += u'&';
      ++i;
    }
  }
  return out;
}

}  // namespace

TPopupMenu::TPopupMenu(TQuorvaView* parent, const TPopupMenuItemInfo& info, const Rect& bounds,
                       int32_t itemNumber)
    : TTargetControl(parent, itemNumber, PopupKindOf(info), PopupBounds(info, bounds)) {
  fMenuID = info.fMenuID;
  fButtonForm = Kind() >= kKindPopupSmallBold && Kind() <= kKindPopupMenu;
  fItemKind = fButtonForm ? info.GetKind() : kComboPopupItemKind;
  fTitle = MacRomanToUStr(info.fTitle);
  fFlat = info.fFlag2;
  fDisabledEntries = new TBooleanArray();
  fValue = info.fInitialItem > 0 ? info.fInitialItem : 1;
  RebuildMenu();
  fCheckedEntry = fValue;
  fListSelection = fValue - 1;
  Create();
  // The small pill is the one bold popup.
  SetControlFont(fItemKind == kCompactPopup15ItemKind, info.fSmall, false, false);
}

TPopupMenu::~TPopupMenu() { delete fDisabledEntries; }

void TPopupMenu::GetCreateParams(std::u16string& title, uint32_t& exStyle, uint32_t& style,
                                 std::string& className) {
  TTargetControl::GetCreateParams(title, exStyle, style, className);
  if (fButtonForm) {
    className = "BUTTON";
    title = fTitle.empty() ? fText : fTitle;
    style |= 0x1002Bu;  // text at the left, owner-drawn, tab stop
    return;
  }
  className = "ComboBox";
  style |= 0x210253u;  // drop-down list, owner-drawn fixed, with strings, scroll bar, tab stop
}

void TPopupMenu::SetValue(int32_t value) {
  fValue = value;
  fCheckedEntry = value;
  fListSelection = value - 1;
  SyncWindow();
}

int32_t TPopupMenu::GetPreferredWidth() {
  if (fItemKind != kCompactPopup16ItemKind && fItemKind != kCompactPopup15ItemKind) {
    return TTargetControl::GetPreferredWidth();
  }
  const bool interfaceFont = fItemKind == kCompactPopup16ItemKind;
  std::u16string text;
  GetTextW(text);
  int32_t width = static_cast<int32_t>(text.size()) * (interfaceFont ? 6 : 5);
  if (TRender* render = GetRender(); render != nullptr && !text.empty()) {
    std::string font;
    GetSystemFontName(font);
    render->SaveState();
    render->SetFont(font, 0, interfaceFont ? 11.0f : 10.0f);
    int32_t height = 0;
    render->MeasureTextInt(text, width, height);
    render->RestoreState();
  }
  return width + (interfaceFont ? 17 : 20);
}

void TPopupMenu::SetMenuItemColor(int32_t index, const RGBColor& colour) {
  if (index < 1) return;
  auto held = std::find_if(fSwatches.begin(), fSwatches.end(), [index](const auto& s) { return s.first == index; });
  if (held != fSwatches.end()) {
    held->second = colour;
  } else {
    fSwatches.emplace_back(index, colour);
  }
  if (index == fCheckedEntry) SetValue(index);
}

bool TPopupMenu::EntrySwatch(int32_t index, RGBColor& colour) const {
  for (const auto& [entry, c] : fSwatches) {
    if (entry == index) {
      colour = c;
      return true;
    }
  }
  return false;
}

bool TPopupMenu::IsEntryDisabled(int32_t entry) const {
  return fDisabledEntries != nullptr && fDisabledEntries->Get(entry);
}

void TPopupMenu::TakeEntries(TMenu* menu) {
  fEntries.clear();
  fDisabledEntries->Clear();
  const int32_t count = menu != nullptr ? menu->CountItems() : 0;
  for (int32_t i = 1; i <= count; ++i) {
    std::u16string text;
    GetMenuItemTitle(menu, static_cast<int16_t>(i), text);
    UndoubleAmpersands(text);
    fEntries.push_back(text);
    fDisabledEntries->Put(!IsMenuItemEnabled(menu, static_cast<int16_t>(i)), i);
  }
}

void TPopupMenu::RebuildMenu() {
  TMenu* menu = NewUntitledPopupMenu();
  if (GetItemNumber() != 0) FillControlMenu(this, menu);
  TakeEntries(menu);
  FreeMenu(menu);
  // A model that is not ready yet has no entries: the value (the popup's
  // initial entry) waits for them. A shorter list starts again at entry 1.
  if (!fEntries.empty() && (fValue < 1 || fValue > static_cast<int32_t>(fEntries.size()))) fValue = 1;
  fListSelection = fValue - 1;
  SyncWindow();
}

void TPopupMenu::RebuildChoices() {
  if (fButtonForm) return;
  TMenu* menu = NewUntitledPopupMenu();
  FillComboFromMenu(this, fDisabledEntries, fValue, menu);
  FreeMenu(menu);
  SyncWindow();
}

void TPopupMenu::SetMenu(TMenu* menu) {
  TakeEntries(menu);
  FreeMenu(menu);
  SyncWindow();
}

void TPopupMenu::GetMenuItemTextW(int32_t index, std::u16string& text) {
  text = index >= 1 && index <= GetMaximum() ? fEntries[static_cast<size_t>(index) - 1] : std::u16string();
}

void TPopupMenu::GetMenuItemText(int32_t index, std::string& text) {
  std::u16string wide;
  GetMenuItemTextW(index, wide);
  text = UStrToMacRoman(wide);
}

void TPopupMenu::GetTextW(std::u16string& text) { GetMenuItemTextW(fValue, text); }

int32_t TPopupMenu::FindMenuEntry(const std::string& text) {
  const std::u16string wanted = MacRomanToUStr(text);
  auto it = std::find(fEntries.begin(), fEntries.end(), wanted);
  return it == fEntries.end() ? 0 : static_cast<int32_t>(it - fEntries.begin()) + 1;
}

int32_t TPopupMenu::FindMenuItem(const std::string& text) { return FindMenuEntry(text); }

void TPopupMenu::SetTextW(const std::u16string& text) {
  RebuildMenu();
  auto it = std::find(fEntries.begin(), fEntries.end(), text);
  if (it != fEntries.end()) SetValue(static_cast<int32_t>(it - fEntries.begin()) + 1);
}

void TPopupMenu::SetText(const std::string& macRoman) { SetTextW(MacRomanToUStr(macRoman)); }

void TPopupMenu::NativeChosen(int32_t index) {
  if (index < 0) {
    if (fOwnerDoc != nullptr) ReportMenuCancelled(this);
    return;
  }
  fListSelection = index;
  DoClick(BlankEvent());
}

bool AcceptComboChoice(TPopupMenu* popup, int32_t listIndex, int32_t& checked, int32_t& choice) {
  checked = popup->GetCheckedItem();
  const bool acceptable = listIndex >= 0 && listIndex < popup->GetMaximum() &&
                          !popup->IsEntryDisabled(listIndex + 1) &&
                          popup->fEntries[static_cast<size_t>(listIndex)] != u"-";
  if (acceptable) {
    choice = listIndex + 1;
    return true;
  }
  choice = checked;
  popup->fListSelection = checked - 1;
  return false;
}

void FillComboFromMenu(TPopupMenu* popup, TBooleanArray* disabled, int32_t value, TMenu*& menu) {
  if (popup == nullptr || menu == nullptr) return;
  FillControlMenu(popup, menu);
  if (menu->CountItems() == 0) return;
  TPopupComboList list(popup);
  FillComboBoxFromMenu(menu, &list, disabled);
  if (value >= 0) popup->fListSelection = value - 1;
}

TGrammaticalTagPopup::TGrammaticalTagPopup(TQuorvaView* parent, const TPopupMenuItemInfo& info,
                                           const Rect& bounds, int32_t itemNumber)
    : TPopupMenu(parent, info, bounds, itemNumber) {
  SetTagList(this, 0, 1, false);
}

void TGrammaticalTagPopup::GetText(std::string& macRoman) { GetTagText(this, fTagValue, macRoman); }

void SetTagList(TPopupMenu* popup, int16_t listId, int32_t tagValue, bool flag) {
  auto* tags = dynamic_cast<TGrammaticalTagPopup*>(popup);
  if (tags == nullptr) return;
  tags->fTagListID = listId;
  tags->fTagValue = tagValue;
  tags->fTagFlag = flag;
}

void GetTagListInfo(TPopupMenu* popup, int32_t& tagValue, bool& flag) {
  auto* tags = dynamic_cast<TGrammaticalTagPopup*>(popup);
  tagValue = tags != nullptr ? tags->fTagValue : 1;
  flag = tags != nullptr && tags->fTagFlag;
}

void GetTagText(TPopupMenu* popup, int32_t value, std::string& macRoman) {
  auto* tags = dynamic_cast<TGrammaticalTagPopup*>(popup);
  macRoman = " ";
  if (tags != nullptr && value > 1) GetListStringMac(tags->fTagListID, static_cast<int16_t>(value - 1), macRoman);
}

TProgressBar::TProgressBar(TQuorvaView* parent, const Rect& bounds, int32_t itemNumber, bool indeterminate)
    : TTargetControl(parent, itemNumber, indeterminate ? kKindIndeterminateProgress : kKindProgress, bounds) {
  fMaximum = 100;
  Create();
}

void TProgressBar::GetCreateParams(std::u16string& title, uint32_t& exStyle, uint32_t& style,
                                   std::string& className) {
  TTargetControl::GetCreateParams(title, exStyle, style, className);
  className = "msctls_progress32";
  if (IsIndeterminate()) style |= 0x8u;  // marquee
}

void TProgressBar::SetValue(int32_t value) {
  fValue = std::clamp(value, fMinimum, std::max(fMinimum, fMaximum));
  SyncWindow();
}

void TProgressBar::SetMaximum(int32_t maximum) {
  fMaximum = maximum;
  SyncWindow();
}

TSeparatorLineControl::TSeparatorLineControl(TQuorvaView* parent, const Rect& bounds, int32_t itemNumber)
    : TTargetControl(parent, itemNumber, kKindSeparator, bounds) {
  Create();
}

void TSeparatorLineControl::GetCreateParams(std::u16string& title, uint32_t& exStyle, uint32_t& style,
                                            std::string& className) {
  TTargetControl::GetCreateParams(title, exStyle, style, className);
  className = "STATIC";
  title.clear();
  style |= 0x10u;  // etched horizontal line
}

TPictureControl::TPictureControl(TQuorvaView* parent, const Rect& bounds, int32_t itemNumber, int16_t picture)
    : TTargetControl(parent, itemNumber, kKindPicture, bounds) {
  fValue = picture;
  Create();
}

void TPictureControl::GetCreateParams(std::u16string& title, uint32_t& exStyle, uint32_t& style,
                                      std::string& className) {
  TTargetControl::GetCreateParams(title, exStyle, style, className);
  className = "STATIC";
  title.clear();
  style |= 0xEu;  // picture
}

TPictureControl::TPictureControl(TQuorvaView* parent, const TPictureItemInfo& info, const Rect& bounds,
                                 int32_t itemNumber)
    : TTargetControl(parent, itemNumber, kKindPicture, bounds) {
  fValue = info.fPictNum;
  fPictureKind = info.fResType;
  fPicture = info.fPicture;
  fShadow = info.fFlag;
  Create();
}

void TPictureControl::Draw(bool& drawn) {
  drawn = false;
  TRender* render = GetRender();
  TQuorvaPic* picture =
      fPicture != nullptr ? fPicture : GetControlPicture(static_cast<int16_t>(fValue), fPictureKind);
  if (render == nullptr || picture == nullptr || !picture->HasImage()) return;
  Rect local;
  GetLocalBounds(local);
  if (fShadow) render->SetShadow(4, -2, 2, 0.5f);
  picture->fKeepAspect = true;
  picture->Draw(local, render);
  render->ClearShadow();
  drawn = true;
}

void TPopupMenu::DoClick(const QuorvaEvent& event) {
  if (!fButtonForm) {
    fCheckedEntry = fValue;
    int32_t checked = 0;
    int32_t choice = 0;
    AcceptComboChoice(this, fListSelection, checked, choice);
    if (choice < 0) {
      if (fOwnerDoc != nullptr) ReportMenuCancelled(this);
      return;
    }
    SetValue(choice);
    fCheckedEntry = checked;
    ControlHit(this, event);
    return;
  }
  const int32_t remembered = fValue;
  TMenu* menu = NewUntitledPopupMenu();
  FillControlMenu(this, menu);
  menu->CollectSubMenus(menu);  // registers them
  NumberSubmenus(menu, this);
  for (const auto& [entry, colour] : fSwatches) {
    if (entry <= menu->CountItems()) ::SetMenuItemColor(menu, static_cast<int16_t>(entry), colour);
  }
  SetValue(remembered);
  const bool empty = menu->CountItems() == 0;
  const int32_t id = empty || gIconPopupTrack == nullptr ? -1 : gIconPopupTrack(menu, event.where.v, event.where.h);
  FreeMenu(menu);
  fSubmenuHandles.assign(1, nullptr);  // the menu is gone
  Invalidate();
  // The keys go back to the window the popup sits in, not to the menu's.
  TQuorvaWindow* window = GetWindow();
  if (TNativeWindow* native = window != nullptr ? window->GetNativeWindow() : nullptr) native->SetFocus();
  if (id < 0) {
    if (fOwnerDoc != nullptr) ReportMenuCancelled(this);
    return;
  }
  const int32_t checked = fCheckedEntry;
  SetValue(static_cast<int16_t>(id & 0xFFFF));
  fCheckedEntry = checked;
  // In a document window the document's focus item takes the keys again;
  // done before the hit, which may close the document.
  if (window != nullptr && window->GetKind() == kDocumentWindowKind && fOwnerDoc != nullptr) {
    SetItemKeyFocus(fOwnerDoc->GetView(), fOwnerDoc->fFocusItem, 0, true);
  }
  ControlHit(this, event);
}

void DrawPopupArrow(TRender& render, const Rect& box, const RGBColor& colour) {
  if (DrawControlPicture(&render, kPopupArrowPicture, box)) return;
  render.SaveState();
  render.PenNormal();
  render.SetForeColor(colour);
  const float centre = (box.left + box.right) / 2.0f;
  const int16_t rows = static_cast<int16_t>((box.right - box.left) / 3);
  const float top = static_cast<float>((box.top + box.bottom - rows) / 2);
  for (int16_t row = 0; row < rows; ++row) {
    const float half = (rows - row) * 1.0f;
    render.PaintRectF(BWRect{centre - half, centre + half, top + row, top + row + 1});
  }
  render.RestoreState();
}

namespace {

constexpr int16_t kSwatchWidth = 23;

// The shown entry's colour swatch at the left of a button's face, edged a
// unit wide in the ink, and the text after it up to the arrow.
void DrawFaceSwatch(TRender& render, const Rect& face, const RGBColor& colour, const std::u16string& text,
                    const RGBColor& ink, int16_t arrowLeft) {
  const int16_t height = static_cast<int16_t>(face.bottom - face.top);
  const int16_t side = static_cast<int16_t>(std::max(4, height - 8));
  Rect box;
  box.top = static_cast<int16_t>(face.top + (height - side) / 2);
  box.bottom = static_cast<int16_t>(box.top + side);
  box.left = static_cast<int16_t>(face.left + 4);
  box.right = static_cast<int16_t>(box.left + kSwatchWidth);
  render.SaveState();
  render.PenNormal();
  render.SetForeColor(ink);
  render.DoPaintRect(box);
  render.SetForeColor(colour);
  render.DoPaintRect(Rect{static_cast<int16_t>(box.top + 1), static_cast<int16_t>(box.left + 1),
                          static_cast<int16_t>(box.bottom - 1), static_cast<int16_t>(box.right - 1)});
  std::u16string title = text;
  if (!title.empty()) {
    std::string font;
    GetSystemFontName(font);
    render.SetFont(font, 0, 11.0f);
    render.TruncateText(static_cast<float>(arrowLeft - box.right - 8), title);
  }
  if (!title.empty()) {
    float ascent = 0, descent = 0, leading = 0;
    render.GetFontInfo(ascent, descent, leading);
    const auto baseline = static_cast<int16_t>(std::lround((face.top + face.bottom + ascent - descent) / 2.0));
    render.DrawText(title, Pt(static_cast<int16_t>(box.right + 4), baseline));
  }
  render.RestoreState();
}

}  // namespace

void TPopupMenu::Draw(bool& drawn) {
  TRender* render = GetRender();
  drawn = render != nullptr;
  if (render == nullptr || !fButtonForm) return;
  std::u16string text = fTitle;
  if (text.empty()) GetTextW(text);
  text = WithoutMnemonics(text);
  Rect local;
  GetLocalBounds(local);
  const bool active = IsActive();
  // A chosen entry with a colour shows its swatch on the face, the text after it.
  RGBColor swatch{};
  const bool hasSwatch = EntrySwatch(fCheckedEntry, swatch);
  const std::u16string faceText = hasSwatch ? std::u16string() : text;
  render->SaveState();
  Rect arrowBox;
  switch (fItemKind) {
    case kCompactPopup21ItemKind:
      DrawPopupButtonGrey(*render, faceText, local, nullptr);
      arrowBox = PictureBoxAtRight(local, 12, 5);
      text.clear();  // this look shows no text
      break;
    case kCompactPopup15ItemKind:
      DrawPopupButtonPill(*render, faceText, local, nullptr, active);
      arrowBox = PictureBoxAtRight(local, 10, 3);
      break;
    default:
      DrawPopupButtonFlat(*render, faceText, local, nullptr, active, fFlat);
      arrowBox = PictureBoxAtRight(local, 12, 4);
      break;
  }
  RGBColor ink{};
  GetThemeBkgrColor(12, active, ink);
  if (hasSwatch) DrawFaceSwatch(*render, local, swatch, text, ink, arrowBox.left);
  DrawPopupArrow(*render, arrowBox, ink);
  render->RestoreState();
}
