#include "search/analytics/parse_report.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>

#include "settings/records/analysis_display_rec.h"

std::string TitleCaseSyntaxLabel(const std::string& label) {
  std::string text = label;
  size_t n = 0;
  while (n < text.size() && std::isdigit(static_cast<unsigned char>(text[n]))) ++n;
  for (++n; n < text.size(); ++n) text[n] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[n])));
  return text;
}

std::vector<int16_t> ParseColumnWidths(const TParseDisplayRec& s, bool syntax, bool legacyScript, int16_t language) {
  if (syntax) {
    int32_t columns = s.nolemma ? 3 : 4;
    if (!s.showtranslit) --columns;
    switch (columns) {
      case 2: return {50, 50};
      case 3: return {40, 30, 30};
      case 4: return {30, 20, 20, 30};
      default: return {};
    }
  }
  const bool hebrewLike = language == 3 || language == 6 || language == 7 || language == 8;
  const int16_t w = legacyScript && hebrewLike ? 5 : 0;
  const bool t = s.showtranslit && language != 1;
  int32_t columns = t ? 7 : 5;
  if (s.nolemma) columns -= t ? 2 : 1;
  for (bool removes : {s.suppresssyntax, s.nogloss, s.notags})
    if (removes) --columns;
  switch (columns) {
    case 2:
      if (s.nogloss && s.notags) return {40, static_cast<int16_t>(s.nolemma ? 60 : 50)};
      return {30, 70};
    case 3: return {25, 25, 50};
    case 4:
      if (t) return {25, 25, 25, 25};
      return {static_cast<int16_t>(20 - w), 20, static_cast<int16_t>(30 + w), 30};
    case 5:
      return {static_cast<int16_t>(20 - w), static_cast<int16_t>(20 - w), 15, 15, static_cast<int16_t>(30 + 2 * w)};
    case 6:
      return {static_cast<int16_t>(15 - w), static_cast<int16_t>(15 - w), 15, 15, static_cast<int16_t>(25 + w),
              static_cast<int16_t>(15 + w)};
    case 7:
      return {static_cast<int16_t>(12 - w), static_cast<int16_t>(12 - w), 12, 12, static_cast<int16_t>(25 + w), 12,
              static_cast<int16_t>(15 + w)};
    default: return {};
  }
}

std::vector<int32_t> HitsInSpan(int32_t count, const std::function<int64_t(int32_t)>& positionAt, int64_t from,
                                int64_t before) {
  std::vector<int32_t> hits;
  for (int32_t n = 1; n <= count; ++n) {
    const int64_t position = positionAt(n);
    if (position < from) continue;
    if (before > 0 && position >= before) break;
    if (position > INT32_MAX) break;
    hits.push_back(static_cast<int32_t>(position));
  }
  return hits;
}

namespace {

class TParseWalk {
 public:
  TParseWalk(const TParseReportInput& input, TParseSource& source, TParseReportSink& sink)
      : fIn(input), fSource(source), fSink(sink), fS(*input.settings) {
    fFill.fLanguage = input.language;
    fFill.fMultiPart = !input.syntax && input.language != 1 && input.language != 2;
  }

  bool Run() {
    const std::vector<int16_t>& verses = *fIn.verses;
    for (size_t n = 0; n < verses.size(); ++n) {
      fFill.fVerse = verses[n];
      if (!fSource.ReadVerse(fFill.fVerse, fFill.fWords)) return false;
      const TParseVerseWords& words = fFill.fWords;
      fFill.fCodeCount = static_cast<int32_t>(words.wordCodes.size());
      fFill.fVerseStart = fSource.VerseFirstPosition(fFill.fVerse);
      const bool firstVerse = n == 0, lastVerse = n + 1 == verses.size();
      const int32_t first = firstVerse ? std::max(fIn.firstWord - 1, 0) : 0;
      const int32_t last = lastVerse ? std::min<int32_t>(fIn.lastWord, fFill.fCodeCount) : fFill.fCodeCount;
      if (last < 1) continue;
      std::string label = fSource.VerseLabel(fFill.fVerse);
      if (!label.empty()) label.back() = '\r';
      else label = "\r";
      label += ' ';
      if (n > 0) label.insert(label.begin(), '\r');
      Append(label, EParseStyle::kLabel);
      if (!Flush()) return false;
      if (!WalkVerse(first + 1, last, lastVerse)) return false;
      // Words without a key number wait for the next keyed word's line; the
      // verse's last ones end their line here.
      if (fOpenLine) {
        Append("\r", EParseStyle::kPlain);
        if (!Flush()) return false;
      }
    }
    return true;
  }

