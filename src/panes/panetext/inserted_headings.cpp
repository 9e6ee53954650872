// What a verse element inserts into a unit's characters before the unit joins
// the element: phrasing breaks, section headings and book titles, each with
// its piece, its style run and the values of the lines it adds.

#include <algorithm>
#include <cctype>
#include <string>

#include <nlohmann/json.hpp>

#include "foundation/char_array.h"
#include "foundation/string_access.h"
#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "foundation/text_sizes_colours.h"
#include "foundation/typed_arrays.h"
#include "modules/pericopes/pericope_list.h"
#include "modules/text/display_list.h"
#include "modules/text/ref_list.h"
#include "modules/text/text_records.h"
#include "modules/text/verse_table.h"
#include "modules/text/version.h"
#include "modules/text/words/phrasing.h"
#include "panes/core/proto_pane.h"
#include "panes/core/proto_pane_doc.h"
#include "framework/services/help_records.h"
#include "framework/services/module_titles.h"
#include "platform/data/dictionary.h"
#include "panes/export/text_build.h"
#include "panes/panetext/pane_highlight_routines.h"
#include "panes/panetext/pane_text.h"
#include "panes/panetext/pane_text_elem.h"
#include "platform/fonts/script_fonts.h"
#include "settings/records/pane_display_rec.h"

namespace {

constexpr char kReturnChar = '\r';

int32_t CountReturns(const std::string& text) {
  return static_cast<int32_t>(std::count(text.begin(), text.end(), kReturnChar));
}

std::string TrimmedTitle(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  const size_t last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == kReturnChar || c == '\0'; }

// Runs of the unit that start at or after pos move on by length; a default
// run resumes the text behind the insertion, and the inserted run (with its
// one raised character) starts at pos.
void InsertRunFor(TVerseBuildState& state, int32_t pos, int32_t length, const TVerseRun& inserted,
                  int32_t raisedOffset, bool resumeWithPrevious) {
  std::vector<TVerseRun>& runs = state.unitRuns;
  const auto textLength = static_cast<int32_t>(state.unitText.size());
  TVerseRun resume;  // a default run: size 12, font 0, colour 0
  if (resumeWithPrevious) {
    for (const TVerseRun& r : runs)
      if (r.start <= pos) resume = r;
  }
  if (runs.empty() && pos != 0) runs.push_back(TVerseRun{});
  for (TVerseRun& r : runs)
    if (r.start >= pos) r.start += length;
  const int32_t end = pos + length;
  if (end < textLength && std::none_of(runs.begin(), runs.end(), [&](const TVerseRun& r) { return r.start == end; })) {
    resume.start = end;
    runs.push_back(resume);
  }
  TVerseRun run = inserted;
  run.start = pos;
  runs.push_back(run);
  if (raisedOffset >= 0 && raisedOffset < length) {
    TVerseRun raised = run;
    raised.start = pos + raisedOffset;
    raised.superScript = 1;
    raised.size = 7;
    runs.push_back(raised);
    if (raisedOffset + 1 < length) {
      TVerseRun after = run;
      after.start = pos + raisedOffset + 1;
      runs.push_back(after);
    }
  }
  // Later runs at the same start replace earlier ones.
  std::stable_sort(runs.begin(), runs.end(), [](const TVerseRun& a, const TVerseRun& b) { return a.start < b.start; });
  std::vector<TVerseRun> merged;
  for (const TVerseRun& r : runs) {
    if (!merged.empty() && merged.back().start == r.start)
      merged.back() = r;
    else
      merged.push_back(r);
  }
  runs = std::move(merged);
}

void AddLineValues(TVerseBuildState& state, int32_t pos, int32_t breaks, int32_t value) {
  if (breaks <= 0) return;
  state.extraLines = static_cast<int16_t>(state.extraLines + breaks);
  if (pos == 0)
    state.unitLines.insert(state.unitLines.begin(), static_cast<size_t>(breaks), value);
  else
    state.unitLines.insert(state.unitLines.end(), static_cast<size_t>(breaks), value);
}

// Inserted text at pos: the unit's characters, its piece (earlier pieces at
// or after pos move on, except the kinds kept in place) and the label.
void InsertIntoUnit(TVerseBuildState& state, int32_t pos, const std::string& text, ESkipType kind, bool keepTitles) {
  const auto length = static_cast<int32_t>(text.size());
  state.unitText.insert(static_cast<size_t>(pos), text);
  for (TUnitPiece& piece : state.unitPieces) {
    if (keepTitles && piece.kind == kSkipTypeTitle) continue;
    if (piece.start >= pos) piece.start += length;
  }
  state.unitPieces.push_back({pos, length, kind});
  if (state.labelStart >= pos) state.labelStart += length;
  if (state.paraBreakAt >= pos) state.paraBreakAt += length;
}

void Uppercase(std::string& text, bool utf8) {
  for (char& c : text) {
    auto b = static_cast<uint8_t>(c);
    if (utf8) {
      if (b < 0x80) c = static_cast<char>(std::toupper(b));
    } else {
      UppercaseMacRomanChar(b);
      c = static_cast<char>(b);
    }
  }
}

}  // namespace

