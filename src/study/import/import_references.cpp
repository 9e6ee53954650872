#include <algorithm>
#include <cctype>

#include "study/import/user_bible_import.h"

namespace {

constexpr int32_t kVerseCounterStart = -32767;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool AllDigits(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), IsDigit);
}
bool EndsToken(char c) { return c == '\t' || c == '\r' || c == ' '; }

std::string UpperBookName(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::string WithoutBlanks(std::string s) {
  s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
  return s;
}

// Book names are compared without regard to case; accented letters are
// compared as written.
bool StartsWithName(const std::string& candidate, const std::string& upperName) {
  return UpperBookName(candidate).rfind(upperName, 0) == 0;
}

// Chapter or verse number below 2000, as text of digits.
bool ReadNumber(const std::string& s, int16_t& value) {
  if (!AllDigits(s) || s.size() > 4) return false;
  const int n = std::stoi(s);
  if (n >= 2000) return false;
  value = static_cast<int16_t>(n);
  return true;
}

std::string TitleCase(const std::string& abbr) {
  std::string out = abbr;
  bool first = true;
  for (char& c : out) {
    if (IsDigit(c)) continue;
    c = static_cast<char>(first ? std::toupper(static_cast<unsigned char>(c))
                                : std::tolower(static_cast<unsigned char>(c)));
    first = false;
  }
  return out;
}

}  // namespace

bool IsVerseSeparator(char c, bool european) { return c == ':' || c == '.' || (european && c == ','); }

void ReadReferenceToken(const std::string& text, int32_t& position, std::string& token) {
  token.clear();
  const int32_t length = static_cast<int32_t>(text.size());
  bool allDigits = true;
  bool separatorDigit = false;
  while (position < length && !EndsToken(text[position])) {
    const char c = text[position];
    if (!IsDigit(c)) allDigits = false;
    if ((c == ':' || c == '.' || c == ',') && position + 1 < length && IsDigit(text[position + 1]))
      separatorDigit = true;
    token += c;
    ++position;
  }
  if (token.empty()) return;  // a line beginning with a blank, tab or CR
  if (position < length && text[position] != '\r') ++position;  // the separator is consumed
  if (allDigits || separatorDigit) return;
  // A book name: the chapter and verse follow after a blank.
  token += ' ';
  bool seenSeparator = false;
  while (position < length) {
    const char c = text[position];
    if (EndsToken(c)) break;
    if (c == ':' || c == '.' || c == ',') {
      seenSeparator = true;
    } else if (!IsDigit(c)) {
      break;
    } else if (seenSeparator && !IsDigit(c)) {
      break;
    }
    token += c;
    ++position;
  }
  if (position < length && text[position] == ' ') ++position;
}

int16_t FindImportBook(const TImportBase& base, const std::string& name) {
  if (name.empty()) return 0;
  const std::string upper = UpperBookName(name);
  auto search = [&](const std::vector<std::string>& list, bool early) -> int16_t {
    int16_t found = 0;
    for (size_t i = 0; i < list.size(); ++i) {
      std::string candidate = list[i];
      if (!early && !candidate.empty() && candidate.back() == '.') candidate.pop_back();
      if (!StartsWithName(candidate, upper)) continue;
      const auto book = static_cast<int16_t>(i + 1);
      if (early && (candidate.size() == upper.size() || upper == "PHIL")) return book;
      if (found != 0) return -1;  // ambiguous
      found = book;
    }
    return found;
  };
  const int16_t byAbbr = search(base.abbreviations, true);
  if (byAbbr > 0) return byAbbr;
  const int16_t byName = search(base.names, false);
  if (byName > 0) return byName;
  // Plain-text Bibles often write "1Samuel" or "SongofSongs": a name that is
  // a whole known name or abbreviation once the blanks are left out.
  const std::string squeezed = WithoutBlanks(upper);
  for (const std::vector<std::string>* list : {&base.abbreviations, &base.names}) {
    for (size_t i = 0; i < list->size(); ++i) {
      std::string candidate = (*list)[i];
      if (!candidate.empty() && candidate.back() == '.') candidate.pop_back();
      if (!candidate.empty() && WithoutBlanks(UpperBookName(candidate)) == squeezed) return static_cast<int16_t>(i + 1);
    }
  }
  return 0;
}

