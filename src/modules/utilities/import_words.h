#pragma once
// Reading imported text word by word, in UTF-8 or in one of the program's
// 8-bit script encodings (1 MacRoman, 2 Greek font, 3 Hebrew font, 4 the
// fourth legacy script), for the importers that make user tools.

#include <cstdint>
#include <string>
#include <string_view>

class TCharArray;

// Whether an 8-bit byte belongs to a word in a language.
bool IsWordLetter(uint8_t byte, int16_t language);
// A byte that joins two parts of one word when a letter follows it.
bool IsWordJoinChar(uint8_t byte, bool greekJoin);
// One whole UTF-8 character.
bool IsUTF8WordChar(std::string_view ch);
bool IsWordJoinText(std::string_view ch);

// The next word, or run of other characters, from position (0-based) up to
// end (exclusive); position is left after what was read. Blanks and carriage
// returns before it are skipped. markup stops 8-bit runs at "&", "<" and ">";
// join with language 2 selects the Greek joiners. A joiner stays inside a word
// only when a word character follows it. Never fails: at the end it answers what it collected.
void ReadNextWord(int32_t& position, const TCharArray& buffer, int32_t end, bool& isWord, std::string& word,
                  bool utf8, bool markup, bool join, int16_t language);

// The fields of a tab-separated line; a missing TAB gives empty fields.
// Of field 3 only whether it holds anything is answered.
void SplitTabbedFields(const std::string& line, std::string& field1, std::string& field2, bool& hasField3,
                       std::string& field6, std::string& field5, std::string& field4);
