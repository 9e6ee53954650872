#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <numeric>
#include <unordered_map>
#include <unordered_set>

#include "foundation/char_array.h"
#include "modules/text/word_list.h"
#include "modules/utilities/import_words.h"
#include "platform/text/text_services.h"
#include "study/import/user_bible_import.h"

namespace {

constexpr int32_t kBias = -32767;
constexpr int16_t kOtherToken = 32501;
constexpr int16_t kParagraphCode = 32502;
constexpr int32_t kMaxVerseText = 32000;
constexpr int32_t kMaxParagraphs = 20000;
constexpr int32_t kProgressStep = 50000;

constexpr std::array<const char*, 22> kColourNames = {
    "BLACK", "WHITE", "RED", "GREEN", "BLUE", "CYAN", "MAGENTA", "YELLOW", "ORANGE", "PURPLE", "BROWN",
    "GRAY", "GREY", "PINK", "NAVY", "TEAL", "OLIVE", "MAROON", "SILVER", "LIME", "AQUA", "FUCHSIA"};

struct THTMLRec {
  bool bold = false, italic = false, underline = false, caps = false, lineBreak = false;
  int16_t colour = 0;
  int16_t superSub = 0;
  bool AnyOn() const { return bold || italic || underline || caps || colour != 0 || superSub != 0; }
};

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// The 32 characters (bytes in 8-bit text) before end, for alert inserts.
std::string Before(const std::string& text, int32_t end, bool unicode) {
  int32_t start = end;
  for (int32_t n = 0; n < 32 && start > 0; ++n) {
    --start;
    if (unicode)
      while (start > 0 && (static_cast<uint8_t>(text[start]) & 0xC0) == 0x80) --start;
  }
  return text.substr(start, end - start);
}

}  // namespace

uint8_t ImportParagraphByte(int16_t language) {
  // Converting Greek, Hebrew or Coptic text moves the pilcrow to 185.
  return language == 2 || language == 3 || language == 10 ? 185 : 166;
}

namespace {

bool IsParagraphMark(std::string_view token, const TImportContext& ctx) {
  if (ctx.unicode) return token == "\xC2\xB6";
  return token.size() == 1 && static_cast<uint8_t>(token[0]) == ImportParagraphByte(ctx.language);
}

bool IsSentenceEnd(std::string_view token, bool unicode) {
  if (token.find_first_of(".?!") != std::string_view::npos) return true;
  return unicode && (token.find("\xE3\x80\x82") != std::string_view::npos ||
                     token.find("\xEF\xBC\x9F") != std::string_view::npos ||
                     token.find("\xEF\xBC\x81") != std::string_view::npos);
}

// Words and runs of other characters as the tool modules read them, never
// across a line end or into a tag.
class TTokenScanner {
 public:
  TTokenScanner(const std::string& text, const TImportContext& ctx)
      : fText(text), fUnicode(ctx.unicode), fLanguage(ctx.language) {}

  // The token at pos (not a blank, a CR or a tag); pos is left after it.
  void Next(int32_t& pos, bool& isWord, std::string_view& token) {
    if (pos >= fStop || pos < fStart) {
      // A "<" that is no tag is text, so the search starts after pos.
      const size_t stop = fText.find_first_of("<\r", static_cast<size_t>(pos) + 1);
      fStop = stop == std::string::npos ? static_cast<int32_t>(fText.size()) : static_cast<int32_t>(stop);
      // The word reader gets the stretch up to there, not a copy of the
      // whole text: it reads nothing before its position or past its end.
      fStart = pos;
      const int32_t length = fStop - fStart;
      fChars.SetSize(length);
      if (length > 0) std::memcpy(fChars.BytePtr(0), fText.data() + fStart, static_cast<size_t>(length));
    }
    const int32_t start = pos;
    int32_t local = pos - fStart;
    ReadNextWord(local, fChars, fStop - fStart, isWord, fWord, fUnicode, true, true, fLanguage);
    pos = fStart + local;
    if (pos == start) ++pos;  // never stand still
    token = std::string_view(fText).substr(static_cast<size_t>(start), static_cast<size_t>(pos - start));
  }

