#pragma once
// The inter-text command: "[OTHER text]" keeps the words whose counterparts
// in another text hit a search of that text. The command's item carries the
// other search, what its run on a worker left (the hits and a verse index)
// and, per unit, the positions those hits map onto.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "foundation/obj.h"
#include "foundation/typed_arrays.h"
#include "search/intertext/inter_text_alignment.h"
#include "search/subsearch/hidden_search.h"

class TInterlinearPairMap;
class TParseBuild;
class TVersion;
class TWdGroup;
class TWdSequence;
struct TTagCondition;

inline constexpr int64_t kInterTextCommand = 18;

// What one inter-text item keeps from the parse to the end of the search.
class TInterTextItem : public TObj {
 public:
  TInterTextItem();
  ~TInterTextItem() override;
  std::string ClassName() const override { return "TInterTextItem"; }
  // The other text's name, the search of it and the run's hits and verse index.
  TIntertextCache fCache;
  TInterTextLimits fLimits;
  // How the current unit maps the other text's hits (lowered to 0 for the
  // rest of a unit whose verses are too different to align).
  int32_t fKind = kMapNone;
  // Per unit: the mapped code positions (groups closed by 0), one source
  // position per group, and the (code position, source) pairs that matched.
  TLongIntArray fMapped;
  TLongIntArray fSources;
  TLongIntArray fLinks;
  // Per group (parallel to fSources): the source word's code in the other
  // verse (part 0) and its key number, or else its lexical form, for the
  // statistics of the hit words.
  TLongIntArray fSourceWords;
  TLongIntArray fSourceTags;
  // The verse index's entries by this text's verse.
  std::vector<std::pair<int32_t, size_t>> fBySearchedVerse;
  // The other text as this search's thread opened it (the module entry keeps it).
  const TVersion* fOtherText = nullptr;
  // The two texts' word texts by code, in the part they are compared by.
  int32_t fWordPart = -1;
  std::unordered_map<int32_t, std::string> fThisWordTexts;
  std::unordered_map<int32_t, std::string> fOtherWordTexts;
  // The Hebrew-Greek interlinear data of a Hebrew and a Greek text, read on
  // the search's thread (made on first use).
  std::unique_ptr<TInterlinearPairMap> fInterlinear;
};

// The item an inter-text condition carries; nil for any other condition.
TInterTextItem* InterTextItemOf(const TTagCondition& condition);
TInterTextItem* InterTextItemOf(const TWdGroup* group);

// Whether a bracketed name resolves to the inter-text command: its own name
// or the name of an installed text (byte for byte).
bool IsInterTextCommandName(const std::string& name);

// Reads the command whose name ended before position (the argument's start)
// into a condition of the term; errors 22, 194-197 are left in error.
void ReadInterTextCommand(TParseBuild& build, TWdSequence* term, int16_t joiner, int16_t itemStart, bool newSlot,
                          int16_t& error, int16_t& position);
