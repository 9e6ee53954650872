// The navigation document's side of workbook blanks: drawing a blank's frame
// and stored answer in a tool pane, closing the answer field, the field's
// keyboard language and the export of a tool's answers.

#include "panes/navigation/goto_blanks.h"

#include <algorithm>
#include <memory>

#include "controls/control_factory.h"
#include "documents/views/text_view_controller.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/text_convert.h"
#include "foundation/text_sizes_colours.h"
#include "framework/documents/item_operations.h"
#include "framework/services/alert_routing.h"
#include "framework/services/keyboard_shortcuts.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/tool_answers.h"
#include "panes/core/pane_procedures.h"
#include "panes/core/proto_pane.h"
#include "panes/navigation/goto_doc.h"
#include "panes/navigation/tool_links.h"
#include "panes/tools/blank_drawing.h"
#include "panes/tools/tool_blanks.h"
#include "platform/drawing/palette_colours.h"
#include "platform/drawing/render.h"
#include "platform/menus/menu_items.h"
#include "platform/menus/menus.h"
#include "platform/text/string_lists.h"
#include "framework/documents/control.h"
#include "framework/documents/hybrid.h"
#include "platform/data/dialog_items.h"
#include "framework/records/typed_lists.h"
#include "text/layout/text_object.h"
#include "text/user/layout_hooks.h"
#include "text/user/text_group.h"
#include "text/user/text_rows.h"
#include "text/user/user_text.h"

namespace {

constexpr int16_t kKeyboardList = 9475;
constexpr int16_t kKeyboardShortcutList = 12814;
constexpr int16_t kExportList = 400;
constexpr int16_t kAnswersNameEntry = 250;
constexpr int16_t kAnswersTypeEntry = 251;
constexpr int16_t kAnswersFormat = 3;
const char* const kBlankFieldFontName = "Quorvandel";

bool IsToolPane(TProtoPane* pane) {
  return pane != nullptr && (pane->GetPaneKind() == kToolPane || IsHorizToolPane(pane));
}

THelpsVersion* PaneTool(TProtoPane* pane) {
  TProtoVersion* module = nullptr;
  if (pane == nullptr || !GetPaneToolModule(pane, module)) return nullptr;
  return dynamic_cast<THelpsVersion*>(module);
}

void DrawBlankHook(TUserDocument* document, TText* text, int32_t blank, const PointF& pen) {
  if (auto* doc = dynamic_cast<TGoToDoc*>(document)) doc->DrawToolBlank(text, blank, pen);
}

bool (*gOtherReservedBlocks)(TUserDocument*) = nullptr;

bool ReservesRoom(TUserDocument* document) {
  if (auto* doc = dynamic_cast<TGoToDoc*>(document)) return doc->AllowsTextDrag();
  if (gOtherReservedBlocks != nullptr) return gOtherReservedBlocks(document);
  return document != nullptr && document->AllowsReservedBlocks();
}

}  // namespace

void InstallGoToBlankHooks() {
  gTextDrawHooks.drawBlank = DrawBlankHook;
  // A click on a blank opens the answer field; a click elsewhere closes it.
  gToolLinkHooks.showBlankField = [](TGoToDoc* doc, const Rect& field, const std::string& answer) {
    doc->ShowBlankField(field, answer);
  };
  gToolLinkHooks.closeBlankEditor = [](TGoToDoc* doc) { doc->CloseBlankEditor(); };
  if (gTextDocumentHooks.allowsReservedBlocks != ReservesRoom) {
    gOtherReservedBlocks = gTextDocumentHooks.allowsReservedBlocks;
    gTextDocumentHooks.allowsReservedBlocks = ReservesRoom;
  }
}

bool TGoToDoc::FindBlankPane(TText* text, TProtoPane*& pane, TMultiText*& row) {
  pane = nullptr;
  row = nullptr;
  if (text == nullptr) return false;
  for (int32_t n = 1; n <= GetPaneCount(); ++n) {
    TProtoPane* candidate = GetPane(n);
    if (!IsToolPane(candidate)) continue;
    TUserTextGrp* group = candidate->GetPaneText();
    if (group == nullptr) continue;
    for (int32_t r = 1; r <= group->RowCount(); ++r) {
      TMultiText* each = group->Row(r);
      if (each == nullptr) continue;
      for (int32_t c = 1; c <= each->fTextCount; ++c)
        if (each->Text(c) == text) {
          pane = candidate;
          row = each;
          return true;
        }
    }
  }
  return false;
}

