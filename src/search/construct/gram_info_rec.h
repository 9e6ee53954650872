#pragma once
// The base record every construct item is stored with (274 bytes), followed
// by its class's own record.

#include <cstdint>
#include <string>

#include "foundation/record.h"
#include "foundation/rect_record.h"

inline constexpr int32_t kGramInfoRecSize = 274;
// The text field holds at most this many bytes.
inline constexpr size_t kGramTextLimit = 255;

class TGramInfoRec : public TRecord {
 public:
  TGramInfoRec() = default;
  TRecord* Clone() const override;
  void WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const override;
  // Each field is replaced only when it could be read; the position always
  // moves past it.
  void ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) override;
  // Keeps at most the field's bytes, cut at a character boundary when the
  // text is UTF-8.
  void SetText(const std::string& text, bool utf8);

  int16_t fKind = 0;
  int16_t fScript = 0;
  int32_t fItemID = 0;
  Rect fFrame{};
  std::string fText;
  bool fHasText = false;
  bool fNegated = false;
};

// The longest head of text within limit bytes; with utf8 no character is
// split.
std::string CutTextToBytes(const std::string& text, size_t limit, bool utf8);