 private:
  const std::string& fText;
  TCharArray fChars;
  std::string fWord;
  int32_t fStart = 0;
  int32_t fStop = -1;
  bool fUnicode;
  int16_t fLanguage;
};

// A tag at pos: "<", up to ">" on the same line. Returns false when no tag
// stands there; refusals set ctx.failed.
bool ParseImportTags(TImportContext& ctx, const std::string& text, int32_t& pos, THTMLRec& state) {
  const int32_t length = static_cast<int32_t>(text.size());
  if (text[pos] != '<') return false;
  int32_t end = pos + 1;
  while (end < length && text[end] != '>' && text[end] != '\r' && text[end] != '<') ++end;
  if (end >= length || text[end] != '>') return false;
  std::string name = Upper(text.substr(pos + 1, end - pos - 1));
  const bool closing = !name.empty() && name[0] == '/';
  if (closing) name.erase(0, 1);
  auto refuse = [&](int16_t entry) {
    ctx.Fail(entry, Before(text, end + 1, ctx.unicode));
    return true;
  };
  auto toggle = [&](bool& flag) {
    if (closing != flag) return refuse(closing ? 33 : 32);
    flag = !closing;
    return false;
  };
  bool refused = false;
  if (name == "B") refused = toggle(state.bold);
  else if (name == "I") refused = toggle(state.italic);
  else if (name == "U") refused = toggle(state.underline);
  else if (name == "C") refused = toggle(state.caps);
  else if (name == "SUP" || name == "SUB") {
    if (closing ? state.superSub == 0 : state.superSub != 0) refused = refuse(closing ? 33 : 32);
    else state.superSub = closing ? 0 : (name == "SUP" ? 1 : -1);
  } else if (name.rfind("COLOR", 0) == 0 && (closing ? name == "COLOR" : true)) {
    if (closing) {
      if (state.colour == 0) refused = refuse(33);
      else state.colour = 0;
    } else if (state.colour != 0) {
      refused = refuse(32);
    } else {
      const std::string colour = name.size() > 6 ? name.substr(6) : std::string();
      const auto* it = std::find_if(kColourNames.begin(), kColourNames.end(),
                                    [&](const char* c) { return colour == c; });
      if (it == kColourNames.end()) refused = refuse(35);
      else state.colour = static_cast<int16_t>(it - kColourNames.begin() + 1);
    }
  } else if (name == "BR") {
    state.lineBreak = true;
  } else {
    refused = refuse(34);
  }
  if (!refused) pos = end + 1;
  return true;
}

void SkipBlanks(const std::string& text, int32_t& pos) {
  while (pos < static_cast<int32_t>(text.size()) && text[pos] == ' ') ++pos;
}

// Past the reference of the line at pos and the blanks after it.
void SkipReference(const std::string& text, int32_t& pos) {
  std::string token;
  ReadReferenceToken(text, pos, token);
  SkipBlanks(text, pos);
}

int16_t WordCode(int32_t n, bool& tooMany) {
  if (n <= 32500) return static_cast<int16_t>(n);
  const int32_t code = 32500 - n;
  if (code < -32766) {
    tooMany = true;
    return 0;
  }
  return static_cast<int16_t>(code);
}

bool VocabularyPass(TImportContext& ctx, const std::string& text) {
  TVerseDetailsRec& d = ctx.details;
  const int32_t length = static_cast<int32_t>(text.size());
  THTMLRec state;
  TTokenScanner scanner(text, ctx);
  // Each distinct word once: a list of every word of a whole Bible would
  // take more memory than the rest of the import.
  std::unordered_set<std::string_view> seen;
  int32_t sentence = kBias;
  bool firstMark = true;
  int32_t paragraphs = 0, chapterCount = 0, paragraphsAtBookEnd = 0, booksDone = 0;
  int16_t curBook = 0;
  TImportRef ref;
  TImportContext quiet;  // references were checked by the first pass
  quiet.base = ctx.base;
  quiet.europeanNotation = ctx.europeanNotation;
  auto readRef = [&](int32_t& pos) {
    std::string token;
    ReadReferenceToken(text, pos, token);
    ParseImportReference(quiet, token, ref);
    SkipBlanks(text, pos);
  };
  auto closeBook = [&] {
    // The book's last paragraph ends with the book.
    d.paraBookChapterEnds.push_back(static_cast<int16_t>(++chapterCount));
    d.paraBookEnds.push_back(static_cast<int16_t>(sentence));
    d.paraEnds.push_back(static_cast<int16_t>(sentence));
    ++booksDone;
    paragraphsAtBookEnd = paragraphs;
  };
  int32_t pos = 0;
  int32_t reported = 0;
  readRef(pos);
  curBook = ref.book;
  while (pos < length) {
    if (text[pos] == '\r') {
      if (pos - reported >= kProgressStep) {
        reported = pos;
        if (!ctx.Progress(15, 50, pos, length)) return false;
      }
      const int32_t lineEnd = pos;
      while (pos < length && text[pos] == '\r') ++pos;
      if (state.AnyOn()) {
        ctx.Fail(36, Before(text, lineEnd, ctx.unicode));
        return false;
      }
      if (pos >= length) break;
      readRef(pos);
      if (ref.book != curBook) {
        if (d.hasParagraphs) closeBook();
        curBook = ref.book;
        firstMark = true;
      }
      continue;
    }
    if (ParseImportTags(ctx, text, pos, state)) {
      if (ctx.failed) return false;
      SkipBlanks(text, pos);
      continue;
    }
    bool isWord = false;
    std::string_view token;
    scanner.Next(pos, isWord, token);
    if (isWord) {
      seen.insert(token);
    } else if (d.hasParagraphs && IsParagraphMark(token, ctx)) {
      if (firstMark) {
        firstMark = false;
      } else {
        const int32_t sentences = sentence - kBias;
        if (paragraphs >= kMaxParagraphs || (booksDone > 0 && paragraphsAtBookEnd >= sentences * 2 / 3)) {
          ctx.Fail(39, std::string(token));
          return false;
        }
        ++paragraphs;
        ++chapterCount;
        d.paraEnds.push_back(static_cast<int16_t>(sentence));
      }
    } else if (IsSentenceEnd(token, ctx.unicode)) {
      ++sentence;
    }
    SkipBlanks(text, pos);
  }
  if (state.AnyOn()) {
    ctx.Fail(36, Before(text, length, ctx.unicode));
    return false;
  }
  if (d.hasParagraphs) closeBook();
  // Collect, then sort once: inserting in order would be quadratic.
  std::vector<std::string_view> distinct(seen.begin(), seen.end());
  std::sort(distinct.begin(), distinct.end());
  d.words.assign(distinct.begin(), distinct.end());
  SortImportVocabulary(d.words, ctx.unicode, ctx.language);
  return true;
}

bool SequencePass(TImportContext& ctx, const std::string& text) {
  TVerseDetailsRec& d = ctx.details;
  const int32_t length = static_cast<int32_t>(text.size());
  THTMLRec state;
  TTokenScanner scanner(text, ctx);
  // The vocabulary is in the word list's order, not byte order: look words up by hashing.
  std::unordered_map<std::string_view, int32_t> numbers;
  numbers.reserve(d.words.size());
  for (size_t n = 0; n < d.words.size(); ++n) numbers.emplace(d.words[n], static_cast<int32_t>(n + 1));
  auto startVerse = [&] { d.verseFirstWords.push_back(static_cast<int32_t>(d.wordSequence.size())); };
  auto startSentence = [&](bool atVerseStart) {
    const int32_t verseIndex = static_cast<int32_t>(d.verseFirstWords.size()) + kBias;
    if (!d.sentenceSpans.empty()) {
      const int32_t last = atVerseStart ? verseIndex - 1 : verseIndex;
      d.sentenceSpans.back() = (d.sentenceSpans.back() & 0xFFFF) | (last << 16);
    }
    d.sentenceFirstWords.push_back(static_cast<int32_t>(d.wordSequence.size()));
    d.sentenceSpans.push_back(verseIndex & 0xFFFF);
  };
  int32_t pos = 0;
  SkipReference(text, pos);
  startVerse();
  startSentence(true);
  bool pendingSentence = false;
  int32_t reported = 0;
  while (pos < length) {
    if (text[pos] == '\r') {
      if (pos - reported >= kProgressStep) {
        reported = pos;
        if (!ctx.Progress(50, 90, pos, length)) return false;
      }
      while (pos < length && text[pos] == '\r') ++pos;
      if (pos >= length) break;
      SkipReference(text, pos);
      startVerse();
      if (pendingSentence) startSentence(true);
      pendingSentence = false;
      continue;
    }
    if (ParseImportTags(ctx, text, pos, state)) {
      if (ctx.failed) return false;
      if (state.lineBreak) {
        d.wordSequence.push_back(kOtherToken);
        state.lineBreak = false;
      }
      SkipBlanks(text, pos);
      continue;
    }
    if (pendingSentence) startSentence(false);
    pendingSentence = false;
    bool isWord = false;
    std::string_view token;
    scanner.Next(pos, isWord, token);
    int16_t code = kOtherToken;
    if (isWord) {
      const auto it = numbers.find(token);
      if (it == numbers.end()) {
        ctx.Fail(28, std::string(), std::string(token));
        return false;
      }
      bool tooMany = false;
      code = WordCode(it->second, tooMany);
      if (tooMany) {
        d.tooManyWords = true;
        SkipBlanks(text, pos);
        continue;
      }
    } else if (IsParagraphMark(token, ctx)) {
      code = kParagraphCode;
    } else if (IsSentenceEnd(token, ctx.unicode)) {
      pendingSentence = true;
    }
    d.wordSequence.push_back(code);
    SkipBlanks(text, pos);
  }
  // A sentence ending the text opens none after it; the last sentence ends
  // with the last verse (left open, it would claim no verse at all).
  if (!d.sentenceSpans.empty()) {
    const int32_t lastVerse = static_cast<int32_t>(d.verseFirstWords.size()) + kBias;
    d.sentenceSpans.back() = (d.sentenceSpans.back() & 0xFFFF) | (lastVerse << 16);
  }
  if (d.tooManyWords) ctx.Alert(kImportAlertList, 52);
  const size_t verses = d.verseFirstWords.size();
  if (verses > 65533 || d.sentenceFirstWords.size() > 65533) {
    ctx.Fail(37);
    return false;
  }
  return true;
}

// Word number (1-based) of a stored code, 0 for other tokens.
int32_t WordOfCode(int16_t code) {
  if (code > 0 && code <= 32500) return code;
  if (code < 0) return 32500 - code;
  return 0;
}

void BuildPostings(const TVerseDetailsRec& d, const std::vector<int32_t>& firstWords, std::vector<int32_t>& starts,
                   std::vector<int16_t>& postings) {
  const size_t words = d.words.size();
  std::vector<int32_t> counts(words + 1, 0), lastUnit(words + 1, -1);
  const size_t units = firstWords.size();
  auto walk = [&](auto&& visit) {
    std::fill(lastUnit.begin(), lastUnit.end(), -1);
    for (size_t u = 0; u < units; ++u) {
      const size_t end = u + 1 < units ? static_cast<size_t>(firstWords[u + 1]) : d.wordSequence.size();
      for (size_t i = static_cast<size_t>(firstWords[u]); i < end; ++i) {
        const int32_t w = WordOfCode(d.wordSequence[i]);
        if (w == 0 || w > static_cast<int32_t>(words) || lastUnit[w] == static_cast<int32_t>(u)) continue;
        lastUnit[w] = static_cast<int32_t>(u);
        visit(w, static_cast<int32_t>(u));
      }
    }
  };
  walk([&](int32_t w, int32_t) { ++counts[w]; });
  starts.assign(words, 0);
  int32_t running = 1;
  for (size_t w = 1; w <= words; ++w) {
    if (counts[w] > 0) starts[w - 1] = running;
    running += counts[w];
  }
  postings.assign(static_cast<size_t>(running - 1), 0);
  std::vector<int32_t> filled(words + 1, 0);
  walk([&](int32_t w, int32_t u) {
    postings[static_cast<size_t>(starts[w - 1] - 1 + filled[w]++)] = static_cast<int16_t>(u + kBias + 1);
  });
}

void TextPass(TImportContext& ctx, const std::string& text) {
  TVerseDetailsRec& d = ctx.details;
  const int32_t length = static_cast<int32_t>(text.size());
  THTMLRec state;
  TTokenScanner scanner(text, ctx);
  d.text.reserve(text.size());
  d.verseFirstStyles.push_back(0);
  int32_t offset = 0;
  auto endVerse = [&] {
    d.verseTokenEnds.push_back(static_cast<int32_t>(d.tokenEnds.size()));
    d.verseTextEnds.push_back(static_cast<int32_t>(d.text.size()));
    offset = 0;
  };
  int32_t pos = 0;
  SkipReference(text, pos);
  while (pos < length && !ctx.failed) {
    if (text[pos] == '\r') {
      while (pos < length && text[pos] == '\r') ++pos;
      endVerse();
      if (pos >= length) return;
      d.verseFirstStyles.push_back(static_cast<int32_t>(d.styleRuns.size()));
      SkipReference(text, pos);
      continue;
    }
    bool tag = false;
    while (pos < length && ParseImportTags(ctx, text, pos, state)) {
      tag = true;
      if (state.lineBreak) {
        d.text += '\r';
        d.tokenEnds.push_back(static_cast<int16_t>(++offset));
        state.lineBreak = false;
      }
    }
    if (tag) {
      TStyleRun run;
      run.startChar = static_cast<int16_t>(offset);
      run.size = state.superSub != 0 ? 9 : 12;
      run.superScript = state.superSub;
      run.colorCode = state.colour;
      run.face = static_cast<uint8_t>((state.bold ? 1 : 0) | (state.italic ? 2 : 0) | (state.underline ? 4 : 0));
      run.useSmallCaps = state.caps;
      d.styleRuns.push_back(run);
    } else {
      bool isWord = false;
      std::string_view token;
      scanner.Next(pos, isWord, token);
      d.text.append(token);
      offset += static_cast<int32_t>(token.size());
      d.tokenEnds.push_back(static_cast<int16_t>(offset));
    }
    if (pos < length && text[pos] == ' ') {
      d.text += ' ';
      ++offset;
      SkipBlanks(text, pos);
    }
  }
  if (d.verseTextEnds.size() < d.verseFirstWords.size()) endVerse();
}

}  // namespace