void TGoToDoc::DrawToolBlank(TText* text, int32_t blank, const PointF& pen) {
  if (fBlanksOff || text == nullptr || !text->fBlanks || text->fRender == nullptr) return;
  TProtoPane* pane = nullptr;
  TMultiText* row = nullptr;
  if (!FindBlankPane(text, pane, row)) return;
  THelpsVersion* tool = PaneTool(pane);
  TToolBlanks* store = tool != nullptr ? tool->GetAnswers() : nullptr;
  const int32_t position = text->fBlanks->GetCharPos(blank);
  const int32_t type = text->fBlanks->GetBlankType(blank);
  // In a row of several columns a blank's place counts the earlier columns'
  // texts, each with its separator.
  int32_t rowPosition = position;
  for (int32_t c = 1; row != nullptr && c <= row->fTextCount && row->Text(c) != text; ++c)
    if (const TText* earlier = row->Text(c)) rowPosition += earlier->fLength + 1;
  int16_t height = 0;
  const int16_t width = GetReservedExtent(*text, position, 0, height);
  if (width <= 0) return;
  const TStyleElem* style = text->Style(text->fRuns[static_cast<size_t>(
      std::clamp(text->RunOfChar(position + 1), 1, std::max(text->fRunCount, 1)) - 1)].fStyle);
  const float lineHeight = style != nullptr && style->stHeight > 0 ? style->stHeight : height;
  Rect drawing{};
  text->fRender->GetDrawingBounds(drawing);
  const float boundsRight = drawing.right > drawing.left ? drawing.right : text->fDestRect.right;
  TRender* render = text->fRender;
  BWRect frame;
  float penSize = 0;
  if (BlankFrameRect(type, pen.h, pen.v, width, lineHeight, boundsRight, frame, penSize)) {
    render->SaveState();
    RGBColor colour;
    GetLightenedPaletteColor(2, colour, 0.2f);
    render->SetPenColor(colour);
    render->SetAlpha(true, 0.6f);
    if (penSize > 0) render->SetPenSize(penSize, penSize);
    render->FrameRectF(frame);
    render->RestoreState();
  }
  std::string answer;
  // The answer of the blank is kept at its character less one.
  if (store == nullptr || row == nullptr ||
      !ReadBlankAnswer(*store, RowUnitsOf(*row), rowPosition - 1, answer, GetGoToRefList()) || answer.empty())
    return;
  const float size = style != nullptr && style->stSize > 0 ? static_cast<float>(style->stSize) : 12;
  float ascent = style != nullptr ? style->stAscent : size, descent = std::max(0.0f, lineHeight - ascent);
  // The text's font is still set from drawing the line.
  const float space = render->TextWidthF(u"\u00a0");
  BWRect rect;
  if (!BlankAnswerRect(type, pen.h, pen.v, width, lineHeight, boundsRight, space, ascent, descent, rect)) return;
  PointF saved = render->PenPosition();
  RGBColor colour;
  GetThemeBkgrColor(12, false, colour);
  TText shown;
  shown.Init(nullptr, render, rect, "Quorvandel", size, colour, false);
  shown.SetTextString(answer, false);
  shown.UpdateLayout();
  shown.Draw(rect);
  render->MoveTo(saved.h, saved.v);
}

TUserText* TGoToDoc::GetBlankText() {
  if (!fBlankText) {
    fBlankText = std::make_unique<TUserText>();
    fBlankText->Init(this, nullptr, BWRect{0, 200, 0, 20}, "Quorvandel", std::max<int16_t>(fBlankFontSize, 12),
                     RGBColor{}, false);
  }
  return fBlankText.get();
}

TToolBlanks* TGoToDoc::CurrentPaneBlanks(THelpsVersion** toolOut) {
  THelpsVersion* tool = PaneTool(fCurrentPane);
  if (toolOut != nullptr) *toolOut = tool;
  return tool != nullptr ? tool->GetAnswers() : nullptr;
}

bool TGoToDoc::StoreOpenBlankAnswer() {
  if (fOpenBlank == 0 || !fBlankText) return false;
  TOpenBlank open;
  open.key = TBlankKey{fOpenBlank, fOpenBlankPosition};
  open.fontSize = fBlankFontSize;
  CloseBlankAnswer(open, CurrentPaneBlanks(), fBlankText.get());
  fOpenBlank = 0;
  return true;
}

void TGoToDoc::ShowBlankField(const Rect& field, const std::string& answer) {
  TQuorvaView* view = GetView();
  TUserText* blank = GetBlankText();
  if (view == nullptr || blank == nullptr || blank->fText == nullptr) return;
  if (!HasItem(view, kGoToBlankTextItem)) {
    CreateItemControl(view, kGoToBlankTextItem);
    CreateItemControl(view, kGoToBlankLanguageItem);
    ShowItem(view, kGoToBlankTextItem, false);
    ShowItem(view, kGoToBlankLanguageItem, false);
  }
  // The store keeps answers as UTF-8, and the field types them so.
  blank->fUnicode = true;
  ResetBlankText(blank);
  TText& text = *blank->fText;
  text.fUTF8 = true;
  RGBColor colour;
  GetThemeBkgrColor(12, false, colour);
  text.SetDefaultFont(kBlankFieldFontName, std::max<int16_t>(fBlankFontSize, 9), 0, 0, colour, false, false, false);
  if (!answer.empty()) text.SetTextString(answer, false);
  text.SetSelection(text.fLength, text.fLength);
  text.InvalidateAll();
  SetItemFrame(view, kGoToBlankTextItem, field);
  // The popup sits against the field's new frame.
  std::unique_ptr<TControlItemInfo> popup(GetItemInfo(kGoToBlankLanguageItem));
  PlaceControlFromItemInfo(FindItemControl(view, kGoToBlankLanguageItem), view, popup.get());
  ShowItem(view, kGoToBlankTextItem, true);
  ShowItem(view, kGoToBlankLanguageItem, true);
  FocusItem(kGoToBlankTextItem, 0);
}

