#include "panes/text/run_styles.h"

#include <algorithm>
#include <cmath>

#include "documents/export/single_verse.h"
#include "foundation/text_sizes_colours.h"
#include "framework/services/help_records.h"
#include "modules/notes/notes_records.h"
#include "modules/tools/note_services.h"
#include "panes/core/pane_procedures.h"
#include "panes/core/pane_text_elements.h"
#include "panes/core/proto_pane.h"
#include "panes/core/proto_pane_doc.h"
#include "panes/panetext/text_pictures.h"
#include "platform/fonts/script_fonts.h"
#include "settings/records/pane_display_rec.h"
#include "text/layout/text_object.h"
#include "text/user/text_group.h"

namespace {

const char* const kToolScriptFonts[] = {"Corvessa", "Tamberin", "Olvanis", "Scrivel",
                                        "Orthane",  "Qubrith",  "Fennari", "Tobrenn"};

RGBColor FromColor16(const RGBColor16& c) {
  RGBColor out;
  out.red = c.red;
  out.green = c.green;
  out.blue = c.blue;
  return out;
}

void ApplyRun(TText* text, TSingleVerse* verse, int32_t from, int32_t to, const std::string& fontName, int16_t size,
              int16_t fontCode, uint8_t face, const RGBColor& color, int16_t superScript, bool smallCaps,
              bool rightToLeft) {
  if (to <= from) return;
  if (verse != nullptr)
    verse->ApplyStyle(from, to, fontName, size, face, rightToLeft, false, color, superScript, 0, smallCaps, false,
                      false);
  else if (text != nullptr)
    text->SetRangeStyle(from, to, fontName, size, fontCode, face, color, superScript, 0, smallCaps, false,
                        rightToLeft, false);
}

}  // namespace

int16_t SnapToRunSizeLadder(int32_t size) {
  switch (size) {
    case 8: return 9;
    case 13: return 12;
    case 15: return 14;
    case 17: return 16;
    case 19: return 18;
    case 20:
    case 22: return 21;
    case 23: return 24;
    default: return static_cast<int16_t>(size);
  }
}

int16_t ToolRunPointSize(int32_t sizeCode, int16_t panePointSize) {
  if (sizeCode == 0) return panePointSize;
  if (sizeCode == 1) return 1;
  return SnapToRunSizeLadder(RoundHalfAway(static_cast<double>(sizeCode) / 12.0 * panePointSize));
}

int16_t RaiseSizeBySteps(int32_t size, int32_t steps) {
  int32_t step = 0;
  GetStepForFontSize(size, step);
  step = std::min(step + steps, kMaxRunSizeStep);
  int32_t raised = 0;
  GetFontSizeForStep(step, raised);
  return static_cast<int16_t>(raised);
}

int32_t NotesScriptCodeRaise(int32_t fontCode) {
  switch (fontCode) {
    case -1: return 1;
    case -2:
    case -6:
    case -8: return 4;
    case -7: return 5;
    default: return 0;
  }
}

int32_t NotesScriptFontRaise(const std::string& fontName) {
  for (int32_t code : {-1, -2, -6, -7, -8})
    if (fontName == kToolScriptFonts[-code - 1]) return NotesScriptCodeRaise(code);
  return 0;
}

void ToolRunFont(int32_t fontCode, const std::string& textFont, const std::string& secondFont, std::string& fontName,
                 bool& rightToLeft) {
  rightToLeft = false;
  if (fontCode >= 1 && fontCode <= 8) {
    fontName = kToolScriptFonts[fontCode - 1];
    rightToLeft = fontCode == 2 || fontCode == 6 || fontCode == 7 || fontCode == 8;
  } else if (fontCode == -101) {
    fontName = kToolInterfaceFont;
  } else if (fontCode == -100) {
    fontName = textFont;
  } else {
    fontName = secondFont;
  }
}

