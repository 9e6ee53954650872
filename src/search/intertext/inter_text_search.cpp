#include "search/intertext/inter_text_search.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <unordered_map>

#include "modules/entry/module_entry.h"
#include "modules/text/ref_list.h"
#include "modules/text/text_list.h"
#include "modules/text/version.h"
#include "modules/text/word_group.h"
#include "modules/text/word_list.h"
#include "modules/wordmaps/choice_lists.h"
#include "modules/wordmaps/word_map_list.h"
#include "search/final_parse.h"
#include "search/modifiers/search_modifiers.h"
#include "search/intertext/hit_word_links.h"
#include "search/intertext/inter_text_command.h"
#include "search/intertext/interlinear_pair_map.h"
#include "search/parse_unit.h"
#include "search/scan_record.h"
#include "search/search_context.h"
#include "search/search_term.h"
#include "search/subsearch/hidden_search.h"
#include "search/tag_set.h"

namespace {

constexpr int16_t kOtherTextNotSearched = 26;  // list 7000: the other module cannot be searched

std::atomic<TInterTextOpenHook> gOpenHook{nullptr};

TVersion* OpenOtherText(const std::string& name) {
  const TInterTextOpenHook hook = gOpenHook.load();
  return hook != nullptr ? hook(name) : GetTextModule(name, 0);
}

// The words of one verse of a text, as codes of a part and as the texts the
// two verses are compared by.
struct TVerseCodes {
  TLongIntArray words;   // part 0: text words (end markers among them)
  TLongIntArray tags;    // the compared part
  int32_t count = 0;
};

// The part and word list two texts are compared by: key numbers when both
// have them, else lexical forms when both have them, else the words.
int32_t ComparedPart(const TVersion& a, const TVersion& b) {
  if (a.fKeyNumbers && b.fKeyNumbers) return 1;
  if (a.fHasLexicalForms && b.fHasLexicalForms) return 2;
  return 0;
}

bool ReadVerse(const TVersion& text, int32_t verse, int32_t part, TVerseCodes& out) {
  out.words.Clear();
  out.tags.Clear();
  out.count = 0;
  if (!text.fTextList) return false;
  bool error = false;
  int32_t count = 0;
  text.fTextList->ReadEntryWords(verse, true, error, count, out.words, 0);
  if (error) return false;
  out.count = count;
  if (part == 0) {
    for (int32_t i = 1; i <= out.words.Count(); ++i) out.tags.Add(out.words.Get(i));
    return true;
  }
  int32_t tagCount = 0;
  text.fTextList->ReadEntryWords(verse, true, error, tagCount, out.tags, part);
  return !error;
}

// Word texts by code, read once per search: the compare and the look-ups ask
// for the same few words again and again.
class TWordTexts {
 public:
  TWordTexts(const TVersion& text, int32_t part, std::unordered_map<int32_t, std::string>& cache)
      : fText(text), fList(text.WordListOfKind(part)), fCache(cache) {}
  const std::string& Of(int32_t code) {
    auto it = fCache.find(code);
    if (it != fCache.end()) return it->second;
    std::string word;
    if (fList != nullptr && code > 0 && !fText.IsSpecialWordCode(code) && !fText.IsEndWordCode(code))
      fList->ReadWord(code, word);
    for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return fCache.emplace(code, std::move(word)).first->second;
  }