 private:
  int32_t CodeAt(int32_t position) const {
    const auto& codes = fFill.fWords.wordCodes;
    return position >= 1 && position <= static_cast<int32_t>(codes.size()) ? codes[static_cast<size_t>(position - 1)]
                                                                            : 0;
  }
  void Append(const std::string& text, EParseStyle style) {
    if (text.empty()) return;
    fSink.Append(text, style);
    fEndsInBlank = text.back() == ' ';
  }
  bool Flush() {
    fOpenLine = fEndsInBlank = false;
    return fSink.Flush();
  }

  bool Special(int32_t position) const { return fSource.IsSpecialCode(CodeAt(position)); }
  bool End(int32_t position) const { return fSource.IsEndCode(CodeAt(position)); }
  int16_t Display(int32_t position) const {
    const auto& entry = fFill.fWords.displayEntry;
    return position >= 1 && position <= static_cast<int32_t>(entry.size()) ? entry[static_cast<size_t>(position - 1)]
                                                                            : static_cast<int16_t>(-position);
  }

  bool WalkVerse(int32_t from, int32_t last, bool lastVerse) {
    const int32_t count = fFill.fCodeCount;
    int32_t position = from;
    while (position <= last) {
      fFill.fWordIndex = position;
      if (Special(position)) {
        ++position;
        continue;
      }
      if (End(position)) {
        // A compound entry: the code after the marker, and for texts whose
        // words are never split the one after that too; another marker
        // there goes on with the next round.
        int32_t round = 0;
        for (;;) {
          ++position;
          if (position > count) break;
          if (!Special(position) && !End(position) && !WordLine(position, round > 0)) return false;
          if (fFill.fMultiPart) break;
          ++position;
          if (position > count) break;
          if (End(position)) {
            ++round;
            continue;
          }
          if (!Special(position) && !WordLine(position, true)) return false;
          break;
        }
        ++position;
        continue;
      }
      if (!WordLine(position, false)) return false;
      // The selection's last word drags in the rest of its display word.
      if (lastVerse && position == last && position < count) {
        const int32_t next = position + 1;
        if (Display(next) == Display(position) && !Special(next) && !End(next) && !WordLine(next, false))
          return false;
      }
      ++position;
    }
    return true;
  }

  bool IsHit(int32_t position) {
    if (fIn.hits == nullptr) return false;
    const std::vector<int32_t>& hits = *fIn.hits;
    const int32_t at = fFill.fVerseStart + position;
    auto count = static_cast<int32_t>(hits.size());
    while (fFill.fHitCursor <= count && hits[static_cast<size_t>(fFill.fHitCursor - 1)] < at) ++fFill.fHitCursor;
    if (fFill.fHitCursor <= count && hits[static_cast<size_t>(fFill.fHitCursor - 1)] == at) {
      ++fFill.fHitCursor;
      return true;
    }
    return false;
  }

  bool Wanted(int32_t position) {
    const TParseVerseWords& words = fFill.fWords;
    if (!words.tagCodes.empty()) {
      const int32_t tag = position <= static_cast<int32_t>(words.tagCodes.size())
                              ? words.tagCodes[static_cast<size_t>(position - 1)]
                              : 0;
      if (tag == 0 || fSource.IsSpecialCode(tag) || fSource.IsEndCode(tag)) return false;
    }
    if (fS.parseall) return true;
    if (fS.parsehits) return IsHit(position);
    const int16_t part = fSource.PartOfSpeech(words, position, fFill.fMultiPart);
    return part >= 1 && part <= fS.parseitems->Count() && fS.parseitems->Get(part);
  }

  // English texts have no transliteration column.
  bool Transliterating() const { return fS.showtranslit && fIn.language != 1 && !fIn.syntax; }

  void WordColumn(int32_t position, bool continuation) {
    if (continuation && !fS.parsehits) {
      Append("       -       ", EParseStyle::kPlain);
      return;
    }
    std::string word = fSource.WordText(fFill.fWords, position);
    if (fFill.fMultiPart && !word.empty() && (word.front() == '[' || word.front() == ']')) word.erase(0, 1);
    if (!fEndsInBlank) Append(" ", EParseStyle::kPlain);
    Append(word, EParseStyle::kWord);
    if (Transliterating()) {
      Append("\t", EParseStyle::kPlain);
      Append(fSource.Transliteration(fFill.fWords, position, 0), EParseStyle::kTranslit);
    }
  }