static std::string RefText(const TImportContext& ctx, const TImportRef& ref) {
  std::string abbr;
  if (ref.book >= 1 && ctx.base && ref.book <= static_cast<int16_t>(ctx.base->abbreviations.size()))
    abbr = TitleCase(ctx.base->abbreviations[ref.book - 1]);
  return abbr + " " + std::to_string(ref.chapter) + ":" + std::to_string(ref.verse);
}

bool ParseImportReference(TImportContext& ctx, std::string token, TImportRef& ref) {
  const TImportRef last = ref;
  auto refuse = [&] {
    ctx.Fail(23, RefText(ctx, last), token);
    return false;
  };
  std::string bookName = ref.name;
  std::string versePart = token;
  const size_t blank = token.find(' ');
  int16_t book = ref.book;
  int16_t chapter = ref.chapter;
  if (blank != std::string::npos) {
    bookName = token.substr(0, blank);
    if (!bookName.empty() && bookName.back() == '.') bookName.pop_back();
    versePart = token.substr(blank + 1);
    if (UpperBookName(bookName) != UpperBookName(ref.name)) {
      const int16_t found = ctx.base ? FindImportBook(*ctx.base, bookName) : 0;
      if (found == 0) return refuse();
      book = found;
      chapter = ctx.base->FirstChapter(found);
    }
  }
  if (book == 0) return refuse();  // a verse before any book was named
  size_t sep = versePart.find(':');
  if (sep == std::string::npos) sep = versePart.find('.');
  if (sep == std::string::npos && ctx.europeanNotation) sep = versePart.find(',');
  int16_t verse = 0;
  if (sep != std::string::npos) {
    if (!ReadNumber(versePart.substr(0, sep), chapter) || !ReadNumber(versePart.substr(sep + 1), verse))
      return refuse();
  } else if (!ReadNumber(versePart, verse)) {
    return refuse();
  }
  ref.book = book;
  ref.chapter = chapter;
  ref.verse = verse;
  ref.name = bookName;
  return true;
}

void NormaliseImportText(std::string& text) {
  if (text.size() >= 3 && static_cast<uint8_t>(text[0]) == 0xEF &&
      static_cast<uint8_t>(text[1]) == 0xBB && static_cast<uint8_t>(text[2]) == 0xBF)
    text.erase(0, 3);
  // One pass forward in place (the text never grows): an LF beside a CR
  // goes, any other LF becomes CR. A whole Bible is not copied for it.
  const size_t n = text.size();
  size_t kept = 0;
  char before = 0;
  for (size_t i = 0; i < n; ++i) {
    const char c = text[i];
    if (c != '\n') {
      text[kept++] = c;
    } else {
      const bool crAfter = i + 1 < n && text[i + 1] == '\r';
      if (before != '\r' && !crAfter) text[kept++] = '\r';
    }
    before = c;
  }
  text.resize(kept);
}

namespace {

struct TVersificationPass {
  explicit TVersificationPass(TImportContext& context) : ctx(context), d(context.details) {}
  TImportContext& ctx;
  TVerseDetailsRec& d;
  int32_t verseIndex = kVerseCounterStart;
  int16_t curBook = 0;
  int16_t curChapter = -1;
  int32_t chaptersInBook = 0;
  int16_t bookFirst = 1;  // the base's first chapter number of the current book
  int32_t chapterCount = 0;
  int32_t lastVerse = 0, readInChapter = 0, zeroEntries = 0;
  int32_t outOfOrder = 0;
  bool bookAlerted = false;
  size_t bookFirstChapter = 0;
  int32_t bookStartIndex = kVerseCounterStart;
  std::vector<TFoundVerseBlock> blocks;  // of the current book
  int32_t blockVerses = 0;
  std::vector<int16_t> pairs;

