#pragma once
// TLG corpus files: which files are taken (by extension), and the conversion
// of their Beta Code, in a new buffer, into the 8-bit text the build passes
// read: Greek in the encoding of the program's Greek font, Latin in MacRoman,
// with control bytes for segments:
//   1 text 0  heading (new article, bold)    4 text 0  heading in italic
//   2 text 0  line number / citation text    3 code    font change
//   0         end of a segment               13        paragraph end

#include <cstdint>
#include <string>

class TRefTLGID;

inline constexpr uint8_t kTLGHeading = 1;
inline constexpr uint8_t kTLGLineNumber = 2;
inline constexpr uint8_t kTLGFontChange = 3;
inline constexpr uint8_t kTLGItalicHeading = 4;

enum ETLGFileKind : int16_t {
  kTLGText = 0,
  kTLGAuthorTable = 1,
  kTLGRefusedIndex = 2,  // refused with alert item 2
  kTLGRefusedOther = 3,  // refused with alert item 1
};

// By the extension of the file's name (any case); a text must begin with the
// bytes EF 80 unless the import continues it from a chosen work.
ETLGFileKind ClassifyTLGFile(const std::string& fileName, const std::string& text, bool continuation);

// The file's text (after its leading identification bytes, which set the
// citation first when given).
void ConvertTLGText(std::string& text, const std::string& leadingIDBytes, bool& error);
void ConvertTLGAuthorTable(std::string& text, bool& error);

// For a chunk after the first: a heading naming the tool and the part.
void InsertTLGPartHeading(std::string& text, const std::string& toolName, int32_t part);
