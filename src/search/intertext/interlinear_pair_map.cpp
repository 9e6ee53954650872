#include "search/intertext/interlinear_pair_map.h"

#include <atomic>

#include "foundation/string_access.h"
#include "modules/interlinear/interlinear_lookup.h"
#include "modules/interlinear/verse_word_info.h"
#include "modules/text/references/name_rules.h"
#include "modules/text/version.h"
#include "modules/wordmaps/module_tag_tables.h"

namespace {

std::atomic<TInterlinearPairMapFactory> gFactory{nullptr};

class TModuleInterlinearMap : public TInterlinearPairMap {
 public:
  ~TModuleInterlinearMap() override {
    FreeWordInfoRec(fOther);
    FreeWordInfoRec(fThis);
    CloseInterlinearLookup(fLookup);
  }
  bool Covers(const TVersion& thisText, const TVersion& otherText) override {
    if (!IsOldTestamentSourceName(thisText.GetModuleName()) || !IsOldTestamentSourceName(otherText.GetModuleName()))
      return false;
    // The data pair each text with one partner; another text of the language is not theirs.
    std::string partner;
    if (!FindOriginalLanguageText(partner, &otherText, otherText.fLang == 3) ||
        !EqualStrLoose(partner, thisText.GetModuleName()))
      return false;
    if (!fLookup.Usable()) OpenInterlinearLookup(fLookup, otherText.fLang);
    return fLookup.Usable();
  }
  bool LoadVerse(const TVersion& otherText, int32_t otherVerse, const TVersion& thisText, int32_t thisVerse) override {
    fLoaded = false;
    InitWordInfoRec(fOther, false);
    InitWordInfoRec(fThis, false);
    if (!fLookup.Usable() || !FillWordInfoRec(otherVerse, const_cast<TVersion*>(&otherText), fOther) ||
        !FillWordInfoRec(thisVerse, const_cast<TVersion*>(&thisText), fThis))
      return false;
    fLoaded = BuildInterlinearParagraphs(fLookup, fOther, {&fThis});
    return fLoaded;
  }
  std::vector<int32_t> Positions(int32_t source, int32_t& spread) override {
    spread = 0;
    if (!fLoaded) return {};
    TInterlinearAnswer answer;
    bool flag = true;
    GetInterlinearCounterpart(source, fLookup, false, answer, flag);
    spread = answer.position > 0 ? answer.position : 1;
    return answer.partnerIndexes;
  }

 private:
  TInterlinearLookup fLookup;
  TVerseWordInfo fOther;
  TVerseWordInfo fThis;
  bool fLoaded = false;
};

}  // namespace

std::unique_ptr<TInterlinearPairMap> NewInterlinearPairMap() {
  const TInterlinearPairMapFactory factory = gFactory.load();
  if (factory != nullptr) return factory();
  return std::make_unique<TModuleInterlinearMap>();
}

void SetInterlinearPairMapFactory(TInterlinearPairMapFactory factory) { gFactory.store(factory); }