  int32_t BaseVerses(int16_t book, int16_t chapter) const {
    const TImportBase* b = ctx.base;
    if (!b || book < 1 || book > static_cast<int16_t>(b->chapterVerses.size())) return 0;
    const auto& ch = b->chapterVerses[book - 1];
    const int32_t n = chapter - b->FirstChapter(book);  // 0-based in the base's book
    return n >= 0 && n < static_cast<int32_t>(ch.size()) ? ch[static_cast<size_t>(n)] : 0;
  }
  // A verse that ends one of the base's special blocks records the block.
  void FindSpecialBlock(const TImportRef& ref) {
    const TImportBase* b = ctx.base;
    if (!b || ref.book < 1 || ref.book > static_cast<int16_t>(b->specialBlocks.size())) return;
    for (const TSpecialVerseBlock& block : b->specialBlocks[static_cast<size_t>(ref.book - 1)]) {
      if (block.chapter != ref.chapter || ref.verse != block.first + block.count - 1) continue;
      const int32_t inBook = verseIndex - bookStartIndex + 1;
      blocks.push_back({inBook - block.count + 1, block.count, block.target});
      blockVerses += block.count;
    }
  }
  int32_t BaseChapters(int16_t book) const {
    const TImportBase* b = ctx.base;
    if (!b || book < 1 || book > static_cast<int16_t>(b->chapterVerses.size())) return 0;
    return static_cast<int32_t>(b->chapterVerses[book - 1].size());
  }

  void CloseChapter() {
    ++chapterCount;
    d.chapterVerseEnds.push_back(static_cast<int16_t>(verseIndex));
    if (pairs.empty()) {
      d.chapterExceptions.push_back(0);
    } else {
      d.chapterExceptions.push_back(static_cast<int16_t>(d.exceptions.size() / 2 + 1));
      d.exceptions.push_back(static_cast<int16_t>(pairs.size() / 2));
      d.exceptions.push_back(0);
      d.exceptions.insert(d.exceptions.end(), pairs.begin(), pairs.end());
      pairs.clear();
    }
  }

  bool CloseBook(const TImportRef& ref) {
    const size_t baseBooks = ctx.base ? ctx.base->abbreviations.size() : 0;
    if (d.bookNumbers.size() >= baseBooks) {
      ctx.Fail(50, ref.name);
      return false;
    }
    // A book numbered from chapter 0 names its last chapter too, or the
    // reader would count that chapter one past its number.
    if (bookFirst == 0 && readInChapter > 0 && curChapter >= 0)
      pairs.insert(pairs.begin(), {ChapterMarkerStart(curChapter), int16_t{0}});
    CloseChapter();
    d.bookChapterEnds.push_back(static_cast<int16_t>(chapterCount));
    d.bookVerseEnds.push_back(static_cast<int16_t>(verseIndex));
    d.bookNumbers.push_back(curBook);
    if (ctx.base && ctx.base->builtIn) BuildBookPositionMap(d, bookFirstChapter, bookStartIndex, blocks);
    blocks.clear();
    blockVerses = 0;
    return true;
  }

  bool NewChapter(const TImportRef& ref, const std::string& refText) {
    // A book that begins past its first chapter keeps an empty chapter for
    // each one before, so chapters keep their numbers and verses their places.
    const int32_t leading = curChapter < 0 && ref.chapter > bookFirst ? ref.chapter - bookFirst : 0;
    chaptersInBook += leading + 1;
    if (ctx.base && chaptersInBook > BaseChapters(ref.book)) {
      ctx.Fail(43, refText);
      return false;
    }
    if (curChapter >= 0 && !CloseReadChapter(ref, curChapter, refText)) return false;
    for (int32_t c = bookFirst; c < bookFirst + leading; ++c) CloseReadChapter(ref, c, refText);
    curChapter = ref.chapter;
    lastVerse = readInChapter = zeroEntries = 0;
    return true;
  }

