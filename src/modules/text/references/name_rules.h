#pragma once
// How a text is treated from its module name alone (the maker's Greek and
// Hebrew Old Testament editions, recognised tagged editions, the key-number
// suffix), and small services several subsystems share: the program link of
// a verse, the byte order of the program's own data files, a module's file name.

#include <cstdint>
#include <string>

class TFile;
class TProtoModule;
class TProtoVersion;

// The maker's module codes the rules test.
inline constexpr const char* kGreekOldTestamentCode = "QLX";
inline constexpr const char* kKeyNumberSuffix = "-KEY";

bool IsGreekOldTestamentName(const std::string& name);
bool IsHebrewOldTestamentName(const std::string& name);
bool IsOldTestamentSourceName(const std::string& name);
// Whether a tagged text of the language is one of the maker's known editions.
bool IsKnownEditionName(int16_t language, const std::string& name, bool checkEditionList);
// Removes a final "S", else (names over four characters) the key-number suffix.
void StripEditionSuffix(std::string& name);

// The program link of a verse of the text (a tool's verse as its number,
// which for a tool's paragraphs runs past 16 bits); empty without a text.
void MakeVerseLink(const TProtoVersion* text, int32_t verse, std::string& link);

// Byte swapping of a data file from the 32-bit order mark at its start, read
// without swapping: 1 none, 0x01000000 swapped, 0 (older files) the program's
// big-endian default; anything else leaves the file as it is.
void SetSwapFromOrderMark(uint32_t mark, TFile* file);

// The module's file name as UTF-8; empty without a file.
void GetModuleFileNameUTF8(const TProtoModule* module, std::string& name);
