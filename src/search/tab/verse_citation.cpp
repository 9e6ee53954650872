#include "search/tab/verse_citation.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <nlohmann/json.hpp>

#include "foundation/char_array.h"
#include "foundation/typed_arrays.h"
#include "framework/services/help_records.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "foundation/text_sizes_colours.h"
#include "modules/text/display_list.h"
#include "modules/text/ref_list.h"
#include "modules/text/references/reference_texts.h"
#include "modules/text/text_list.h"
#include "modules/text/user_bible_layout.h"
#include "modules/text/verse_table.h"
#include "modules/text/version.h"
#include "modules/text/words/phrasing.h"
#include "panes/export/text_build.h"
#include "text/user/text_chars.h"
#include "windows/search/verse_ref_text.h"

namespace {

using Kind = TCitePieceKind;
using Pieces = std::vector<TCitePiece>;

int16_t Within(int64_t value, int16_t low, int16_t high, int16_t fallback) {
  return value >= low && value <= high ? static_cast<int16_t>(value) : fallback;
}

bool IsBlank(char c) { return c == ' '; }

// The text flag that says it carries book names in its own language.
constexpr int32_t kNativeNamesFlag = 0x100;

// The paragraph mark of an 8-bit text: its own for Greek and Hebrew.
char ParagraphMark(int16_t language) {
  return static_cast<char>(language == 2 || language == 3 ? 185 : 166);
}

bool HasDisplayTexts(const TVersion& text) {
  return text.fDisplayList != nullptr && text.fDisplayList->fEntryCount > 0;
}

// The stored text of one verse; false when it cannot be read. A text
// without display texts (a Bible the user imported) is read from its word
// codes, as its panes show it.
bool ReadVerseText(const TVersion& text, int64_t ref, std::string& verse) {
  const int64_t index = ref + 32767;
  if (text.fTextList != nullptr && (index < 1 || index > text.fTextList->fVerseCount)) return false;
  bool err = false;
  if (!HasDisplayTexts(text)) {
    // The import keeps each verse's characters: the word codes hold no punctuation.
    if (text.fUserBible != nullptr) {
      verse = text.fUserBible->VerseText(static_cast<int32_t>(index));
      return true;
    }
    if (text.fTextList == nullptr) return false;
    TLongIntArray words;
    int32_t count = 0;
    text.fTextList->ReadEntryWords(static_cast<int32_t>(ref), true, err, count, words, 0);
    if (err) return false;
    TTextBuildBuffer buffer;
    AppendWordCodeText(words, count, WordCodeSourceOf(text), nullptr, buffer, true, nullptr, err);
    if (err) return false;
    verse = buffer.Text();
    return true;
  }
  TCharArray chars;
  int32_t length = 0;
  text.fDisplayList->ReadEntryText(ref, chars, err, length);
  if (err) return false;
  verse = chars.GetStr(0, std::min(length, chars.GetSize()));
  return true;
}

using TVerseStyles = std::vector<std::array<int32_t, 7>>;

// The verse's own style runs, starts ascending and inside the text; none
// when it has none or they cannot be read.
TVerseStyles ReadVerseStyles(const TVersion& text, int64_t ref, int32_t length) {
  TVerseStyles runs;
  if (text.fDisplayList == nullptr || text.fDisplayList->fStyleRunCount <= 0) return runs;
  THelpStyleArray styles;
  bool err = false;
  int32_t count = 0;
  text.fDisplayList->ReadEntryStyles(styles, ref, err, false, count);
  if (err) return {};
  count = std::min(count, styles.GetCount());
  for (int32_t n = 1; n <= count; ++n) {
    THelpStyleRec r;
    styles.GetRecord(n, r);
    // A damaged run never points outside the verse nor before the run before it.
    const int32_t start = std::clamp(r.startChar, runs.empty() ? 0 : runs.back()[0], length);
    runs.push_back({start, r.fontCode, r.size, r.superScript, r.colorCode, r.face, r.useSmallCaps ? 1 : 0});
  }
  return runs;
}

// The phrase marks of a verse as (offset in the verse text, mark), the
// offsets ascending; marks outside the text are left out.
std::vector<std::pair<int32_t, std::string>> PhraseMarks(const TVersion& text, int64_t ref, int32_t length,
                                                         TTextPhrasing& phrasing) {
  std::vector<std::pair<int32_t, std::string>> marks;
  std::string key;
  text.GetVerseRefText(static_cast<int16_t>(ref), key);
  nlohmann::ordered_json* parts = nullptr;
  if (!phrasing.FindVerse(key, parts) || parts == nullptr || !parts->is_array()) return marks;
  std::vector<int32_t> wordEnds;
  if (text.fDisplayList != nullptr) {
    TIntArray* raw = nullptr;
    int32_t count = 0;
    bool err = false;
    text.fDisplayList->ReadEntryBytes(raw, text.fDisplayList->EntryOf(ref), err, count);
    std::unique_ptr<TIntArray> ends(raw);
    if (!err && ends)
      for (int32_t i = 1; i <= ends->Count(); ++i) wordEnds.push_back(ends->Get(i));
  }
  for (size_t n = 0; n < parts->size(); ++n) {
    const nlohmann::ordered_json& part = (*parts)[n];
    if (!part.is_string()) continue;
    // Marks are kept in UTF-8; an 8-bit text gets them in its own bytes.
    std::string mark = text.IsUnicode() ? part.get<std::string>() : AnsiToMacRoman(part.get<std::string>());
    if (mark.empty()) continue;
    // Marks 0 and 1 stand at the start, mark n after word n - 1.
    int32_t at = 0;
    if (n >= 2) {
      if (n - 2 >= wordEnds.size()) continue;
      at = wordEnds[n - 2];
    }
    if (at < 0 || at > length) continue;
    marks.emplace_back(at, std::move(mark));
  }
  std::stable_sort(marks.begin(), marks.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return marks;
}

// The verse's reference inside the content ("" for kind 5).
std::string ContentReference(const TVersion& text, int64_t ref, int16_t kind, const TCitationSettings& s) {
  if (kind == 5 || text.fVsTable == nullptr) return {};
  int32_t book = 0;
  std::string chapterVerse;
  text.fVsTable->FormatChapterVerse(static_cast<int16_t>(ref), false, false, book, chapterVerse);
  std::string out;
  if (kind == 1 || kind == 2 || kind == 3) {
    std::string name;
    if (s.nativeBookNames && (text.GetFlags() & kNativeNamesFlag) != 0 && text.fAltBookNames != nullptr &&
        book >= 1 && book <= text.fAltBookNames->Count()) {
      text.fAltBookNames->Get(book, name);
    } else if (s.abbrevContentBookName) {
      GetRefBookAbbrev(book, &text, name);
    } else {
      text.GetBookName(book, name);
    }
    out = name.empty() ? chapterVerse : name + " " + chapterVerse;
  } else if (kind == 6) {
    size_t at = chapterVerse.find(':');
    if (at == std::string::npos) at = chapterVerse.find('.');
    if (at == std::string::npos && s.europeanNotation) at = chapterVerse.find(',');
    out = at == std::string::npos ? chapterVerse : chapterVerse.substr(at + 1);
  } else {
    out = chapterVerse;
  }
  if (out.empty()) return out;
  out = s.contRef1 + out + s.contRef2;
  if (kind == 1) return out + "\r";
  if (kind == 3) return " " + out;
  return out + " ";
}

std::string Joined(const Pieces& pieces) {
  std::string out;
  for (const TCitePiece& p : pieces) out += p.text;
  return out;
}

// Whether the last line built so far begins with a tab.
bool LastLineStartsWithTab(const Pieces& pieces) {
  const std::string text = Joined(pieces);
  const size_t br = text.find_last_of('\r');
  const size_t start = br == std::string::npos ? 0 : br + 1;
  return start < text.size() && text[start] == '\t';
}

// What goes between verse n-1 and verse n of a run of first..last.
std::string VerseSeparator(const TProtoRefList& list, int32_t n, int32_t last, const Pieces& built,
                           bool startsParagraph, const TCitationSettings& s) {
  if (s.singleBlock) return " ";
  switch (s.showAs) {
    case 1:
    case 2: {
      const bool gap = n < last && list.RefAt(n) != list.RefAt(n - 1) + 1;
      if (!gap && !startsParagraph && !LastLineStartsWithTab(built)) return " ";
      return s.showAs == 2 && gap ? "\r\r" : "\r";
    }
    case 3: return "\r";
    case 4: return "\r\r";
    default: return " ";
  }
}

// The verse text as pieces, phrase marks in their places.
// cutFrom: where a selection starts in the verse (0: its start).
void AddVerse(const TVersion& text, int64_t ref, std::string verse, int16_t kind, const TCitationSettings& s,
              TTextPhrasing* phrasing, const TVerseStyles& styles, Pieces& out, int32_t cutFrom = 0) {
  if (s.suppressPoetry)
    for (char& c : verse)
      if (c == '\t' || c == '\r' || c == '\n') c = ' ';
  std::vector<std::pair<int32_t, std::string>> marks;
  if (phrasing != nullptr && !s.hidePhrasing)
    marks = PhraseMarks(text, ref, static_cast<int32_t>(verse.size()), *phrasing);
  cutFrom = std::clamp(cutFrom, 0, static_cast<int32_t>(verse.size()));
  // Marks before the selection's start are not part of the copy.
  std::erase_if(marks, [cutFrom](const auto& m) { return m.first < cutFrom; });
  int32_t from = cutFrom;
  if (kind == 1)
    while (from < static_cast<int32_t>(verse.size()) && IsBlank(verse[static_cast<size_t>(from)])) ++from;
  // The verse text from..end in pieces cut at its style runs.
  auto addText = [&](int32_t begin, int32_t end) {
    while (begin < end) {
      int32_t stop = end;
      const std::array<int32_t, 7>* run = nullptr;
      for (const auto& r : styles) {
        if (r[0] <= begin) run = &r;
        else if (r[0] < stop) {
          stop = r[0];
          break;
        }
      }
      TCitePiece piece{verse.substr(static_cast<size_t>(begin), static_cast<size_t>(stop - begin)), Kind::kVerse};
      if (run != nullptr) {
        piece.styled = true;
        piece.style = *run;
      }
      out.push_back(std::move(piece));
      begin = stop;
    }
  };
  int32_t at = from;
  for (const auto& [pos, mark] : marks) {
    const int32_t place = std::max(pos, from);
    if (place > at) addText(at, place);
    out.push_back({mark, Kind::kPhrase});
    at = place;
  }
  addText(at, static_cast<int32_t>(verse.size()));
}

// Removes the raised runs of the verses (note marks, numbers); a blank that
// stood before one goes when a blank or line break follows it.
void RemoveRaisedRuns(Pieces& pieces) {
  Pieces kept;
  kept.reserve(pieces.size());
  bool removed = false;
  for (TCitePiece& p : pieces) {
    if (p.styled && p.style[3] != 0) {
      removed = true;
      continue;
    }
    if (removed && !kept.empty() && !kept.back().text.empty() && kept.back().text.back() == ' ' &&
        !p.text.empty() && (p.text.front() == ' ' || p.text.front() == '\r'))
      kept.back().text.pop_back();
    removed = false;
    kept.push_back(std::move(p));
  }
  if (removed && !kept.empty() && !kept.back().text.empty() && kept.back().text.back() == ' ')
    kept.back().text.pop_back();
  pieces = std::move(kept);
}

void DropEmpty(Pieces& pieces) {
  pieces.erase(std::remove_if(pieces.begin(), pieces.end(), [](const TCitePiece& p) { return p.text.empty(); }),
               pieces.end());
}

void TrimLeadingBlanks(Pieces& pieces) {
  for (TCitePiece& p : pieces) {
    const size_t keep = p.text.find_first_not_of(' ');
    if (keep == std::string::npos) {
      p.text.clear();
      continue;
    }
    p.text.erase(0, keep);
    break;
  }
  DropEmpty(pieces);
}

void TrimTrailingBlanks(Pieces& pieces) {
  for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) {
    const size_t keep = it->text.find_last_not_of(' ');
    if (keep == std::string::npos) {
      it->text.clear();
      continue;
    }
    it->text.erase(keep + 1);
    break;
  }
  DropEmpty(pieces);
}

// The content marks around the content: the opening one after any leading
// tabs, the closing one at the end; swapped for right-to-left text.
void AddContentMarks(Pieces& content, const TCitationSettings& s, bool rightToLeft) {
  std::string open = s.content1;
  std::string close = s.content2;
  if (rightToLeft) std::swap(open, close);
  TrimLeadingBlanks(content);
  if (open.empty() && close.empty()) return;
  size_t piece = 0;
  size_t tabs = 0;
  if (!content.empty()) {
    const std::string& first = content.front().text;
    tabs = first.find_first_not_of('\t');
    // A text of tabs only gets the mark at its very start.
    if (tabs == std::string::npos) tabs = 0;
  }
  if (tabs > 0) {
    TCitePiece rest{content.front().text.substr(tabs), content.front().kind};
    content.front().text.erase(tabs);
    content.insert(content.begin() + 1, rest);
    piece = 1;
  }
  if (!open.empty()) content.insert(content.begin() + static_cast<std::ptrdiff_t>(piece), {open, Kind::kMark});
  TrimTrailingBlanks(content);
  if (!close.empty()) content.push_back({close, Kind::kMark});
  DropEmpty(content);
}

// Paragraph marks of an 8-bit text in a copy laid out in paragraphs or one
// block: near the start or end of the run a blank, elsewhere a line break (a
// blank in one block), a blank line unless paragraphs run one a line; a
// blank after the mark goes. A mark right after a verse number moves the
// break in front of the number.
void ReplaceParagraphMarks(Pieces& run, char mark, const TCitationSettings& s) {
  struct Found {
    size_t piece;
    size_t at;
    bool blank;
  };
  std::vector<Found> found;
  const auto total = static_cast<int64_t>(Joined(run).size());
  int64_t offset = 0;
  for (size_t k = 0; k < run.size(); ++k) {
    const std::string& text = run[k].text;
    if (run[k].kind == Kind::kVerse) {
      for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != mark) continue;
        const int64_t at = offset + static_cast<int64_t>(i);
        found.push_back({k, i, at < 3 || k < 2 || at >= total - 2});
      }
    }
    offset += static_cast<int64_t>(text.size());
  }
  std::string paragraphBreak = s.singleBlock ? " " : "\r";
  if (!s.singleBlock && s.showAs != 1) paragraphBreak += "\r";
  // From the last to the first, so the places found stay valid.
  for (auto it = found.rbegin(); it != found.rend(); ++it) {
    std::string& text = run[it->piece].text;
    if (it->blank) {
      text[it->at] = ' ';
      continue;
    }
    const size_t length = it->at + 1 < text.size() && text[it->at + 1] == ' ' ? 2 : 1;
    const bool afterNumber = it->at == 0 && it->piece >= 1 && run[it->piece - 1].kind == Kind::kContentRef;
    // A verse that opens a paragraph already follows a line break: the mark
    // widens it rather than adding a second one.
    size_t before = run.size();
    if (it->at == 0 && it->piece >= 1 && run[it->piece - 1].kind == Kind::kBreak) before = it->piece - 1;
    if (afterNumber && it->piece >= 2 && run[it->piece - 2].kind == Kind::kBreak) before = it->piece - 2;
    if (before < run.size() && run[before].text.find('\r') != std::string::npos) {
      text.erase(0, length);
      if (run[before].text.size() < paragraphBreak.size()) run[before].text = paragraphBreak;
      continue;
    }
    if (!afterNumber) {
      text.replace(it->at, length, paragraphBreak);
      continue;
    }
    text.erase(0, length);
    const size_t number = it->piece - 1;
    if (number >= 1 && run[number - 1].kind == Kind::kBreak && run[number - 1].text == " ") {
      run[number - 1].text = paragraphBreak;
    } else {
      run.insert(run.begin() + static_cast<std::ptrdiff_t>(number), {paragraphBreak, Kind::kBreak});
    }
  }
  DropEmpty(run);
}