void ApplyToolRunStyles(TPaneProtoTextElem* element, TSingleVerse* verse, int32_t end, const THelpStyleArray* runs,
                        int32_t runCount) {
  if (element == nullptr || runs == nullptr || runCount <= 0) return;
  std::string secondFont, textFont;
  int16_t pointSize = 12;
  RGBColor textColor, secondColor;
  element->GetFontInfo(secondFont, textFont, pointSize, textColor, secondColor);
  TProtoPane* pane = element->fPane;
  uint8_t refStyle = 0;
  RGBColor refColor;
  if (pane != nullptr) pane->GetRefColor(refStyle, refColor);
  const bool notesStyle =
      pane != nullptr && (IsHorizNotesPane(pane) || (pane->GetDoc() != nullptr && pane->GetDoc()->GetDocKind() == 9));
  // The pane's record may ask for its own fonts and colours over the note's.
  const bool ownSettings =
      pane != nullptr && pane->GetDisplayRec() != nullptr && pane->GetDisplayRec()->standardizefontsandcolors;
  TText* text = verse == nullptr ? element->Text(1) : nullptr;
  runCount = std::min(runCount, runs->GetCount());
  for (int32_t n = 1; n <= runCount; ++n) {
    THelpStyleRec run;
    runs->GetRecord(n, run);
    const int32_t stop = n < runCount ? runs->GetField(n + 1, 1) : end;
    std::string fontName;
    bool rightToLeft = false;
    int16_t size = pointSize;
    RGBColor color;
    uint8_t face = static_cast<uint8_t>(run.face);
    if (notesStyle) {
      int32_t notesSize = 0;
      GetOldStyleFont(nullptr, run, fontName, rightToLeft, color, notesSize);
      size = static_cast<int16_t>(notesSize);
      if (ownSettings) {
        const int32_t raise = NotesScriptCodeRaise(run.fontCode);
        size = raise > 0 ? RaiseSizeBySteps(pointSize, raise) : pointSize;
        if (raise == 0) {
          fontName = secondFont;
          rightToLeft = IsRightToLeftFont(fontName);
        }
      }
      if (element->HasHyperAt(run.startChar)) {
        color = refColor;
        face = refStyle;
      } else {
        color = textColor;
      }
    } else {
      ToolRunFont(run.fontCode, textFont, secondFont, fontName, rightToLeft);
      size = ToolRunPointSize(run.size, pointSize);
      if (run.fontCode == -101)
        color = secondColor;
      else if (run.colorCode > 1)
        GetColorCodeRGB(run.colorCode, color);
      else
        color = textColor;
    }
    ApplyRun(text, verse, run.startChar, stop, fontName, size, static_cast<int16_t>(run.fontCode), face, color,
             static_cast<int16_t>(run.superScript), run.useSmallCaps, rightToLeft);
  }
}

void ApplyNoteRunStyles(TText* text, TSingleVerse* verse, int32_t end, const std::vector<TNewNotesStyleRec>& runs,
                        int32_t runCount) {
  runCount = std::min<int32_t>(runCount, static_cast<int32_t>(runs.size()));
  for (int32_t n = 1; n <= runCount; ++n) {
    const TNewNotesStyleRec& run = runs[static_cast<size_t>(n - 1)];
    const int32_t stop = n < runCount ? runs[static_cast<size_t>(n)].startChar : end;
    ApplyRun(text, verse, run.startChar, stop, run.fontName, run.size, run.fontCode, static_cast<uint8_t>(run.face),
             FromColor16(run.color), run.superScript, run.useSmallCaps != 0, IsRightToLeftFont(run.fontName));
  }
}

bool IsToolScriptFontName(const std::string& fontName) {
  for (const char* name : kToolScriptFonts)
    if (fontName == name) return true;
  return false;
}

void ApplyNotesPaneRunStyles(TPaneProtoTextElem* element, TSingleVerse* verse, int32_t end,
                             const std::vector<TNewNotesStyleRec>& runs, int32_t runCount) {
  if (element == nullptr) return;
  TProtoPane* pane = element->fPane;
  TPaneDisplayRec* record = pane != nullptr ? pane->GetDisplayRec() : nullptr;
  if (record == nullptr || !record->standardizefontsandcolors) {
    if (record == nullptr) {
      ApplyNoteRunStyles(verse == nullptr ? element->Text(1) : nullptr, verse, end, runs, runCount);
      return;
    }
    // The notes keep their own sizes, moved along the ladder by the pane's
    // relative text size (4 leaves them).
    std::vector<TNewNotesStyleRec> stepped(runs.begin(),
                                           runs.begin() + std::clamp<int32_t>(runCount, 0, static_cast<int32_t>(runs.size())));
    for (TNewNotesStyleRec& run : stepped) {
      float size = run.size;
      StepFontSize(record->sizeoffset, size);
      run.size = static_cast<int16_t>(std::lround(size));
    }
    ApplyNoteRunStyles(verse == nullptr ? element->Text(1) : nullptr, verse, end, stepped,
                       static_cast<int32_t>(stepped.size()));
    return;
  }
  TText* text = verse == nullptr ? element->Text(1) : nullptr;
  RGBColor textColor, refColor, hyperColor;
  record->GetTextColor(textColor);
  record->GetRefColor(refColor);
  record->GetHyperColor(hyperColor);
  auto startsUnit = [&](int32_t position) {
    if (element->fIndex == nullptr) return false;
    for (int32_t n = 1; n <= element->fIndex->GetPairCount(); ++n)
      if (element->fIndex->VerseStartChar(n) == position) return true;
    return false;
  };
  runCount = std::min<int32_t>(runCount, static_cast<int32_t>(runs.size()));
  for (int32_t n = 1; n <= runCount; ++n) {
    const TNewNotesStyleRec& run = runs[static_cast<size_t>(n - 1)];
    const int32_t stop = n < runCount ? runs[static_cast<size_t>(n)].startChar : end;
    std::string fontName = run.fontName;
    int32_t size = 0;
    GetFontSizeForStep(std::min<int32_t>(record->size + NotesScriptFontRaise(fontName), kMaxRunSizeStep), size);
    if (!IsToolScriptFontName(fontName)) fontName = record->font;
    uint8_t face = static_cast<uint8_t>(run.face);
    RGBColor color = textColor;
    if (verse == nullptr && startsUnit(run.startChar)) {
      // The unit's label.
      color = refColor;
      face = static_cast<uint8_t>(record->refstyle);
      fontName = record->reffont;
      GetFontSizeForStep(record->refsize, size);
    } else if (element->HasHyperAt(run.startChar) || IsInHyperRange(run.startChar, element->fHypers)) {
      color = hyperColor;
      face = static_cast<uint8_t>(record->hyperstyle);
    }
    ApplyRun(text, verse, run.startChar, stop, fontName, static_cast<int16_t>(size), run.fontCode, face, color,
             run.superScript, run.useSmallCaps != 0, IsRightToLeftFont(fontName));
  }
}

