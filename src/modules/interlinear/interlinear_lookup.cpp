#include "modules/interlinear/interlinear_lookup.h"

#include <algorithm>

#include "foundation/char_array.h"
#include "foundation/string_access.h"
#include "foundation/string_edit.h"
#include "foundation/typed_arrays.h"
#include "framework/services/help_records.h"
#include "modules/entry/module_entry.h"
#include "modules/text/version.h"
#include "modules/text/word_list.h"
#include "modules/tools/helps_display_list.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/tool_fields.h"
#include "modules/tools/tool_refs.h"
#include "modules/wordmaps/module_tag_tables.h"

namespace {

constexpr int16_t kGreek = 2;
constexpr int16_t kHebrew = 3;
constexpr int32_t kMaxBreaks = 8;
constexpr int16_t kJoinedSuffix = 999;
// Raised codes of the module.
constexpr int32_t kCodeParallelPair = 20;
constexpr int32_t kCodeOwnSide = 21;
constexpr int32_t kCodeHebrewMark = 58;

bool IsGreekMarkCode(int32_t code) { return code == 22 || code == 23 || code == 24 || code == 28 || code == 31; }
bool IsBraceCode(int32_t code) { return code == 52 || code == 56; }

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string Trim(std::string text) {
  static const TCharSet blanks = MakeCharSet(" \t\r\n");
  TrimSet(text, blanks);
  return text;
}

void RemoveAll(std::string& text, char c) { text.erase(std::remove(text.begin(), text.end(), c), text.end()); }

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

void SingleBlanks(std::string& text) {
  for (size_t at = text.find("  "); at != std::string::npos; at = text.find("  ", at)) text.erase(at, 1);
}

// A word made comparable the way the list compares its words.
std::string PrepareWord(const TProtoWordList* list, const std::string& word) {
  std::string prepared = word;
  if (list != nullptr) list->NormalizeWord(prepared, list->fHyphenOnly, false);
  return prepared;
}

TProtoWordList* FieldList(THelpsVersion* module, int32_t field) {
  if (module == nullptr || !module->fFields || field < 1 || field > module->GetNumFields()) return nullptr;
  THelpWdListInfo* info = module->fFields->GetInfo(field);
  if (info == nullptr || info->wdGroupList == nullptr) return nullptr;
  bool err = false;
  info->wdGroupList->EnsureLoaded(err);
  return err ? nullptr : info->wdGroupList;
}

THelpsIndexList* FieldIndex(THelpsVersion* module, int32_t field) {
  if (module == nullptr || !module->fFields || field < 1 || field > module->GetNumFields()) return nullptr;
  THelpWdListInfo* info = module->fFields->GetInfo(field);
  return info != nullptr ? info->wdGroupIndex : nullptr;
}

// The article offsets (1-based words of the verse's paragraphs) where the
// already prepared word stands in the field.
std::vector<int32_t> FieldOccurrences(const TInterlinearLookup& lookup, int32_t field, const std::string& word) {
  std::vector<int32_t> offsets;
  TProtoWordList* list = FieldList(lookup.module, field);
  THelpsIndexList* index = FieldIndex(lookup.module, field);
  if (list == nullptr || index == nullptr || word.empty()) return offsets;
  int32_t at = 0;
  if (!list->FindWord(word, at) || at < 1 || at > list->GetCount()) return offsets;
  if (list->HasIndexMap()) list->MapIndex(at);
  // Every word of every verse is looked up, common words have positions all
  // through the module: the field's positions are read once and kept.
  bool err = false;
  const TLongIntArray* starts = index->GetStartTable(err);
  const TLongIntArray* all = err ? nullptr : index->GetAllPositions(err);
  if (err || starts == nullptr || all == nullptr || at > starts->Count()) return offsets;
  const int32_t first = starts->Get(at);
  if (first < 1) return offsets;
  // A word's positions end where the next word that has any begins.
  int32_t next = all->Count() + 1;
  for (int32_t m = at + 1; m <= starts->Count(); ++m) {
    if (starts->Get(m) != 0) {
      next = starts->Get(m);
      break;
    }
  }
  const int64_t multiplier = std::max(lookup.module->fPositionsPerArticle, 1);
  for (int32_t i = first; i < next && i <= all->Count(); ++i) {
    const int64_t ref = all->Get(i);
    if (ref / multiplier == lookup.moduleParagraph) offsets.push_back(static_cast<int32_t>(ref % multiplier));
  }
  std::sort(offsets.begin(), offsets.end());
  return offsets;
}

// The paragraph (0-based) holding the article offset and the word's place in
// it (1-based); false beyond the verse's paragraphs.
bool PlaceOffset(const TInterlinearLookup& lookup, int32_t offset, size_t& paragraph, int32_t& word) {
  for (size_t i = 0; i < lookup.paragraphs.size(); ++i) {
    const TInterlinearParagraphInfoRec& p = lookup.paragraphs[i];
    if (offset > p.firstWord && offset <= p.firstWord + p.wordCount) {
      paragraph = i;
      word = offset - p.firstWord;
      return true;
    }
  }
  return false;
}

// The word's 1-based end in its paragraph, 0 outside.
int32_t WordEnd(const TInterlinearParagraphInfoRec& p, int32_t word) {
  if (word < 1 || word > static_cast<int32_t>(p.wordEnds.size())) return 0;
  return p.wordEnds[static_cast<size_t>(word - 1)];
}

// The first offset inside the paragraph, after its first word, of the word
// the shared field lists under the text; 0 when none.
int32_t FindMarkedWordOffset(const TInterlinearLookup& lookup, const std::string& text, int32_t firstWord) {
  for (int32_t offset : FieldOccurrences(lookup, lookup.sharedField, text))
    if (offset > firstWord) return offset - firstWord;
  return 0;
}

// The 1-based positions of a column's breaks (blanks, and "/" for a Hebrew
// column), at most eight.
std::vector<int32_t> ColumnBreaks(const std::string& column, bool hebrew) {
  std::vector<int32_t> breaks;
  for (size_t i = 0; i < column.size() && breaks.size() < kMaxBreaks; ++i)
    if (column[i] == ' ' || (hebrew && column[i] == '/')) breaks.push_back(static_cast<int32_t>(i) + 1);
  return breaks;
}

void ReadParagraph(THelpsVersion& module, const TInterlinearLookup& lookup, int32_t entry, int32_t firstWord,
                   TInterlinearParagraphInfoRec& p, bool& err) {
  THelpsDisplayList& list = *module.fDisplayList;
  const int64_t ref = int64_t{entry} - kRelativeEntryBase;
  TIntArray* rawEnds = nullptr;
  int32_t count = 0;
  list.ReadEntryBytes(rawEnds, entry - 1, err, count);
  std::unique_ptr<TIntArray> ends(rawEnds);
  TCharArray chars;
  int32_t length = 0;
  list.ReadEntryText(ref, chars, err, length);
  THelpStyleArray styles;
  int32_t runs = 0;
  list.ReadEntryStyles(styles, ref, err, false, runs);
  if (err || !ends) {
    err = true;
    return;
  }
  for (int32_t i = 1; i <= ends->Count(); ++i) p.wordEnds.push_back(ends->Get(i));
  p.text = chars.GetStr(0, length);
  p.firstWord = firstWord;
  p.wordCount = static_cast<int32_t>(p.wordEnds.size());
  p.textLength = length;
  p.styleRunCount = runs;
  const size_t tab = p.text.find('\t');
  p.firstTab = tab == std::string::npos ? -1 : static_cast<int32_t>(tab);
  for (int32_t r = 1; r <= runs; ++r) {
    THelpStyleRec run;
    styles.GetRecord(r, run);
    p.styles.push_back({run.startChar, static_cast<int16_t>(run.fontCode), static_cast<int16_t>(run.superScript)});
  }
  for (size_t r = 0; r < p.styles.size(); ++r) {
    const TWordStyleRun& run = p.styles[r];
    if (run.superScript <= 0) continue;
    const int32_t start = std::clamp(run.startChar, 0, length);
    const int32_t end = r + 1 < p.styles.size() ? std::clamp(p.styles[r + 1].startChar, start, length)
                                                : std::max(start, length - 1);
    const std::string number = Trim(p.text.substr(static_cast<size_t>(start), static_cast<size_t>(end - start)));
    int32_t code = 0;
    for (char c : number) {
      if (c < '0' || c > '9' || code > 100000) break;
      code = code * 10 + (c - '0');
    }
    p.codes.push_back(code);
    const bool beforeTab = p.firstTab < 0 || start < p.firstTab;
    if (code == kCodeParallelPair && beforeTab) {
      p.kind = static_cast<int16_t>(p.kind | 256);
    } else if (code == kCodeOwnSide && p.firstTab >= 0) {
      p.kind = static_cast<int16_t>(p.kind | (start < p.firstTab ? 1 : 16));
    } else if (IsGreekMarkCode(code)) {
      p.greekMark = FindMarkedWordOffset(lookup, number, firstWord);
    } else if (code == kCodeHebrewMark) {
      p.hebrewMark = FindMarkedWordOffset(lookup, number, firstWord);
    } else if (IsBraceCode(code) && lookup.language == kHebrew && beforeTab) {
      size_t from = p.braces.empty() ? 0 : static_cast<size_t>(p.braces.back());
      for (int found = 0; found < 2; ++found) {
        const size_t at = p.text.find_first_of("{}", from);
        if (at == std::string::npos) break;
        p.braces.push_back(static_cast<int32_t>(at) + 1);
        from = at + 1;
      }
    }
  }
}

// The verse's words as the own field prepares them, with their suffixes.
void PrepareVerseWords(TInterlinearLookup& lookup, const TVerseWordInfo& own) {
  const std::vector<std::string> words = WordInfoWords(own, 0);
  lookup.verseWords.clear();
  for (size_t i = 0; i < words.size() && static_cast<int32_t>(i) < own.wordCount; ++i)
    lookup.verseWords.push_back(PrepareWord(lookup.ownList, Trim(words[i])));
  lookup.suffixes.clear();
  if (lookup.language == kHebrew) {
    BuildSuffixInfo(WordInfoWords(own, 1), lookup.verseWords, lookup.suffixes);
    MergeSuffixes(lookup.verseWords, lookup.suffixes);
  }
}

// The partner text's verse: surface words, prepared forms and lexical forms.
void PreparePartnerWords(TInterlinearLookup& lookup, const TVerseWordInfo& own,
                         const std::vector<const TVerseWordInfo*>& set) {
  lookup.partnerWords.clear();
  lookup.partnerForms.clear();
  lookup.partnerThird.clear();
  lookup.partnerSuffixes.clear();
  lookup.partnerRead = false;
  if (lookup.counterpartList == nullptr || own.text == nullptr) return;
  std::string partnerName;
  if (!FindOriginalLanguageText(partnerName, own.text, lookup.language == kHebrew)) return;
  TVerseWordInfo partner;
  for (const TVerseWordInfo* held : set)
    if (held != nullptr && held->text != nullptr && EqualStrLoose(held->textName, partnerName)) partner = *held;
  if (partner.text == nullptr) partner.text = GetTextModule(partnerName, 0);
  if (partner.text == nullptr) return;
  int32_t verse = own.verse;
  bool ok = false;
  TVersion::ConvertVerseBetweenTexts(own.text, partner.text, verse, ok);
  if (!ok || verse == 0) return;
  if (partner.verse != verse && !FillWordInfoRec(verse, partner.text, partner)) return;
  const std::vector<std::string> forms = WordInfoWords(partner, 0);
  const std::vector<std::string> third = WordInfoWords(partner, 2);
  TWordTextSource source;
  source.bytes = &partner.bytes;
  source.verseLength = static_cast<int32_t>(partner.bytes.size());
  source.wordEnds = &partner.wordEnds;
  source.wordCodes = &partner.codes;
  source.rules = WordCodeRulesOf(partner.text);
  source.keyNumbered = partner.text->fKeyNumbers;
  source.script = partner.text->fLang;
  source.utf8 = partner.text->IsUnicode();
  source.joined = true;
  source.styles = &partner.styles;
  source.runCount = static_cast<int32_t>(partner.styles.size());
  for (int32_t j = 1; j <= partner.wordCount; ++j) {
    std::string surface;
    bool trimmed = false;
    ExtractWordText(source, j, surface, trimmed);
    lookup.partnerWords.push_back(surface);
    const size_t at = static_cast<size_t>(j - 1);
    lookup.partnerForms.push_back(PrepareWord(lookup.counterpartList, Trim(at < forms.size() ? forms[at] : "")));
    lookup.partnerThird.push_back(at < third.size() ? third[at] : "");
  }
  if (lookup.language == kGreek) {
    BuildSuffixInfo(WordInfoWords(partner, 1), lookup.partnerForms, lookup.partnerSuffixes);
    MergeSuffixes(lookup.partnerForms, lookup.partnerSuffixes);
  }
  lookup.partnerRead = true;
}

bool IsSuffixWord(const TSuffixInfoArray& suffixes, int32_t wordNumber) {
  return std::any_of(suffixes.begin(), suffixes.end(),
                     [&](const TSuffixInfoRec& s) { return s.wordNumber == wordNumber; });
}

// Occurrences of the verse word in the own fields (the second field after the
// first), in the verse's paragraphs.
std::vector<int32_t> SearchInterlinearWord(const TInterlinearLookup& lookup, int32_t wordNumber) {
  const std::string& word = lookup.verseWords[static_cast<size_t>(wordNumber - 1)];
  if (lookup.language == kHebrew && word == "at" && !IsSuffixWord(lookup.suffixes, wordNumber + 1)) return {};
  std::vector<int32_t> found = FieldOccurrences(lookup, lookup.ownField, word);
  const std::vector<int32_t> second = FieldOccurrences(lookup, lookup.secondOwnField, word);
  found.insert(found.end(), second.begin(), second.end());
  return found;
}

// The k-th occurrence that is not inside braces (nor, for a Hebrew word, in a
// paragraph of code 12 or 14 or past its Greek mark).
bool PickOccurrence(const TInterlinearLookup& lookup, const std::vector<int32_t>& occurrences, int32_t k,
                    size_t& paragraph, int32_t& word) {
  int32_t taken = 0;
  for (int32_t offset : occurrences) {
    size_t at = 0;
    int32_t w = 0;
    if (!PlaceOffset(lookup, offset, at, w)) continue;
    const TInterlinearParagraphInfoRec& p = lookup.paragraphs[at];
    if (p.InsideBraces(WordEnd(p, w))) continue;
    if (lookup.language == kHebrew &&
        (p.HasCode(12) || p.HasCode(14) || (p.greekMark > 0 && w > p.greekMark)))
      continue;
    if (++taken == k) {
      paragraph = at;
      word = w;
      return true;
    }
  }
  return false;
}

// The runs of a font outside brace pairs, cleaned as a Greek or Hebrew column.
std::string ExtractColumn(const TInterlinearParagraphInfoRec& p, int16_t font) {
  std::string column;
  const auto length = static_cast<int32_t>(p.text.size());
  for (size_t r = 0; r < p.styles.size(); ++r) {
    const TWordStyleRun& run = p.styles[r];
    if (run.fontCode != font || p.InsideBraces(run.startChar + 1)) continue;
    const int32_t start = std::clamp(run.startChar, 0, length);
    const int32_t end = r + 1 < p.styles.size() ? std::clamp(p.styles[r + 1].startChar, start, length) : length;
    column += p.text.substr(static_cast<size_t>(start), static_cast<size_t>(end - start));
  }
  if (font == 1) {
    column = Trim(column);
    SingleBlanks(column);
    RemoveAll(column, '\r');
    if (column == "?") column = "--";
  } else {
    column = Trim(column);
    if (column.starts_with("at ") || column.starts_with("at/")) column.erase(0, 3);
    for (const char* gone : {" at/", "/at ", " at "}) ReplaceAll(column, gone, " ");
    SingleBlanks(column);
    RemoveAll(column, '\t');
  }
  return column;
}

// The segment (1-based) of the own column that holds the word; false when it
// lies past the last break.
bool FindWordSegment(const TInterlinearParagraphInfoRec& p, int32_t word, bool hebrew, const std::string& ownColumn,
                     const std::vector<int32_t>& ownBreaks, int32_t& segment) {
  const auto length = static_cast<int32_t>(p.text.size());
  const int32_t end = std::clamp(WordEnd(p, word), 0, length);
  // 0-based: the word's bytes begin one past the previous word's end.
  size_t start = static_cast<size_t>(std::clamp(word > 1 ? WordEnd(p, word - 1) : 0, 0, end));
  while (start < static_cast<size_t>(end) && IsBlank(p.text[start])) ++start;
  std::string text = Trim(p.text.substr(start, static_cast<size_t>(end) - start));
  RemoveAll(text, '\r');
  // The own side of the paragraph: before the tab for Hebrew, after it for Greek.
  size_t partStart = 0, partEnd = p.text.size();
  if (hebrew) {
    if (p.firstTab >= 0) partEnd = static_cast<size_t>(p.firstTab);
  } else {
    partStart = p.firstTab >= 0 ? static_cast<size_t>(p.firstTab) : 0;
    partEnd = p.text.empty() ? 0 : p.text.size() - 1;
  }
  int32_t count = 0;
  if (!text.empty()) {
    for (size_t from = partStart; from < partEnd;) {
      const size_t at = p.text.find(text, from);
      // Occurrences up to the word's own one.
      if (at == std::string::npos || at + text.size() > partEnd || at > start) break;
      ++count;
      from = at + text.size() + 1;
    }
  }
  // The same occurrence in the cleaned column.
  int32_t q = 0;
  size_t from = 0;
  for (int32_t c = 0; c < count; ++c) {
    const size_t at = ownColumn.find(text, from);
    if (at == std::string::npos) break;
    q = static_cast<int32_t>(at) + 1;
    from = at + text.size() + 1;
  }
  for (size_t b = 0; b < ownBreaks.size(); ++b) {
    if (ownBreaks[b] > q) {
      segment = static_cast<int32_t>(b) + 1;
      return true;
    }
  }
  segment = static_cast<int32_t>(ownBreaks.size()) + 1;
  return false;
}

// Length of segment s (1-based) between its breaks.
int32_t SegmentLength(const std::vector<int32_t>& breaks, int32_t columnLength, int32_t s) {
  const int32_t from = s == 1 ? 0 : breaks[static_cast<size_t>(s - 2)];
  const int32_t to = s <= static_cast<int32_t>(breaks.size()) ? breaks[static_cast<size_t>(s - 1)] - 1 : columnLength;
  return to - from;
}

void MarkUsed(TInterlinearLookup& lookup, size_t own, int32_t replaced) {
  lookup.paragraphs[own].used = true;
  if (replaced >= 0) lookup.paragraphs[static_cast<size_t>(replaced)].used = true;
}

void HandOut(TInterlinearLookup& lookup, size_t own, int32_t replaced, int32_t segments) {
  for (size_t at : {own, static_cast<size_t>(replaced)}) {
    if (at >= lookup.paragraphs.size()) continue;
    TInterlinearParagraphInfoRec& p = lookup.paragraphs[at];
    if (++p.handOuts >= segments) p.used = true;
  }
}

// The counterpart's words put in the partner text's words where the module
// places them.
void MapCounterpartWords(TInterlinearLookup& lookup, size_t ownParagraph, TInterlinearAnswer& answer) {
  const std::string counterpart = answer.counterpart;
  std::string mapped;
  const bool greek = lookup.language == kGreek;
  for (size_t from = 0; from < counterpart.size();) {
    size_t stop = counterpart.find(' ', from);
    bool atBlank = stop != std::string::npos;
    if (greek) {
      const size_t slash = counterpart.find('/', from);
      if (slash != std::string::npos && (stop == std::string::npos || slash < stop)) {
        stop = slash;
        atBlank = false;
      }
    }
    if (stop == std::string::npos) stop = counterpart.size();
    const std::string word = counterpart.substr(from, stop - from);
    from = stop + 1;
    const std::string prepared = PrepareWord(lookup.counterpartList, word);
    const std::vector<int32_t> occurrences = FieldOccurrences(lookup, lookup.counterpartField, prepared);
    int32_t number = 1;
    if (occurrences.size() >= 2) {
      int32_t taken = 0, skipped = 0;
      for (int32_t offset : occurrences) {
        size_t at = 0;
        int32_t w = 0;
        if (!PlaceOffset(lookup, offset, at, w)) continue;
        ++taken;
        const TInterlinearParagraphInfoRec& p = lookup.paragraphs[at];
        const bool otherCodes = greek ? (p.HasCode(12) || p.HasCode(14)) : (p.HasCode(11) || p.HasCode(13));
        const int32_t mark = greek ? p.greekMark : p.hebrewMark;
        if (otherCodes || (mark > 0 && w > mark)) ++skipped;
        if (at == ownParagraph) break;
      }
      number = taken - skipped;
    }
    int32_t match = 0, seen = 0;
    for (size_t j = 0; j < lookup.partnerForms.size() && number > 0; ++j) {
      if (lookup.partnerForms[j] != prepared) continue;
      match = static_cast<int32_t>(j) + 1;
      if (++seen == number) break;
    }
    if (number > 0 && match > 0) {
      answer.partnerIndexes.push_back(match);
      mapped += lookup.partnerWords[static_cast<size_t>(match - 1)];
      if (lookup.glossWanted) {
        if (!answer.gloss.empty()) answer.gloss += ' ';
        answer.gloss += lookup.partnerThird[static_cast<size_t>(match - 1)];
      }
    } else {
      mapped += word;
    }
    if (atBlank)
      mapped += ' ';
    else if (lookup.glossWanted)
      mapped += '/';
  }
  answer.counterpart = mapped;
}

}  // namespace

