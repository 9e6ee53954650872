#include "modules/notes/note_text.h"

#include <algorithm>
#include <cstdint>

#include "foundation/rgb_color.h"
#include "foundation/text_convert.h"
#include "framework/modules/proto_module.h"
#include "framework/records/hyper_pict.h"
#include "modules/text/proto_version.h"
#include "modules/notes/user_notes.h"
#include "modules/tools/article_lookup.h"
#include "settings/records/pane_display_rec.h"
#include "foundation/text_sizes_colours.h"
#include "platform/data/style_records.h"
#include "platform/fonts/script_fonts.h"
#include "text/layout/text_object.h"
#include "text/user/user_text.h"

TNotesNightModeProc gNotesNightModeHook = nullptr;
namespace {

std::u16string ToolNotePlaceText(const TProtoModule* tool, int32_t paragraph, int32_t) {
  auto* module = dynamic_cast<TProtoVersion*>(const_cast<TProtoModule*>(tool));
  return module == nullptr ? std::u16string() : GetNotePlaceText(module, paragraph, 0, true);
}

// The text's reference of the verse ("Gen 1:1"), linked whole, ended as the
// display's refdisplay asks (1 a return, 2 a blank).
void TextVerseLabel(const TProtoModule* text, int32_t verse, const TPaneDisplayRec& display, std::string& label,
                    int32_t& linkLength) {
  label.clear();
  linkLength = 0;
  const auto* module = dynamic_cast<const TProtoVersion*>(text);
  if (module == nullptr || verse < INT16_MIN || verse > INT16_MAX) return;
  module->GetVerseRefText(static_cast<int16_t>(verse), label);
  linkLength = static_cast<int32_t>(label.size());
  if (label.empty()) return;
  if (display.refdisplay == 1) label += '\r';
  else if (display.refdisplay == 2) label += ' ';
}

}  // namespace

TNotePlaceTextProc gNotePlaceTextHook = ToolNotePlaceText;
TNoteVerseLabelProc gNoteVerseLabelHook = TextVerseLabel;