bool IsInHyperRange(int32_t position, const THyperArray* hypers) {
  if (hypers == nullptr) return false;
  for (int32_t n = 1; n <= hypers->GetCount(); ++n) {
    int32_t start = 0, stop = 0, type = 0, range = 0, index = 0;
    hypers->GetRecord(n, start, stop, type, range, index);
    if (stop > position) return start <= position;
  }
  return false;
}

namespace {

bool IsRangeLinkKind(int32_t kind) { return (kind >= 2000 && kind <= 2020) || (kind <= -2000 && kind >= -2020); }

}  // namespace

bool FindHyperAtPoint(const PointF& p, TUserTextGrp* paneText, bool textList, int16_t& kind, int32_t& range,
                      int32_t& record, int32_t& start) {
  kind = 0;
  range = record = start = 0;
  if (paneText == nullptr) return false;
  // The row reaching beyond the point, holding units.
  TMultiText* row = nullptr;
  for (int32_t n = 1; n <= paneText->RowCount(); ++n) {
    if (paneText->RowTop(n) + static_cast<float>(paneText->Row(n)->fHeight) > p.v) {
      row = paneText->Row(n);
      break;
    }
  }
  auto* element = dynamic_cast<TProtoTextElem*>(row);
  if (element == nullptr || row->fVerseCount < 1) return false;
  int32_t member = 0, before = 0;
  for (int32_t c = 1; c <= row->fTextCount; ++c) {
    TText* t = row->Text(c);
    if (p.h >= t->fDestRect.left && p.h <= t->fDestRect.right) {
      member = c;
      break;
    }
    before += t->fLength + 1;
  }
  if (member == 0) return false;
  TText* text = row->Text(member);
  text->UpdateLayout();
  bool pastEnd = false;
  const int32_t c = text->PointToChar(p, false, pastEnd);
  int16_t foundKind = 0;
  int32_t foundRange = 0, foundRecord = 0, foundStart = 0, stop = 0;
  if (!element->FindHyperAt(before + c, foundKind, foundRange, foundRecord, foundStart, stop)) return false;
  const bool rangeLink = IsRangeLinkKind(foundKind);

  // Line test.
  const int32_t lineOfChar = text->LineOfChar(c);
  const int32_t lineAtPoint = text->LineAtY(p.v - text->fDestRect.top);
  const bool firstOrLast = lineOfChar <= 1 || lineOfChar >= text->fLineCount;
  if (!firstOrLast) {
    const bool atLineStart = c == text->LineStart(lineOfChar);
    if (rangeLink && lineAtPoint == lineOfChar && atLineStart) return false;
    if (!rangeLink && lineOfChar == lineAtPoint + 1 && !atLineStart) return false;
  }
  // Position test.
  const float left = text->fDestRect.left;
  if (rangeLink) {
    // The far edge of the character (a line break counts to the line it
    // ends): a click past the end of a line the link runs over misses.
    const int32_t edge = std::min(c + 1, text->fLength);
    if (p.h > left + text->CharToPoint(edge, true).h) return false;
  } else {
    const TLinePos* line = text->fLines->Get(lineOfChar);
    if (c < text->fLength && line != nullptr && c >= line->cEndPos) {
      if (left + text->CharToPoint(c, false).h < p.h) return false;
    }
  }
  kind = foundKind;
  range = foundRange;
  record = foundRecord;
  start = foundStart;
  return true;
}