void TGoToDoc::CloseBlankEditor() {
  if (!StoreOpenBlankAnswer()) return;
  if (auto* hybrid = dynamic_cast<TQuorvaHybrid*>(this)) hybrid->fFocusItem = 0;
  SetActiveText(nullptr);
  if (TQuorvaView* view = GetView()) {
    ShowItem(view, kGoToBlankTextItem, false);
    ShowItem(view, kGoToBlankLanguageItem, false);
  }
  ResetBlankText(fBlankText.get());
  fBlankFontSize = 0;
  fOpenBlank = 0;
  fOpenBlankPosition = 0;
}

void TGoToDoc::FillKeyboardLanguageMenu(TMenu* menu, bool shortcuts) {
  if (menu == nullptr) return;
  for (int16_t n = 1; n <= 3; ++n) {
    std::string text;
    GetListStringMac(kKeyboardList, n, text);
    AppendMenuItemMac(menu, text.empty() ? std::string(" ") : text);
    if (shortcuts) SetMenuItemShortcut(menu, n, kKeyboardShortcutList, static_cast<int16_t>(n + 1));
    SetMenuItemChecked(menu, n, n == fBlankKeyboardLanguage);
  }
}

void TGoToDoc::SetKeyboardLanguage(int16_t language) {
  if (language < 1 || language > 3) return;  // a popup without a choice
  fBlankKeyboardLanguage = language;
  fBlankLanguageIcon = KeyboardLanguageIcon(language);
  if (TQuorvaView* view = GetView()) InvalidateItem(view, kGoToBlankLanguageItem);
}

TActionResult TGoToDoc::HandleActionResponse(EActionType kind, const TActionArgs& args) {
  if (kind != knSetKeyboardLanguage) return TProtoPaneDoc::HandleActionResponse(kind, args);
  if (!args.empty())
    if (const int32_t* language = std::get_if<int32_t>(&args.front()))
      SetKeyboardLanguage(static_cast<int16_t>(*language));
  return 0;
}

void TGoToDoc::WriteToFile(TFile* file, int16_t format, bool& error) {
  if (format != kAnswersFormat) {
    TProtoPaneDoc::WriteToFile(file, format, error);
    return;
  }
  THelpsVersion* tool = nullptr;
  TToolBlanks* store = CurrentPaneBlanks(&tool);
  if (fCurrentPane == nullptr || store == nullptr) return;
  WriteBlankAnswers(*store, ToolBlankExportSource(tool), MacRomanToUTF8(tool->GetModuleName()), file, error);
}

void TGoToDoc::DoSaveAs(int16_t format) {
  if (format != kAnswersFormat) {
    TProtoPaneDoc::DoSaveAs(format);
    return;
  }
  THelpsVersion* tool = nullptr;
  TToolBlanks* store = CurrentPaneBlanks(&tool);
  if (store == nullptr) return;
  if (store->GetGroups().empty()) {
    ShowAlertMac(kBlankAlertList, kNoAnswersAlert, MacRomanToUTF8(tool->GetModuleName()));
    return;
  }
  fExportingAnswers = true;
  ExportToFile(this, format, false, 0, false);
  fExportingAnswers = false;
}

void TGoToDoc::GetDefaultSaveName(int16_t& list, int16_t& index, std::string& name) {
  if (!fExportingAnswers) {
    TProtoPaneDoc::GetDefaultSaveName(list, index, name);
    return;
  }
  list = index = 0;
  THelpsVersion* tool = PaneTool(fCurrentPane);
  std::string suffix;
  GetListStringMac(kExportList, kAnswersNameEntry, suffix);
  name = (tool != nullptr ? tool->GetModuleName() : std::string()) + suffix;
}

void TGoToDoc::GetExportFileType(int16_t format, bool selectionOnly, std::string& text) {
  if (!fExportingAnswers) {
    TProtoPaneDoc::GetExportFileType(format, selectionOnly, text);
    return;
  }
  text.clear();
  GetListStringMac(kExportList, kAnswersTypeEntry, text);
}