bool TInterlinearParagraphInfoRec::HasCode(int32_t code) const {
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

bool TInterlinearParagraphInfoRec::InsideBraces(int32_t position) const {
  for (size_t i = 0; i + 1 < braces.size(); i += 2)
    if (position >= braces[i] && position <= braces[i + 1]) return true;
  return false;
}

void BuildSuffixInfo(const std::vector<std::string>& tags, const std::vector<std::string>& forms,
                     TSuffixInfoArray& suffixes) {
  suffixes.clear();
  for (size_t i = 0; i < tags.size() && i < forms.size(); ++i) {
    const std::string& tag = tags[i];
    if (tag.empty() || tag[0] != 'S') continue;
    TSuffixInfoRec rec;
    rec.wordNumber = static_cast<int16_t>(i + 1);
    rec.form = forms[i];
    rec.joined = tag.size() > 1 && (tag[1] == 'h' || tag[1] == 'n');
    suffixes.push_back(rec);
  }
}

void MergeSuffixes(std::vector<std::string>& words, TSuffixInfoArray& suffixes) {
  for (TSuffixInfoRec& suffix : suffixes) {
    const int32_t n = suffix.wordNumber;
    if (n < 2 || n > static_cast<int32_t>(words.size())) continue;
    std::string& word = words[static_cast<size_t>(n - 2)];
    if (word.ends_with('y')) {
      word.pop_back();
      suffix.form.insert(suffix.form.begin(), 'y');
    }
    if (suffix.joined) {
      word += suffix.form;
      suffix.wordNumber = kJoinedSuffix;
      words[static_cast<size_t>(n - 1)].clear();
    }
  }
}

TInterlinearLookup::TInterlinearLookup() = default;
TInterlinearLookup::~TInterlinearLookup() = default;
TInterlinearLookup::TInterlinearLookup(TInterlinearLookup&&) noexcept = default;
TInterlinearLookup& TInterlinearLookup::operator=(TInterlinearLookup&&) noexcept = default;

void ClearInterlinearLookup(TInterlinearLookup& lookup) { lookup = TInterlinearLookup(); }

void OpenInterlinearLookupOn(TInterlinearLookup& lookup, int16_t language, THelpsVersion* module) {
  ClearInterlinearLookup(lookup);
  if (module == nullptr || (language != kGreek && language != kHebrew)) return;
  lookup.language = language;
  lookup.module = module;
  const int16_t* fields = module->fSixFormatValues;
  const int16_t greekField = fields[1], hebrewField = fields[2];
  lookup.sharedField = fields[3];
  if (language == kGreek) {
    lookup.ownField = greekField;
    lookup.secondOwnField = fields[4];
    lookup.counterpartField = hebrewField;
  } else {
    lookup.ownField = hebrewField;
    lookup.secondOwnField = fields[5];
    lookup.counterpartField = greekField;
  }
  lookup.ownList = FieldList(module, lookup.ownField);
  lookup.secondOwnList = FieldList(module, lookup.secondOwnField);
  lookup.counterpartList = FieldList(module, lookup.counterpartField);
  lookup.sharedList = FieldList(module, lookup.sharedField);
  lookup.verseRefs = std::make_unique<THelpsRefList>(module);
  if (auto* scripture = dynamic_cast<TScriptureList*>(FieldList(module, 1))) {
    for (int32_t r = 1; r <= scripture->GetCount(); ++r) {
      int16_t book = 0, verse = 0;
      if (!scripture->GetRecord(r, book, verse)) break;
      lookup.scriptureRecords.emplace_back(book, verse);
    }
  }
}

void OpenInterlinearLookup(TInterlinearLookup& lookup, int16_t language) {
  OpenInterlinearLookupOn(lookup, language, OpenThreadInterlinearModule());
}

void CloseInterlinearLookup(TInterlinearLookup& lookup) {
  if (lookup.module == nullptr) return;
  ClearInterlinearLookup(lookup);
}

bool BuildInterlinearParagraphs(TInterlinearLookup& lookup, const TVerseWordInfo& own,
                                const std::vector<const TVerseWordInfo*>& set) {
  lookup.paragraphs.clear();
  lookup.paragraphCount = 0;
  lookup.moduleParagraph = 0;
  lookup.verseWords.clear();
  THelpsVersion* module = lookup.module;
  if (module == nullptr || own.text == nullptr || !module->fDisplayList || !module->fArticleStart) return false;
  PrepareVerseWords(lookup, own);
  PreparePartnerWords(lookup, own, set);

  // The verse in the module: its entry in field 1 and that entry's article.
  int32_t book = 0, verse = 0;
  own.text->BookVerseFromIndex(own.verse, module->fCorpus, book, verse);
  if (book == 0) return false;
  int32_t record = 0;
  if (!SearchBookVersePairs(lookup.scriptureRecords, book, record, verse)) return false;
  THelpsIndexList* index = FieldIndex(module, 1);
  lookup.verseRefs->Clear(true);
  if (index == nullptr || !index->ReadWordRefs(record, *lookup.verseRefs) || lookup.verseRefs->fCount < 1) return false;
  const int64_t p = lookup.verseRefs->Item(1) / std::max(module->fPositionsPerArticle, 1);
  if (p < 1 || p > module->fArticleCount) return false;
  lookup.moduleParagraph = static_cast<int32_t>(p);
  const int32_t first = module->fArticleStart->Get(lookup.moduleParagraph);
  const int32_t last = p < module->fArticleCount ? module->fArticleStart->Get(lookup.moduleParagraph + 1) - 1
                                                 : module->fDisplayList->GetEntryCount();
  if (first < 1 || last < first || last > module->fDisplayList->GetEntryCount()) return false;
  lookup.paragraphCount = last - first + 1;
  int32_t words = 0;
  bool err = false;
  for (int32_t entry = first; entry <= last && !err; ++entry) {
    TInterlinearParagraphInfoRec paragraph;
    ReadParagraph(*module, lookup, entry, words, paragraph, err);
    if (err) break;
    words += paragraph.wordCount;
    lookup.paragraphs.push_back(std::move(paragraph));
  }
  return !err;
}

void GetInterlinearCounterpart(int32_t wordNumber, TInterlinearLookup& lookup, bool mark,
                               TInterlinearAnswer& answer, bool& flag) {
  answer = TInterlinearAnswer();
  if (!lookup.Usable() || wordNumber < 1 || wordNumber > static_cast<int32_t>(lookup.verseWords.size())) return;
  const bool hebrew = lookup.language == kHebrew;
  const std::string& w = lookup.verseWords[static_cast<size_t>(wordNumber - 1)];
  if (w.empty()) return;
  int32_t k = 0;
  for (int32_t i = 1; i <= wordNumber; ++i)
    if (lookup.verseWords[static_cast<size_t>(i - 1)] == w) ++k;

  size_t own = 0;
  int32_t word = 0;
  if (!PickOccurrence(lookup, SearchInterlinearWord(lookup, wordNumber), k, own, word)) return;
  if (lookup.paragraphs[own].used) {
    answer.counterpart.clear();
    return;
  }
  // A paragraph that holds only this side's words takes the other side from
  // the next paragraph that holds only the other side's.
  const int16_t ownFlag = hebrew ? 16 : 1;
  const int16_t otherFlag = hebrew ? 1 : 16;
  int32_t replaced = -1;
  bool markNone = false;
  const TInterlinearParagraphInfoRec& p = lookup.paragraphs[own];
  for (size_t i = 0; i < lookup.paragraphs.size() && replaced < 0; ++i) {
    const TInterlinearParagraphInfoRec& other = lookup.paragraphs[i];
    if (i == own || other.used) continue;
    if ((p.kind & ownFlag) != 0 && (other.kind & otherFlag) != 0) replaced = static_cast<int32_t>(i);
    if ((p.kind & ownFlag) == 0 && (p.kind & 256) != 0 && (other.kind & 256) != 0) {
      replaced = static_cast<int32_t>(i);
      markNone = true;
    }
  }
  const TInterlinearParagraphInfoRec& source = replaced >= 0 ? lookup.paragraphs[static_cast<size_t>(replaced)] : p;
  const std::string ownColumn = ExtractColumn(p, hebrew ? 2 : 1);
  const std::string counterColumn = ExtractColumn(source, hebrew ? 1 : 2);

  std::vector<int32_t> ownBreaks = ColumnBreaks(ownColumn, hebrew);
  const std::vector<int32_t> counterBreaks = ColumnBreaks(counterColumn, !hebrew);
  answer.position = static_cast<int32_t>(ownBreaks.size()) + 1;
  answer.counterpart = counterColumn;
  if (hebrew && IsSuffixWord(lookup.suffixes, wordNumber + 1) && !ownBreaks.empty()) ownBreaks.pop_back();
  const auto ownSegments = static_cast<int32_t>(ownBreaks.size()) + 1;
  const auto counterSegments = static_cast<int32_t>(counterBreaks.size()) + 1;
  if (ownSegments > 1 && mark) {
    int32_t s = 0;
    const bool located = FindWordSegment(p, word, hebrew, ownColumn, ownBreaks, s);
    if (counterSegments == 1) {
      int32_t longest = 1;
      for (int32_t seg = 2; seg <= ownSegments; ++seg)
        if (SegmentLength(ownBreaks, static_cast<int32_t>(ownColumn.size()), seg) >
            SegmentLength(ownBreaks, static_cast<int32_t>(ownColumn.size()), longest))
          longest = seg;
      if (s == longest) {
        if (!markNone) MarkUsed(lookup, own, replaced);
      } else {
        answer.counterpart.clear();
      }
    } else {
      const int32_t t = std::min(located ? s : counterSegments, counterSegments);
      int32_t start = 1;
      const auto a = static_cast<int32_t>(ownBreaks.size());
      if (t == 1) {
        start = 1;
      } else if (t == counterSegments && a < static_cast<int32_t>(counterBreaks.size())) {
        start = a > 0 ? counterBreaks[static_cast<size_t>(a - 1)] + 1 : 1;
      } else {
        start = counterBreaks[static_cast<size_t>(t - 2)] + 1;
      }
      const int32_t end = t == counterSegments ? static_cast<int32_t>(counterColumn.size())
                                               : counterBreaks[static_cast<size_t>(t - 1)] - 1;
      answer.counterpart = end >= start ? counterColumn.substr(static_cast<size_t>(start - 1),
                                                               static_cast<size_t>(end - start + 1))
                                        : std::string();
      if (!markNone) HandOut(lookup, own, replaced, counterSegments);
    }
  } else if (mark && !markNone) {
    MarkUsed(lookup, own, replaced);
  }

  const bool found = !answer.counterpart.empty() && answer.counterpart != "--";
  if (found && lookup.counterpartList != nullptr && lookup.partnerRead)
    MapCounterpartWords(lookup, own, answer);
  if (!found) {
    answer.kind = kNoCounterpart;
  } else if (hebrew) {
    answer.kind = kHebrewCounterpart;
  } else {
    answer.kind = kGreekCounterpart;
    flag = false;
  }
}