void TPaneTextElem::InsertPhrasing(TVerseBuildState& state) {
  TTextPhrasing* phrasing = fPaneTextGroup != nullptr ? fPaneTextGroup->fPhrasing : nullptr;
  if (phrasing == nullptr || fPaneTextGroup->fPhrasingOff || !state.verseExists || state.text == nullptr) return;
  std::string key;
  state.text->GetVerseRefText(static_cast<int16_t>(state.readVerse), key);
  nlohmann::ordered_json* parts = nullptr;
  if (!phrasing->FindVerse(key, parts) || parts == nullptr || !parts->is_array()) return;
  // Where each word of the verse ends in the stored text.
  std::vector<int32_t> wordEnds;
  if (state.displaySource != nullptr) {
    TIntArray* raw = nullptr;
    int32_t count = 0;
    bool error = false;
    state.displaySource->ReadEntryBytes(raw, state.displaySource->EntryOf(state.readVerse), error, count);
    std::unique_ptr<TIntArray> ends(raw);
    if (!error && ends)
      for (int32_t i = 1; i <= ends->Count(); ++i) wordEnds.push_back(ends->Get(i));
  } else if (state.wordStarts) {
    for (int32_t i = 1; i <= state.wordStarts->fPositions->Count(); ++i)
      wordEnds.push_back(state.wordStarts->fPositions->Get(i));
  }
  const auto partCount = static_cast<int32_t>(parts->size());
  const int32_t last = std::min(static_cast<int32_t>(wordEnds.size()) + 1, partCount - 1);
  int32_t inserted = 0;
  int32_t counted = 0;
  for (int32_t j = 0; j <= last; ++j) {
    const nlohmann::ordered_json& part = (*parts)[static_cast<size_t>(j)];
    if (!part.is_string()) continue;
    // Marks are kept in UTF-8; an 8-bit text gets them in its own bytes.
    const std::string text = state.utf8 ? part.get<std::string>() : AnsiToMacRoman(part.get<std::string>());
    if (text.empty()) continue;
    int32_t pos = 0;
    if (j == 1) {
      pos = state.labelLength + inserted;
    } else if (j > 1) {
      const int32_t wordEnd = j - 2 < static_cast<int32_t>(wordEnds.size()) ? wordEnds[static_cast<size_t>(j - 2)] : 0;
      pos = std::clamp(wordEnd + state.labelLength + inserted, 0, static_cast<int32_t>(state.unitText.size()));
      // Forward past separators, then back to the first character of the word.
      while (pos < static_cast<int32_t>(state.unitText.size()) && IsSeparator(state.unitText[static_cast<size_t>(pos)]))
        ++pos;
      while (pos > 0 && !IsSeparator(state.unitText[static_cast<size_t>(pos - 1)])) --pos;
      if (state.utf8)
        while (pos > 0 && (static_cast<uint8_t>(state.unitText[static_cast<size_t>(pos)]) & 0xC0) == 0x80) --pos;
    }
    pos = std::clamp(pos, 0, static_cast<int32_t>(state.unitText.size()));
    // The unit's lines up to the part, and the part's own, are phrasing lines.
    if (pos > counted) {
      const int32_t before =
          CountReturns(state.unitText.substr(static_cast<size_t>(counted), static_cast<size_t>(pos - counted)));
      state.unitLines.insert(state.unitLines.end(), static_cast<size_t>(before), 2);
      counted = pos;
    }
    AddLineValues(state, 1, CountReturns(text), 2);
    TVerseRun run;
    run.fontCode = -999;
    run.size = 9;
    InsertIntoUnit(state, pos, text, kSkipTypeIndents, false);
    InsertRunFor(state, pos, static_cast<int32_t>(text.size()), run, -1, true);
    inserted += static_cast<int32_t>(text.size());
    counted += static_cast<int32_t>(text.size());
  }
}

