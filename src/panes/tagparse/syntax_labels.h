#pragma once
// Readable texts for the codes of the syntax databases and the parsing codes
// of tagged words, which syntax database a text belongs to, and the point
// sizes of the instant-details text. Every description comes from the
// string lists, so these routines hold only list numbers and the rules that
// pick an item.

#include <cstdint>
#include <string>

class TProtoVersion;
class TSyntaxArray;
class TSyntaxWdInfo;

// Syntax-database kinds.
enum : int16_t {
  kSyntaxDatabaseGeneral = 0,
  kSyntaxDatabaseSecondHebrew = 3,
  kSyntaxDatabaseThirdHebrew = 4,
};

// The point sizes of the details for a size step; sameSize makes the
// original-language word as large as the text.
void GetTextPointSizes(int16_t step, bool sameSize, int16_t& textSize, int16_t& smallSize, int16_t& wordSize);
// Installs GetTextPointSizes for the tag parse manager.
void InstallDetailSizeOps();

// Kind 0, 3 or 4; with a module its name and language count, not the others.
int16_t GetSyntaxDatabaseKind(const TProtoVersion* module, std::string name, bool greek);

// The label of word index (1-based) of the syntax array, in brackets unless
// compact (" (" with bracket set).
void GetWordSyntaxText(int32_t index, int16_t kind, const TSyntaxArray& syntax, std::string& text, bool bracket,
                       bool compact);

void GetSyntaxCodeIndexes(const std::string& code, const std::string& second, int32_t levelCount, int32_t& main,
                          int32_t& added);
void GetSyntaxLabel(const std::string& code, const std::string& second, int32_t levelCount, std::string& text,
                    bool compact, bool alternative);
// Item of a syntax list with its first letter kept and the rest in small letters.
void GetSyntaxListText(int16_t listId, int32_t index, std::string& text);

// Clause and phrase labels of the second Hebrew database. withCode: the
// extra code counts (person bits) and the state is looked up in list 5604.
void GetClauseLabel(const std::string& code, const std::string& second, const std::string& extra, std::string& text,
                    bool withCode, bool compact, int32_t extraCode);
int16_t GetPartOfSpeechIndex(char letter, bool flag);
// " (" person and number ")" from bit 0 and bit 1.
void FormatPersonNumber(int32_t bits, std::string& text);

// Parsing codes: "A" + "B" + "," + "C", with the description unless short.
void FormatParseCode(const std::string& a, const std::string& b, const std::string& c, std::string& text,
                     bool shortForm);
// The readable description of a parsing code; empty for an unknown category.
std::string DescribeParseCode(const std::string& a, const std::string& b, const std::string& c);

// The codes of a word of the third Hebrew database.
void FormatAfWordCodes(char a, char b, char c, char d, const std::string& codeText, std::string& text);
int32_t GetPhraseFunctionIndex(const TSyntaxWdInfo& info);
void GetPhraseFunctionLabel(const TSyntaxWdInfo& info, std::string& text);
