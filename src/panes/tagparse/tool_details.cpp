#include "panes/tagparse/tool_details.h"

#include <algorithm>
#include <cmath>

#include "documents/export/single_verse.h"
#include "foundation/char_array.h"
#include "foundation/string_access.h"
#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "foundation/text_sizes_colours.h"
#include "framework/services/help_records.h"
#include "framework/services/module_titles.h"
#include "modules/tools/helps_display_list.h"
#include "modules/text/companion_modules.h"
#include "modules/text/version.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/tool_fields.h"
#include "modules/tools/tool_refs.h"
#include "modules/wordmaps/lemma_lookup.h"
#include "panes/tagparse/link_targets.h"
#include "panes/tagparse/tag_parse_manager.h"
#include "panes/tagparse/syntax_labels.h"
#include "panes/tagparse/word_details.h"
#include "panes/text/run_styles.h"
#include "platform/data/dictionary.h"
#include "platform/fonts/script_fonts.h"
#include "platform/fonts/system_font.h"
#include "platform/services/alerts.h"
#include "platform/services/program_links.h"
#include "platform/text/string_lists.h"
#include "settings/texts/tool_display_rec.h"

TShowLinkTargetHook gShowLinkTargetHook = nullptr;
TIsLinkModuleHook gIsLinkModuleHook = nullptr;

void AppendDetailsRun(TSingleVerse& details, const std::string& bytes, const std::string& font, int16_t size,
                      uint8_t face, bool rightToLeft, bool isRef) {
  if (bytes.empty()) return;
  details.AppendString(bytes);
  RGBColor black;
  details.ApplyStyle(0, static_cast<int32_t>(bytes.size()), font, size, face, rightToLeft, isRef, black, 0, 0, false,
                     false, false);
}

int16_t DetailsSmallSize(bool sameSize) {
  int16_t text = 12, small = 10, word = 12;
  GetTextPointSizes(0, sameSize, text, small, word);
  return small;
}