namespace {

constexpr int32_t kColorBlack = 1;
constexpr int32_t kColorWhite = 13;
constexpr int32_t kColorBlue = 5;

RGBColor ColorOfCode(int32_t code) {
  RGBColor c;
  GetColorCodeRGB(code, c);
  return c;
}

bool SameNoteRGB(const RGBColor& a, const RGBColor& b) {
  return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

}  // namespace

void FillTextFromNote(const TNoteTextInfoRec& note, TText& text, bool isUTF8) {
  text.fUTF8 = isUTF8;
  text.SetText(note.chars.data(), static_cast<int32_t>(note.chars.size()), false);
  const int32_t length = static_cast<int32_t>(note.chars.size());
  for (size_t k = 0; k < note.styles.size(); ++k) {
    const TNewNotesStyleRec& s = note.styles[k];
    const int32_t from = std::clamp(s.startChar, 0, length);
    const int32_t to = k + 1 < note.styles.size() ? std::clamp(note.styles[k + 1].startChar, from, length) : length;
    if (to <= from) continue;
    RGBColor color{s.color.red, s.color.green, s.color.blue};
    // Older notes marked links underlined in plain blue; they show as links.
    if ((s.face & 4) != 0 && SameNoteRGB(color, ColorOfCode(kColorBlue))) color = gLinkColor;
    const bool rightToLeft = !isUTF8 && IsRightToLeftFont(s.fontName);
    text.SetRangeStyle(from, to, s.fontName, s.size, s.fontCode, static_cast<uint8_t>(s.face & 0xff), color,
                       s.superScript, 0, s.useSmallCaps != 0, false, rightToLeft, false);
  }
}

void NoteFromText(const TText& text, TNoteTextInfoRec& note, const std::vector<int32_t>* urlStarts) {
  const std::string chars = text.GetText();
  note.chars.assign(chars.begin(), chars.end());
  note.styles.clear();
  note.hyperlinks.clear();
  const bool night = gNotesNightModeHook != nullptr && gNotesNightModeHook();
  const RGBColor white = ColorOfCode(kColorWhite);
  for (int32_t run = 1; run <= static_cast<int32_t>(text.fRuns.size()); ++run) {
    const TRunPair& pair = text.fRuns[static_cast<size_t>(run - 1)];
    const int32_t start = text.RunStart(run);
    if (pair.fStyle < 1 || pair.fStyle > static_cast<int32_t>(text.fStyles.size())) continue;
    const TStyleElem& e = *text.fStyles[static_cast<size_t>(pair.fStyle - 1)];
    TNewNotesStyleRec s;
    s.startChar = start;
    s.fontName = e.stFontName;
    s.fontCode = e.stFontCode;
    s.size = e.stSize;
    s.face = static_cast<int16_t>(static_cast<int8_t>(e.stFace));
    s.superScript = e.stSuperScript;
    RGBColor c = e.stColor;
    if (night && SameNoteRGB(c, white)) c = ColorOfCode(kColorBlack);
    s.color = RGBColor16{c.red, c.green, c.blue};
    s.useSmallCaps = e.stUseSmallCaps ? 1 : 0;
    note.styles.push_back(s);
    if (pair.fEnd <= start) continue;
    if (IsLinkStyleElem(&e)) {
      int32_t url = 0;
      if (urlStarts != nullptr)
        for (size_t n = 0; n < urlStarts->size() && (*urlStarts)[n] <= start; ++n)
          if ((*urlStarts)[n] == start) url = static_cast<int32_t>(n) + 1;
      note.hyperlinks.push_back({start, pair.fEnd, url, url > 0 ? kNoteLinkWeb : kNoteLinkPlain});
    } else if (const THyperPictRec* pict = FindHyperPictAtPos(text.fHyperPicts.get(), pair.fEnd)) {
      note.hyperlinks.push_back({start, pair.fEnd, pict->thePictNum, kNoteLinkPicture});
    }
  }
}

void FillHyperlinkLists(TText& text, const std::vector<NoteHyperRec>& hyperlinks, std::vector<int32_t>& urlStarts) {
  urlStarts.clear();
  if (!text.fHyperPicts) text.fHyperPicts = std::make_unique<THyperPictArray>();
  text.fHyperPicts->FreeAll();
  for (const NoteHyperRec& h : hyperlinks) {
    if (h.hyperType == kNoteLinkWeb) {
      urlStarts.push_back(h.startChar);
    } else if (h.hyperType == kNoteLinkPicture) {
      auto* pict = new THyperPictRec();
      pict->theCharPos = h.stopChar;
      pict->thePictNum = h.numRange;
      text.fHyperPicts->Add(pict);
    }
  }
}

void InsertLabelInNote(const std::string& label, int32_t linkLength, const TNewNotesStyleRec& labelStyle,
                       TNoteTextInfoRec& note) {
  if (label.empty()) return;
  const int32_t shift = static_cast<int32_t>(label.size());
  note.chars.insert(note.chars.begin(), label.begin(), label.end());
  for (TNewNotesStyleRec& s : note.styles) s.startChar += shift;
  TNewNotesStyleRec first = labelStyle;
  first.startChar = 0;
  note.styles.insert(note.styles.begin(), first);
  for (NoteHyperRec& h : note.hyperlinks) {
    h.startChar += shift;
    h.stopChar += shift;
  }
  note.hyperlinks.insert(note.hyperlinks.begin(), NoteHyperRec{0, std::clamp(linkLength, 0, shift), 0, kNoteLinkPlain});
}

void InsertVerseLabelInNote(int32_t place, int32_t article, const TProtoModule* module, bool isUTF8,
                            const TPaneDisplayRec& display, TNoteTextInfoRec& note) {
  if (module == nullptr) return;
  // The label and its linked part, both in the note's encoding.
  std::string label;
  int32_t linkLength = 0;
  if (module->IsToolModule()) {
    if (gNotePlaceTextHook == nullptr) return;
    std::u16string place16 = gNotePlaceTextHook(module, place, article);
    if (!place16.empty() && place16[0] == u'\u202A') place16.erase(0, 1);
    label = isUTF8 ? UStrToAnsi(place16) : UStrToMacRoman(place16);
    linkLength = static_cast<int32_t>(label.size());
    if (display.refdisplay == 1) label += '\r';
    else if (display.refdisplay == 2) label += ' ';
  } else {
    if (gNoteVerseLabelHook == nullptr) return;
    std::string macLabel;
    gNoteVerseLabelHook(module, place, display, macLabel, linkLength);
    const size_t linked = static_cast<size_t>(std::clamp<int32_t>(linkLength, 0, static_cast<int32_t>(macLabel.size())));
    label = isUTF8 ? MacRomanToUTF8(macLabel) : macLabel;
    linkLength = static_cast<int32_t>(isUTF8 ? MacRomanToUTF8(macLabel.substr(0, linked)).size() : linked);
  }
  TNewNotesStyleRec style;
  style.fontName = display.reffont;
  int32_t size = 0;
  GetFontSizeForStep(display.refsize, size);
  style.size = static_cast<int16_t>(size);
  style.face = display.refstyle;
  RGBColor color;
  display.GetRefColor(color);
  style.color = RGBColor16{color.red, color.green, color.blue};
  InsertLabelInNote(label, linkLength, style, note);
}

bool FillUserTextFromNote(const TProtoUserNotes& notes, bool isTool, int32_t note, TUserText* userText,
                          int32_t group, std::vector<int32_t>* urlStarts) {
  if (userText == nullptr || userText->fText == nullptr) return false;
  TNoteTextInfoRec content;
  if (!notes.ReadNote(group, note, isTool, content)) return false;
  userText->fUnicode = notes.fIsUTF8;
  TText& text = *userText->fText;
  FillTextFromNote(content, text, notes.fIsUTF8);
  std::vector<int32_t> starts;
  FillHyperlinkLists(text, content.hyperlinks, starts);
  if (urlStarts != nullptr) *urlStarts = std::move(starts);
  userText->SetupScrollBar();
  userText->ScrollToLine(1);
  return true;
}
