#pragma once
// Stepping to the previous or next picture of a module: the picture links
// (types 2000 .. 2011, either sign) of its entries are scanned from the
// current link in the step's direction, entry after entry, wrapping from the
// last entry to the first and back. The search ends after one full round.

#include <cstdint>
#include <vector>

#include "foundation/obj.h"

class TQuorvaPic;

struct TPictureLink {
  int32_t type = 0;
  int32_t number = 0;  // the link's number range: the picture number
};

// What a module offers the search; the tool and user-notes modules answer
// it once they exist.
class TPictureLinkSource : public TObj {
 public:
  // Entries FirstEntry() .. FirstEntry() + count - 1 in the module's order,
  // numbered as the picture window keeps them.
  virtual int32_t FirstEntry() { return 1; }
  virtual int32_t EntryCount() = 0;
  // The links of an entry, in order; false when the link reader failed.
  virtual bool ReadEntryLinks(int32_t entry, std::vector<TPictureLink>& links) = 0;
  // The picture of a number (the caller owns it); nil when it cannot be
  // read or decoded.
  virtual TQuorvaPic* ReadPicture(int32_t number) = 0;
};

struct TPictureStep {
  bool found = false;
  bool error = false;
  int32_t entry = 0;
  int32_t linkIndex = 0;  // 1-based among the entry's links
  int32_t pictureNumber = 0;
};

bool IsPictureLinkType(int32_t type);

// From link linkIndex (1-based) of entry, the next (or previous)
// picture link. Neither found nor error: no other picture link in a whole
// round of the module.
TPictureStep FindAdjacentPicture(TPictureLinkSource& source, int32_t entry, int32_t linkIndex, bool next);