void TPaneTextElem::AdjustRaisedRuns(TVerseBuildState& state) {
  std::vector<TVerseRun>& runs = state.unitRuns;
  if (runs.empty() && (state.display == nullptr || !state.display->suppresssuperscripts)) return;
  const auto length = static_cast<int32_t>(state.unitText.size());
  THelpStyleArray styles;
  for (const TVerseRun& r : runs) styles.Add(r.start, r.fontCode, r.size, r.superScript, r.colorCode, r.face, r.smallCaps);
  int32_t count = styles.GetCount();
  TCharArray chars(state.unitText);
  // A raised run starts after the last blank inside it; the part before the
  // blank goes back to the line.
  SplitRaisedRunsAtSpaces(chars, length - 1, styles, count);
  if (state.display != nullptr && state.display->suppresssuperscripts) {
    BlankSuperscripts(chars, length - 1, styles, count);
    state.unitText = chars.GetStr(0, length);
  }
  runs.clear();
  for (int32_t n = 1; n <= count; ++n) {
    TVerseRun r;
    r.start = styles.GetField(n, 1);
    r.fontCode = styles.GetField(n, 2);
    r.size = styles.GetField(n, 3);
    r.superScript = styles.GetField(n, 4);
    r.colorCode = styles.GetField(n, 5);
    r.face = styles.GetField(n, 6);
    r.smallCaps = styles.GetField(n, 7);
    runs.push_back(r);
  }
}

void TPaneTextElem::InsertSectionHeadings(TVerseBuildState& state) {
  if (!state.verseExists || state.text == nullptr || fPane == nullptr) return;
  TProtoPaneDoc* doc = fPane->GetDoc();
  const bool searchedHeadings = doc != nullptr && (doc->fSearchType == 1 || doc->fSearchType == 4);
  const bool wholeText = state.refList != nullptr && state.refList->fEntireModule;
  if ((!wholeText && !searchedHeadings) || fPane->GetPaneKind() == kTextBrowserPane) return;
  TProtoPericopeList* list = state.text->fPericopeList ? state.text->fPericopeList.get() : EnsurePericopeList(state.text);
  int32_t first = 0, last = 0;
  if (list == nullptr || !list->FindPericopesAt(state.readVerse, first, last)) return;
  const int32_t pos = state.paraBreakAt >= 0 ? state.paraBreakAt + 1 : 0;
  const int16_t mode = state.verseMode;
  const bool nonLatin = fLanguage != 1;
  for (int32_t n = last; n >= first; --n) {
    std::string title;
    list->GetTitle(n, title);
    const size_t paren = title.find('(');
    if (paren != std::string::npos) title.erase(paren);
    title = TrimmedTitle(title);
    if (title.empty()) continue;
    std::string framed = title;
    if (pos == 0) {
      if ((mode == 1 || mode == 3) && state.unit > 2)
        framed = "\r" + title + "\r\r";
      else if (mode == 2 || mode == 4 || state.unit <= 2)
        framed = title + "\r\r";
    } else if (mode == 1) {
      framed = "\r" + title + "\r\r";
    } else if (mode == 2) {
      framed = title + "\r\r";
    }
    TPericopeFormat format;
    list->GetPericopeFormat(n, format);
    InsertIntoUnit(state, pos, framed, kSkipTypePericope, false);
    TVerseRun run;
    run.fontCode = nonLatin ? -101 : 0;
    run.size = format.size > 0 ? format.size : 12;
    run.face = format.face;
    run.smallCaps = format.smallCaps ? 1 : 0;
    const int32_t lead = framed.front() == kReturnChar ? 1 : 0;
    InsertRunFor(state, pos, static_cast<int32_t>(framed.size()), run,
                 format.superscriptPos >= 0 ? format.superscriptPos + lead : -1, false);
    AddLineValues(state, pos, CountReturns(framed), format.entryValue);
    if (state.headingHits && doc != nullptr)
      doc->AddVerseHits(state.verse, n, state.headingHits.get(), static_cast<int32_t>(state.elemText.size()) + pos);
  }
}

