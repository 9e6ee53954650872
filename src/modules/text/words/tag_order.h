#pragma once
// The user's order of grammatical categories (one list over all categories,
// separately for Greek and Hebrew) turned into one ordered list of tag
// positions per part of speech, so a tag decoder only asks which position
// comes k-th.

#include <array>
#include <cstdint>
#include <memory>

#include "foundation/obj.h"

class TDefaultRec;
class TIntArray;
class TLongIntArray;

// Positions in display order for the six Greek part-of-speech groups.
class TGreekTagPtrRec : public TObj {
 public:
  TGreekTagPtrRec();
  ~TGreekTagPtrRec() override;
  std::array<std::unique_ptr<TIntArray>, 6> fLists;
  // The preference list's first value was above 0.
  bool fOrdered = false;
};

// Likewise for the five Hebrew groups.
class THebrewTagPtrRec : public TObj {
 public:
  THebrewTagPtrRec();
  ~THebrewTagPtrRec() override;
  std::array<std::unique_ptr<TIntArray>, 5> fLists;
  bool fOrdered = false;
};

// Rebuild the shared records from a preference list (nil or empty: natural
// order). Readers on other threads keep the record they started with: a new
// record is built aside and swapped in whole.
void UpdateGreekTagPtrs(const TLongIntArray* order);
void UpdateHebrewTagPtrs(const TLongIntArray* order);
void UpdateAllTagPtrs(const TLongIntArray* greekOrder, const TLongIntArray* hebrewOrder);
void UpdateAllTagPtrs(const TDefaultRec& prefs);

// The tag position that comes k-th for a part-of-speech code (the code the
// tag's first letter decodes to); k itself when there is no ordering for it.
int16_t GreekTagPosition(int16_t k, int16_t partOfSpeech);
int16_t HebrewTagPosition(int16_t k, int16_t partOfSpeech);

// The current records (nil before the first update).
std::shared_ptr<const TGreekTagPtrRec> CurrentGreekTagPtrs();
std::shared_ptr<const THebrewTagPtrRec> CurrentHebrewTagPtrs();
