#include "app/messages/format_commands.h"

#include "foundation/text_sizes_colours.h"
#include "platform/fonts/script_fonts.h"
#include "text/layout/text_object.h"
#include "text/user/user_document.h"

TFormatHooks gFormatHooks;

namespace {

bool IsPicture(TDocument* document) { return document != nullptr && IsPictureDocumentKind(document->GetDocKind()); }

// The text to format after its undo step is recorded; nil when the document
// has none.
TText* BeginTextChange(TDocument* document) {
  if (document == nullptr || gFormatHooks.formatText == nullptr) return nullptr;
  TText* text = gFormatHooks.formatText(document);
  if (text == nullptr) return nullptr;
  if (auto* user = dynamic_cast<TUserDocument*>(document)) {
    user->AddTextUndo(kFormatUndoKind);
    user->RecordTextState(user->GetUndoObjectID(nullptr));
  }
  return text;
}

void EndTextChange(TDocument* document, bool updateControls) {
  document->ContentChanged();
  if (updateControls && gFormatHooks.updateFormatControls != nullptr) gFormatHooks.updateFormatControls(document);
}

}  // namespace

bool IsPictureDocumentKind(int16_t kind) { return kind >= 10 && kind <= 12; }

TSelectionStyle GetTextSelectionStyle(TText& text) {
  TSelectionStyle s;
  RGBColor color;
  text.GetSelectionStyle(s.fFontName, s.fSize, s.fFace, color, s.fSuperscript, s.fSameStyle, s.fSmallCaps,
                         s.fAlignment);
  return s;
}

void ApplyFontCommand(const std::string& fontName, TDocument* document) {
  if (IsPicture(document)) {
    if (gFormatHooks.pictureFont != nullptr) gFormatHooks.pictureFont(document, fontName);
    return;
  }
  if (TText* text = BeginTextChange(document)) {
    text->SetFontName(fontName, IsRightToLeftFont(fontName));
    EndTextChange(document, false);
  }
}

void ApplySizeCommand(int32_t sizeStep, TDocument* document) {
  int32_t points = 0;
  GetFontSizeForStep(sizeStep, points);
  ApplyPointSize(points, document);
}

void ApplyPointSize(int32_t points, TDocument* document) {
  if (IsPicture(document)) {
    if (gFormatHooks.pictureSize != nullptr) gFormatHooks.pictureSize(document, points);
    return;
  }
  if (TText* text = BeginTextChange(document)) {
    text->SetFontSize(static_cast<int16_t>(points));
    EndTextChange(document, false);
  }
}

void ApplyFaceCommand(uint8_t face, bool plain, TDocument* document) {
  if (IsPicture(document)) {
    if (gFormatHooks.pictureFace != nullptr) gFormatHooks.pictureFace(document, face, plain);
    if (gFormatHooks.updateFormatControls != nullptr) gFormatHooks.updateFormatControls(document);
    return;
  }
  if (TText* text = BeginTextChange(document)) {
    if (plain) {
      text->SetFace(0, true, false);
    } else {
      text->ToggleFace(face);
    }
    EndTextChange(document, true);
  }
}

void ApplyColorCommand(int32_t colorCode, TDocument* document) {
  if (IsPicture(document)) {
    if (gFormatHooks.pictureColor != nullptr) gFormatHooks.pictureColor(document, colorCode);
    return;
  }
  if (TText* text = BeginTextChange(document)) {
    RGBColor color;
    GetColorCodeRGB(colorCode, color);
    text->SetColor(color);
    EndTextChange(document, false);
  }
}

void ToggleSmallCaps(TDocument* document) {
  if (IsPicture(document)) return;
  if (TText* text = BeginTextChange(document)) {
    text->SetSmallCaps(!GetTextSelectionStyle(*text).fSmallCaps);
    EndTextChange(document, true);
  }
}

void ApplyBaselineCommand(int16_t command, TDocument* document) {
  if (IsPicture(document)) return;
  if (TText* text = BeginTextChange(document)) {
    const int16_t level = GetTextSelectionStyle(*text).fSuperscript;
    // One level up or down from where the selection stands.
    const int16_t wanted = command == kSuperscriptCommand ? level + 1 : command == kSubscriptCommand ? level - 1 : 0;
    text->SetSuperscript(0);
    if (wanted != 0) text->SetSuperscript(wanted);
    EndTextChange(document, true);
  }
}

void ApplyJustificationCommand(int16_t item, TDocument* document) {
  ApplyJustificationValue(item == 2 ? 1 : item == 3 ? -1 : 0, document);
}

void ApplyJustificationValue(int16_t value, TDocument* document) {
  if (IsPicture(document)) return;
  if (TText* text = BeginTextChange(document)) {
    // The text's own codes: 2 centres, 3 aligns to the end, others the default.
    text->SetParagraphAlignment(value == 1 ? 2 : value == -1 ? 3 : 0);
    EndTextChange(document, true);
  }
}
