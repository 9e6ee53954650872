#pragma once
// Building a verse's display text from its stored word codes into a growing
// byte buffer, and the small text routines the pane documents share.

#include <cstdint>
#include <string>

#include "foundation/char_array.h"

class TLongIntArray;
class TPaneDisplayRec;
class TProtoWordList;
class TSaveWdPos;
class TVersion;

// A byte buffer that grows in steps of 1024 and is never shorter than its
// used length.
struct TTextBuildBuffer {
  TCharArray chars;
  int32_t length = 0;

  std::string Text() const;
};

inline constexpr int32_t kTextBuildGrowStep = 1024;

void AppendCharRange(const TCharArray& source, int32_t sourcePos, int32_t count, TTextBuildBuffer& buffer);
void AppendTextBytes(const std::string& bytes, int32_t count, TTextBuildBuffer& buffer);
// At a 0-based position; a position past the used length appends.
void InsertTextBytes(const std::string& bytes, int32_t position, int32_t count, TTextBuildBuffer& buffer);
void AppendTextByte(uint8_t byte, TTextBuildBuffer& buffer);

// A MacRoman lower-case letter becomes its capital; other bytes stay.
void UppercaseMacRomanChar(uint8_t& ch);

// Where a text's word codes find their words.
struct TWordCodeSource {
  TProtoWordList* words = nullptr;    // main list
  TProtoWordList* special = nullptr;  // punctuation and marks
  bool wideCodes = false;
  bool hasParaMarks = false;
};
TWordCodeSource WordCodeSourceOf(const TVersion& text);

// Appends the text of count word codes (1-based in codes). Paragraph marks
// ("@" words) expand by the display record's verse display mode unless
// noParagraphs. With wordEnds, each word's end relative to the buffer's
// length at the start. A code outside its list adds nothing and sets error.
void AppendWordCodeText(const TLongIntArray& codes, int32_t count, const TWordCodeSource& source,
                        const TPaneDisplayRec* display, TTextBuildBuffer& buffer, bool noParagraphs,
                        TSaveWdPos* wordEnds, bool& error);

// A blank (modes 1, 2), two returns (mode 4) or one return.
void GetVerseSeparator(const TPaneDisplayRec* display, std::string& separator);

// With brackets, cuts before the first " [" after position 1; else before
// the first blank. True when something was cut.
bool CutAtMarker(std::string& text, bool brackets);
