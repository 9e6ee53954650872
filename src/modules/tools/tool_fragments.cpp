#include "modules/tools/tool_fragments.h"

#include <algorithm>
#include <cmath>

#include "documents/export/single_verse.h"
#include "foundation/char_array.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/text_sizes_colours.h"
#include "foundation/typed_arrays.h"
#include "modules/tools/article_paragraphs.h"
#include "modules/tools/helps_display_list.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/note_services.h"
#include "platform/data/style_records.h"
#include "platform/fonts/script_fonts.h"
#include "platform/fonts/system_font.h"
#include "settings/texts/tool_display_rec.h"
#include "text/layout/text_object.h"

namespace {

constexpr int32_t kWhiteColorCode = 13;
constexpr int32_t kMaxSizeStep = 19;
constexpr uint8_t kFragmentReturn = 13;
constexpr uint8_t kFragmentNoBreakSpace = 202;

bool IsRightToLeftCode(int32_t code) { return code == 2 || code == 6 || code == 7 || code == 8; }

// Applies one run over [start, stop) of the last piece.
void ApplyRun(TSingleVerse& verse, int32_t start, int32_t stop, const THelpStyleRec& run,
              const std::string& defaultFont, int16_t size) {
  std::string font;
  bool rightToLeft = false;
  if (!ToolScriptFont(run.fontCode, font, rightToLeft)) font = defaultFont;
  RGBColor colour;
  GetColorCodeRGB(run.colorCode, colour);
  verse.ApplyStyle(start, stop, font, size, static_cast<uint8_t>(run.face), IsRightToLeftCode(run.fontCode), false,
                   colour, static_cast<int16_t>(run.superScript), 0, run.useSmallCaps, false, false);
}

void ApplyRunsAtBase(int32_t baseSize, const std::string& defaultFont, int32_t runCount, int32_t shift,
                     TSingleVerse& verse, const THelpStyleArray& runs) {
  const int32_t pieceLength = verse.fNumChars - verse.fPieceStart;
  runCount = std::min(runCount, runs.GetCount());
  for (int32_t r = 1; r <= runCount; ++r) {
    THelpStyleRec run;
    runs.GetRecord(r, run);
    const int32_t start = r == 1 ? run.startChar : run.startChar + shift;
    const int32_t stop = r < runCount ? runs.GetField(r + 1, 1) + shift : pieceLength;
    const auto size = static_cast<int16_t>(ToolRunPointSize(baseSize, run.size));
    ApplyRun(verse, std::clamp(start, 0, pieceLength), std::clamp(stop, 0, pieceLength), run, defaultFont, size);
  }
}

int32_t SizeOfStep(int32_t step) {
  int32_t size = 12;
  GetFontSizeForStep(step, size);
  return size;
}

}  // namespace

bool ReadToolEntry(THelpsVersion* tool, int32_t entry, TToolEntry& out, bool withWordStarts) {
  out.chars.clear();
  out.styles.Clear();
  out.wordStarts.clear();
  if (tool == nullptr || !tool->fDisplayList) return false;
  THelpsDisplayList& list = *tool->fDisplayList;
  if (entry < 1 || entry > list.GetEntryCount()) return false;
  const int64_t ref = entry - kRelativeEntryBase;
  TCharArray chars;
  bool err = false;
  int32_t length = 0, runs = 0;
  list.ReadEntryText(ref, chars, err, length);
  if (!err) list.ReadEntryStyles(out.styles, ref, err, false, runs);
  if (err) return false;
  for (int32_t k = 0; k < length; ++k) out.chars.push_back(static_cast<char>(chars.GetByte(k)));
  if (withWordStarts) {
    TIntArray* positions = nullptr;
    int32_t count = 0;
    list.ReadEntryBytes(positions, entry - 1, err, count);
    std::unique_ptr<TIntArray> owned(positions);
    if (err) return false;
    for (int32_t n = 1; n <= count; ++n) out.wordStarts.push_back(owned->Get(n));
  }
  return true;
}

bool ToolScriptFont(int32_t code, std::string& family, bool& rightToLeft) {
  return code >= 1 && code <= 8 && ScriptFontForCode(-code, family, rightToLeft);
}

std::unique_ptr<TSingleVerse> MakeStyledVerse(int32_t length, int32_t runCount, const THelpStyleArray& runs,
                                              const std::string& chars) {
  auto verse = std::make_unique<TSingleVerse>();
  verse->AppendChars(chars, length);
  const int32_t total = verse->fNumChars;
  runCount = std::min(runCount, runs.GetCount());
  for (int32_t r = 1; r <= runCount; ++r) {
    THelpStyleRec run;
    runs.GetRecord(r, run);
    const int32_t stop = r < runCount ? runs.GetField(r + 1, 1) : total;
    ApplyRun(*verse, std::clamp(run.startChar, 0, total), std::clamp(stop, 0, total), run, kFallbackUnicodeFont, 12);
  }
  return verse;
}

void ApplyToolRunStyles(const TPaneDisplayRec& display, int32_t runCount, int32_t shift, TSingleVerse& verse,
                        const THelpStyleArray& runs) {
  ApplyRunsAtBase(SizeOfStep(display.size), display.font, runCount, shift, verse, runs);
}