bool FindModuleBookTitle(const TDictionary* info, bool native, const std::string& name, bool utf8,
                         std::string& title) {
  title.clear();
  TUStrArray* pairs = nullptr;
  const std::u16string key = ModuleInfoKey(native ? kNativeBookTitlesKey : kBookTitlesKey);
  if (info == nullptr || name.empty() || key.empty() || !GetDictionaryUStrArrayOK(info, key, pairs)) return false;
  std::unique_ptr<TUStrArray> owned(pairs);
  const std::u16string wanted = utf8 ? AnsiToUStr(name) : MacRomanToUStr(name);
  const std::string wantedLoose = UStrToMacRoman(wanted);
  // Names are compared blind to case and accents where MacRoman can spell
  // them; other scripts must match as they stand.
  auto matches = [&](const std::u16string& entry) {
    const std::string loose = UStrToMacRoman(entry);
    if (!wantedLoose.empty() && loose.size() == entry.size() && wantedLoose.size() == wanted.size())
      return EqualStrLoose(loose, wantedLoose);
    return entry == wanted;
  };
  // Pairs of (name, title); an odd last name has no title.
  for (int32_t n = 1; n + 1 <= owned->Count(); n += 2) {
    if (!matches(owned->Get(n))) continue;
    const std::u16string& found = owned->Get(n + 1);
    if (found.empty()) return false;
    title = utf8 ? UStrToAnsi(found) : UStrToMacRoman(found);
    return !title.empty();
  }
  return false;
}

void TPaneTextElem::InsertBookTitle(TVerseBuildState& state) {
  if (!state.verseExists || state.text == nullptr || fPane == nullptr || !state.text->fVsTable) return;
  TProtoPaneDoc* doc = fPane->GetDoc();
  const int32_t listCount = state.refList != nullptr ? state.refList->GetCount() : 0;
  const bool wholeText = listCount >= state.text->GetNumUnits();
  if (!wholeText && (doc == nullptr || doc->UsesModuleLanguage())) return;
  if (fPane->GetPaneKind() == kTextBrowserPane) return;
  const auto verse = static_cast<int16_t>(state.readVerse);
  if (!state.text->fVsTable->IsFirstVerseOfBook(verse)) return;
  int32_t book = 0;
  state.text->fVsTable->GetBookOfVerse(verse, book);
  const bool native = fHasNativeBookNames && state.display != nullptr && state.display->nativebookname;
  std::string title;
  if (native && state.text->fAltBookNames && book >= 1 && book <= state.text->fAltBookNames->Count())
    title = state.text->fAltBookNames->Get(book);
  else
    state.text->GetBookName(book, title);
  if (title.empty()) return;
  std::string tableTitle;
  if (FindModuleBookTitle(state.text->fInfoDict.get(), native, title, state.utf8, tableTitle)) title = tableTitle;
  if (fLanguage == 1 || !native) {
    Uppercase(title, state.utf8);
    // "1KINGS" reads "1 KINGS", except in the corpora that write their
    // titles as they are.
    if (state.text->fCorpus != 1 && state.text->fCorpus != 8) {
      size_t after = title.find_first_of("0123456789");
      if (after != std::string::npos) {
        after = title.find_first_not_of("0123456789", after);
        if (after != std::string::npos && title[after] != ' ') title.insert(after, 1, ' ');
      }
    }
    if (state.text->fCorpus == 19) std::replace(title.begin(), title.end(), '_', '.');
    if (state.text->fCorpus != 1) std::replace(title.begin(), title.end(), '_', ' ');
  }
  const int16_t mode = state.verseMode;
  std::string framed = title + "\r\r";
  if (state.unit > 2) framed = mode >= 1 && mode <= 4 ? "\r" + title + "\r\r" : title;
  InsertIntoUnit(state, 0, framed, kSkipTypeTitle, true);
  int16_t step = 10;
  std::string fontName;
  bool rightToLeft = false;
  GetLanguageFontAndSize(fLanguage, 10, true, step, fontName, rightToLeft);
  int32_t points = 24;
  GetFontSizeForStep(20 - step, points);
  TVerseRun run;
  run.fontCode = native || fLanguage == 1 ? 0 : -101;
  run.size = points;
  InsertRunFor(state, 0, static_cast<int32_t>(framed.size()), run, -1, false);
  AddLineValues(state, 0, CountReturns(framed), 1);
}