void SortImportVocabulary(std::vector<std::string>& words, bool unicode, int16_t language) {
  // Sorted by the word list the reader makes of them, so that its search by
  // halving finds every word; equal keys keep byte order.
  bool err = false;
  std::unique_ptr<TWordList> list;
  if (unicode) {
    auto unicodeList = std::make_unique<TUnicodeWordList>(nullptr, nullptr, false, err);
    unicodeList->fScriptLanguage = language;
    list = std::move(unicodeList);
  } else {
    list = std::make_unique<TGkHebWordList>(nullptr, language, nullptr, false, false, false, false, err);
  }
  std::vector<std::string> keys(words.size());
  for (size_t n = 0; n < words.size(); ++n) {
    keys[n] = words[n];
    list->NormalizeTypedWord(keys[n], false);
  }
  std::vector<size_t> order(words.size());
  std::iota(order.begin(), order.end(), size_t{0});
  auto less = [&](size_t a, size_t b) {
    const int32_t c = unicode ? CompareStrLanguage(keys[a], keys[b], language, true, false) : keys[a].compare(keys[b]);
    return c != 0 ? c < 0 : words[a] < words[b];
  };
  std::sort(order.begin(), order.end(), less);
  std::vector<std::string> sorted;
  sorted.reserve(words.size());
  for (size_t n : order) sorted.push_back(std::move(words[n]));
  words = std::move(sorted);
}