// The text's title without the key-number endings, or its abbreviation.
std::string CitedName(const TVersion& text, bool title) {
  if (title && !text.fLongName.empty()) {
    std::string name = text.fLongName;
    for (const char* const suffix : {" with Key Numbers", " with Strong\xD5s Numbers"}) {
      const std::string ending = suffix;
      if (name.size() > ending.size() && name.compare(name.size() - ending.size(), ending.size(), ending) == 0) {
        name.erase(name.size() - ending.size());
        break;
      }
    }
    return name;
  }
  std::string name = text.GetModuleName();
  StripKeyNumberSuffix(name, text.fKeyNumbers);
  return name;
}

// The citation reference of a run, placed by citlocation.
void AddCitation(const TVersion& text, const std::string& reference, const TCitationSettings& s, Pieces& run) {
  if (s.location == 6) return;
  const bool hasContent = !Joined(run).empty();
  Pieces citation;
  std::string prefix;
  if (hasContent) {
    if (s.location == 3) prefix = " ";
    if (s.location == 4) prefix = s.showAs == 2 || s.showAs == 4 ? "\r\r" : "\r";
  }
  const std::string name = s.includeTextAbbrev ? CitedName(text, s.useFullTitle) : std::string();
  // Without a name to hold the opening mark it stays before the reference,
  // so the marks are always a pair.
  const bool openFirst = s.marksEnclose == 1 || name.empty();
  if (openFirst) prefix += s.open;
  if (!prefix.empty()) citation.push_back({prefix, Kind::kCitation});
  if (name.empty()) {
    citation.push_back({reference, Kind::kCitationLink, true});
  } else {
    citation.push_back({reference, Kind::kCitation, true});
    citation.push_back({" " + (openFirst ? std::string() : s.open), Kind::kCitation});
    citation.push_back({name, Kind::kCitationLink});
  }
  std::string suffix = s.close;
  if (s.location == 1) suffix += s.showAs == 2 || s.showAs == 4 ? "\r\r" : "\r";
  if (s.location == 2) suffix += " ";
  citation.push_back({suffix, Kind::kCitation});
  DropEmpty(citation);
  if (s.location == 1 || s.location == 2) {
    run.insert(run.begin(), citation.begin(), citation.end());
  } else {
    run.insert(run.end(), citation.begin(), citation.end());
  }
}

}  // namespace

