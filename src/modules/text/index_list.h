#pragma once
// The word index of a text: for every word of a word list the verses where
// it occurs, read per word from the module file; and the union of the verses
// of every word a search term matched, abandoned when the term is too common.

#include <cstdint>

#include "framework/modules/proto_module.h"

class TProtoRefList;
class TVsGroupArray;
class TWdGroup;

// What restricts a term's references and which index they come from.
struct TIndexRestriction {
  const TVsGroupArray* verseGroups = nullptr;
  bool secondIndex = false;
};

class TIndexList : public TProtoModuleDependant {
 public:
  // Reads the block headers at the module file's position; the second pair
  // only when the text has word types.
  TIndexList(TProtoModule* module, bool hasSecondIndex, bool& err);

  // Byte offset of word w's first reference, with their number (0 for a
  // word without stored references); -1 for a corrupt start entry.
  int64_t GetWordRefsPosition(int32_t w, bool first, int32_t& count);
  // A text whose word verses live elsewhere (a user Bible's concordance) answers here.
  virtual bool ReadWordRefs(int32_t w, TProtoRefList& list, bool first);
  void GetTermRefs(const TWdGroup& group, TProtoRefList& result, bool& ok, bool narrow,
                   const TIndexRestriction* restriction);

  int32_t fWordCount = 0;
  int32_t fRefCount1 = 0;
  int32_t fRefCount2 = 0;
  int64_t fStarts1 = 0;
  int64_t fRefs1 = 0;
  int64_t fStarts2 = 0;
  int64_t fRefs2 = 0;

 protected:
  // Reads nothing from the module file.
  explicit TIndexList(TProtoModule* module) : TProtoModuleDependant(module) {}
};