 private:
  const TVersion& fText;
  TWordList* fList;
  std::unordered_map<int32_t, std::string>& fCache;
};

// What one unit's mapping of an item reads: the two texts and their word texts.
struct TPairContext {
  const TVersion* thisText = nullptr;
  const TVersion* otherText = nullptr;
  int32_t part = 0;
  TWordTexts* thisWords = nullptr;
  TWordTexts* otherWords = nullptr;
};

std::vector<std::string> TagsOf(const TVerseCodes& verse, TWordTexts& words) {
  std::vector<std::string> out;
  for (int32_t i = 1; i <= verse.count; ++i) out.push_back(words.Of(verse.tags.Get(i)));
  return out;
}

// Word i (1-based) stands at byte 2(i - 1) of a verse's stand-in text, so
// the alignment works on code positions directly.
std::vector<int32_t> StandInStarts(int32_t count) {
  std::vector<int32_t> starts;
  for (int32_t i = 0; i < count; ++i) starts.push_back(2 * i);
  return starts;
}

// The compare of two verses by their words' tags, longest common run first
// (verses are short): every other word with a counterpart is a segment.
std::vector<TCompareSegment> CompareByTags(const std::vector<std::string>& other,
                                           const std::vector<std::string>& self) {
  const size_t n = other.size();
  const size_t m = self.size();
  std::vector<std::vector<int32_t>> best(n + 1, std::vector<int32_t>(m + 1, 0));
  for (size_t i = n; i-- > 0;)
    for (size_t j = m; j-- > 0;)
      best[i][j] = !other[i].empty() && other[i] == self[j] ? best[i + 1][j + 1] + 1
                                                           : std::max(best[i + 1][j], best[i][j + 1]);
  std::vector<TCompareSegment> segments;
  size_t i = 0;
  size_t j = 0;
  while (i < n) {
    if (j < m && !other[i].empty() && other[i] == self[j]) {
      const auto at = static_cast<int32_t>(2 * i);
      const auto to = static_cast<int32_t>(2 * j);
      segments.push_back({at, at, to, to, false});
      ++i;
      ++j;
    } else if (j < m && best[i][j + 1] >= best[i + 1][j]) {
      ++j;
    } else {
      const auto at = static_cast<int32_t>(2 * i);
      segments.push_back({at, at, 0, -1, true});
      ++i;
    }
  }
  return segments;
}

// The general look-up: the words of this verse tagged like source word p of
// the other verse; spread: how many words of the other verse carry that tag.
std::vector<int32_t> TaggedCounterparts(const std::vector<std::string>& other, const std::vector<std::string>& self,
                                        int32_t p, int32_t& spread) {
  std::vector<int32_t> positions;
  spread = 0;
  if (p < 1 || p > static_cast<int32_t>(other.size())) return positions;
  const std::string& tag = other[static_cast<size_t>(p - 1)];
  if (tag.empty()) return positions;
  for (size_t j = 0; j < self.size(); ++j)
    if (self[j] == tag) positions.push_back(static_cast<int32_t>(j) + 1);
  spread = static_cast<int32_t>(std::count(other.begin(), other.end(), tag));
  return positions;
}

// The other verse's codes of the groups' source words, kept for the hit
// words' statistics: part 0, and the key number (else the lexical form).
void NoteSourceWords(TInterTextItem& item, const TVersion& otherText, int32_t otherVerse, const TVerseCodes& other,
                     int32_t readPart, int32_t groupsBefore) {
  const int32_t tagPart = otherText.fKeyNumbers ? 1 : (otherText.fHasLexicalForms ? 2 : 0);
  TLongIntArray tags;
  const TLongIntArray* tagCodes = nullptr;
  if (tagPart == readPart && tagPart != 0) {
    tagCodes = &other.tags;
  } else if (tagPart != 0 && otherText.fTextList) {
    int32_t count = 0;
    bool tagError = false;
    otherText.fTextList->ReadEntryWords(otherVerse, true, tagError, count, tags, tagPart);
    // The words were read already: a verse without this stream keeps its words without tags.
    if (!tagError) tagCodes = &tags;
  }
  for (int32_t g = groupsBefore + 1; g <= item.fSources.Count(); ++g) {
    const int32_t p = item.fSources.Get(g);
    item.fSourceWords.Add(p >= 1 && p <= other.words.Count() ? other.words.Get(p) : 0);
    item.fSourceTags.Add(tagCodes != nullptr && p >= 1 && p <= tagCodes->Count() ? tagCodes->Get(p) : 0);
  }
}

void MapEntry(TInterTextItem& item, const TPairContext& pair, const TVerseIndexEntry& entry, int32_t thisVerse,
              int32_t verseOffset, bool& error) {
  TVerseCodes other;
  TVerseCodes self;
  if (!ReadVerse(*pair.otherText, entry.fOtherVerse, pair.part, other) ||
      !ReadVerse(*pair.thisText, thisVerse, pair.part, self)) {
    error = true;
    return;
  }
  const std::vector<std::string> otherTags = TagsOf(other, *pair.otherWords);
  const std::vector<std::string> selfTags = TagsOf(self, *pair.thisWords);
  std::vector<int32_t> sources;
  const std::vector<int64_t>& hits = item.fCache.fHits;
  for (int32_t k = std::max(entry.fFirstHit, 1); k <= entry.fLastHit && k <= static_cast<int32_t>(hits.size()); ++k) {
    // The hit's place within the other verse (the verse's words follow its word start).
    const int64_t p = hits[static_cast<size_t>(k - 1)] - entry.fFirstWord;
    if (p >= 1 && p <= other.count) sources.push_back(static_cast<int32_t>(p));
  }
  if (sources.empty()) return;
  TVersePairWords words;
  words.thisWordStarts = StandInStarts(self.count);
  words.otherWordStarts = StandInStarts(other.count);
  words.otherWordCount = other.count;
  const TVersion* otherText = pair.otherText;
  words.isEndMarker = [&other, otherText](int32_t q) { return otherText->IsEndWordAt(other.words, q); };
  words.isNonWord = [&other, otherText](int32_t q) { return otherText->IsSpecialWordAt(other.words, q); };
  TMappingServices services;
  services.compare = [&] { return CompareByTags(otherTags, selfTags); };
  if (item.fKind == kMapWordMap) {
    // The map pairs real words, counted over the verses' word codes.
    std::vector<int32_t> otherCodes;
    std::vector<int32_t> selfCodes;
    for (int32_t i = 1; i <= other.count; ++i) otherCodes.push_back(other.words.Get(i));
    for (int32_t i = 1; i <= self.count; ++i) selfCodes.push_back(self.words.Get(i));
    auto* otherText = const_cast<TVersion*>(pair.otherText);
    auto* thisText = const_cast<TVersion*>(pair.thisText);
    // The map stores absolute verses.
    const int32_t thisVerseKey = thisVerse + 32767;
    const int32_t otherVerseKey = entry.fOtherVerse + 32767;
    std::vector<int32_t> probe;
    bool found = false;
    // A verse the map does not pair gives this entry nothing.
    if (!MapWordBetweenTexts(otherText, thisText, 1, found, probe, selfCodes, otherCodes, thisVerseKey)) return;
    services.mapped = [=](int32_t source, int32_t& spread) {
      std::vector<int32_t> positions;
      bool hit = false;
      MapWordBetweenTexts(otherText, thisText, source, hit, positions, selfCodes, otherCodes, thisVerseKey);
      // The spread: the other verse's words that share the source's value.
      std::vector<int32_t> partners;
      bool same = false;
      spread = MapWordBetweenTexts(otherText, otherText, source, same, partners, otherCodes, otherCodes, otherVerseKey)
                   ? static_cast<int32_t>(partners.size())
                   : 1;
      return positions;
    };
  }
  if (item.fKind == kMapInterlinear) {
    // A verse the interlinear data do not hold gives this entry nothing.
    if (item.fInterlinear == nullptr ||
        !item.fInterlinear->LoadVerse(*pair.otherText, entry.fOtherVerse, *pair.thisText, thisVerse))
      return;
    TInterlinearPairMap* map = item.fInterlinear.get();
    services.mapped = [map](int32_t source, int32_t& spread) { return map->Positions(source, spread); };
  }
  services.general = [&](int32_t source, int32_t& spread) {
    return TaggedCounterparts(otherTags, selfTags, source, spread);
  };
  const TCountRange count{static_cast<int16_t>(item.fLimits.firstFrom), static_cast<int16_t>(item.fLimits.firstTo)};
  const TCountRange spread{static_cast<int16_t>(item.fLimits.secondFrom),
                           static_cast<int16_t>(item.fLimits.secondTo)};
  std::vector<TAlignmentRow> table;
  TInterTextResults results{&item.fMapped, &item.fSources};
  const int32_t groupsBefore = item.fSources.Count();
  MapVerseEntry(item.fKind, pair.otherText->fLang, count, spread, words, sources, verseOffset, services, table,
                results);
  if (item.fSources.Count() > groupsBefore)
    NoteSourceWords(item, *pair.otherText, entry.fOtherVerse, other, pair.part, groupsBefore);
}

}  // namespace