TCitationSettings CurrentCitationSettings() {
  TCitationSettings s;
  s.showAs = Within(GetIntSetting(kSettingCitShowAs), 1, 6, 1);
  s.contentRef = Within(GetIntSetting(kSettingCitContentRef), 1, 7, 5);
  s.location = Within(GetIntSetting(kSettingCitLocation), 1, 6, 4);
  s.marksEnclose = Within(GetIntSetting(kSettingCitMarksEnclose), 1, 2, 1);
  s.scaledStep = Within(GetIntSetting(kSettingCitTheScaledFontSize), 1, 19, 4);
  s.scaleFontSize = GetBoolSetting(kSettingCitScaleFontSize);
  s.includeTextAbbrev = GetBoolSetting(kSettingCitIncludeTextAbbrev);
  s.useFullTitle = GetBoolSetting(kSettingCitUseFullTextTitle);
  s.abbrevContentBookName = GetBoolSetting(kSettingCitAbbrevContentBkName);
  s.singleBlock = GetBoolSetting(kSettingCitShowSingleBlock);
  s.suppressPoetry = GetBoolSetting(kSettingCitSuppressPoetry);
  s.hidePhrasing = GetBoolSetting(kSettingCitHidePhrasing);
  s.hideSuperscripts = GetBoolSetting(kSettingCitHideSuperscripts);
  s.splitDiscontiguous = GetBoolSetting(kSettingCitSplitDiscontiguous);
  s.linkToVerse = GetBoolSetting(kSettingCitIncludeLocationUrl);
  s.europeanNotation = GetBoolSetting(kSettingUseEuropeanVerseNotation);
  s.ignoreRefStyling = GetBoolSetting(kSettingCitIgnoreRefStyling);
  s.content1 = GetStrSetting(kSettingCitMkContent1);
  s.content2 = GetStrSetting(kSettingCitMkContent2);
  s.contRef1 = GetStrSetting(kSettingCitMkContRef1);
  s.contRef2 = GetStrSetting(kSettingCitMkContRef2);
  s.open = GetStrSetting(kSettingCitMkCitationRef1);
  s.close = GetStrSetting(kSettingCitMkCitationRef2);
  return s;
}

