#include "panes/tools/article_text.h"

#include <algorithm>
#include <cstring>

#include "foundation/char_array.h"
#include "foundation/pair_arrays.h"
#include "foundation/string_arrays.h"
#include "foundation/text_sizes_colours.h"
#include "foundation/typed_arrays.h"
#include "framework/records/hyper_pict.h"
#include "framework/services/help_records.h"
#include "modules/text/verse_table.h"
#include "modules/text/word_group.h"
#include "modules/tools/article_paragraphs.h"
#include "modules/tools/helps_display_list.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/tool_fields.h"
#include "modules/usertools/module_edit_links.h"
#include "platform/data/style_records.h"
#include "platform/files/file.h"
#include "platform/fonts/font_cache.h"
#include "text/layout/text_object.h"
#include "text/user/error_record.h"
#include "text/user/user_text.h"

namespace {

TTextLineLevelsProc gLineLevelsProc = nullptr;

// Face bit of links and the colour they are shown in.
constexpr uint8_t kLinkFace = 4;

TText* UserTextOf(TUserText* text) { return text != nullptr ? text->fText.get() : nullptr; }

void PutLevel(TLongPairArray& levels, int32_t line, int32_t value, int32_t level) {
  if (line < 1) return;
  while (levels.GetPairCount() < line) levels.AddPair(0, 0);
  levels.PutPair(value, level, line);
}

// The style over [from, to) of text whose runs before from stay as they are:
// only the runs that reach past from are rebuilt, so styling a text paragraph
// by paragraph stays linear.
void StyleTail(TText& t, int32_t from, int32_t to, const TStyleElem& style) {
  from = std::clamp(from, 0, t.fLength);
  to = std::clamp(to, from, t.fLength);
  if (from == to) return;
  const int32_t index = t.FindOrAddStyle(style);
  size_t first = t.fRuns.size();
  while (first > 0 && t.fRuns[first - 1].fEnd > from) --first;
  int32_t start = first == 0 ? 0 : t.fRuns[first - 1].fEnd;
  TTextRuns tail;
  for (size_t k = first; k < t.fRuns.size(); ++k) {
    const TRunPair& r = t.fRuns[k];
    if (std::min(r.fEnd, from) > start) tail.push_back({std::min(r.fEnd, from), r.fStyle});
    if (std::min(r.fEnd, to) > std::max(start, from)) tail.push_back({std::min(r.fEnd, to), index});
    if (r.fEnd > std::max(start, to)) tail.push_back({r.fEnd, r.fStyle});
    start = r.fEnd;
  }
  t.fRuns.resize(first);
  for (const TRunPair& r : tail) {
    const int32_t prevEnd = t.fRuns.empty() ? 0 : t.fRuns.back().fEnd;
    if (r.fEnd <= prevEnd) continue;
    if (!t.fRuns.empty() && t.fRuns.back().fStyle == r.fStyle)
      t.fRuns.back().fEnd = r.fEnd;
    else
      t.fRuns.push_back(r);
  }
  if (t.fRuns.empty()) t.fRuns.push_back({t.fLength, 1});
  t.fRuns.back().fEnd = t.fLength;
  t.fRunCount = static_cast<int32_t>(t.fRuns.size());
}

// The style of the run that holds the character at pos.
int32_t StyleAt(const TText& t, int32_t pos) {
  auto it = std::upper_bound(t.fRuns.begin(), t.fRuns.end(), pos,
                             [](int32_t p, const TRunPair& r) { return p < r.fEnd; });
  return it == t.fRuns.end() ? (t.fRuns.empty() ? 1 : t.fRuns.back().fStyle) : it->fStyle;
}

// Face and colour of a link over [from, to), keeping each run's other values.
void MarkLinkRange(TText& t, int32_t from, int32_t to) {
  from = std::clamp(from, 0, t.fLength);
  to = std::clamp(to, from, t.fLength);
  if (from == to) return;
  // Each run the range crosses keeps its font and size.
  std::vector<std::pair<int32_t, int32_t>> pieces;
  size_t k = t.fRuns.size();
  while (k > 0 && t.fRuns[k - 1].fEnd > from) --k;
  int32_t start = k == 0 ? 0 : t.fRuns[k - 1].fEnd;
  for (; k < t.fRuns.size() && start < to; ++k) {
    const int32_t a = std::max(start, from), b = std::min(t.fRuns[k].fEnd, to);
    if (b > a) pieces.emplace_back(a, b);
    start = t.fRuns[k].fEnd;
  }
  for (auto [a, b] : pieces) {
    TStyleElem style;
    if (TStyleElem* s = t.Style(StyleAt(t, a))) style.CopyFrom(*s);
    style.stFace = static_cast<uint8_t>(style.stFace | kLinkFace);
    style.stColor = gLinkColor;
    StyleTail(t, a, b, style);
  }
}

const char* FamilyOfFontCode(int32_t code) {
  static const char* const kFamilies[] = {"Corvessa", "Tamberin", "Olvanis", "Scrivel",
                                          "Orthane",  "Qubrith",  "Fennari", "Tobrenn"};
  return code >= 1 && code <= 8 ? kFamilies[code - 1] : kToolOtherFontFamily;
}

int32_t ParagraphLevel(THelpsVersion* tool, int32_t paragraph) {
  if (tool == nullptr || !tool->fArticleLevel) return 0;
  const int32_t article = tool->FindArticle(paragraph);
  return article >= 1 && article <= tool->fArticleLevel->Count() ? tool->fArticleLevel->Get(article) : 0;
}

bool ReadParagraphText(THelpsVersion* tool, int32_t paragraph, std::string& chars, bool& err) {
  chars.clear();
  if (err) return false;
  if (tool == nullptr || !tool->fDisplayList || paragraph < 1 || paragraph > tool->fDisplayList->GetEntryCount()) {
    err = true;
    return false;
  }
  TCharArray buffer;
  int32_t length = 0;
  tool->fDisplayList->ReadEntryText(paragraph - kRelativeEntryBase, buffer, err, length);
  if (err) return false;
  chars = buffer.GetStr(0, length);
  return true;
}

bool ReadPictureBlock(TFile* file, int64_t position, int32_t length, std::string& bytes) {
  bytes.clear();
  if (file == nullptr || length < 0) return false;
  bytes.resize(static_cast<size_t>(length));
  return length == 0 || file->PosReadToBuffOK(bytes.data(), position, length, false);
}

}  // namespace