  // Closes the chapter numbered closing, with its missing verses and chapter
  // marker when the base is the built-in one.
  bool CloseReadChapter(const TImportRef& ref, int32_t closing, const std::string& refText) {
    if (ctx.base && ctx.base->builtIn) {
      const int32_t baseCount = BaseVerses(ref.book, static_cast<int16_t>(closing));
      if (bookFirst == 0) pairs.insert(pairs.begin(), {ChapterMarkerStart(closing), int16_t{0}});
      if (readInChapter + zeroEntries < baseCount) {
        pairs.push_back(static_cast<int16_t>(readInChapter + 1));
        pairs.push_back(static_cast<int16_t>(baseCount - readInChapter));
      } else if (readInChapter + zeroEntries > baseCount + 10 + blockVerses) {
        ctx.Fail(37, refText);
        return false;
      }
    }
    CloseChapter();
    lastVerse = readInChapter = zeroEntries = 0;
    return true;
  }
};

}  // namespace

bool BuildImportVersification(TImportContext& ctx, const std::string& text) {
  TVerseDetailsRec& d = ctx.details;
  TVersificationPass pass(ctx);
  TImportRef ref;
  const int32_t length = static_cast<int32_t>(text.size());
  int32_t pos = 0;
  bool firstLine = true;
  int32_t linesRead = 0;
  while (pos < length && !ctx.failed) {
    if (++linesRead % 1000 == 0 && !ctx.Progress(7, 15, pos, length)) return false;
    const TImportRef previous = ref;
    std::string token;
    ReadReferenceToken(text, pos, token);
    if (token.empty()) {
      ctx.Fail(42, RefText(ctx, previous));
      return false;
    }
    if (!ParseImportReference(ctx, token, ref)) return false;
    if (firstLine) {
      int32_t p = pos;
      while (p < length && text[p] == ' ') ++p;
      const bool mark = ctx.unicode ? (p + 1 < length && static_cast<uint8_t>(text[p]) == 194 &&
                                       static_cast<uint8_t>(text[p + 1]) == 182)
                                    : (p < length && static_cast<uint8_t>(text[p]) == ImportParagraphByte(ctx.language));
      d.hasParagraphs = mark;
      firstLine = false;
    }
    const std::string refText = RefText(ctx, ref);
    if (ref.book != pass.curBook) {
      if (pass.curBook != 0 && !pass.CloseBook(previous)) return false;
      pass.curBook = ref.book;
      pass.bookFirstChapter = d.chapterVerseEnds.size();
      pass.bookStartIndex = pass.verseIndex;
      pass.curChapter = -1;
      pass.chaptersInBook = 0;
      pass.bookFirst = ctx.base ? ctx.base->FirstChapter(ref.book) : int16_t{1};
      pass.bookAlerted = false;
    }
    if (ref.chapter != pass.curChapter && !pass.NewChapter(ref, refText)) return false;
    if (ctx.base && ctx.base->builtIn) {
      const int32_t p = pass.readInChapter + 1;
      const int32_t v = ref.verse;
      if (v > pass.lastVerse) {
        if (pass.lastVerse + 1 < v) {
          pass.pairs.push_back(static_cast<int16_t>(p));
          pass.pairs.push_back(static_cast<int16_t>(v - p));
        }
      } else if (v == 0 && pass.lastVerse == 0 && pass.readInChapter == 0) {
        pass.pairs.push_back(static_cast<int16_t>(p));
        pass.pairs.push_back(-1);
        ++pass.zeroEntries;
      } else {
        pass.pairs.push_back(static_cast<int16_t>(p));
        pass.pairs.push_back(-1);
        ++pass.outOfOrder;
        if (pass.outOfOrder >= 3) {
          ctx.Fail(26, RefText(ctx, previous));
          return false;
        }
        if (!pass.bookAlerted) ctx.Alert(kImportAlertList, 26, RefText(ctx, previous));
        pass.bookAlerted = true;
      }
      pass.FindSpecialBlock(ref);
    }
    // 16-bit biased verse indexes hold at most 65534 verses.
    if (pass.verseIndex >= 32767) {
      ctx.Fail(37, refText);
      return false;
    }
    ++pass.verseIndex;
    ++pass.readInChapter;
    pass.lastVerse = ref.verse;
    while (pos < length && text[pos] != '\r') ++pos;
    if (pos < length) ++pos;
  }
  if (pass.curBook == 0) {
    ctx.Fail(42);
    return false;
  }
  return pass.CloseBook(ref);
}