namespace {

struct TPendingRun {
  int32_t start = 0;
  std::string font;
  int16_t size = 12;
  uint8_t face = 0;
  int16_t superScript = 0;
  RGBColor color;
  bool smallCaps = false;
  bool rightToLeft = false;
};

std::string SystemFontName() {
  std::string font;
  GetSystemFontName(font);
  return font;
}

// Size factor f of a run: round(f / 12 × base), half away from zero, then
// onto the size ladder; 0 keeps the base size.
int16_t RunSize(int32_t factor, int16_t base) {
  if (factor == 0) return base;
  const double scaled = std::round(static_cast<double>(factor) / 12.0 * base);
  return SnapToRunSizeLadder(static_cast<int32_t>(scaled));
}

void RunFont(int32_t code, const std::string& defaultFont, std::string& font, bool& rightToLeft) {
  rightToLeft = false;
  if (code >= 1 && code <= 8) {
    ToolRunFont(code, defaultFont, defaultFont, font, rightToLeft);
  } else if (code == -1) {
    font = SystemFontName();
  } else {
    font = defaultFont;
  }
}

THyperArray* OutputLinks(TDictionary* output) {
  TObj* object = nullptr;
  if (output != nullptr && GetDictionaryObjectOK(output, kDetailsHyperArrayKey, object))
    return dynamic_cast<THyperArray*>(object);
  return nullptr;
}

void AppendRun(TSingleVerse& details, const std::string& bytes, const TPendingRun& run) {
  if (bytes.empty()) return;
  details.AppendString(bytes);
  details.ApplyStyle(0, static_cast<int32_t>(bytes.size()), run.font, run.size, run.face, run.rightToLeft, false,
                     run.color, run.superScript, 0, run.smallCaps, false, false);
}

void AppendPlain(TSingleVerse& details, const std::string& bytes, const std::string& font, int16_t size,
                 uint8_t face, bool rightToLeft = false, bool isRef = false) {
  AppendDetailsRun(details, bytes, font, size, face, rightToLeft, isRef);
}

int16_t SmallSize(bool sameSize) { return DetailsSmallSize(sameSize); }

void WordSizes(bool sameSize, int16_t& small, int16_t& word) {
  int16_t text = 12;
  small = 10;
  word = 12;
  GetTextPointSizes(0, sameSize, text, small, word);
}

// The length of bytes once converted for a details text of that encoding.
int32_t ConvertedLength(bool toUTF8, bool fromUnicode, std::string font, std::string bytes) {
  if (toUTF8 == fromUnicode || bytes.empty()) return static_cast<int32_t>(bytes.size());
  TSingleVerse scratch;
  scratch.fHasUTF8Chars = toUTF8;
  int16_t size = 12;
  scratch.ConvertStringForVerse(bytes, font, fromUnicode, size);
  return static_cast<int32_t>(bytes.size());
}

struct TEntryPass {
  bool ok = true;
  bool anyTaken = false;
};

// A size moved by delta steps along the font-size ladder, within steps 1..19.
int16_t ShiftOnSizeLadder(int16_t size, int32_t delta) {
  if (delta == 0) return size;
  int32_t step = 0;
  GetStepForFontSize(size, step);
  step = std::clamp(step + delta, 1, kMaxRunSizeStep);
  int32_t shifted = 0;
  GetFontSizeForStep(step, shifted);
  return static_cast<int16_t>(shifted);
}

TEntryPass WriteToolEntry(TToolEntrySource& tool, int32_t first, int32_t last, THyperArray& links,
                          TSingleVerse& details, bool skipKind1, bool blankLine, bool noTitle,
                          const std::string& filter) {
  TEntryPass pass;
  const int16_t small = SmallSize(false);
  // Runs are sized against the tool's own display step, then moved along the
  // ladder to the details' small size, so a run's factor keeps its steps.
  int16_t runBase = small;
  int32_t stepShift = 0;
  if (const int32_t displayStep = tool.DisplaySizeStep(); displayStep >= 1 && displayStep <= kMaxRunSizeStep) {
    int32_t base = 0, smallStep = 0;
    GetFontSizeForStep(displayStep, base);
    GetStepForFontSize(small, smallStep);
    runBase = static_cast<int16_t>(base);
    stepShift = smallStep - displayStep;
  }
  std::string defaultFont = tool.DisplayFont();
  if (defaultFont.empty()) DefaultFontName(defaultFont);
  RGBColor defaultColor;
  GetColorCodeRGB(1, defaultColor);

  std::string text;
  std::vector<TPendingRun> runs;
  THyperArray textLinks;
  if (!noTitle) {
    std::string title = (blankLine ? "\r\r[" : "[") + tool.Name() + "]\r";
    if (tool.IsUnicode()) title = MacRomanToUTF8(title);
    TPendingRun run;
    run.font = SystemFontName();
    run.size = small;
    run.face = kFaceBold;
    runs.push_back(run);
    text = title;
  }

  const bool withRuns = tool.HasRuns();
  const bool withLinks = tool.HasLinks();
  bool lastTaken = false;
  for (int32_t i = first; i <= last && static_cast<int32_t>(text.size()) < kToolEntryCharLimit; ++i) {
    std::string paragraph;
    int16_t kind = 0;
    THelpStyleArray paraRuns;
    THyperArray paraLinks;
    if (!tool.ReadParagraph(i, paragraph, kind, withRuns ? &paraRuns : nullptr, i > first,
                            withLinks ? &paraLinks : nullptr)) {
      pass.ok = false;
      break;
    }
    if (skipKind1 && kind == 1) continue;
    bool taken = true;
    if (!filter.empty()) {
      const bool carriedOn = lastTaken && text.size() >= 2 && text[text.size() - 2] == kContinuationMark;
      taken = OutlineLabel(paragraph, paraRuns) == filter || carriedOn || StartsWithPointNumber(filter, paragraph);
      lastTaken = taken;
    }
    if (!taken) continue;
    pass.anyTaken = true;
    const int32_t start = static_cast<int32_t>(text.size());
    const int32_t length = static_cast<int32_t>(paragraph.size());
    text += paragraph;
    const int32_t runCount = paraRuns.GetCount();
    if (runCount == 0) {
      TPendingRun run;
      run.start = start;
      run.font = defaultFont;
      run.size = ShiftOnSizeLadder(runBase, stepShift);
      run.color = defaultColor;
      runs.push_back(run);
    }
    for (int32_t r = 1; r <= runCount; ++r) {
      THelpStyleRec rec;
      paraRuns.GetRecord(r, rec);
      TPendingRun run;
      // The first run covers the paragraph from its start, whatever it says.
      run.start = start + (r == 1 ? 0 : std::clamp(rec.startChar, 0, length));
      RunFont(rec.fontCode, defaultFont, run.font, run.rightToLeft);
      run.size = ShiftOnSizeLadder(RunSize(rec.size, runBase), stepShift);
      if (rec.colorCode > 1)
        GetColorCodeRGB(rec.colorCode, run.color);
      else
        run.color = defaultColor;
      run.face = static_cast<uint8_t>(rec.face);
      run.superScript = static_cast<int16_t>(rec.superScript);
      run.smallCaps = rec.useSmallCaps;
      runs.push_back(run);
    }
    for (int32_t k = 1; k <= paraLinks.GetCount(); ++k) {
      int32_t a = 0, b = 0, type = 0, range = 0, index = 0;
      paraLinks.GetRecord(k, a, b, type, range, index);
      textLinks.Add(a + start, b + start, type, range, index);
    }
  }
  if (!pass.ok) return pass;

  while (!text.empty() && text.back() == '\r') text.pop_back();
  const int32_t end = static_cast<int32_t>(text.size());
  // The details keep one encoding: an entry MacRoman cannot hold turns them
  // to UTF-8 before anything is appended, so no link placed earlier moves.
  const bool unicode = tool.IsUnicode();
  if (unicode && !details.fHasUTF8Chars && MacRomanToUTF8(AnsiToMacRoman(text)) != text) {
    if (details.fNumChars == 0)
      details.fHasUTF8Chars = true;
    else
      details.ConvertToUTF8();
  }
  for (size_t r = 0; r < runs.size(); ++r) {
    const int32_t a = std::min(runs[r].start, end);
    const int32_t b = r + 1 < runs.size() ? std::min(runs[r + 1].start, end) : end;
    if (a >= b) continue;
    const int32_t at = details.fNumChars;
    const auto measured = [&](int32_t stop) {
      return at + ConvertedLength(details.fHasUTF8Chars, unicode, runs[r].font,
                                  text.substr(static_cast<size_t>(a), static_cast<size_t>(stop - a)));
    };
    TPendingRun run = runs[r];
    std::string piece = text.substr(static_cast<size_t>(a), static_cast<size_t>(b - a));
    details.ConvertStringForVerse(piece, run.font, unicode, run.size);
    AppendRun(details, piece, run);
    for (int32_t k = 1; k <= textLinks.GetCount(); ++k) {
      int32_t la = 0, lb = 0, type = 0, range = 0, index = 0;
      textLinks.GetRecord(k, la, lb, type, range, index);
      if (la >= a && la < b) links.Add(measured(la), measured(std::clamp(lb, la, end)), type, range, index);
    }
  }
  return pass;
}

bool IsRightToLeftDetails(int16_t language) {
  return language == 3 || language == 6 || language == 7 || language == 8;
}

std::u16string U(const std::string& utf8) { return AnsiToUStr(utf8); }

std::string DetailLinkWord(int32_t item) {
  bool found = false;
  std::string text;
  GetListStringUTF8(kLinkWordList, static_cast<int16_t>(item), found, text);
  return found ? text : std::string();
}

bool IsDetailLinkWord(const std::string& text, int32_t item) {
  const std::string word = DetailLinkWord(item);
  return !word.empty() && EqualStrLoose(text, word);
}

void UnderscoresToBlanks(std::string& text) { std::replace(text.begin(), text.end(), '_', ' '); }

}  // namespace