void SetTextLineLevelsProc(TTextLineLevelsProc proc) { gLineLevelsProc = proc; }

void InstallArticleTextLevels() {
  SetTextLineLevelsProc([](TUserText* text, const TLongPairArray& levels, int32_t lineCount) {
    if (text != nullptr) text->SetParagraphLevels(levels, lineCount);
  });
}

std::string BracketLinkText(const std::string& target) {
  std::string text = target;
  if (text.empty() || text.front() != '[') text.insert(text.begin(), '[');
  if (text.size() < 2 || text.back() != ']') text.push_back(']');
  return text;
}

void GetArticleParagraphRange(THelpsVersion* tool, int32_t article, int32_t& first, bool& err, int32_t& charCount,
                              int32_t& last) {
  charCount = 0;
  GetArticleParagraphRange(tool, article, first, last);
  std::string chars;
  for (int32_t p = first; p <= last && !err; ++p) {
    if (ReadParagraphText(tool, p, chars, err)) charCount += static_cast<int32_t>(chars.size());
  }
}

void AddLevelEntry(TLongPairArray& levels, int32_t value, int32_t line, int32_t& count, bool indentRule,
                   bool levelRule) {
  ++count;
  int32_t level = 0;
  const int32_t before = line > 1 && line - 1 <= levels.GetPairCount() ? levels.GetSecond(line - 1) : 0;
  if (levelRule && indentRule)
    level = line <= 1 || before <= 0 ? 0 : before - 1;
  else if (levelRule)
    level = line <= 1 || before == 0 ? 1 : before;
  PutLevel(levels, line, value, level);
}