std::vector<std::pair<int32_t, int32_t>> CitationRuns(const TProtoRefList& list, int32_t first, int32_t last,
                                                      bool split) {
  std::vector<std::pair<int32_t, int32_t>> runs;
  if (first < 1 || last < first) return runs;
  if (!split) return {{first, last}};
  int32_t start = first;
  for (int32_t n = first + 1; n <= last; ++n) {
    if (list.RefAt(n) != list.RefAt(n - 1) + 1) {
      runs.push_back({start, n - 1});
      start = n;
    }
  }
  runs.push_back({start, last});
  return runs;
}

std::string TCitedRun::Text() const { return Joined(pieces); }

bool BuildCitedVerseRuns(const TVersion& text, const TProtoRefList& list, int32_t first, int32_t last,
                         const TCitationSettings& settings, bool fullBookNames, std::vector<TCitedRun>& runs,
                         bool rightToLeft, TTextPhrasing* phrasing, const TVerseCut* cut) {
  runs.clear();
  if (!HasDisplayTexts(text) && text.fTextList == nullptr) return false;
  const int16_t kind = settings.contentRef;
  for (const auto& [from, to] : CitationRuns(list, first, last, settings.splitDiscontiguous)) {
    TCitedRun run;
    run.firstRef = list.RefAt(from);
    for (int32_t n = from; n <= to; ++n) {
      const int64_t ref = list.RefAt(n);
      std::string verse;
      // A verse that cannot be read ends the copy with nothing copied.
      if (!ReadVerseText(text, ref, verse)) {
        runs.clear();
        return false;
      }
      // A pane's selection may start or end inside the first or last verse.
      // Both ends are found in the whole verse: a shortened one no longer
      // lines up with the row that shows it.
      int32_t cutFrom = 0;
      int32_t cutTo = -1;
      if (cut != nullptr && n == first && cut->firstOffset >= 0) {
        const int32_t start = StoredOffsetOfShown(cut->firstShown, verse, cut->firstOffset);
        if (start > 0) cutFrom = start;
      }
      if (cut != nullptr && n == last && cut->lastOffset >= 0)
        cutTo = StoredOffsetOfShown(cut->lastShown, verse, cut->lastOffset);
      if (cutTo >= 0) verse.erase(static_cast<size_t>(std::max(cutTo, cutFrom)));
      // A single verse needs no reference of its own: the citation names it.
      const std::string reference = from == to ? std::string() : ContentReference(text, ref, kind, settings);
      // After-verse breaks of kind 3 take the separator's place.
      const bool breaksAfter = kind == 3 && (settings.showAs == 3 || settings.showAs == 4) && !settings.singleBlock;
      if (n > from && !breaksAfter)
        run.pieces.push_back(
            {VerseSeparator(list, n, to, run.pieces, VerseStartsParagraph(text, ref, verse), settings), Kind::kBreak});
      if (kind != 3 && !reference.empty()) run.pieces.push_back({reference, Kind::kContentRef});
      AddVerse(text, ref, verse, kind, settings, phrasing,
               ReadVerseStyles(text, ref, static_cast<int32_t>(verse.size())), run.pieces, cutFrom);
      if (kind == 3 && !reference.empty()) run.pieces.push_back({reference, Kind::kContentRef});
      if (breaksAfter && n < to) run.pieces.push_back({settings.showAs == 3 ? "\r" : "\r\r", Kind::kBreak});
    }
    // Raised runs are the text's notes and numbers, not its words.
    if (settings.hideSuperscripts) {
      RemoveRaisedRuns(run.pieces);
    }
    // Only 8-bit texts carry paragraph marks in their verses.
    if (!text.IsUnicode() && (settings.singleBlock || settings.showAs == 1 || settings.showAs == 2))
      ReplaceParagraphMarks(run.pieces, ParagraphMark(text.fLang), settings);
    if (settings.citationOnly) run.pieces.clear();
    if (!settings.citationOnly) AddContentMarks(run.pieces, settings, rightToLeft);
    TTextChars reference(false, false);
    BuildVerseRefText(from, to, list, text, false, settings.nativeBookNames, fullBookNames, reference);
    AddCitation(text, reference.GetText(), settings, run.pieces);
    runs.push_back(std::move(run));
  }
  return true;
}

