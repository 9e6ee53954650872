#pragma once
// One "find" in a styled multi-script text: forwards or backwards from a
// position, with whole words, ignoring case, ignoring accents and marks, and
// skipping note text. The searched text is a TText (its runs' fonts give the
// scripts) or bare characters with their runs and a test for note styles.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/record.h"
#include "text/layout/text_object.h"

enum : int32_t {
  kFindWholeWords = 1,
  kFindIgnoreCase = 2,
  kFindIgnoreMarks = 4,
  kFindSkipNotes = 8,
};

// Whether a style number of a bare character array marks note text.
using TFindStyleTest = std::function<bool(int32_t style)>;

// The per-script rules of the text engine above this layer: case folding of
// a legacy character and whether a character is stripped with the marks.
// Nil hooks fold and strip nothing.
struct TFindScriptHooks {
  bool (*convertCharForLanguage)(int16_t language, uint8_t& ch) = nullptr;
  bool (*isStrippedChar)(int16_t language, uint8_t ch) = nullptr;
};
extern TFindScriptHooks gFindScriptHooks;

// Accented MacRoman letters and ligatures to their base letter (case kept).
void FoldMacRomanAccents(std::string& piece);
// UTF-8 text without its combining marks.
void StripMarksFromUTF8(std::string& text);

class TFindWorker : public TRecord {
 public:
  TFindWorker(const std::string& findText, int32_t options, TFindStyleTest styleTest, const TTextRuns* styleRuns,
              const std::string* characters, TText* text);
  std::string ClassName() const override { return "TFindWorker"; }

  // Answers whether the text was found; position is then the first byte of
  // the match and matchLength its length in the searched text. A negative
  // start searching backwards starts at the last byte.
  static bool FindInText(TText* text, const std::string* characters, const TTextRuns* styleRuns, bool backwards,
                         int32_t options, const std::string& findText, int32_t& matchLength, int32_t& position,
                         int32_t limit, int32_t start, TFindStyleTest styleTest = nullptr);

  bool Find(bool backwards, int32_t& matchLength, int32_t& position, int32_t limit, int32_t start);

  // The prepared find text (converted and normalised).
  const std::string& PreparedFindText() const { return fFindText; }

 private:
  int32_t NextPos(const std::string& s, int32_t p, bool utf8) const;
  int32_t PrevPos(const std::string& s, int32_t p, bool utf8) const;
  std::string CharAt(const std::string& s, int32_t p, bool utf8) const;
  void NormalizePiece(std::string& piece, int16_t script) const;
  int16_t FindLanguageAt(int32_t i) const;
  void TextLanguageAt(int32_t p);
  bool SuperscriptAt(int32_t p) const;
  bool IsWordCharOf(const std::string& s, int32_t p, int16_t language, bool utf8) const;
  bool CharsMatch(const std::string& f, const std::string& t, bool scriptCheck) const;
  // The normalised character at p, empty when it is dropped.
  std::string TextCharAt(int32_t p, int32_t& noteState, bool first);
  bool MatchAt(int32_t p, int32_t& length);
  bool IsBoundary(int32_t outer, int32_t inner);

  int32_t fCurrentRun = -1;
  const std::string* fChars = nullptr;
  std::string fOwnChars;
  const TTextRuns* fStyleRuns = nullptr;
  TFindStyleTest fStyleTest;
  int32_t fFindLength = 0;
  int32_t fTextLength = 0;
  TText* fText = nullptr;
  int16_t fFindLanguage = -1;
  int16_t fTextLanguage = -1;
  std::vector<std::pair<int32_t, int16_t>> fFindRuns;
  int32_t fOptions = 0;
  bool fUTF8 = false;
  bool fInNote = false;
  std::string fFindText;
};