std::string OutlineLabel(const std::string& paragraph, const THelpStyleArray& runs) {
  // A marked run is raised or set in the manuscript font (script code 4).
  const auto marked = [](const THelpStyleRec& rec) { return rec.superScript > 0 || rec.fontCode == 4; };
  const int32_t count = runs.GetCount();
  const int32_t length = static_cast<int32_t>(paragraph.size());
  // The first run covers the paragraph from its start, whatever it says.
  const auto startOf = [&](int32_t r, const THelpStyleRec& rec) {
    return r == 1 ? 0 : std::clamp(rec.startChar, 0, length);
  };
  std::string label;
  bool inLabel = false;
  for (int32_t r = 1; r <= count; ++r) {
    THelpStyleRec rec;
    runs.GetRecord(r, rec);
    if (!marked(rec)) {
      if (inLabel) break;
      continue;
    }
    inLabel = true;
    int32_t end = length;
    if (r < count) {
      THelpStyleRec next;
      runs.GetRecord(r + 1, next);
      end = std::clamp(next.startChar, 0, length);
    }
    for (int32_t i = startOf(r, rec); i < end; ++i)
      if (paragraph[static_cast<size_t>(i)] != ' ' && paragraph[static_cast<size_t>(i)] != '\t')
        label += paragraph[static_cast<size_t>(i)];
  }
  return label;
}

