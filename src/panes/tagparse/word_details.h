#pragma once
// The instant details of a tagged word: its inflected and lexical form,
// transliterations, parsing, gloss and syntax function, then the key number
// and English words of the key interlinear source. Which lines appear is up
// to the user's instant-details settings, read at every update.

#include <cstdint>
#include <string>
#include <vector>

class TCharArray;
class TDictionary;
class THelpStyleArray;
class TIntArray;
class TLongIntArray;
class TSingleVerse;
class TTagParseManager;
class TVersion;

// What one tagged word shows; the lists hold the further parts of a word of
// several parts (entry 0 unused: the main form is in the fields).
struct TWordDetailParts {
  std::string inflected;
  std::string transliteration;
  std::string lexical;
  std::string lexicalTransliteration;
  std::string parsing;
  std::u16string gloss;
  std::string syntax;
  std::vector<std::string> parsings;
  std::vector<std::string> lexicalForms;
  bool hasLists = false;
  int16_t styleScript = 0;  // 1..8 the font of the word's style run, else 0
};

// The verse data a word's text is cut from (the cached verse or the
// interlinear source's).
struct TVerseWordData {
  const TVersion* text = nullptr;
  const TCharArray* chars = nullptr;
  int32_t charCount = 0;
  const TIntArray* displayBytes = nullptr;
  int32_t displayCount = 0;
  const TLongIntArray* codes = nullptr;
  const THelpStyleArray* styles = nullptr;
  int32_t styleCount = 0;
};
// The inflected form of word n; empty outside the verse's word ends.
void ExtractVerseWordText(const TVerseWordData& data, int32_t word, std::string& text);
TVerseWordData CachedVerseWords(const TTagParseManager& manager);
TVerseWordData SourceVerseWords(const TTagParseManager& manager, const TVersion* source);
// Reads the cached verse, in another text's numbering, into the manager's
// source arrays (syntax too when asked); false when it cannot be read.
bool LoadSourceVerse(TTagParseManager& manager, TVersion& source, bool withSyntax);
// The inflected form of word n of the manager's cached verse.
void ExtractCachedWordText(TTagParseManager& manager, int32_t word, std::string& text);

// Always true (also when nothing could be shown); the caller emptied details.
bool ShowTaggedWordDetails(TTagParseManager& manager, int32_t word, TSingleVerse* details, TDictionary* results);
// The lines of one word (word 0 and no lists for a sentence-diagram object).
void AppendWordDetailLines(TTagParseManager& manager, int32_t word, int16_t script, bool unicode,
                           TDictionary* results, TSingleVerse* details, const TWordDetailParts& parts);
void AppendParagraphBreak(TSingleVerse* details, bool greek);

// Fonts of the details by language and by a style run's script code.
std::string LanguageFontName(int16_t language);
std::string ScriptCodeFontName(int16_t code);
// The Unicode font of a script from the appearance settings.
std::string UnicodeScriptFontName(int16_t script);

// The point sizes of the "instantfontsize" step.
void GetDetailSizes(bool greek, int16_t& textSize, int16_t& smallSize, int16_t& wordSize);

// The special key codes (words of a key-numbered text with no word of the
// original behind them) and the labels shown in their place.
inline constexpr int16_t kSpecialKeyCodesList = 10420;
inline constexpr int16_t kSpecialKeyLabelsList = 1950;
// The 1-based index of a key among the special key codes, 0 when none.
int32_t FindSpecialKeyIndex(const std::string& key);
// The label of a special key (the first one shares the fifth label).
std::string SpecialKeyLabel(int32_t index);

// Installs the tagged-word details and the word-text cutter for the manager.
void InstallWordDetailsOps();