void AppendParagraphChars(int32_t paragraph, TUserText* text, bool& err, int32_t& length, THelpsVersion* tool) {
  length = 0;
  TText* t = UserTextOf(text);
  std::string chars;
  if (t == nullptr || !ReadParagraphText(tool, paragraph, chars, err)) return;
  length = static_cast<int32_t>(chars.size());
  if (length == 0) return;
  const int32_t at = t->fLength;
  if (!t->fChars->SetSize(at + length)) {
    err = true;
    length = 0;
    return;
  }
  std::memcpy(t->fChars->BytePtr(at), chars.data(), chars.size());
  t->fLength = at + length;
  if (t->fRuns.empty()) t->fRuns.push_back({t->fLength, 1});
  t->fRuns.back().fEnd = t->fLength;
  t->fRunCount = static_cast<int32_t>(t->fRuns.size());
}

void ApplyHelpStyles(int32_t paragraph, int32_t length, bool& err, THelpsVersion* tool, TUserText* text,
                     int32_t baseOffset) {
  TText* t = UserTextOf(text);
  if (err || t == nullptr || tool == nullptr || !tool->fDisplayList) return;
  THelpStyleArray runs;
  int32_t runCount = 0;
  tool->fDisplayList->ReadEntryStyles(runs, paragraph - kRelativeEntryBase, err, false, runCount);
  if (err) return;
  runCount = std::min(runCount, runs.GetCount());
  const bool night = IsNightMode();
  for (int32_t r = 1; r <= runCount; ++r) {
    THelpStyleRec run;
    runs.GetRecord(r, run);
    const int32_t stop = r < runCount ? runs.GetField(r + 1, 1) : length;
    const int32_t from = baseOffset + std::clamp(run.startChar, 0, length);
    const int32_t to = baseOffset + std::clamp(stop, 0, length);
    if (to <= from) continue;
    std::string spec;
    ApplyStyleToFontSpec(FamilyOfFontCode(run.fontCode), static_cast<uint8_t>(run.face), spec);
    RGBColor color;
    GetColorCodeRGB(night && run.colorCode == kDarkTextColorCode ? kNightTextColorCode : run.colorCode, color);
    TStyleElem style;
    t->MakeStyle(spec, static_cast<int16_t>(run.fontCode), static_cast<float>(run.size),
                 static_cast<uint8_t>(run.face), run.fontCode == 2, color, static_cast<int16_t>(run.superScript), 0,
                 run.useSmallCaps, false, style);
    StyleTail(*t, from, to, style);
  }
}

void AddLinkText(const std::string& linkText, int32_t start, TModuleEditLinkStore& links, TUserText* text) {
  links.AddLink(linkText);
  TText* t = UserTextOf(text);
  if (t == nullptr) return;
  if (!t->fMarkedRangeStarts) t->fMarkedRangeStarts = std::make_unique<TLongIntArray>();
  t->fMarkedRangeStarts->Add(start);
}

void AddPictureLink(int32_t position, int32_t picture, TModuleEditLinkStore& links, THelpsVersion* tool,
                    TUserText* text) {
  TText* t = UserTextOf(text);
  if (t == nullptr || tool == nullptr || !tool->fDisplayList) return;
  THelpsDisplayList* list = tool->fDisplayList.get();
  bool err = false;
  int32_t length = 0, secondLength = 0;
  int64_t position1 = 0, position2 = 0;
  GetPictureExtent(list, picture, length, err, position1);
  // Tools without the second (preview) pictures have one part only.
  if (!err && list->fSecondPictureCount > 0) GetSecondPictureExtent(list, picture, secondLength, err, position2);
  std::string first, second;
  if (err || length <= 0 || !ReadPictureBlock(tool->fFromFile, position1, length, first) ||
      !ReadPictureBlock(tool->fFromFile, position2, secondLength, second))
    return;
  const int32_t number = links.AddPicture(first, second);
  if (!t->fHyperPicts) t->fHyperPicts = std::make_unique<THyperPictArray>();
  auto* record = new THyperPictRec();
  record->theCharPos = position;
  record->thePictNum = 2 * number - 1;  // the index of its first part's offset
  t->fHyperPicts->Add(record);
  // The picture character keeps the style of the text before it.
  if (position >= 1 && position < t->fLength)
    if (TStyleElem* s = t->Style(StyleAt(*t, position - 1))) {
      TStyleElem style;
      style.CopyFrom(*s);
      StyleTail(*t, position, position + 1, style);
    }
}