bool BuildCitedVersesText(const TVersion& text, const TProtoRefList& list, int32_t first, int32_t last,
                          const TCitationSettings& settings, std::string& out) {
  out.clear();
  std::vector<TCitedRun> runs;
  if (!BuildCitedVerseRuns(text, list, first, last, settings, false, runs)) return false;
  for (const TCitedRun& run : runs) {
    if (!out.empty()) out += "\r\r";
    out += run.Text();
  }
  return true;
}

int32_t StoredOffsetOfShown(const std::string& shown, const std::string& stored, int32_t shownOffset) {
  // Matched from the end, so labels and headings in front are passed over.
  std::vector<bool> matched(shown.size(), false);
  auto j = static_cast<int64_t>(stored.size()) - 1;
  for (auto i = static_cast<int64_t>(shown.size()) - 1; i >= 0 && j >= 0; --i) {
    if (shown[static_cast<size_t>(i)] != stored[static_cast<size_t>(j)]) continue;
    matched[static_cast<size_t>(i)] = true;
    --j;
  }
  if (j >= 0) return -1;
  const auto upTo = static_cast<size_t>(std::clamp<int64_t>(shownOffset, 0, static_cast<int64_t>(shown.size())));
  return static_cast<int32_t>(std::count(matched.begin(), matched.begin() + static_cast<std::ptrdiff_t>(upTo), true));
}