bool StartsWithPointNumber(const std::string& label, const std::string& paragraph) {
  size_t digits = 0;
  while (digits < paragraph.size() && paragraph[digits] >= '0' && paragraph[digits] <= '9') ++digits;
  if (digits == 0 || paragraph.compare(0, digits, label) != 0 || label.size() != digits) return false;
  return digits + 1 < paragraph.size() && paragraph[digits] == '.' && paragraph[digits + 1] == '\t';
}

bool AppendToolEntry(TToolEntrySource& tool, int32_t first, int32_t last, TDictionary* output,
                     TSingleVerse& details, bool skipKind1, bool blankLine, bool noTitle,
                     const std::string& filter) {
  THyperArray privateLinks;
  THyperArray* links = OutputLinks(output);
  if (links == nullptr) links = &privateLinks;
  // What the caller wrote before stays whatever the filter finds.
  TSingleVerse before;
  if (!filter.empty()) before.Assign(details);
  TEntryPass pass = WriteToolEntry(tool, first, last, *links, details, skipKind1, blankLine, noTitle, filter);
  // An outline point that is not there: the whole range rather than nothing.
  if (pass.ok && !filter.empty() && !pass.anyTaken) {
    details.Assign(before);
    pass = WriteToolEntry(tool, first, last, *links, details, skipKind1, false, noTitle, std::string());
  }
  if (details.fNumChars > 0 && pass.ok && output != nullptr) {
    SetDictionaryString(output, kDetailsTabsVersionKey, tool.Name());
    SetDictionaryLongInt(output, kDetailsToolsTypeKey, tool.ToolsType());
    SetDictionaryBoolean(output, kDetailsRightJustKey, tool.RightToLeft());
  }
  return pass.ok;
}

bool ToolScrollRange(int32_t scroll, int32_t unitCount, int32_t& first, int32_t& last) {
  first = last = 0;
  if (scroll < 1 || scroll > unitCount) return false;
  first = scroll - kToolUnitBase;
  last = static_cast<int32_t>(std::min<int64_t>(int64_t{scroll} + 10, unitCount)) - kToolUnitBase;
  return true;
}