void MakeScriptureLinkText(int32_t range, int32_t typeIndex, bool& err, TModuleEditLinkStore& links,
                           bool articleStart, THelpsVersion* tool, TUserText* text, int32_t end, int32_t start) {
  TText* t = UserTextOf(text);
  if (err || t == nullptr || tool == nullptr || !tool->fFields) return;
  // A verse-keyed tool's article opens with the verse of its first field.
  const int32_t fieldCount = articleStart && tool->fLang == kVerseKeyedToolKind ? std::min(tool->fFields->Count(), 1)
                                                                               : tool->fFields->Count();
  for (int32_t n = 1; n <= fieldCount; ++n) {
    THelpWdListInfo* field = tool->fFields->GetInfo(n);
    auto* verses =
        field != nullptr && field->wdGroupIsScripture ? dynamic_cast<TScriptureList*>(field->wdGroupList) : nullptr;
    if (verses == nullptr) continue;
    bool readErr = false;
    verses->EnsureLoaded(readErr);
    int16_t verse = 0;
    if (readErr || !verses->GetVerseOfEntry(typeIndex, verse) || verse == 0) continue;
    const int16_t last = static_cast<int16_t>(verse + std::max(range, 0));
    std::string label;
    tool->GetVerseRefText(verse, label);
    if (range > 0 && tool->fVsTable != nullptr) {
      int32_t book = 0, endBook = 0;
      std::string first, second;
      tool->fVsTable->FormatChapterVerse(verse, false, false, book, first);
      tool->fVsTable->FormatChapterVerse(last, false, false, endBook, second);
      const size_t colon1 = first.find(':'), colon2 = second.find(':');
      const bool sameChapter = book == endBook && colon1 != std::string::npos && colon2 != std::string::npos &&
                               first.substr(0, colon1) == second.substr(0, colon2);
      label += "-" + (sameChapter ? second.substr(colon2 + 1) : second);
    }
    // A text that already reads as exactly this reference stays.
    std::string present = t->GetTextRange(start, std::max(end - start, 0));
    if (present == label) return;
    TVsGroupArray parsed;
    bool parseErr = false;
    TError parseError(nullptr, 0, false);
    tool->ParseReferences(present, parsed, parseErr, false, false, parseError);
    if (!parseErr && parsed.GetRangeCount() == 1 && parsed.GetFirstVerse(1) == verse &&
        parsed.GetLastVerse(1) == last)
      return;
    AddLinkText(label, start, links, text);
    return;
  }
}

void ApplyParagraphLinks(int32_t paragraph, int32_t baseOffset, bool& err, TModuleEditLinkStore& links,
                         bool articleStart, THelpsVersion* tool, TUserText* text, int32_t offset) {
  TText* t = UserTextOf(text);
  if (err || t == nullptr || tool == nullptr || !tool->fDisplayList) return;
  THyperArray* hypers = nullptr;
  tool->fDisplayList->ReadEntryHypers(hypers, paragraph - kRelativeEntryBase, err);
  std::unique_ptr<THyperArray> owned(hypers);
  if (err || hypers == nullptr) return;
  for (int32_t h = 1; h <= hypers->GetCount(); ++h) {
    int32_t startChar = 0, stopChar = 0, kind = 0, range = 0, typeIndex = 0;
    hypers->GetRecord(h, startChar, stopChar, kind, range, typeIndex);
    const int32_t start = std::clamp(startChar + offset, 0, t->fLength);
    const int32_t end = std::clamp(stopChar + offset, start, t->fLength);
    if (kind == kPictureLinkKind) {
      AddPictureLink(start, typeIndex, links, tool, text);
      continue;
    }
    if (kind == kParagraphLinkKind || kind == kBracketedLinkKind) {
      std::string target;
      tool->fDisplayList->GetLinkTarget(range, target);
      AddLinkText(kind == kBracketedLinkKind ? BracketLinkText(target) : target, start, links, text);
    } else {
      MakeScriptureLinkText(range, typeIndex, err, links, articleStart, tool, text, end, start);
      if (err) return;
    }
    MarkLinkRange(*t, start, end);
  }
  (void)baseOffset;
}