void StripKeyNumberSuffix(std::string& name, bool keyNumbered) {
  if (!name.empty() && static_cast<uint8_t>(name.back()) == 161) name.pop_back();
  if (!keyNumbered) return;
  auto endsWith = [&name](const std::string& ending) {
    return name.size() > ending.size() && name.compare(name.size() - ending.size(), ending.size(), ending) == 0;
  };
  if (endsWith("S")) {
    name.pop_back();
  } else if (endsWith("-G/K")) {
    name.erase(name.size() - 4);
  }
}

bool VerseStartsParagraph(const TVersion& text, int64_t ref, const std::string& verse) {
  if (text.fVsTable != nullptr && ref >= -32768 && ref <= 32767) {
    const auto v = static_cast<int16_t>(ref);
    if (text.fVsTable->IsFirstVerseOfBook(v) || text.fVsTable->IsFirstVerseOfChapter(v)) return true;
  }
  if (text.IsUnicode()) return false;
  const size_t at = verse.find_first_not_of(" \t");
  return at != std::string::npos && verse[at] == ParagraphMark(text.fLang);
}

bool IsRightToLeftLanguage(int16_t language) {
  return language == 3 || language == 6 || language == 7 || language == 8;
}

void CitationMarkFont(const std::string& textFont, int16_t textStep, const TCitationSettings& settings,
                      const std::string& systemFont, std::string& font, int16_t& size) {
  int32_t points = 12;
  GetFontSizeForStep(settings.scaleFontSize ? settings.scaledStep : textStep, points);
  double factor = 1.0;
  if (textFont == "Tamberin" || textFont == "Tobrenn") factor = 0.67;
  if (textFont == "Fennari" || textFont == "Qubrith") factor = 0.5;
  size = static_cast<int16_t>(std::lround(points * factor));
  static const char* const kScriptFonts[] = {"Corvessa", "Tamberin", "Olvanis", "Scrivel",
                                             "Orthane",  "Qubrith",  "Fennari", "Tobrenn"};
  font = textFont;
  for (const char* script : kScriptFonts)
    if (textFont == script) font = systemFont;
}