namespace {

class TModuleToolSource : public TToolEntrySource {
 public:
  explicit TModuleToolSource(THelpsVersion* tool) : fTool(tool) {}
  std::string Name() const override { return fTool->GetModuleName(); }
  bool IsUnicode() const override { return fTool->IsUnicode(); }
  int32_t ToolsType() const override { return gToolsTypeHook != nullptr ? gToolsTypeHook(fTool) : 3; }
  int32_t UnitCount() const override { return fTool->GetNumUnits(); }
  bool HasRuns() const override { return fTool->fDisplayList && fTool->fDisplayList->fStyleRunCount > 0; }
  bool HasLinks() const override { return fTool->fDisplayList && fTool->fDisplayList->fHyperCount > 0; }
  std::string DisplayFont() const override { return fTool->fDisplayRec ? fTool->fDisplayRec->font : std::string(); }
  int32_t DisplaySizeStep() const override { return fTool->fDisplayRec ? fTool->fDisplayRec->size : 0; }
  bool RightToLeft() const override {
    std::unique_ptr<TStrArray> names(GetModuleNamesOfType(7));
    int32_t index = 0;
    return names && names->Find(Name(), true, 1, index);
  }
  bool ReadParagraph(int32_t n, std::string& text, int16_t& kind, THelpStyleArray* runs, bool continued,
                     THyperArray* links) override {
    THelpsDisplayList* list = fTool->fDisplayList.get();
    const int64_t entry = int64_t{n} + kToolUnitBase;
    // The list clamps what lies outside; a paragraph that is not there is a failure.
    if (list == nullptr || entry < 1 || entry > list->fEntryCount) return false;
    bool err = false;
    TCharArray chars;
    int32_t length = 0;
    list->ReadEntryText(n, chars, err, length);
    if (err) return false;
    text = chars.GetStr(0, length);
    kind = list->GetEntryValue(n);
    if (runs != nullptr) {
      int32_t count = 0;
      list->ReadEntryStyles(*runs, n, err, continued, count);
    }
    if (links != nullptr && !err) {
      THyperArray* raw = nullptr;
      list->ReadEntryHypers(raw, n, err);
      std::unique_ptr<THyperArray> read(raw);
      if (read && !err) links->AppendOffset(*read, 0);
    }
    return !err;
  }

 private:
  THelpsVersion* fTool;
};

void AppendModuleToolEntry(TProtoVersion* tool, int32_t first, int32_t last, bool& ok, TDictionary* results,
                           TSingleVerse* details, bool skipKind1, bool blankLine, bool noTitle,
                           const std::string& filter) {
  auto* helps = dynamic_cast<THelpsVersion*>(tool);
  ok = false;
  if (helps == nullptr || details == nullptr) return;
  auto source = MakeToolEntrySource(helps);
  ok = AppendToolEntry(*source, first, last, results, *details, skipKind1, blankLine, noTitle, filter);
}

}  // namespace

TToolsTypeHook gToolsTypeHook = nullptr;

std::unique_ptr<TToolEntrySource> MakeToolEntrySource(THelpsVersion* tool) {
  return std::make_unique<TModuleToolSource>(tool);
}

void InstallToolDetails() {
  gTagParseOps.appendToolEntry = AppendModuleToolEntry;
  InstallLinkTargets();
}

std::string MakeVerseRangeLabel(const TTextVerseSource& text, int32_t first, int32_t count) {
  const std::string r1 = text.VerseRefText(first);
  if (count <= 0) return r1;
  const std::string r2 = text.VerseRefText(first + count);
  const size_t b = r2.find(' ');
  size_t s = r2.find(':');
  if (s == std::string::npos) s = r2.find('.');
  if (s == std::string::npos) s = r2.find(',');
  const size_t b1 = r1.find(' ');
  if (b != std::string::npos && s != std::string::npos && s > b && b1 != std::string::npos &&
      r1.compare(b1 + 1, s - b - 1, r2, b + 1, s - b - 1) == 0 && r1.size() > b1 + (s - b - 1) + 1 &&
      r1[b1 + (s - b)] == r2[s])
    return r1 + "-" + r2.substr(s + 1);
  return r1 + "-" + (b == std::string::npos ? r2 : r2.substr(b + 1));
}

std::string VerseFontOfLanguage(int16_t language, bool unicode, int16_t displayKind) {
  if (unicode) {
    // The user's Unicode fonts of the appearance settings.
    switch (language) {
      case 2: return UnicodeScriptFontName(displayKind == 10 ? 10 : 2);
      case 3:
      case 6:
      case 7:
      case 10: return UnicodeScriptFontName(language);
      default: return {};
    }
  }
  switch (language) {
    case 2: return displayKind == 10 ? "Orthane" : "Corvessa";
    case 3: return "Tamberin";
    case 4: return "Olvanis";
    case 6: return "Qubrith";
    case 7: return "Fennari";
    case 8: return "Tobrenn";
    case 10: return "Orthane";
    default: return {};
  }
}