void SetInterTextOpenHook(TInterTextOpenHook hook) { gOpenHook.store(hook); }

TMappedTextOpener SearchMappedTextOpener() {
  TMappedTextOpener opener;
  // The module entry keeps what it opens; nothing is handed back.
  opener.open = [](const std::string& name) -> TProtoVersion* { return OpenOtherText(name); };
  return opener;
}

bool FillInterTextList(TParseUnit* unit, TTagCondition& condition, TRefList& list, TSearchRun& run) {
  list.Clear(false);
  TInterTextItem* item = InterTextItemOf(condition);
  auto* text = dynamic_cast<TVersion*>(unit->fModule);
  TSearchDocument* doc = unit->fDocument;
  if (item == nullptr || text == nullptr) return false;
  TSubSearchWaitUI* ui = doc != nullptr ? doc->GetSubSearchWait() : nullptr;
  if (ui == nullptr) {
    // A document that cannot wait for a worker cannot search another text.
    PostSearchError(doc, kNotSearchableIndex, 0, 0, item->fCache.fOtherModule);
    run.Fail(ESearchFailure::kSearchError);
    return false;
  }
  TIntertextRequest request;
  request.fOptionMode = doc->GetOptionMode();
  request.fSearchType = doc->GetSearchType();
  request.fSearchedLanguage = text->fLang;
  // The installed texts' list knows the other text's language without opening it.
  request.fOtherLanguage = GetTextLanguage(item->fCache.fOtherModule);
  request.fSearchedModule = text->fModuleName;
  item->fCache.fNegated = condition.negated;
  // Each run opens the other text afresh and reads its words anew.
  item->fOtherText = nullptr;
  item->fWordPart = -1;
  TIntertextVerses verses;
  int16_t errorIndex = 0;
  std::string insert;
  if (!GetIntertextRefList(request, item->fCache, run, *ui, verses, errorIndex, insert)) {
    // A cancel ends the search silently.
    if (run.fFailure != ESearchFailure::kCancelled) {
      PostSearchError(doc, errorIndex > 0 ? errorIndex : kOtherTextNotSearched, 0, 0,
                      insert.empty() ? item->fCache.fOtherModule : insert);
      run.Fail(ESearchFailure::kSearchError);
    }
    return false;
  }
  if (verses.fEntire) {
    list.FillEntireModule();
  } else {
    std::vector<int64_t> refs(verses.fVerses.begin(), verses.fVerses.end());
    std::sort(refs.begin(), refs.end());
    refs.erase(std::unique(refs.begin(), refs.end()), refs.end());
    list.SetItems(refs);
  }
  const TVsGroupArray* range = doc->GetSearchRange();
  if (range != nullptr && range->GetRangeCount() > 0) list.RestrictToVerseGroups(*range);
  list.fTooCommon = false;
  return true;
}

