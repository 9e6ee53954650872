#pragma once
// The writer of user-tool files: the header, the book table, the fields with
// their concordances, titles, articles and the display list, the blank tool
// an empty file becomes, and the exchange of a rebuilt file with the tool's
// own file.

#include <cstdint>
#include <string>
#include <vector>

class TFile;
class TUserToolBytes;
class TWdListArray;

// Name of the resource file (in the Resources folder) that holds the stored
// verse table of the default versification: string 25 of this list.
inline constexpr int16_t kUserToolResourceList = 10453;
inline constexpr int16_t kUserToolVerseTableItem = 25;
// Book names (32-byte records) and abbreviations (8-byte records).
inline constexpr int16_t kUserToolBookNamesList = 14300;
inline constexpr int16_t kUserToolBookAbbrevsList = 14301;

// Header flag bits of a user tool.
inline constexpr int16_t kUserToolBaseFlags = 0x46;
inline constexpr int16_t kUserToolPictureFlags = 0x210;
inline constexpr int16_t kUserToolURLFlag = 0x2000;
inline constexpr int16_t kUserToolBaseDisplay = 0x0A;
inline constexpr int16_t kUserToolUnicodeDisplay = 0x04;

// The stored verse table of the default versification; by default the
// resource file above. Tests and tools may supply the bytes instead.
using TDefaultVerseTableProc = bool (*)(std::vector<uint8_t>& bytes);
void SetDefaultVerseTableProc(TDefaultVerseTableProc proc);

// What the header says besides the name.
struct TUserToolHeaderFacts {
  int16_t titleLang = 4;
  bool pictures = false;
  bool urls = false;
  bool unicode = true;
};

// Name field, version-info header, field-layout record (from the fields'
// kinds, or 1, 4, 5, 2, 0, 0 without a field list) and the two 16-bit 1s.
void WriteUserToolHeader(TUserToolBytes& out, const std::string& name, const TUserToolHeaderFacts& facts,
                         const TWdListArray* fields);
// Book count, names, abbreviations and the default verse table copied from
// its resource file. No book names or no resource file sets err.
void WriteUserToolBookTable(TUserToolBytes& out, bool& err);

// The empty tool: one field (string 2 of the field-name list, kind 1) with no
// words, no titles, articles or paragraphs.
void WriteBlankFieldList(TUserToolBytes& out);
void WriteBlankFieldCounts(TUserToolBytes& out, int32_t kind);
void WriteBlankDisplayCounts(TUserToolBytes& out, int16_t titleLang);
// Writes a blank tool named after the file into it, from its start; the
// title language is that of an installed user tool of the name, else 4. The
// file position is back at 0 afterwards.
void WriteBlankUserTool(TFile* file, bool& err);
// The title language an installed user tool of this name has in the
// library's version information; 4 when none is known.
int16_t InstalledUserToolTitleLang(const std::string& name);

// The name a field is written with when its own is empty (list 4302).
void DefaultUserToolFieldName(int32_t field, int32_t kind, std::string& name);