bool AppendTextVerses(TTextVerseSource& text, const std::vector<std::pair<int32_t, int32_t>>& groups,
                      const std::string& font, TDictionary* output, TSingleVerse& details) {
  if (!text.HasDisplayList()) return false;
  const int16_t language = text.Language();
  const bool sameSize = !(language == 3 || (language >= 6 && language <= 8));
  int16_t small = 10, word = 12;
  WordSizes(sameSize, small, word);
  details.Clear();
  if (output != nullptr) SetDictionaryBoolean(output, u"instantDetails.didUpdate BOOLEAN", true);
  details.fHasUTF8Chars = text.IsUnicode();

  std::string verseFont = VerseFontOfLanguage(language, text.IsUnicode(), text.DisplayKind());
  int16_t verseSize = word;
  if (verseFont.empty()) {
    verseFont = font;
    verseSize = small;
  }
  const bool rightToLeft = !text.IsUnicode() && IsRightToLeftDetails(language);
  bool ok = true;
  bool cut = false;
  for (size_t g = 0; g < groups.size() && ok; ++g) {
    const int32_t first = groups[g].first;
    int32_t count = groups[g].second - first;
    if (count < 0) count = 0;
    if (g > 0) AppendPlain(details, "\r", font, small, 0);
    AppendPlain(details, "[" + text.Name() + "] ", font, small, 0);
    AppendPlain(details, MakeVerseRangeLabel(text, first, count) + " ", font, small, kFaceUnderline, false, true);
    cut = count > kMaxRangeVersesAfterFirst;
    count = std::min(count, kMaxRangeVersesAfterFirst);
    for (int32_t v = first; v <= first + count; ++v) {
      if (v < 1 || v > text.VerseCount()) break;
      std::string bytes;
      if (!text.ReadVerse(v, bytes)) {
        ok = false;
        break;
      }
      std::replace(bytes.begin(), bytes.end(), '\t', ' ');
      std::replace(bytes.begin(), bytes.end(), '\r', ' ');
      if (v > first) AppendPlain(details, " ", verseFont, verseSize, 0, rightToLeft);
      AppendPlain(details, bytes, verseFont, verseSize, 0, rightToLeft);
      THelpStyleArray runs;
      if (!bytes.empty() && text.ReadVerseRuns(v, runs))
        ApplyStyleRunsToVerse(details, runs, text.Monochrome(), small, verseSize, font,
                              static_cast<int32_t>(bytes.size()));
    }
  }
  if (ok && cut) AppendPlain(details, " ...", font, small, 0);
  if (ok && output != nullptr) SetDictionaryBoolean(output, kDetailsRightJustKey, IsRightToLeftDetails(language));
  return ok;
}

void ApplyStyleRunsToVerse(TSingleVerse& details, const THelpStyleArray& runs, bool monochrome, int16_t firstSize,
                           int16_t secondSize, const std::string& defaultFont, int32_t end) {
  const int32_t count = runs.GetCount();
  for (int32_t r = 1; r <= count; ++r) {
    THelpStyleRec rec;
    runs.GetRecord(r, rec);
    THelpStyleRec next;
    const int32_t stop = r < count && runs.GetRecord(r + 1, next) ? std::clamp(next.startChar, 0, end) : end;
    const int32_t start = std::clamp(rec.startChar, 0, end);
    if (start >= stop) continue;
    std::string font;
    bool rightToLeft = false;
    RunFont(rec.fontCode, defaultFont, font, rightToLeft);
    const int16_t size = RunSize(rec.size, rec.fontCode == -1 ? firstSize : secondSize);
    RGBColor color;
    GetColorCodeRGB(monochrome ? 1 : rec.colorCode, color);
    details.ApplyStyle(start, stop, font, size, static_cast<uint8_t>(rec.face), IsRightToLeftFont(font), false, color,
                       static_cast<int16_t>(rec.superScript), 0, rec.useSmallCaps, false, false);
  }
}

