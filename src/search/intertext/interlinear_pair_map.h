#pragma once
// The Hebrew-Greek interlinear data as the inter-text mapping reads them: a
// Hebrew and a Greek text that the data set side by side, and for a verse pair
// the words of the searched verse that stand for a word of the other verse.

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/obj.h"

class TVersion;

class TInterlinearPairMap : public TObj {
 public:
  std::string ClassName() const override { return "TInterlinearPairMap"; }
  // Whether the data cover the pair: the searched text is the other text's
  // partner in the data and the data can be had on this thread.
  virtual bool Covers(const TVersion& thisText, const TVersion& otherText) = 0;
  // Reads the verse pair (verse indexes of each text); false when the data
  // have no such verse.
  virtual bool LoadVerse(const TVersion& otherText, int32_t otherVerse, const TVersion& thisText,
                         int32_t thisVerse) = 0;
  // The code positions of the searched verse that stand for code position
  // source of the other verse; spread: the segments the source's column has.
  virtual std::vector<int32_t> Positions(int32_t source, int32_t& spread) = 0;
};

// The map on the interlinear module of the calling thread.
std::unique_ptr<TInterlinearPairMap> NewInterlinearPairMap();
// Tests put their own data in place; nil restores the module's.
using TInterlinearPairMapFactory = std::unique_ptr<TInterlinearPairMap> (*)();
void SetInterlinearPairMapFactory(TInterlinearPairMapFactory factory);
