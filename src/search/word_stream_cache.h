#pragma once
// The stored word streams of one text held in memory after a search first
// needs them, so that later searches of the same text read each candidate
// unit from memory instead of the file. The copy is read on a worker when it
// is first asked for; until it is complete the units are read from the file,
// so searches are right before it is ready. A searching document keeps one
// for the text it searches and resets it when its text changes.

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/obj.h"

class TLongIntArray;
class TNamedThread;
class TVersion;

class TWordStreamCache : public TObj {
 public:
  TWordStreamCache();
  ~TWordStreamCache() override;
  std::string ClassName() const override { return "TWordStreamCache"; }

  // Stops and joins the readers and forgets what it holds (the document's text changed).
  void Reset();
  // Appends the codes of relative verse n of a part (0..3) and the code after
  // them, as the text list's own reader does; false while the part is not in
  // memory (the caller reads the file), or when the text is not the held one.
  bool ReadEntryWords(TVersion* text, int32_t n, bool verses, bool& err, int32_t& count, TLongIntArray& words,
                      int32_t part);
  // Waits for the readers started so far (they end once their block is read).
  void WaitForReaders();
  bool PartReady(int32_t part) const;

  struct TLoad {
    std::vector<int32_t> stream;
    std::atomic<bool> done{false};
    bool failed = false;
  };

 private:
  // Starts the part's reader when none runs; true when the part is in memory.
  bool EnsurePart(TVersion* text, int32_t part);

  const TVersion* fText = nullptr;
  int32_t fVerseCount = 0;
  std::array<std::shared_ptr<TLoad>, 4> fLoads;
  std::array<std::unique_ptr<TNamedThread>, 4> fReaders;
};
