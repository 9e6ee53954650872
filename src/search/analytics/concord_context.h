#pragma once
// The context lines of a concordance: for every occurrence of an entry in a
// verse, the hit word with some text on either side, cut to a readable
// window. English texts are cut by measured width, preferring breaks at
// conjunctions and punctuation; other texts by a number of words, and
// texts of the corpora that run on across verses borrow the missing words
// from the neighbouring verses of the same book.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TRender;

// How a piece of a concordance line is shown.
enum class EConcordStyle : uint8_t {
  kPlain,
  kBold,
  kScriptBold,
  kScript,
  kHit,
  kScriptHit,
  kSmallCaps,
  kSmallCapsBold,
  kItalic,
  kSmall,
};

// Where a concordance goes: its text in styled pieces, paragraph by
// paragraph ("\r" ends one).
class TConcordWriter {
 public:
  virtual ~TConcordWriter() = default;
  virtual void Append(const std::string& bytes, EConcordStyle style) = 0;
  // Turns what was appended into paragraphs; false stops the report.
  virtual bool Flush() = 0;
};

// Codes of a verse's words as the concordance reads them.
inline constexpr int32_t kConcordSpecialWord = 0;
inline constexpr int32_t kConcordEndMarker = -1;

// One verse as read from the module.
struct TConcordVerse {
  struct Run {
    int32_t start = 0;
    int16_t font = 0;
    bool superscript = false;
    bool smallCaps = false;
  };
  std::string chars;
  // Per word: the entry key of its code (lemma or form number), or
  // kConcordSpecialWord / kConcordEndMarker.
  std::vector<int32_t> keys;
  // Per word: the character where it ends.
  std::vector<int32_t> wordEnds;
  std::vector<Run> runs;
  int32_t book = 0;
  // Per word, read only for part-of-speech prefixes: the key-number tag
  // text of the word (empty without one) and its second code.
  std::vector<std::string> keyTags;
  std::vector<int32_t> secondCodes;
};

class TConcordVerseSource {
 public:
  virtual ~TConcordVerseSource() = default;
  // False when the verse cannot be read (what the report has stays).
  virtual bool ReadVerse(int32_t verse, TConcordVerse& out) = 0;
  virtual int32_t VerseCount() const = 0;
  // Whether characters [start, end) of the verse's text stand inside
  // (editorial) brackets.
  virtual bool InBrackets(int32_t start, int32_t end, const std::string& chars) { return false; }
};

// The width of report text.
class TConcordMeasure {
 public:
  virtual ~TConcordMeasure() = default;
  virtual int32_t Width(const std::string& bytes) = 0;
};

// Measures with a render in the report font, which it sets for its life.
class TRenderConcordMeasure : public TConcordMeasure {
 public:
  TRenderConcordMeasure(TRender& render, const std::string& fontName, float size, bool utf8);
  ~TRenderConcordMeasure() override;
  int32_t Width(const std::string& bytes) override;

 private:
  TRender& fRender;
  bool fUTF8;
};

// What the context lines need to know of the text and the settings.
struct TConcordContextText {
  int16_t language = 1;
  int16_t corpus = 0;
  bool tool = false;
  bool utf8 = false;
  // "concord.contextlength" after ConcordContextStep.
  int16_t contextLength = 3;
  bool onlyFirstLetter = false;
  bool hideHitWord = false;
  // "concord.ignorebrackets": bracketed text is not matched.
  bool ignoreBrackets = false;
  // A key-numbered text with "concord.showpartspeech": every line ends with
  // the hit's key-number tag.
  bool speechPrefixes = false;
  // One of the maker's manuscript transcriptions (IsConcordManuscriptText):
  // its lines keep their breaks and a context stays on the hit's line.
  bool manuscript = false;
};

// The context step of the settings: "concord.contextlength", or when that
// is 0 the step derived from "concord.numcontext".
int16_t ConcordContextStep(int16_t contextLength, int16_t numContext);
// The width an English window aims at for a step, less the prefix width.
int32_t ConcordTargetWidth(int16_t step, int32_t prefixWidth);
// Words on either side of the hit in word mode.
int32_t ConcordWordsEachSide(int16_t step);
// The part-of-speech prefix of a hit from its key-number tag text: "SUB"
// becomes a final "S" (subjunctive set then), "NDT" and the zeros after
// "G"/"H" go, and further keys join with "+". Without a tag: "NDT", or
// "AIT" when the word has a second code.
std::string ConcordSpeechPrefix(std::string tag, int32_t secondCode, bool& subjunctive);
// Texts of the corpora whose sentences run across verses.
bool IsConcordCorpusText(const TConcordContextText& text);
// The maker's manuscript transcriptions: tagged texts outside the corpora
// whose module names begin "MSS", "PAP" or "CDX".
bool IsConcordManuscriptText(const std::string& moduleName, bool tool, bool tagged, int16_t corpus);
// Texts whose contexts are cut by words of the text itself: corpus texts
// and manuscript texts.
bool IsConcordWordBasedText(const TConcordContextText& text);

// How one verse's occurrences are written.
struct TConcordVersePass {
  // 0: every occurrence; 1: only those outside small capitals (the lower
  // case "Lord" heading); 2: only those inside.
  int16_t smallCapsPass = 0;
  // Called before the first occurrence written (the reference column of
  // "Lord" entries); nil: the caller wrote it.
  std::function<void()> beforeFirst;
};

class TConcordContext {
 public:
  TConcordContext(TConcordVerseSource& source, TConcordMeasure& measure, const TConcordContextText& text);

  // The verse's occurrences of the keys, one line each, the last ended by a
  // return. Answers the number written; smallCapsFound tells whether an
  // occurrence lay in small capitals.
  int32_t WriteVerse(int32_t verse, const std::vector<int32_t>& keys, const TConcordVersePass& pass,
                     TConcordWriter& out, bool* smallCapsFound = nullptr);
  // How many occurrences of the keys lie wholly inside small capitals.
  int32_t CountSmallCapsOccurrences(int32_t verse, const std::vector<int32_t>& keys);

 private:
  struct Prepared;
  struct Piece {
    int32_t start;
    int32_t end;
  };
  bool Prepare(int32_t verse, Prepared& p);
  void WidthWindow(const Prepared& p, int32_t hs, int32_t he, int32_t prefixWidth, int32_t& left, int32_t& right);
  void WordWindow(const Prepared& p, int32_t n, int32_t k, int32_t& left, int32_t& right, int32_t& fromPrevious,
                  int32_t& fromNext);
  void WriteNeighbour(const Prepared& p, bool previous, int32_t words, TConcordWriter& out);
  void WriteRange(const Prepared& p, int32_t from, int32_t to, EConcordStyle style, TConcordWriter& out);
  // The last sub-text before the hit, as the line's lead-in; empty when none.
  static std::string SubTextPrefix(const Prepared& p, int32_t hs);
  // A manuscript's window kept to the line of the verse that holds the hit.
  static void KeepToLine(const Prepared& p, int32_t hs, int32_t he, int32_t& left, int32_t& right);
  int32_t Measure(const std::string& chars, int32_t from, int32_t to);

  TConcordVerseSource& fSource;
  TConcordMeasure& fMeasure;
  TConcordContextText fText;
};