void RecordParagraphLevels(int32_t paragraph, TLongPairArray& levels, int32_t& count, THelpsVersion* tool,
                           TUserText* text) {
  const int32_t level = ParagraphLevel(tool, paragraph);
  PutLevel(levels, ++count, paragraph, level);
  TText* t = UserTextOf(text);
  if (t == nullptr) return;
  // Empty lines at the end count as lines of the same level.
  for (int32_t p = t->fLength - 2; p >= 0 && t->fChars->GetByte(p) == '\r'; --p) PutLevel(levels, ++count, paragraph, level);
}

std::unique_ptr<TStrArray> GetToolFieldNames(THelpsVersion* tool) {
  const int32_t count = tool != nullptr && tool->fFields ? tool->fFields->Count() : 0;
  auto names = std::make_unique<TStrArray>(static_cast<uint32_t>(std::max(count, 1)));
  for (int32_t n = 1; n <= count; ++n) {
    THelpWdListInfo* field = tool->fFields->GetInfo(n);
    names->Add(field != nullptr ? field->wdGroupName : std::string());
  }
  return names;
}

void LoadArticlesIntoText(int32_t firstArticle, int32_t charLimit, TUserText* text, int32_t& lineCount,
                          int32_t& articleCount, TModuleEditLinkStore& links, TLongPairArray& levels,
                          THelpsVersion* tool) {
  TText* t = UserTextOf(text);
  if (t == nullptr) return;
  t->SetText(reinterpret_cast<const uint8_t*>(""), 0, false);
  t->fMarkedRangeStarts.reset();
  // Levels of an earlier load do not outlive its characters.
  text->fParagraphLevels.clear();
  // The array owns its records.
  if (t->fHyperPicts) t->fHyperPicts->FreeAll();
  t->fRuns.assign(1, TRunPair{0, 1});
  t->fRunCount = 1;
  bool err = tool == nullptr;
  int64_t loaded = 0;
  for (int32_t article = firstArticle; !err && tool != nullptr && article <= tool->fArticleCount; ++article) {
    int32_t first = 0, last = 0, chars = 0;
    GetArticleParagraphRange(tool, article, first, err, chars, last);
    if (err) break;
    if (article != firstArticle && loaded + chars > charLimit) break;
    if (article != firstArticle) AddLevelEntry(levels, 0, lineCount + 1, lineCount, false, false);
    const int32_t articleLevel =
        tool->fArticleLevel && article <= tool->fArticleLevel->Count() ? tool->fArticleLevel->Get(article) : 0;
    if (lineCount >= 1) levels.PutSecond(articleLevel, lineCount);
    for (int32_t p = first; p <= last && !err; ++p) {
      const int32_t base = t->fLength;
      int32_t length = 0;
      AppendParagraphChars(p, text, err, length, tool);
      ApplyHelpStyles(p, length, err, tool, text, base);
      ApplyParagraphLinks(p, base, err, links, p == first, tool, text, base);
      if (!err) RecordParagraphLevels(p, levels, lineCount, tool, text);
    }
    loaded += chars;
    if (!err) ++articleCount;
  }
  if (!err) {
    const int32_t before = lineCount >= 1 && lineCount <= levels.GetPairCount() ? levels.GetSecond(lineCount) : 0;
    ++lineCount;
    PutLevel(levels, lineCount, 0, before);
    if (gLineLevelsProc != nullptr) gLineLevelsProc(text, levels, lineCount);
  }
  // The caret is placed only once the lines describe the new characters.
  t->fSelStart = t->fSelEnd = 0;
  t->InvalidateAll();
  t->UpdateLayout();
  t->SetSelection(0, 0);
}