  int32_t TagCodeAt(int32_t position) const {
    const auto& codes = fFill.fWords.tagCodes;
    return position >= 1 && position <= static_cast<int32_t>(codes.size()) ? codes[static_cast<size_t>(position - 1)]
                                                                           : 0;
  }

  // A word of a text with key numbers: its key, and the lexical form the
  // key names. A word without a key stays on the line of the next keyed one.
  bool KeyWordLine(int32_t position, bool continuation) {
    const int32_t code = TagCodeAt(position);
    const bool separator = fSource.IsSeparatorCode(code);
    if (fS.parsehits && !IsHit(position)) return true;
    if (!separator && std::abs(int64_t{code}) > fSource.LexiconCount()) return true;
    if (!fS.parseall && (code < 1 || separator)) return true;
    WordColumn(position, continuation);
    if (code == 0 || separator) {
      fOpenLine = true;
      return true;
    }
    const TParseSource::TKeyEntry entry = fSource.KeyEntry(fFill.fWords, position);
    Append("\t", EParseStyle::kPlain);
    if (!fS.notags) Append(entry.key, EParseStyle::kTag);
    if (entry.named) {
      if (!fS.nolemma) {
        Append("\t", EParseStyle::kPlain);
        Append(entry.lemma, entry.hebrew ? EParseStyle::kHebrewLemma : EParseStyle::kLemma);
      }
      if (fS.showtranslit) {
        Append("\t", EParseStyle::kPlain);
        Append(entry.translit, EParseStyle::kTranslit);
      }
      if (fIn.glosses && !entry.gloss.empty()) {
        Append("\t", EParseStyle::kPlain);
        Append(entry.gloss.substr(0, entry.gloss.find(',')), EParseStyle::kGloss);
      }
    }
    Append("\r", EParseStyle::kPlain);
    return Flush();
  }

  bool WordLine(int32_t position, bool continuation) {
    if (fIn.syntax) return KeyWordLine(position, continuation);
    if (!Wanted(position)) return true;
    const int32_t start = fSink.Length();
    const bool endedInBlank = fEndsInBlank;
    WordColumn(position, continuation);
    const std::string lemma = fS.nolemma ? std::string() : fSource.LemmaText(fFill.fWords, position);
    const std::string tag = fS.notags ? std::string() : fSource.TagText(fFill.fWords, position, fS.tagdisplay);
    if (!fS.nolemma) {
      fSink.Append("\t", EParseStyle::kPlain);
      fSink.Append(lemma, EParseStyle::kLemma);
      if (Transliterating()) {
        fSink.Append("\t", EParseStyle::kPlain);
        fSink.Append(fSource.Transliteration(fFill.fWords, position, 2), EParseStyle::kTranslit);
      }
    }
    if (!fS.notags) {
      fSink.Append("\t", EParseStyle::kPlain);
      // A tag beginning with a return counts as none.
      if (!tag.empty() && tag.front() != '\r') {
        const size_t blank = tag.find(' ');
        fSink.Append(tag.substr(0, blank), EParseStyle::kTag);
        if (blank != std::string::npos) fSink.Append(tag.substr(blank), EParseStyle::kPlain);
      }
    }
    if (!fS.suppresssyntax) {
      const std::string label = fSource.SyntaxLabel(position);
      Append("\t" + (label.empty() ? fIn.noSyntaxLabel : TitleCaseSyntaxLabel(label)), EParseStyle::kPlain);
    }
    if (fIn.glosses) {
      const std::string gloss = fSource.Gloss(fFill.fWords, position);
      if (!gloss.empty()) {
        fSink.Append("\t", EParseStyle::kPlain);
        fSink.Append(gloss, EParseStyle::kGloss);
      }
    }
    const bool noTag = tag.empty() || tag.front() == '\r';
    if (lemma.empty() && noTag) {
      fSink.CutTo(start);
      fEndsInBlank = endedInBlank;
      return true;
    }
    Append("\r", EParseStyle::kPlain);
    return Flush();
  }

  const TParseReportInput& fIn;
  TParseSource& fSource;
  TParseReportSink& fSink;
  const TParseDisplayRec& fS;
  ParseFillRec fFill;
  bool fOpenLine = false;
  bool fEndsInBlank = false;
};

}  // namespace

bool WriteParseReport(const TParseReportInput& input, TParseSource& source, TParseReportSink& sink) {
  if (input.settings == nullptr || input.verses == nullptr) return true;
  TParseWalk walk(input, source, sink);
  return walk.Run();
}
