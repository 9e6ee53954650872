#include "windows/text/text_editing.h"

#include <algorithm>
#include <memory>

#include "documents/export/rtf_writer.h"
#include "documents/views/text_view_controller.h"
#include "panes/export/pane_export.h"
#include "foundation/text_sizes_colours.h"
#include "modules/tools/link_detection.h"
#include "platform/fonts/script_fonts.h"
#include "platform/images/pictures.h"
#include "platform/services/clipboard.h"
#include "documents/export/single_verse.h"
#include "platform/data/style_records.h"
#include "platform/files/file_fields.h"
#include "text/layout/text_object.h"
#include "text/user/user_text.h"

namespace {

bool SameColour(const RGBColor& a, const RGBColor& b) {
  return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

}  // namespace

bool IsLinkStyle(const TStyleElem& style, const RGBColor& linkColour) {
  return SameColour(style.stColor, linkColour) && (style.stFace & kUnderlineFace) != 0;
}

void ApplyLinkStyle(TText& text, const RGBColor& colour) {
  TStyleElem style;
  text.GetStyleAtSelection(style);
  const int32_t from = text.fSelStart;
  const int32_t to = text.fSelEnd;
  if (from < to) {
    text.SetStyleForRange(from, to, style);
    if ((style.stFace & kUnderlineFace) == 0) text.SetRangeFace(kUnderlineFace, from, to);
    text.SetRangeColor(colour, from, to);
    text.MergeRuns();
  } else if (text.fTypingStyle != nullptr) {
    text.fTypingStyle->stFace |= kUnderlineFace;
    text.fTypingStyle->stColor = colour;
  }
}

bool StyleReturnAfterLink(TText& text, const RGBColor& linkColour, TStyleElem& style) {
  if (text.fTypingStyle == nullptr || !IsLinkStyle(*text.fTypingStyle, linkColour)) return false;
  style.CopyFrom(*text.fTypingStyle);
  // The link's run is the one holding the character before the return
  // (RunOfChar(p) names the run of the character before offset p).
  const int32_t caret = text.fSelStart;
  const int32_t linkRun = text.RunOfChar(std::max(0, caret - 1));
  TStyleElem* before = linkRun > 1 ? text.Style(text.fRuns[static_cast<size_t>(linkRun - 2)].fStyle) : nullptr;
  if (before != nullptr && !IsLinkStyle(*before, linkColour)) {
    style.CopyFrom(*before);
  } else {
    style.stColor = RGBColor{};
    style.stFace = 0;
  }
  return true;
}

void StyleTypedReturn(TText& text, int16_t keyboardLanguage, const RGBColor& linkColour) {
  TStyleElem style;
  if (!StyleReturnAfterLink(text, linkColour, style)) return;
  const int32_t caret = text.fSelStart;
  if (caret < 1) return;
  style.stFontCode = keyboardLanguage;
  text.SetStyleForRange(caret - 1, caret, style);
  text.MergeRuns();
  text.fTypingStyle = std::make_unique<TStyleElem>();
  text.fTypingStyle->CopyFrom(style);
}

void StyleTypedChars(TText& text, int16_t k, int32_t count, TTypingMemory& memory) {
  if (k <= kKeyboardNone && memory.fontName.empty()) return;
  int32_t first = 0;
  int32_t last = 0;
  text.RunsOfSelection(first, last);
  const int32_t selStart = text.fSelStart;
  const int32_t selEnd = text.fSelEnd;
  for (int32_t run = last; run >= first; --run) {
    int32_t runEnd = 0;
    int32_t runStart = 0;
    text.RunBounds(run, runEnd, runStart);
    int32_t from = std::max(selStart, runStart);
    int32_t to = std::min(selEnd, runEnd);
    if (from >= to) {
      // A caret: the characters just typed.
      from = std::max(0, selStart - count);
      to = selStart;
    }
    TStyleElem* runStyle = text.Style(text.fRuns[static_cast<size_t>(run - 1)].fStyle);
    if (runStyle == nullptr) continue;
    TStyleElem copy;
    copy.CopyFrom(*runStyle);
    std::string font;
    int16_t size = 0;
    bool rightToLeft = false;
    bool forget = false;
    if (k > kKeyboardNone) {
      int32_t step = 4;
      if (!memory.fontName.empty()) {
        GetStepForFontSize(memory.size, step);
      } else {
        memory.fontName = copy.stFontName;
        memory.size = copy.stSize;
        GetStepForFontSize(copy.stSize, step);
      }
      int32_t stepSize = 12;
      GetFontSizeForStep(step, stepSize);
      GetLanguageFontAndSize(k, static_cast<int16_t>(stepSize), false, size, font, rightToLeft);
    } else {
      font = memory.fontName;
      size = memory.size;
      rightToLeft = false;
      forget = true;
    }
    if (!memory.fontName.empty() && from < to) {
      copy.stFontName = font;
      copy.stSize = size;
      copy.stRev = rightToLeft;
      copy.stFontCode = k;
      text.UpdateStyleMetrics(copy);
      text.SetStyleForRange(from, to, copy);
      if (run == first) {
        text.fTypingStyle = std::make_unique<TStyleElem>();
        text.fTypingStyle->CopyFrom(copy);
      }
    }
    if (forget) {
      memory.fontName.clear();
      memory.size = 0;
    }
  }
  text.MergeRuns();
}

std::vector<int32_t> LinkPastedReferences(int32_t pasteStart, TText& text, void* document,
                                          TAddLinkTargetHook addTarget, const TStyleElem& restore) {
  std::vector<int32_t> made;
  const int32_t pasteEnd = text.fSelEnd;
  const std::string chars = text.GetText();
  for (int32_t p = pasteEnd - 1; p >= std::max(0, pasteStart); --p) {
    if (chars[static_cast<size_t>(p)] != '[') continue;
    int32_t at = p;
    std::string link;
    if (!ExtractBracketRef(chars, pasteEnd, at, link)) continue;
    text.SetSelection(at, at + static_cast<int32_t>(link.size()));
    if (document != nullptr && addTarget != nullptr) {
      addTarget(document, text, link);
    } else {
      ApplyLinkStyle(text, kLinkColour);
    }
    made.push_back(at);
  }
  text.SetSelection(pasteEnd, pasteEnd);
  text.fTypingStyle = std::make_unique<TStyleElem>();
  text.fTypingStyle->CopyFrom(restore);
  return made;
}

bool ClipboardOffersPicture(const std::vector<int16_t>& formats) {
  auto at = [&](int16_t f) { return std::find(formats.begin(), formats.end(), f); };
  auto picture = at(kClipMetafile);
  if (picture == formats.end()) picture = at(kClipBitmap);
  if (picture == formats.end()) return false;
  auto text = at(kClipPlainText);
  return text == formats.end() || picture < text;
}

bool GetClipboardPicture(std::shared_ptr<TBitmapSource>& picture) {
  picture.reset();
  TNativeWindow* window = nullptr;
  auto rank = [&](int16_t index) {
    int32_t r = 0;
    return GetClipboardFormatRankOK(window, index, r) ? r : 0;
  };
  auto first = [](int32_t a, int32_t b) { return a == 0 ? b : b == 0 ? a : std::min(a, b); };
  const int32_t pictureRank = first(rank(kClipFormatDIBV5), first(rank(kClipFormatBitmap), rank(kClipFormatTIFF)));
  const int32_t textRank = first(rank(kClipFormatText), rank(kClipFormatUnicodeText));
  std::vector<int16_t> offered;
  if (pictureRank > 0 && (textRank == 0 || pictureRank < textRank)) {
    offered = {kClipBitmap, kClipPlainText};
  } else if (textRank > 0) {
    offered = {kClipPlainText};
  }
  if (!ClipboardOffersPicture(offered)) return false;
  TPictureToolkit* toolkit = GetPictureToolkit();
  if (toolkit == nullptr) return false;
  picture = toolkit->GetClipboardImage();
  return picture != nullptr;
}

void WriteDocumentText(TTextViewController* document, TSingleVerse* given, TFile* file, bool asRTF, bool& error) {
  if (error || file == nullptr) return;
  std::unique_ptr<TSingleVerse> made;
  TSingleVerse* verse = given;
  if (verse == nullptr) {
    TUserText* userText = document != nullptr ? document->GetMainUserText() : nullptr;
    if (userText == nullptr || userText->fText == nullptr) return;
    TText& text = *userText->fText;
    int32_t from = text.fSelStart;
    int32_t to = text.fSelEnd;
    if (from >= to) {
      from = 0;
      to = text.fLength;
    }
    made = std::make_unique<TSingleVerse>();
    made->LoadFromText(text, from, to);
    verse = made.get();
  }
  verse->ReadExportSettings();
  const bool unicode = verse->fUseUnicode || verse->fHasUTF8Chars || verse->HasForceUnicodeRun();
  if (unicode) {
    verse->ConvertToUnicode(true);
  } else if (document != nullptr) {
    verse->MergeEqualRunsLoose(nullptr);
    for (int16_t language : {int16_t{3}, int16_t{2}, int16_t{10}}) {  // Hebrew, Greek, uncial
      if (document->AcceptsLanguage(language)) verse->ConvertScriptForExport(language);
    }
    if (verse->fIsRightToLeft) verse->fIsRightToLeft = !document->IsLeftToRight(false);
  }
  if (asRTF) {
    // A failed conversion leaves the file untouched.
    WriteVerseAsRTF(file, nullptr, *verse, error);
  } else if (unicode) {
    WriteUTF16ToFile(*verse, file, error);
  } else {
    WriteCharArrayToFile(*verse, file, error);
  }
}