namespace {

std::atomic<TNestedUnitHook> gNestedUnitHook{nullptr};

void CollectSlotItems(TTagSet* slot, std::vector<TTagCondition*>& items) {
  if (slot == nullptr) return;
  // The slot's inner tree is scanned before the slot: its items come first.
  const TNestedUnitHook nested = gNestedUnitHook.load();
  if (TProtoParseUnit* inner = nested != nullptr ? nested(*slot) : nullptr) CollectInterTextItems(inner, items);
  for (int32_t n = 1; n <= slot->fCount; ++n) {
    TTagCondition* c = slot->Condition(n);
    if (InterTextItemOf(*c) != nullptr) items.push_back(c);
  }
}

}  // namespace

void SetNestedUnitHook(TNestedUnitHook hook) { gNestedUnitHook.store(hook); }

void CollectInterTextItems(TProtoParseUnit* unit, std::vector<TTagCondition*>& items) {
  if (unit == nullptr) return;
  CollectInterTextItems(unit->fLeft.get(), items);
  CollectInterTextItems(unit->fRight.get(), items);
  if (!unit->fTerm) return;
  for (int32_t s = 1; s <= unit->fTerm->fNumTagSets; ++s) CollectSlotItems(unit->fTerm->GetTagSet(s), items);
  // The words between two slots, and the negated words of a construct's
  // column, are tested against a slot of the modifier's own.
  for (const auto& modifier : unit->fTerm->fModifiers) {
    if (auto* inter = dynamic_cast<TInterModifier*>(modifier.get())) CollectSlotItems(inter->fSubTagSet, items);
    if (auto* negated = dynamic_cast<TPrePostModifier*>(modifier.get())) CollectSlotItems(negated->fSubTagSet, items);
  }
}

bool FillUnreachedInterTextItems(TProtoParseUnit* root, const std::vector<TTagCondition*>& items, TSearchRun& run) {
  auto* unit = dynamic_cast<TParseUnit*>(root);
  if (unit == nullptr) return true;
  for (TTagCondition* condition : items) {
    TInterTextItem* item = InterTextItemOf(*condition);
    if (item == nullptr || item->fCache.fFilled) continue;
    // Only the words count here: the verse list of the other search is not used.
    TRefList verses(unit->fModule);
    if (!FillInterTextList(unit, *condition, verses, run)) return false;
  }
  return true;
}