int32_t MatchLinkVerb(const std::string& action) {
  // The words the program's own links use when the list lacks them.
  static const char* const kVerbs[] = {nullptr, nullptr, "read",     "search", "open",   nullptr, "study",
                                       nullptr, nullptr, nullptr,    "research", "locate", nullptr, "tutor"};
  for (int32_t k = 13; k >= 1; --k) {
    if (IsDetailLinkWord(action, k)) return k;
    if (kVerbs[k] != nullptr && EqualStrLoose(action, kVerbs[k])) return k;
  }
  return 0;
}

std::string LinkDescriptionText(const std::string& link, bool& notAVerb, bool& describe) {
  describe = false;
  std::string query, action, module, params, scroll;
  int32_t n = 0;
  std::string first, second;
  if (GetQuorvaLinkParamsOK(link, query, action, module, params, scroll)) {
    UnderscoresToBlanks(module);
    UnderscoresToBlanks(query);
    UnderscoresToBlanks(params);
    const int32_t k = MatchLinkVerb(action);
    notAVerb = !(k == 2 || k == 3 || k == 4 || k == 6 || k == 10 || k == 11 || k == 13);
    switch (k) {
      case 2:
        if (!module.empty() && IsDetailLinkWord(module, 9)) {
          n = query.empty() ? 3 : 4;
          first = query;
        } else if (!module.empty() && query.empty() && scroll.empty() && gIsLinkModuleHook != nullptr &&
                   gIsLinkModuleHook(module)) {
          n = 1;
          first = module;
        }
        break;
      case 3:
        if (!module.empty()) {
          n = query.empty() ? 1 : 12;
          first = query.empty() ? module : query;
          second = module;
        }
        break;
      case 4:
        if (!module.empty()) {
          n = query.empty() ? 5 : 6;
          first = module;
          second = query;
        }
        break;
      case 6:
        if (!query.empty() && IsDetailLinkWord(module, 7)) {
          n = 7;
          first = query;
        } else if (!query.empty() && IsDetailLinkWord(module, 14)) {
          n = scroll.empty() ? 15 : 14;
          std::string target = scroll;
          UnderscoresToBlanks(target);
          first = scroll.empty() ? query : target;
          second = query;
        }
        break;
      case 10:
        if (!module.empty()) {
          n = (query.empty() && params.empty()) ? 8 : 9;
          first = query.empty() ? module : query;
          second = module.empty() ? params : module;
        }
        break;
      case 11:
        if (!query.empty()) {
          n = module == DetailLinkWord(12) && !module.empty() ? 11 : 10;
          first = query;
        }
        break;
      case 13:
        if (!module.empty()) {
          n = 13;
          first = module;
        }
        break;
      default:
        break;
    }
  }
  if (n == 0 && !notAVerb) {
    if (link.compare(0, 7, "mailto:") == 0) {
      n = 2;
      first = link.substr(7);
    } else {
      n = 1;
      first = link;
    }
  }
  if (n == 0) return {};
  describe = true;
  std::u16string text;
  GetListStringWithParams(1, kLinkDescriptionList, static_cast<int16_t>(n), U(first), U(second), text);
  return UStrToAnsi(text);
}