bool BuildImportWords(TImportContext& ctx, const std::string& text) {
  if (!VocabularyPass(ctx, text) || !SequencePass(ctx, text)) return false;
  TVerseDetailsRec& d = ctx.details;
  BuildPostings(d, d.verseFirstWords, d.versePostingStarts, d.versePostings);
  BuildPostings(d, d.sentenceFirstWords, d.sentencePostingStarts, d.sentencePostings);
  if (!ctx.Progress(95, 95, 0, 0)) return false;
  TextPass(ctx, text);
  return !ctx.failed;
}

// Refuses a verse whose text would not fit in the 16-bit offsets within a verse.
static bool CheckVerseLengths(TImportContext& ctx, const std::string& text) {
  int32_t lineStart = 0;
  const int32_t length = static_cast<int32_t>(text.size());
  for (int32_t i = 0; i <= length; ++i) {
    if (i == length || text[i] == '\r') {
      if (i - lineStart > kMaxVerseText) {
        ctx.Fail(37, text.substr(lineStart, std::min(32, i - lineStart)));
        return false;
      }
      lineStart = i + 1;
    }
  }
  return true;
}

bool BuildUserBible(TImportContext& ctx, std::string text) {
  if (!text.empty()) {
    const auto first = static_cast<uint8_t>(text[0]);
    if (first == 0 || first == 254 || first == 255) {
      ctx.Fail(41);
      return false;
    }
  }
  NormaliseImportText(text);
  if (!ctx.Progress(7, 7, 0, 0)) return false;
  return BuildImportVersification(ctx, text) && CheckVerseLengths(ctx, text) && BuildImportWords(ctx, text);
}
