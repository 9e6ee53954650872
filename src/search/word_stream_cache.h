#pragma once
// The stored word streams of one text held in memory after a search first
// needs them, so that later searches of the same text read each candidate
// unit from memory instead of the file. A searching document keeps one for
// the text it searches and drops it when its text changes.

#include <array>
#include <cstdint>
#include <vector>

#include "foundation/obj.h"

class TLongIntArray;
class TVersion;

class TWordStreamCache : public TObj {
 public:
  std::string ClassName() const override { return "TWordStreamCache"; }

  // Forgets what it holds (the document's text changed).
  void Reset();
  // Appends the codes of relative verse (or sentence) n of a part (0..3) and
  // the code after them, as the text list's own reader does; false when the
  // stream could not be read (err is then set) or the text is not the held one.
  bool ReadEntryWords(TVersion* text, int32_t n, bool verses, bool& err, int32_t& count, TLongIntArray& words,
                      int32_t part);

 private:
  bool EnsurePart(TVersion* text, int32_t part, bool& err);

  const TVersion* fText = nullptr;
  int32_t fVerseCount = 0;
  std::array<std::vector<int32_t>, 4> fStreams;
  std::array<bool, 4> fLoaded{};
};
