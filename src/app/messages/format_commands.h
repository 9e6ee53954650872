#pragma once
// The Format commands on the front editable document: picture documents
// format their selected element themselves; every other document formats
// the selection (or the typing style at the caret) of its current text, with
// one undo step per command.

#include <cstdint>
#include <string>

class TDocument;
class TText;

// What the format commands need of the document classes of later layers.
struct TFormatHooks {
  // The text a document formats (a note editor's current text, an entry
  // document's entry text, else its current text); nil when none.
  TText* (*formatText)(TDocument* document) = nullptr;
  // Picture documents (kinds 10 to 12) format their selected element.
  void (*pictureFont)(TDocument* document, const std::string& fontName) = nullptr;
  void (*pictureSize)(TDocument* document, int32_t points) = nullptr;
  void (*pictureFace)(TDocument* document, uint8_t face, bool plain) = nullptr;
  void (*pictureColor)(TDocument* document, int32_t colorCode) = nullptr;
  // Brings the format bar and the Format menu up to date.
  void (*updateFormatControls)(TDocument* document) = nullptr;
};
extern TFormatHooks gFormatHooks;

constexpr uint8_t kFormatUndoKind = 89;
// Baseline commands: raise, lower; others return to the baseline.
constexpr int16_t kSuperscriptCommand = 10;
constexpr int16_t kSubscriptCommand = 12;

bool IsPictureDocumentKind(int16_t kind);

// The style shown for a text's selection (or its typing style at a caret).
struct TSelectionStyle {
  std::string fFontName;
  int16_t fSize = 0;
  uint8_t fFace = 0;
  int16_t fSuperscript = 0;
  bool fSameStyle = false;
  bool fSmallCaps = false;
  int32_t fAlignment = 0;
};
TSelectionStyle GetTextSelectionStyle(TText& text);

void ApplyFontCommand(const std::string& fontName, TDocument* document);
void ApplySizeCommand(int32_t sizeStep, TDocument* document);
void ApplyPointSize(int32_t points, TDocument* document);
void ApplyFaceCommand(uint8_t face, bool plain, TDocument* document);
void ApplyColorCommand(int32_t colorCode, TDocument* document);
void ToggleSmallCaps(TDocument* document);
void ApplyBaselineCommand(int16_t command, TDocument* document);
// Item 2 centres, item 3 aligns to the end, any other the default.
void ApplyJustificationCommand(int16_t item, TDocument* document);
// The same by value: 1 centred, -1 end-aligned, 0 the default.
void ApplyJustificationValue(int16_t value, TDocument* document);
