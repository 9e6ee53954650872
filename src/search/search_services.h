#pragma once
// What the word look-up asks of modules it does not own: the roots modules of
// Greek and Hebrew and a text's key-number index. The tool-module layer
// installs them; without them roots and index look-ups find nothing.

#include <cstdint>
#include <string>

class TProtoVersion;
class TProtoWordList;
class TWdGroup;

// A roots module: its root list, its second list of further spellings, and
// the lexical form each root stands for.
class TSearchRoots {
 public:
  virtual ~TSearchRoots() = default;
  virtual TProtoWordList* RootList() = 0;
  virtual TProtoWordList* SecondList() = 0;
  // The text of root n (its lexical form, possibly with a numbering suffix).
  virtual std::string RootText(int32_t root) = 0;
};

struct TSearchServiceHooks {
  // The roots module of a language (2 Greek, 3 Hebrew); nil when not loaded.
  TSearchRoots* (*rootsModule)(int16_t language) = nullptr;
  // Adds the words of a key number that the text's fourth list lacks; true when found.
  bool (*lookUpKeyNumberIndex)(TProtoVersion* module, TWdGroup& group, const std::string& key,
                               int32_t& index) = nullptr;
};
extern TSearchServiceHooks gSearchServiceHooks;
