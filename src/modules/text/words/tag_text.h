#pragma once
// Grammatical tags of tagged Greek and Hebrew texts turned into descriptive
// text: the part-of-speech name, then one description per category in the
// user's category order. Every description is a list string; the decoders
// fix which list and index each tag character selects.

#include <cstdint>
#include <string>

// Tag styles chosen by the caller.
inline constexpr int16_t kTagStyleFullWords = 1;
inline constexpr int16_t kTagStyleAbbreviated = 2;
inline constexpr int16_t kTagStyleAlternative = -1;
inline constexpr int16_t kTagStyleRaw = 3;

// Greek or Hebrew scheme (language4 also selects Hebrew). syntaxDatabaseRule:
// the tag is first converted the way the syntax-database texts store it.
void TagToText(std::string& tag, int16_t style, bool hebrew, bool syntaxDatabaseRule,
               bool language4);
// The scheme of the second syntax-database Hebrew text.
void SyntaxTagToText(std::string& tag, int16_t style);

// Part-of-speech codes of a tag's first letter (0: unknown).
int16_t GreekPartOfSpeech(uint8_t letter);
int16_t HebrewPartOfSpeech(uint8_t letter);

// The category value of one tag character, without text (0: unknown).
int16_t GreekTagValue(uint8_t partOfSpeechLetter, uint8_t ch, int16_t position);
int16_t HebrewTagValue(uint8_t partOfSpeechLetter, uint8_t ch, uint8_t stemChar,
                       bool syntaxDatabaseRule, bool language4, int16_t position);

// The full-word name of the category value of one tag character at byte
// position p (0-based, after the part-of-speech letter); empty when the
// character names nothing there.
std::string GreekTagCharName(uint8_t partOfSpeechLetter, uint8_t ch, int16_t p);
std::string HebrewTagCharName(uint8_t partOfSpeechLetter, uint8_t ch, uint8_t stemChar, bool syntaxDatabaseRule,
                              bool language4, int16_t p);

void UpperCaseTag(std::string& tag);
void RemoveTagZeros(std::string& tag);

// A tag of a text's word list as descriptive text, by the scheme the text
// uses: the syntax-database schemes by its module name, else Greek or Hebrew
// (hebrew, or a text of language 4).
void DescribeTextTag(std::string& tag, int16_t style, const std::string& moduleName,
                     int16_t language, bool hebrew);
