#pragma once
// The per-search caches of inter-text conditions and mapped texts: the word
// data of the current verse and of its counterparts in the compared texts.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/obj.h"
#include "foundation/typed_arrays.h"

class TProtoVersion;

inline constexpr int16_t kMaxInterTextCriteria = 6;
inline constexpr int16_t kMaxMappedTexts = 32;

// One row of the proportional alignment: a word position of the other verse
// and the byte range of its counterpart in the current verse (-1, 0: none).
struct TAlignmentRow {
  int32_t position = 0;
  int32_t first = -1;
  int32_t last = 0;
};

class TInterTextArrayRec : public TObj {
 public:
  TInterTextArrayRec();
  ~TInterTextArrayRec() override;
  std::string ClassName() const override { return "TInterTextArrayRec"; }
  // The other verse's codes of a part (0..2) for criterion b (1..6), made on first use.
  TLongIntArray& ItemPart(int16_t part, int16_t criterion);

  TIntArray fListA;
  TIntArray fListB;
  TLongIntArray fPart0Words;
  TLongIntArray fPart1Words;
  TLongIntArray fPart2Words;
  std::array<std::unique_ptr<TLongIntArray>, kMaxInterTextCriteria + 1> fItemPart0;
  std::array<std::unique_ptr<TLongIntArray>, kMaxInterTextCriteria + 1> fItemPart1;
  std::array<std::unique_ptr<TLongIntArray>, kMaxInterTextCriteria + 1> fItemPart2;
  int16_t fOtherLanguage = 0;
  int16_t fThisLanguage = 0;
  std::unique_ptr<std::vector<TAlignmentRow>> fAlignment;
  const void* fWordMap = nullptr;
};

// Opens a mapped text by name for the search (nil when it cannot be opened);
// closes it again when the record is freed.
struct TMappedTextOpener {
  std::function<TProtoVersion*(const std::string& name)> open;
  std::function<void(TProtoVersion*)> release;
};

struct TMappedTextEntry {
  TProtoVersion* fModule = nullptr;
  // Only for an opened text.
  std::unique_ptr<TIntArray> fMapA;
  std::unique_ptr<TIntArray> fMapB;
  std::unique_ptr<TLongIntArray> fPart2Words;
  std::unique_ptr<TLongIntArray> fPart0Words;
  std::unique_ptr<TLongIntArray> fPart1Words;
  const void* fWordMap = nullptr;
};

class TWordMapParseInfo : public TObj {
 public:
  // Entry i opens name i of the list (none past its end or for an empty name).
  TWordMapParseInfo(const std::vector<std::string>& names, TMappedTextOpener opener);
  ~TWordMapParseInfo() override;
  std::string ClassName() const override { return "TWordMapParseInfo"; }
  // 1-based.
  TMappedTextEntry& Text(int16_t n) { return fTexts[static_cast<size_t>(n)]; }

  std::array<TMappedTextEntry, kMaxMappedTexts + 1> fTexts;
  std::unique_ptr<TLongIntArray> fVerseWords;
  TMappedTextOpener fOpener;
};