void BuildBookPositionMap(TVerseDetailsRec& d, size_t firstChapter, int32_t startIndex,
                          const std::vector<TFoundVerseBlock>& blocks) {
  TVerseDetailsRec::TBookMaps maps;
  const int32_t verses = d.chapterVerseEnds.empty() ? 0 : d.chapterVerseEnds.back() - startIndex;
  std::vector<int32_t> match(static_cast<size_t>(std::max(verses, 0)) + 1, 0);  // 1-based
  int32_t offset = 0;
  int32_t next = 1;
  auto fill = [&](int32_t upTo, int32_t withOffset) {
    for (; next <= std::min(upTo, verses); ++next) match[static_cast<size_t>(next)] = next + withOffset;
  };
  int32_t chapterStart = startIndex;
  for (size_t c = firstChapter; c < d.chapterVerseEnds.size(); ++c) {
    const int32_t q = chapterStart - startIndex;
    chapterStart = d.chapterVerseEnds[c];
    const int32_t header = d.chapterExceptions[c];
    if (header == 0) continue;
    const int32_t startOffset = offset;
    const int32_t count = d.exceptions[static_cast<size_t>(2 * (header - 1))];
    int32_t previousK = 0;
    for (int32_t n = 1; n <= count; ++n) {
      const int32_t p = d.exceptions[static_cast<size_t>(2 * (header - 1 + n))];
      const int32_t k = d.exceptions[static_cast<size_t>(2 * (header - 1 + n) + 1)];
      if (p < 1 || p > 256) continue;
      fill(p + q - 1, offset);
      // The base has no numbering exceptions of its own: positions differ when
      // the shifts do. A shift at the chapter's first position counts too, or
      // a chapter read from verse 3 (or an empty one) would land on verse 1.
      if (p + k > 1 && k != previousK && k > 0) {
        offset = startOffset + k;
        next = p + q;
      }
      previousK = k;
    }
  }
  fill(verses, offset);
  // Special blocks stand past the book's standard verses; the base has none
  // of their verses, so the verses after a block come that much earlier.
  for (const TFoundVerseBlock& block : blocks) {
    for (int32_t l = 1; l <= verses; ++l) {
      if (l >= block.start + block.count)
        match[static_cast<size_t>(l)] -= block.count;
      else if (l >= block.start)
        match[static_cast<size_t>(l)] = block.target + (l - block.start);
    }
  }
  for (int32_t l = 1; l <= verses; ++l) maps.match.push_back(static_cast<int16_t>(match[static_cast<size_t>(l)]));
  const int32_t baseLength = verses > 0 ? match[static_cast<size_t>(verses)] : 0;
  maps.inverse.assign(static_cast<size_t>(std::max(baseLength, 0)), 0);
  for (int32_t l = 1; l <= verses; ++l) {
    const int32_t b = match[static_cast<size_t>(l)];
    if (b >= 1 && b <= baseLength) maps.inverse[static_cast<size_t>(b - 1)] = static_cast<int16_t>(l);
  }
  d.bookMatches.push_back(std::move(maps));
}