void PrepareInterTextItems(ScanDataRec& rec, TFinalParse& finalParse, const std::vector<TTagCondition*>& items,
                           bool& error) {
  const TVersion* thisText = rec.fVersion;
  if (thisText == nullptr) return;
  int32_t before = 0;
  int32_t firstBefore = 0;
  int32_t last = 0;
  bool book = false;
  finalParse.GetUnitSpan(before, firstBefore, last, book);
  for (TTagCondition* condition : items) {
    TInterTextItem& item = *InterTextItemOf(*condition);
    item.fMapped.Clear();
    item.fSources.Clear();
    item.fLinks.Clear();
    item.fSourceWords.Clear();
    item.fSourceTags.Clear();
    if (!item.fCache.fFilled || item.fCache.fVerseMap.empty()) continue;
    // A text that cannot be opened leaves the item without counterparts.
    if (item.fOtherText == nullptr) item.fOtherText = OpenOtherText(item.fCache.fOtherModule);
    const TVersion* other = item.fOtherText;
    if (other == nullptr) continue;
    TMappingTexts texts;
    texts.thisLanguage = thisText->fLang;
    texts.otherLanguage = other->fLang;
    texts.thisTagged = thisText->fTagged;
    texts.otherTagged = other->fTagged;
    texts.wordMapLinks = WordMapExistsForTexts(thisText, other);
    const bool hebrewGreek = (texts.thisLanguage == 3 && texts.otherLanguage == 2) ||
                             (texts.thisLanguage == 2 && texts.otherLanguage == 3);
    if (hebrewGreek && !texts.wordMapLinks) {
      if (!item.fInterlinear) item.fInterlinear = NewInterlinearPairMap();
      texts.interlinearAvailable = texts.interlinearCoversBoth = item.fInterlinear->Covers(*thisText, *other);
    }
    item.fKind = ChooseMappingKind(texts);
    const int32_t part = ComparedPart(*thisText, *other);
    // The word texts are kept for the whole search: every unit asks for the same few again.
    if (item.fWordPart != part) {
      item.fThisWordTexts.clear();
      item.fOtherWordTexts.clear();
      item.fWordPart = part;
    }
    TWordTexts thisWords(*thisText, part, item.fThisWordTexts);
    TWordTexts otherWords(*other, part, item.fOtherWordTexts);
    const TPairContext pair{thisText, other, part, &thisWords, &otherWords};
    const int32_t firstStart = finalParse.WordStartOfVerse(firstBefore + 1, error);
    const auto& map = item.fCache.fVerseMap;
    // The verse index is in the other text's order: look its entries up by this text's verse.
    if (item.fBySearchedVerse.size() != map.size()) {
      item.fBySearchedVerse.clear();
      for (size_t i = 0; i < map.size(); ++i) item.fBySearchedVerse.emplace_back(map[i].fSearchedVerse, i);
      std::sort(item.fBySearchedVerse.begin(), item.fBySearchedVerse.end());
    }
    for (int32_t v = firstBefore + 1; v <= last && !error; ++v) {
      auto at = std::lower_bound(item.fBySearchedVerse.begin(), item.fBySearchedVerse.end(),
                                 std::make_pair(v, static_cast<size_t>(0)));
      if (at == item.fBySearchedVerse.end() || at->first != v) continue;
      const int32_t offset = finalParse.WordStartOfVerse(v, error) - firstStart;
      for (; at != item.fBySearchedVerse.end() && at->first == v && !error; ++at)
        MapEntry(item, pair, map[at->second], v, offset, error);
    }
    if (error) return;
  }
}

bool TestInterTextCondition(TTagCondition& condition, int32_t codePosition) {
  TInterTextItem* item = InterTextItemOf(condition);
  bool held = false;
  if (item != nullptr) {
    int32_t group = 1;
    bool inGroup = false;
    for (int32_t i = 1; i <= item->fMapped.Count(); ++i) {
      const int32_t value = item->fMapped.Get(i);
      if (value == 0) {
        if (inGroup && !condition.negated && group <= item->fSources.Count()) {
          item->fLinks.Add(codePosition);
          item->fLinks.Add(item->fSources.Get(group));
        }
        held = held || inGroup;
        inGroup = false;
        ++group;
      } else if (value == codePosition) {
        inGroup = true;
      }
    }
  }
  return condition.negated ? !held : held;
}
