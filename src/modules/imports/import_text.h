#pragma once
// The import text every importer prepares before the build passes read it:
// 8-bit bytes (UTF-8 or MacRoman), one CR per paragraph end, "<T>"..."</T>"
// around article titles and "<$>"..."</$>" around scripture references.
// Here: encoding detection, line-end and white-space rules, and the title
// lines of a plain text.

#include <cstdint>
#include <string>

inline constexpr uint8_t kImportCR = 13;
// A "<" that stood in a plain source text. The passes would take a real "<"
// for a marker, so it is kept as this byte (control bytes never survive the
// line-end rules) and shown as "<".
inline constexpr uint8_t kImportLiteralLess = 1;
// Words of one article, so that article x stride + word never runs into the
// next article's positions.
inline constexpr int32_t kImportPositionStride = 15000;
// Size of the chunks a large plain text is imported in.
inline constexpr int64_t kImportChunkSize = 819200;

// Finds the encoding, converts the text in place and answers the Unicode flag:
// byte-order marks of UTF-8 and UTF-16 (both orders; UTF-16 becomes UTF-8,
// mark included), then a strict UTF-8 test; anything else is Windows-1252 and
// becomes MacRoman byte by byte ("?" where MacRoman has no form).
bool DetectTextEncoding(std::string& text);

// Line ends: CR LF, LF and CR each give one CR; other control bytes but tab
// go. The MacRoman no-break space (202) becomes a blank only in MacRoman text,
// where it is one character (elsewhere it is part of one). Then
// CollapseImportWhitespace without the tag rules.
void NormalizeImportLineEnds(std::string& text, bool plainText, bool macRomanText);
// plainText off and tagRules off: the HTML source rules (a line break inside
// running text becomes a blank; runs of CRs lose one). tagRules on: the
// clean-up after the HTML tags were converted.
void CollapseImportWhitespace(std::string& text, bool plainText, bool tagRules);

// Every "<" of a plain text becomes kImportLiteralLess, before any marker goes in.
void EscapeLiteralLess(std::string& text);

// Marks scripture references in the text with "<$>"..."</$>" and answers
// whether it found any: the user tool being filled knows its versification.
class TImportRefMarker {
 public:
  virtual ~TImportRefMarker() = default;
  virtual bool MarkScriptureRefs(std::string& text, bool unicode) = 0;
};
// Used without a marker; nil finds none.
using TMarkScriptureRefsHook = bool (*)(std::string& text, bool unicode);
extern TMarkScriptureRefsHook gMarkScriptureRefsHook;
bool MarkImportScriptureRefs(std::string& text, bool unicode, TImportRefMarker* marker = nullptr);

// Plain text: line ends, literal "<", references, the first title (given, or
// fallbackTitle when empty) and the title lines found in the text. Answers
// whether references were marked.
bool MarkTextTitles(std::string& text, const std::string& title, const std::string& fallbackTitle,
                    bool unicode, bool& error, TImportRefMarker* marker = nullptr);

// Position of a concordance hit: article x stride + the word's number within
// its article. A word number past the stride would land in the next
// article's positions, so it is refused (error set, answer 0).
int32_t ImportHitPosition(int32_t article, int32_t word, bool& error);

// Most words (and references) a plain-text article is given before it is
// broken: kept well below the stride, since word readers may split more
// finely than the count here.
inline constexpr int32_t kImportArticleWordLimit = 10000;
// Breaks articles of a plain import text that hold more words than the limit:
// at a paragraph start where one exists, else before the word; the new
// article repeats the title. Words are counted as runs of letters and digits.
void ForceImportArticleBreaks(std::string& text, int32_t wordLimit = kImportArticleWordLimit);
