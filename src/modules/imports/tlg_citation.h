#pragma once
// Citations of TLG corpus texts: each block of a TLG text begins with
// identification bytes (bytes of 128 and above) that change the author, work
// and the citation levels of what follows. Decoding them keeps the current
// citation and gives the heading text the program shows for a block.

#include <array>
#include <cstdint>
#include <string>

#include "foundation/obj.h"

inline constexpr int kTLGLevels = 5;

// The current citation. Level 0 is the lowest ("z"), level 4 the highest ("v").
class TRefTLGID : public TObj {
 public:
  TRefTLGID() { Clear(true); }
  std::string ClassName() const override { return "TRefTLGID"; }

  // Numbers 0 and strings empty; withNames also empties the names and marks
  // author and work as not shown yet.
  void Clear(bool withNames);
  TRefTLGID* Duplicate() const;

  std::array<std::string, 3> fNames;  // author, work, title
  std::array<int16_t, kTLGLevels> fLevelNums{};
  std::array<std::string, kTLGLevels> fLevelStrs;
  bool fNamesUnshown = true;
};

// One value of an identification byte whose low nibble is given; bytes[pos]
// is the first byte after the identification byte and pos ends after the value.
// number comes in as the level's current number (nibble 0 counts on from it).
void DecodeTLGField(uint8_t nibble, const std::string& bytes, int16_t& number, size_t& pos,
                    std::string& str);
// One name field (author, work or title); the names after it are cleared.
void DecodeTLGName(uint8_t nibble, const std::string& bytes, size_t& pos, TRefTLGID& citation);
// The heading of the citation: the title (short form) or work, with the levels
// joined by ".".
void FormatTLGCitation(TRefTLGID& citation, std::string& text, bool& endsIn8, bool& shortForm);
// Work or levels 1 to 3 differ.
bool CitationChanged(const TRefTLGID& citation, const TRefTLGID& previous);

// Decodes the identification bytes of one block start into the citation and
// makes the block's text. shortForm and blankLines carry over from block to
// block; plain answers whether only level 0 changed.
void DecodeTLGIDBytes(const std::string& idBytes, TRefTLGID& citation, bool keep, std::string& text,
                      bool& endsIn8, bool& plain, bool& shortForm, int16_t& blankLines,
                      int16_t& indent);
