#pragma once
// The entry text's scripts and fonts (terms in the language's font, commands
// in the Latin font, module arguments in their module's script) and the
// insertion of words, commands and suggestions into an entry, with the
// separators, blanks, quotes and brackets the entry language wants.

#include <cstdint>
#include <string>
#include <vector>

class TDocument;
class TEntryDoc;
class TText;
class TUserText;

// The font of an entry field for a language.
struct TEntryFont {
  std::string name;
  int16_t size = 12;
  bool rightToLeft = false;
  bool second = false;  // drawn in the face the font's lookup says
  bool forceUnicode = false;
};

// The module's pick-list font for a language (the word pick list's rules),
// installed by the layer that knows modules; false when it has none.
using TPickListFontHook = bool (*)(TDocument* document, const std::string& moduleName, int16_t language,
                                   TEntryFont& font);
extern TPickListFontHook gPickListFontHook;

void GetEntryFont(TEntryDoc* document, bool large, bool larger, int16_t language, bool utf8, TEntryFont& font);
void GetEntryFontSpec(TEntryDoc* document, const std::string& moduleName, int16_t language, TEntryFont& font);

// A command of an entry: [start, end) (end past the closing character, or
// the scanned end for one still open).
struct TEntryCommandRange {
  int32_t start = 0;
  int32_t end = 0;
};
// The commands in bytes [start, end): "<" and "[" open unless "." stands
// before them, ">" and "]" close. open tells whether the last one is still
// open at the end; last is the last character scanned.
void FindEntryCommands(const std::string& bytes, int32_t start, int32_t end, std::vector<TEntryCommandRange>& commands,
                       bool& open);

// Styles the range of an entry text run by run (see the file comment);
// answers whether a blank was put at the end.
bool ApplyEntryFonts(TText& text, int16_t language, TEntryDoc* document, bool whole, bool blank, int32_t end,
                     int32_t start, const std::string& moduleName);

// What an insertion into an entry becomes before it is put in place of the
// selection (s, e): the caret may move out of an unfinished command, a
// separator may go first (alone, in the language font, for other scripts),
// and commands get blanks around them.
struct TEntryInsertion {
  int32_t start = 0;
  int32_t end = 0;
  std::string separatorAlone;  // inserted first, in the language font
  std::string text;
  bool blankAdded = false;
};
void PrepareEntryInsertion(const std::string& entry, int32_t s, int32_t e, const std::string& text, uint8_t separator,
                           int16_t language, TEntryInsertion& result);
// The text a smart set puts in place of the selection (s, e).
std::string PrepareSmartEntryText(const std::string& entry, int32_t s, int32_t e, const std::string& text);

// A quick-entry suggestion T (action A, source kind K) in place of the last
// word of the entry: the word's start and what replaces word..end.
struct TQuickEntryResult {
  int32_t wordStart = 0;
  std::string replacement;
  bool isCommand = false;
  int32_t newSearchType = 0;  // 0: unchanged
};
void PrepareQuickEntry(const std::string& entry, const std::string& suggestion, int16_t action, int16_t sourceKind,
                       int16_t docKind, int32_t searchType, bool utf8, TQuickEntryResult& result);
// "=" before each comma-separated term (the exact-form marking).
std::string MarkExactForms(const std::string& terms);
