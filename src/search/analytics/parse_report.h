#pragma once
// The parsing report: for each parsed verse a label line, then one line per
// word with the word, its lexical form and its tags in tab-separated
// columns. ParseFillRec walks the verse's word codes (compound entries,
// special codes, the display word the last selected word belongs to) and
// decides which words get a line: all of them, only the search's hits, or
// only the chosen parts of speech. The words come from a TParseSource, so
// the walk does not care how a module stores them.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TParseDisplayRec;

// A syntax label as the report shows it: leading digits and the first
// letter kept, the rest in small letters.
std::string TitleCaseSyntaxLabel(const std::string& label);

// The column widths (percent) of the report. syntax: the text carries syntax
// data; legacyScript: a tagged text storing 8-bit script. Empty: the table
// stays as it was.
std::vector<int16_t> ParseColumnWidths(const TParseDisplayRec& settings, bool syntax, bool legacyScript,
                                       int16_t language);

// One verse's word codes by word-list part and its display entry; index 0
// is position 1.
struct TParseVerseWords {
  std::vector<int32_t> wordCodes, tagCodes, lemmaCodes;
  std::vector<int16_t> displayEntry;
};

class TParseSource {
 public:
  virtual ~TParseSource() = default;
  // False when the verse cannot be read (the report stops).
  virtual bool ReadVerse(int16_t verse, TParseVerseWords& words) = 0;
  virtual std::string VerseLabel(int16_t verse) = 0;
  // The text position of the verse's first word (hits are text positions).
  virtual int32_t VerseFirstPosition(int16_t verse) = 0;
  virtual bool IsEndCode(int32_t code) const = 0;
  virtual bool IsSpecialCode(int32_t code) const = 0;
  // Texts of the word at the 1-based position; empty when it has none.
  virtual std::string WordText(const TParseVerseWords& words, int32_t position) = 0;
  virtual std::string LemmaText(const TParseVerseWords& words, int32_t position) = 0;
  virtual std::string TagText(const TParseVerseWords& words, int32_t position, int16_t tagDisplay) = 0;
  // The part of speech the tag's first letter names (0: none).
  virtual int16_t PartOfSpeech(const TParseVerseWords& words, int32_t position, bool multiPart) = 0;
  // The gloss of the word's lexical form; empty when the gloss module has none.
  virtual std::string Gloss(const TParseVerseWords& words, int32_t position) = 0;
  // The transliteration of the word (part 0) or of its lexical form (part 2).
  virtual std::string Transliteration(const TParseVerseWords& words, int32_t position, int32_t part) = 0;
  // The syntax label of the word at the position in the verse last read;
  // empty when the verse has no syntax data or the word no label.
  virtual std::string SyntaxLabel(int32_t position) { return std::string(); }

  // Texts whose words carry key numbers: the key list's entry count, the
  // code that separates a word's keys (or marks a word without one), and
  // the entry of the key code at the position.
  virtual int32_t LexiconCount() { return 0; }
  virtual bool IsSeparatorCode(int32_t code) const { return false; }
  struct TKeyEntry {
    std::string key;
    // The entry names a lexical form (Hebrew or Greek).
    bool named = false;
    bool hebrew = false;
    std::string lemma, translit, gloss;
  };
  virtual TKeyEntry KeyEntry(const TParseVerseWords& words, int32_t position) { return TKeyEntry{}; }
};

enum class EParseStyle { kPlain, kWord, kLemma, kLabel, kTag, kGloss, kTranslit, kHebrewLemma };

class TParseReportSink {
 public:
  virtual ~TParseReportSink() = default;
  virtual void Append(const std::string& text, EParseStyle style) = 0;
  // Characters written since the last flush; a word taken back cuts to it.
  virtual int32_t Length() const = 0;
  virtual void CutTo(int32_t length) = 0;
  // Ends the paragraph; false stops the report.
  virtual bool Flush() = 0;
};

// What the report needs of its window.
struct TParseReportInput {
  const TParseDisplayRec* settings = nullptr;
  int16_t language = 1;
  bool syntax = false;
  bool tagged = true;
  int16_t firstWord = 1;
  int16_t lastWord = 0;
  const std::vector<int16_t>* verses = nullptr;
  const std::vector<int32_t>* hits = nullptr;
  // The text has a gloss module and glosses are wanted.
  bool glosses = false;
  // The syntax label column's text when a word has none.
  std::string noSyntaxLabel;
};

// The hits of a search among its ascending word positions (count of them,
// 1-based through positionAt) from the text position from up to, not
// including, before (0: to the end): one walk that stops past the range.
std::vector<int32_t> HitsInSpan(int32_t count, const std::function<int64_t(int32_t)>& positionAt, int64_t from,
                                int64_t before);

// Writes the report; false when it was stopped (the paragraphs written stay).
bool WriteParseReport(const TParseReportInput& input, TParseSource& source, TParseReportSink& sink);

struct ParseFillRec {
  int16_t fVerse = 0;
  int16_t fLanguage = 1;
  int32_t fWordIndex = 0;
  int32_t fCodeCount = 0;
  int32_t fHitCursor = 1;
  int32_t fVerseStart = 0;
  bool fMultiPart = false;
  TParseVerseWords fWords;
};