int32_t CitationSizeStep(const TPaneDisplayRec& display, int16_t language) {
  if (!GetBoolSetting(kSettingCitScaleFontSize)) return display.size;
  auto step = static_cast<int32_t>(GetIntSetting(kSettingCitTheScaledFontSize));
  if (language == 2) step += 1;
  if (language == 3 || language == 6 || language == 8) step += 4;
  if (language == 7) step += 5;
  return std::min(step, kMaxSizeStep);
}

void ApplyCitationStyle(const TPaneDisplayRec& display, int16_t language, TSingleVerse& verse) {
  RGBColor colour;
  display.GetTextColor(colour);
  const auto size = static_cast<int16_t>(SizeOfStep(CitationSizeStep(display, language)));
  verse.ApplyStyle(0, verse.fNumChars - verse.fPieceStart, display.font, size, 0, IsRightToLeftFont(display.font),
                   false, colour, 0, 0, false, false, false);
}

void ApplyCitationRunStyles(const TPaneDisplayRec& display, int16_t language, int32_t runCount, int32_t shift,
                            TSingleVerse& verse, const THelpStyleArray& runs) {
  ApplyRunsAtBase(SizeOfStep(CitationSizeStep(display, language)), display.font, runCount, shift, verse, runs);
}

std::unique_ptr<TSingleVerse> MakeArticleFragment(double& scale, int32_t relativeEntry, bool colour, bool label,
                                                  THelpsVersion* tool) {
  scale = 1;
  if (tool == nullptr || !tool->fDisplayList || !tool->fDisplayRec) return nullptr;
  auto verse = std::make_unique<TSingleVerse>();
  const std::string labelText = label ? "[" + tool->GetModuleName() + "] " : std::string();
  const int32_t last = tool->fDisplayList->GetEntryCount();
  int32_t firstRunStart = 0;
  for (int32_t entry = relativeEntry + kRelativeEntryBase; entry <= last; ++entry) {
    verse->Clear();
    if (!labelText.empty()) verse->AppendString(labelText);
    TToolEntry read;
    if (!ReadToolEntry(tool, entry, read, false)) break;
    std::string chars = read.chars;
    int32_t removed = 0;
    // The entry's lead: returns, non-breaking spaces and a two-character
    // small marker set before the text in a larger size.
    for (;;) {
      if (chars.size() <= 1) break;
      const auto c = static_cast<uint8_t>(chars[0]);
      if (c == kFragmentReturn || c == kFragmentNoBreakSpace) {
        chars.erase(0, 1);
        ++removed;
        continue;
      }
      THelpStyleRec a, b;
      if (read.styles.GetCount() >= 2) {
        read.styles.GetRecord(1, a);
        read.styles.GetRecord(2, b);
      }
      if (read.styles.GetCount() >= 2 && b.startChar == a.startChar + 2 && b.fontCode == a.fontCode &&
          b.size > a.size && chars.size() > 2) {
        chars.erase(0, 2);
        removed += 2;
        read.styles.DeleteRecords(1, 1);
        read.styles.SetField(0, 1, 1);
        continue;
      }
      break;
    }
    verse->AppendString(chars);
    // The runs are placed from the start of the fragment: the first covers
    // the label, the others move by the shift.
    verse->fPieceStart = 0;
    ApplyToolRunStyles(*tool->fDisplayRec, read.styles.GetCount(),
                       static_cast<int32_t>(labelText.size()) - removed, *verse, read.styles);
    firstRunStart = read.styles.GetCount() >= 1 ? read.styles.GetField(1, 1) : 0;
    std::string body = verse->Text().substr(labelText.size());
    while (!body.empty() && body.back() == '\r') body.pop_back();
    if (body.size() > 2 || entry == last) break;
  }
  verse->TrimTrailingReturns();
  if (colour) {
    if (firstRunStart > 0) {
      verse->fPieceStart = 0;
      verse->SetRangeFace(0, firstRunStart, true, 0);
    }
    RGBColor fill;
    if (GetBoolSetting(kSettingUseWhitePictureBackground)) {
      fill = RGBColor{0, 0, 0};
    } else {
      GetColorCodeRGB(kWhiteColorCode, fill);
    }
    for (int32_t r = 1; r <= verse->RunCount(); ++r) verse->Run(r)->stColor = fill;
  }
  verse->ScaleFontSizes(4, std::clamp<int32_t>(tool->fDisplayRec->size, 1, kMaxSizeStep), scale, 0);
  return verse;
}

void GetLineMetrics(int32_t position, const TText& text, int32_t& size, int32_t& lineHeight) {
  size = 12;
  lineHeight = 0;
  const int32_t p = text.ParagraphAt(position);
  if (text.fRuns.empty() || text.fStyles.empty()) return;
  const TRunPair& run = text.fRuns[static_cast<size_t>(std::clamp<int32_t>(p, 1, text.fRuns.size()) - 1)];
  const int32_t index = std::clamp<int32_t>(run.fStyle, 1, static_cast<int32_t>(text.fStyles.size()));
  const TStyleElem& style = *text.fStyles[static_cast<size_t>(index - 1)];
  size = style.stSize;
  float ascent = 0, descent = 0, leading = 0;
  GetFontMetrics(style.stFontName, style.stFace, ascent, descent, leading, static_cast<float>(size));
  const double percent = text.fSizeScale > 0 ? text.fSizeScale * 100.0 : 100.0;
  lineHeight = static_cast<int32_t>(std::lround((ascent + descent + leading) * percent / 200.0));
}