void ShowLinkDetails(const std::string& link, TSingleVerse& details, TDictionary* output, bool& notAVerb) {
  details.Clear();
  if (output != nullptr) SetDictionaryBoolean(output, u"instantDetails.didUpdate BOOLEAN", true);
  // Targets that have something to show (verses, a tool entry) come first.
  std::string query, action, module, params, scroll;
  if (gShowLinkTargetHook != nullptr && GetQuorvaLinkParamsOK(link, query, action, module, params, scroll)) {
    const int32_t k = MatchLinkVerb(action);
    UnderscoresToBlanks(module);
    UnderscoresToBlanks(query);
    UnderscoresToBlanks(params);
    bool shown = false;
    if (k == 2 && !module.empty() && !IsDetailLinkWord(module, 9) && (!query.empty() || !scroll.empty()))
      shown = gShowLinkTargetHook(module, params, scroll.empty() ? query : scroll, output, details, scroll);
    else if (k == 2 && !module.empty() && query.empty() && scroll.empty() &&
             !(gIsLinkModuleHook != nullptr && gIsLinkModuleHook(module)))
      shown = gShowLinkTargetHook(std::string(), params, module, output, details, scroll);
    else if (k == 3 && !module.empty())
      shown = gShowLinkTargetHook(module, params, query, output, details, scroll);
    if (shown && details.fNumChars > 0) {
      notAVerb = false;
      return;
    }
  }
  bool describe = false;
  const std::string text = LinkDescriptionText(link, notAVerb, describe);
  if (!describe || text.empty()) return;
  details.fHasUTF8Chars = true;
  AppendPlain(details, text, SystemFontName(), SmallSize(true), 0);
}

int32_t FindGlossField(THelpsVersion* tool, bool englishGloss) {
  if (tool == nullptr || tool->fFields == nullptr) return 0;
  // "Erklärung" in MacRoman.
  static const std::string kGerman = std::string("Erkl") + static_cast<char>(138) + "rung";
  for (int32_t n = 1; n <= tool->GetNumFields(); ++n) {
    const THelpWdListInfo* info = tool->fFields->GetInfo(n);
    if (info == nullptr || info->wdGroupIsScripture || info->wdGroupLanguage != 1) continue;
    const std::string& name = info->wdGroupName;
    if ((englishGloss && name == "English Gloss") || name == "English Content" ||
        name.find(kGerman) != std::string::npos)
      return n;
  }
  return 0;
}

std::string GlossLookupWord(const std::string& gloss) {
  std::string word = gloss.substr(0, gloss.find(','));
  const size_t blank = word.find_last_of(' ');
  if (blank != std::string::npos) word.erase(0, blank + 1);
  return word;
}

bool FindGlossEntry(const std::string& word, TVersion* text, THelpsVersion* tool,
                    const std::vector<int64_t>& candidates, bool englishGloss, int32_t& index) {
  index = 0;
  if (text == nullptr || tool == nullptr || text->fGloss == nullptr || candidates.empty()) return false;
  // Greek texts shown in kinds 6 and 7 take every homograph's gloss.
  const bool homographs = text->fLang == 2 && (text->fDisplay == 6 || text->fDisplay == 7);
  std::u16string gloss;
  GetGloss(text->fGloss.get(), word, std::string(), false, false, text->IsUnicode(), homographs, text, text->fLang,
           gloss);
  std::string lookup = GlossLookupWord(tool->IsUnicode() ? UStrToAnsi(gloss) : UStrToMacRoman(gloss));
  const int32_t field = FindGlossField(tool, englishGloss);
  if (lookup.empty() || field == 0) return false;
  THelpWdListInfo* info = tool->fFields->GetInfo(field);
  if (info->wdGroupList == nullptr || info->wdGroupIndex == nullptr) return false;
  TProtoWordList& list = *info->wdGroupList;
  bool err = false;
  list.EnsureLoaded(err);
  if (err) return false;
  list.NormalizeWord(lookup, false, false);
  int32_t w = 0;
  if (!list.FindWord(lookup, w) || w < 1 || w > list.GetCount()) return false;
  if (list.HasIndexMap()) list.MapIndex(w);
  THelpsRefList refs(tool);
  if (!info->wdGroupIndex->ReadWordRefs(w, refs)) return false;
  // Entries are compared by article: position / positions per article.
  const int64_t stride = std::max<int64_t>(tool->fPositionsPerArticle, 1);
  std::vector<int64_t> articles;
  for (int32_t n = 1; n <= refs.fCount; ++n) articles.push_back(refs.Item(n) / stride);
  for (size_t c = 0; c < candidates.size(); ++c) {
    if (std::find(articles.begin(), articles.end(), candidates[c] / stride) != articles.end()) {
      index = static_cast<int32_t>(c + 1);
      return true;
    }
  }
  return false;
}
