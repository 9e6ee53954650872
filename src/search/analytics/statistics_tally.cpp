#include "search/analytics/statistics_tally.h"

#include <algorithm>

#include "foundation/text_convert.h"
#include "modules/text/index_list.h"
#include "modules/text/ref_list.h"
#include "modules/text/version.h"
#include "modules/text/word_list.h"
#include "modules/text/words/tag_text.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/tool_fields.h"
#include "modules/tools/tool_refs.h"
#include "platform/text/text_services.h"
#include "search/analytics/element_texts.h"
#include "search/search_services.h"
#include "search/tab/link_zone_records.h"
#include "search/tab/search_doc.h"
#include "search/tab/stat_info.h"
#include "windows/search/word_stats.h"

namespace {

constexpr int32_t kTallyMaxExtraKeys = 12;
constexpr int32_t kTallyMaxFormCodes = 10;
constexpr int32_t kTallyMaxAligned = 10;

int32_t& TallyWeight(TWdHitStatInfo& r) { return r.wdStat.numHits; }
int32_t TallyLevelCount(const TWdHitStatInfo& r, int32_t level) {
  return level >= 1 && level <= kTallyMaxLevels ? r.hitInfo[static_cast<size_t>(level - 1)] : 0;
}

int32_t TallyAlignedCount(const TWdStatInfo& w) { return std::clamp<int32_t>(w.numPairedWds, 0, kTallyMaxAligned); }

// Counts read from a record are kept inside its arrays, so no later reader
// walks past them.
void TallyClampRecordCounts(TWdStatInfo& w) {
  w.numVariants = std::clamp<int32_t>(w.numVariants, 0, kTallyMaxExtraKeys);
  w.numPhraseWds = std::clamp<int32_t>(w.numPhraseWds, 0, kTallyMaxFormCodes);
  if (w.numPairedWds > kTallyMaxAligned) w.numPairedWds = kTallyMaxAligned;
}

bool TallyIsKeyOnlyType(const TTallySettings& s, ESortType t) {
  return t == kModuleSort || t == kLexicalSort || t == kLiteralSort || t == kSyntaxSort || t == kTagSort ||
         (t == kKeyNumberSort && s.fKeyNumbers) || t == kAlignedLexSort || t == kAlignedInflectSort ||
         IntertextColumnOf(t) > 0;
}

// The key of a type compared by number (step 1): the record's column, or
// the tag attribute for the computed types.
int32_t TallyNumericKey(const TTallySettings& s, ESortType t, TWdHitStatInfo& r) {
  if (s.fTool) return r.wdStat.Word;
  if (t == kModuleSort) return r.wdStat.resultNum;
  if (TallyIsKeyOnlyType(s, t)) return GetEntryKey(t, r);
  bool changed = false;
  int32_t value = 0;
  GetTagAttributeCached(r, t, r.wdStat.Tag, changed, value, s);
  return value;
}

// Aligned words: equal lists; else a record without goes after one with,
// then the first differing value, then the shorter first.
void TallyCompareAligned(const TWdStatInfo& e, const TWdStatInfo& n, bool lemmas, bool& equal, bool& after) {
  const int32_t ce = TallyAlignedCount(e), cn = TallyAlignedCount(n);
  const auto& ve = lemmas ? e.pairedWdsA : e.pairedWdsB;
  const auto& vn = lemmas ? n.pairedWdsA : n.pairedWdsB;
  equal = ce == cn && std::equal(ve.begin(), ve.begin() + ce, vn.begin());
  after = false;
  if (equal) return;
  if (cn == 0 || ce == 0) {
    after = cn == 0;
    return;
  }
  for (int32_t k = 0; k < std::min(ce, cn); ++k) {
    if (ve[static_cast<size_t>(k)] != vn[static_cast<size_t>(k)]) {
      after = vn[static_cast<size_t>(k)] > ve[static_cast<size_t>(k)];
      return;
    }
  }
  after = cn > ce;
}

void TallyCompareLabels(const TWdStatInfo& e, const TWdStatInfo& n, ESortType t, bool& equal, bool& after) {
  const int32_t column = IntertextColumnOf(t);
  const bool lemmas = IsIntertextLexType(t);
  const TPhraseWdArray* le = lemmas ? e.groupWdsA : e.groupWdsB;
  const TPhraseWdArray* ln = lemmas ? n.groupWdsA : n.groupWdsB;
  after = false;
  if (le == nullptr || ln == nullptr) {
    equal = le == ln;
    after = le == nullptr && ln != nullptr;
    return;
  }
  equal = ln->RecordsEqual(*le, column);
  if (!equal) after = ln->RecordGreater(*le, column);
}

void TallyCompareSyntax(const TWdStatInfo& e, const TWdStatInfo& n, bool& equal, bool& after) {
  if (e.Syntax == n.Syntax) {
    equal = true;
    after = false;
    return;
  }
  std::string te, tn;
  GetSyntaxCodeText(e.Syntax, te, true);
  GetSyntaxCodeText(n.Syntax, tn, true);
  const int32_t c = CompareUnicodeText(AnsiToUStr(tn), AnsiToUStr(te), true);
  equal = c == 0;
  after = c == 1;
}

// Step 3.3/3.4: the keys of element t at level i.
void TallyCompareKeys(const TTallySettings& s, ESortType t, int32_t level, TWdHitStatInfo& e, TWdHitStatInfo& n,
                 bool& equal, bool& after) {
  if (!s.fTool) {
    if (t == kLiteralSort && level >= 2) {
      equal = SameHitWords(e.wdStat, n.wdStat);
      after = !equal && HitWordsGreater(n.wdStat, e.wdStat);
      return;
    }
    if (t == kSyntaxSort) return TallyCompareSyntax(e.wdStat, n.wdStat, equal, after);
    if (t == kAlignedLexSort || t == kAlignedInflectSort)
      return TallyCompareAligned(e.wdStat, n.wdStat, t == kAlignedLexSort, equal, after);
    if (IntertextColumnOf(t) > 0) return TallyCompareLabels(e.wdStat, n.wdStat, t, equal, after);
  }
  const int32_t ke = TallyNumericKey(s, t, e), kn = TallyNumericKey(s, t, n);
  equal = ke == kn;
  after = ke < kn;
}

double TallyFrequency(const TTallySettings& s, int32_t count, int32_t moduleCount) {
  if (s.fCountMode != 3 && s.fCountMode != 4) return count;
  if (moduleCount == 0) return 1.0;
  double f = count * s.fScopeRatio / moduleCount;
  if (s.fCountMode == 4 && moduleCount > 0) f *= count;
  return f;
}

bool TallyUsesModuleCounts(const TTallySettings& s) { return s.fCountMode >= 2 && s.fCountMode <= 4; }

// Sum of the run equal to the start entry (step 8), over any entry array.
void TallySumRun(const TTallySettings& s, TTallyEntries& tally, const TSortTypeArray& elements, int32_t& total,
            int32_t& nextIndex, int32_t lastIndex, int32_t startIndex, bool levelFlag, bool bothWays) {
  lastIndex = std::min(lastIndex, tally.GetCount());
  total = 0;
  nextIndex = lastIndex + 1;
  if (startIndex < 1 || startIndex > lastIndex) return;
  TWdHitStatInfo& start = tally.At(startIndex);
  total = TallyWeight(start);
  int32_t k = startIndex + 1;
  for (; k <= lastIndex; ++k) {
    if (!SameElementKeys(s, elements, start, tally.At(k), levelFlag)) break;
    total += TallyWeight(tally.At(k));
  }
  nextIndex = k;
  if (!bothWays) return;
  for (k = startIndex - 1; k >= 1; --k) {
    if (!SameElementKeys(s, elements, start, tally.At(k), levelFlag)) break;
    total += TallyWeight(tally.At(k));
  }
}

}  // namespace

bool IsIntertextLexType(ESortType type) { return type >= kIntertextLex1 && type <= kIntertextLexExtra32; }
bool IsIntertextWordType(ESortType type) { return type >= kIntertextWord1 && type <= kIntertextWordExtra32; }
int32_t IntertextColumnOf(ESortType type) {
  if (IsIntertextLexType(type)) return type - 1100;
  if (IsIntertextWordType(type)) return type - 1200;
  return 0;
}

void FillTallySettings(TTallySettings& settings, TProtoVersion* module, const TStatisticsDisplayRec& display,
                       bool hebrewTags, double scopeRatio, int16_t toolField) {
  settings = TTallySettings();
  settings.fHebrew = hebrewTags;
  settings.fSort = display.sort;
  settings.fSecondSort = std::max<int16_t>(1, display.secondsort);
  settings.fCountMode = display.countmode;
  settings.fScopeRatio = scopeRatio;
  settings.fModule = module;
  settings.fToolField = toolField;
  if (module == nullptr) return;
  settings.fSecond = module->fLang == 4;
  if (module->IsToolModule()) {
    settings.fTool = true;
    return;
  }
  if (auto* text = dynamic_cast<TVersion*>(module)) {
    settings.fKeyNumbers = text->fKeyNumbers;
    settings.fTagTable = text->fTagWords.get();
    AnalysisModuleRec rec;
    FillAnalysisModuleRec(text, 0, rec);
    settings.fDatabase = rec.fSyntaxDatabaseKind != 0;
  }
}

int32_t GetEntryKey(ESortType type, const TWdHitStatInfo& record) {
  const TWdStatInfo& w = record.wdStat;
  switch (type) {
    case kModuleSort:
      return w.resultNum;
    case kLexicalSort:
      return w.Lex;
    case kLiteralSort:
      return w.Word;
    case kSyntaxSort:
      return w.Syntax;
    case kAlignedLexSort:
      return TallyAlignedCount(w) > 0 ? w.pairedWdsA[0] : 0;
    case kAlignedInflectSort:
      return TallyAlignedCount(w) > 0 ? w.pairedWdsB[0] : 0;
    default:
      return type >= kTagSort && type <= kPartSpeech11 ? w.Tag : 0;
  }
}

void GetTagAttribute(ESortType type, int32_t tagNumber, bool hebrew, int32_t& value, const TProtoWordList* tagTable,
                     bool database, bool second) {
  value = 0;
  if (tagTable == nullptr || tagNumber < 1 || tagNumber > tagTable->GetCount()) return;
  std::string tag;
  tagTable->ReadWord(tagNumber, tag);
  if (tag.empty()) return;
  const auto letter = static_cast<uint8_t>(tag[0]);
  if (type == kPartSpeechSort || type == kKeyNumberSort) {
    value = hebrew ? HebrewPartOfSpeech(letter) : GreekPartOfSpeech(letter);
    return;
  }
  const int32_t n = type - 5;
  if (n < 2 || n > 11) return;
  int16_t position = 0;
  auto charAt = [&tag](int16_t p) {
    return static_cast<uint8_t>(p >= 1 && static_cast<size_t>(p) <= tag.size() ? tag[static_cast<size_t>(p - 1)]
                                                                                : ' ');
  };
  if (hebrew) {
    const char stem = (letter == 'V' && tag.size() >= 3) ? tag[2] : ' ';
    HebrewTagFeaturePos(static_cast<int16_t>(n), static_cast<char>(letter), stem, position);
    if (position < 1) return;
    value = HebrewTagValue(letter, charAt(position), static_cast<uint8_t>(stem), database, second,
                           static_cast<int16_t>(position - 1));
    return;
  }
  const bool participle = letter == 'V' && tag.size() >= 6 && tag[5] == 'p';
  GreekTagFeaturePos(static_cast<int16_t>(n), static_cast<char>(letter), position, participle);
  if (position < 1) return;
  value = GreekTagValue(letter, charAt(position), static_cast<int16_t>(position - 1));
  if (letter == 'M' || letter == 'P') {
    // These two letters number their values one apart from the others.
    if (value == 1 || value == 2 || value == 3 || value == 5) ++value;
    else if (value == 4) value = 1;
  }
}

void GetTagAttributeCached(TWdHitStatInfo& record, ESortType type, int32_t tagNumber, bool& changed, int32_t& value,
                           const TTallySettings& settings) {
  const TObj* table = settings.fTagTable;
  if (record.SortItem == type && type != kUnknownSort && record.SortValue == tagNumber &&
      record.IsHebrew == settings.fHebrew && record.isTransliterate == settings.fDatabase && record.obj == table) {
    changed = false;
    value = record.TagValue;
    return;
  }
  GetTagAttribute(type, tagNumber, settings.fHebrew, value, settings.fTagTable, settings.fDatabase, settings.fSecond);
  record.SortItem = type;
  record.SortValue = tagNumber;
  record.TagValue = value;
  record.IsHebrew = settings.fHebrew;
  record.isTransliterate = settings.fDatabase;
  record.obj = const_cast<TObj*>(table);
  changed = true;
}

// ---- entries ----

namespace {
TPhraseWdArray* TallyCopyGroupArray(const TPhraseWdArray* from) {
  if (from == nullptr) return nullptr;
  auto* copy = new TPhraseWdArray();
  copy->CopyItems(*from, 0, from->GetItemCount(), 0);
  return copy;
}
}  // namespace

void CopyHitStat(const TWdHitStatInfo& from, TWdHitStatInfo& to) {
  to = from;
  to.wdStat.groupWdsA = TallyCopyGroupArray(from.wdStat.groupWdsA);
  to.wdStat.groupWdsB = TallyCopyGroupArray(from.wdStat.groupWdsB);
}

TTallyEntries::~TTallyEntries() { Clear(); }

void TTallyEntries::InsertCopy(const TWdHitStatInfo& record, int32_t n) {
  n = std::clamp<int32_t>(n, 1, GetCount() + 1);
  TWdHitStatInfo copy;
  CopyHitStat(record, copy);
  fEntries.insert(fEntries.begin() + (n - 1), copy);
}

void TTallyEntries::AddTaken(TWdHitStatInfo& record) {
  fEntries.push_back(record);
  ClearWdStatGroupRefs(record);
}

void TTallyEntries::Reorder(const std::vector<int32_t>& order) {
  std::vector<TWdHitStatInfo> sorted;
  sorted.reserve(fEntries.size());
  for (int32_t n : order) sorted.push_back(fEntries[static_cast<size_t>(n - 1)]);
  fEntries.swap(sorted);
}

void TTallyEntries::Clear() {
  for (TWdHitStatInfo& e : fEntries) FreeWdStatGroupArrays(e);
  fEntries.clear();
}

// ---- comparison and insertion ----

void CompareTallyEntries(const TTallySettings& settings, const TSortTypeArray& elements, bool useSortModes,
                         TWdHitStatInfo& existing, int32_t existingCount, TWdHitStatInfo& newRecord,
                         int32_t newCount, bool& equal, bool& goesAfter) {
  equal = true;
  goesAfter = false;
  const int32_t levels = std::min<int32_t>(elements.Count(), kTallyMaxLevels);
  for (int32_t i = 1; i <= levels && equal; ++i) {
    const ESortType t = elements.Get(i);
    const int16_t mode = !useSortModes ? 1 : i == 1 ? settings.fSort : settings.fSecondSort;
    if (mode == 2 || mode == 3) {
      const double fe = TallyFrequency(settings, TallyLevelCount(existing, i), existingCount);
      const double fn = TallyFrequency(settings, TallyLevelCount(newRecord, i), newCount);
      if (fe != fn) {
        equal = false;
        goesAfter = mode == 2 ? fn < fe : fe < fn;
        return;
      }
    }
    TallyCompareKeys(settings, t, i, existing, newRecord, equal, goesAfter);
  }
}

void CompareTallyEntriesByType(ESortType type, bool tool, const TWdHitStatInfo& existing,
                               const TWdHitStatInfo& newRecord, bool& equal, bool& goesAfter) {
  const bool literal = tool || type == kLiteralSort;
  const int32_t ke = literal ? existing.wdStat.Word : type == kLexicalSort ? existing.wdStat.Lex
                                                                            : GetEntryKey(type, existing);
  const int32_t kn = literal ? newRecord.wdStat.Word : type == kLexicalSort ? newRecord.wdStat.Lex
                                                                             : GetEntryKey(type, newRecord);
  equal = ke == kn;
  goesAfter = ke < kn;
}

namespace {
int64_t gTallyComparisons = 0;
}

int32_t InsertTallyEntry(TWdHitStatInfo& record, TTallyEntries& tally, const TTallySettings& settings,
                         const TSortTypeArray& elements, std::vector<int32_t>* moduleCounts,
                         const TTallyInsert& how) {
  const int32_t count = tally.GetCount();
  const bool weighted = settings.fCountMode == 3 || settings.fCountMode == 4;
  // Halving search for the first entry the record does not go after.
  int32_t low = 1, high = count + 1;
  bool found = false;
  while (low < high) {
    const int32_t mid = low + (high - low) / 2;
    TWdHitStatInfo& entry = tally.At(mid);
    bool equal = false, after = false;
    ++gTallyComparisons;
    if (how.fSingleType != kUnknownSort) {
      CompareTallyEntriesByType(how.fSingleType, settings.fTool, entry, record, equal, after);
    } else {
      const int32_t entryCount =
          weighted && moduleCounts != nullptr && mid <= static_cast<int32_t>(moduleCounts->size())
              ? (*moduleCounts)[static_cast<size_t>(mid - 1)]
              : 0;
      CompareTallyEntries(settings, elements, how.fUseSortModes, entry, entryCount, record, how.fWholeModuleCount,
                          equal, after);
    }
    if (equal) {
      found = true;
      low = mid;
      break;
    }
    if (after) low = mid + 1;
    else high = mid;
  }
  const int32_t position = low;
  if (found && !how.fInsertAlways) {
    TallyWeight(tally.At(position)) += 1;
    return position;
  }
  if (moduleCounts != nullptr && TallyUsesModuleCounts(settings)) {
    if (static_cast<int32_t>(moduleCounts->size()) < count) moduleCounts->resize(static_cast<size_t>(count), 0);
    moduleCounts->insert(moduleCounts->begin() + (position - 1), how.fWholeModuleCount);
  }
  tally.InsertCopy(record, position);
  return position;
}

void SortTallyEntries(TTallyEntries& tally, const TTallySettings& settings, const TSortTypeArray& elements,
                      bool useSortModes, std::vector<int32_t>* moduleCounts) {
  const int32_t count = tally.GetCount();
  const bool weighted = settings.fCountMode == 3 || settings.fCountMode == 4;
  if (moduleCounts != nullptr && static_cast<int32_t>(moduleCounts->size()) < count)
    moduleCounts->resize(static_cast<size_t>(count), 0);
  auto moduleCount = [&](int32_t n) {
    return weighted && moduleCounts != nullptr ? (*moduleCounts)[static_cast<size_t>(n - 1)] : 0;
  };
  std::vector<int32_t> order(static_cast<size_t>(count));
  for (int32_t n = 1; n <= count; ++n) order[static_cast<size_t>(n - 1)] = n;
  std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) {
    // a before b when, as a new record against b, it neither equals nor goes after b.
    bool equal = false, after = false;
    ++gTallyComparisons;
    CompareTallyEntries(settings, elements, useSortModes, tally.At(b), moduleCount(b), tally.At(a), moduleCount(a),
                        equal, after);
    return !equal && !after;
  });
  tally.Reorder(order);
  if (moduleCounts != nullptr) {
    std::vector<int32_t> counts(static_cast<size_t>(count));
    for (int32_t n = 1; n <= count; ++n)
      counts[static_cast<size_t>(n - 1)] = (*moduleCounts)[static_cast<size_t>(order[static_cast<size_t>(n - 1)] - 1)];
    moduleCounts->swap(counts);
  }
}

int32_t GetWholeModuleCount(const TTallySettings& settings, ESortType type, const TWdHitStatInfo& entry) {
  if (settings.fWholeModuleCount != nullptr) return std::max(0, settings.fWholeModuleCount(type, entry));
  TProtoVersion* module = settings.fModule;
  if (module == nullptr) return 0;
  if (auto* tool = dynamic_cast<THelpsVersion*>(module)) {
    if (tool->fFields == nullptr) return 0;
    THelpWdListInfo* field = tool->fFields->GetInfo(settings.fToolField);
    if (field == nullptr || field->wdGroupIndex == nullptr || field->wdGroupList == nullptr) return 0;
    const int32_t w = entry.wdStat.Word;
    if (w <= 0 || w > field->wdGroupList->GetCount()) return 0;
    THelpsRefList refs(tool);
    if (!field->wdGroupIndex->ReadWordRefs(w, refs)) return 0;
    return refs.GetCount();
  }
  auto* text = dynamic_cast<TVersion*>(module);
  if (text == nullptr) return 0;
  const int32_t part = type == kLexicalSort ? 2 : type == kLiteralSort ? 0 : 1;
  int32_t w = type == kLexicalSort ? entry.wdStat.Lex : type == kLiteralSort ? entry.wdStat.Word : entry.wdStat.Tag;
  TWordList* list = text->WordListOfKind(part);
  TIndexList* index = text->fIndexLists[static_cast<size_t>(part == 2 ? 2 : part)].get();
  if (list != nullptr && list->HasIndexMap()) list->MapIndex(w);
  if (w <= 0 || index == nullptr || (list != nullptr && w > list->GetCount())) return 0;
  if (text->IsSpecialWordCode(w)) return 0;
  TRefList refs(text);
  if (!index->ReadWordRefs(w, refs, true)) return 0;
  return refs.GetCount();
}

bool SameElementKeys(const TTallySettings& settings, const TSortTypeArray& elements, TWdHitStatInfo& a,
                     TWdHitStatInfo& b, bool levelFlag) {
  const int32_t levels = std::min<int32_t>(elements.Count(), kTallyMaxLevels);
  for (int32_t i = 1; i <= levels; ++i) {
    const ESortType t = elements.Get(i);
    bool equal = false, after = false;
    if (t == kLiteralSort && !settings.fTool) {
      if (levelFlag || i >= 2) equal = SameHitWords(a.wdStat, b.wdStat);
      else equal = a.wdStat.Word == b.wdStat.Word;
    } else if (t == kSyntaxSort && !settings.fTool) {
      equal = a.wdStat.Syntax == b.wdStat.Syntax;
    } else {
      TallyCompareKeys(settings, t, i, a, b, equal, after);
    }
    if (!equal) return false;
  }
  return true;
}

void SumKeyGroup(TStatisticsTally& tally, const TSortTypeArray& elements, int32_t& total, int32_t& nextIndex,
                 int32_t lastIndex, int32_t startIndex, bool levelFlag, bool bothWays) {
  TallySumRun(tally.fSettings, tally.fHitStats, elements, total, nextIndex, lastIndex, startIndex, levelFlag, bothWays);
}

// ---- the tally of one word ----

void TStatisticsTally::TallyWordHits(const TStatWords& words) {
  fHitStats.Clear();
  fModuleCounts.clear();
  gTallyComparisons = 0;
  const int32_t levels = std::min<int32_t>(fLevelTypes.Count(), kTallyMaxLevels);
  for (int32_t n = 1; n <= words.GetWordCount(); ++n) {
    TWdHitStatInfo record;
    ClearWdStatGroupRefs(record);
    words.fWords->GetInfo(n, record.wdStat);
    TallyClampRecordCounts(record.wdStat);
    record.hitInfo.fill(0);
    record.SortItem = kUnknownSort;
    if (record.wdStat.numPhraseWds > 0) TallyWeight(record) /= record.wdStat.numPhraseWds;
    // A word filed under several key numbers counts once under each; every
    // copy carries the whole key set.
    const int32_t k = record.wdStat.numVariants;
    for (int32_t j = 1; j <= k; ++j) {
      TWdHitStatInfo copy;
      CopyHitStat(record, copy);
      copy.wdStat.Tag = record.wdStat.variantWds[static_cast<size_t>(j - 1)];
      int32_t m = 0;
      for (int32_t x = 1; x <= k; ++x)
        if (x != j) copy.wdStat.variantWds[static_cast<size_t>(m++)] = record.wdStat.variantWds[static_cast<size_t>(x - 1)];
      copy.wdStat.variantWds[static_cast<size_t>(m)] = record.wdStat.Tag;
      fHitStats.AddTaken(copy);
    }
    fHitStats.AddTaken(record);
  }
  SortTallyEntries(fHitStats, fSettings, fLevelTypes, false, nullptr);
  if (fSettings.fSort != 1 || fSettings.fSecondSort != 1) {
    // Level j's frequency of an entry: the weights of the run of entries that
    // agree with it on elements 1..j. The entries are in key order, so each
    // run is summed once per level.
    const int32_t count = fHitStats.GetCount();
    for (int32_t j = 1; j <= levels; ++j) {
      TSortTypeArray prefix;
      for (int32_t x = 1; x <= j; ++x) prefix.Add(fLevelTypes.Get(x));
      for (int32_t start = 1; start <= count;) {
        int32_t total = 0, next = start + 1;
        TallySumRun(fSettings, fHitStats, prefix, total, next, count, start, j > 1, false);
        for (int32_t e = start; e < next; ++e) fHitStats.At(e).hitInfo[static_cast<size_t>(j - 1)] = total;
        start = std::max(next, start + 1);
      }
    }
  }
  GroupTally();
  fComparisons = gTallyComparisons;
}

void TStatisticsTally::GroupTally() {
  TTallyEntries aside;
  aside.Swap(fHitStats);
  fModuleCounts.clear();
  const bool counts = TallyUsesModuleCounts(fSettings);
  const ESortType first = fLevelTypes.Count() >= 1 ? fLevelTypes.Get(1) : kUnknownSort;
  const int32_t count = aside.GetCount();
  for (int32_t i = 1; i <= count;) {
    int32_t total = 0, next = i + 1;
    TallySumRun(fSettings, aside, fLevelTypes, total, next, count, i, false, false);
    TWdHitStatInfo record;
    CopyHitStat(aside.At(i), record);
    TallyWeight(record) = total;
    if (counts) fModuleCounts.push_back(GetWholeModuleCount(fSettings, first, record));
    fHitStats.AddTaken(record);
    i = std::max(next, i + 1);
  }
  SortTallyEntries(fHitStats, fSettings, fLevelTypes, true, counts ? &fModuleCounts : nullptr);
}

int32_t TStatisticsTally::GetModuleCount(int32_t n) const {
  return n >= 1 && n <= static_cast<int32_t>(fModuleCounts.size()) ? fModuleCounts[static_cast<size_t>(n - 1)] : 0;
}

int32_t TStatisticsTally::GetLevelCount(int32_t n, int32_t level) const {
  return n >= 1 && n <= GetCount() ? TallyLevelCount(GetEntry(n), level) : 0;
}

// ---- hit data a build needs ----

namespace {
template <class Visit>
void TallyForEachCollectedWord(const TStatInfo& info, Visit visit) {
  for (int32_t t = 1; t <= info.TermCount(); ++t) {
    const TWdSequenceInfo* seq = info.GetInfo(t);
    if (seq == nullptr) continue;
    for (const auto& words : seq->fStatistics) {
      if (words == nullptr || words->fWords == nullptr) continue;
      if (!visit(*words)) return;
    }
  }
}
}  // namespace

bool HasMissingAlignment(const TStatInfo& info) {
  bool missing = false;
  TallyForEachCollectedWord(info, [&missing](const TStatWords& words) {
    for (int32_t n = 1; n <= words.GetWordCount() && !missing; ++n) {
      TWdStatInfo w;
      words.fWords->GetInfo(n, w);
      missing = w.numPairedWds < 0;
      FreeWdStatGroupArrays(w);
    }
    return !missing;
  });
  return missing;
}

bool HasMissingSyntax(const TStatInfo& info) {
  bool missing = false;
  TallyForEachCollectedWord(info, [&missing](const TStatWords& words) {
    for (int32_t n = 1; n <= words.GetWordCount() && !missing; ++n) missing = words.fWords->GetSyntax(n) < 0;
    return !missing;
  });
  return missing;
}

void DropKnownIntertextColumns(const TStatInfo& info, std::vector<std::string>& names) {
  std::vector<std::string> known;
  TallyForEachCollectedWord(info, [&known](const TStatWords& words) {
    for (int32_t c = 7; c <= kIntertextColumns; ++c) {
      const std::u16string& label = words.fElementLabels[static_cast<size_t>(c)];
      if (!label.empty()) known.push_back(UStrToAnsi(label));
    }
    return true;
  });
  bool all = true;
  for (const std::string& name : names) {
    if (name.empty()) continue;
    if (std::find(known.begin(), known.end(), name) == known.end()) all = false;
  }
  if (all) names.clear();
}

bool RerunSearchForExtraData(TSearchDoc& tab, const std::vector<std::string>& names, bool alignment, bool syntax) {
  if (tab.EntryBytes().empty()) return false;
  return RerunSearchForAnalysis(tab, names, alignment, syntax);
}

bool CheckExtraSearchData(TSearchDoc& tab, const TStatisticsDisplayRec& display,
                          const std::vector<std::string>& extraColumns) {
  bool alignment = false, syntax = false;
  std::vector<std::string> names;
  const int32_t orders = std::min<int32_t>(display.numelements, TStatisticsDisplayRec::kElementCount);
  for (int32_t level = 1; level <= orders; ++level) {
    const TSortTypeArray* order = display.GetOrder(level);
    if (order == nullptr) continue;
    for (int32_t i = 1; i <= std::min<int32_t>(order->Count(), kTallyMaxLevels); ++i) {
      const ESortType t = order->Get(i);
      if (t == kSyntaxSort) syntax = true;
      if (t == kAlignedLexSort || t == kAlignedInflectSort) alignment = true;
      int32_t extra = 0;
      if (t >= kIntertextLexExtra1 && t <= kIntertextLexExtra32) extra = t - 1106;
      if (t >= kIntertextWordExtra1 && t <= kIntertextWordExtra32) extra = t - 1206;
      if (extra >= 1 && extra <= static_cast<int32_t>(extraColumns.size())) {
        if (static_cast<int32_t>(names.size()) < extra) names.resize(static_cast<size_t>(extra));
        names[static_cast<size_t>(extra - 1)] = extraColumns[static_cast<size_t>(extra - 1)];
      }
    }
  }
  if (const TStatInfo* info = tab.fStatInfo.get()) {
    if (alignment) alignment = HasMissingAlignment(*info);
    if (syntax) syntax = HasMissingSyntax(*info);
    if (!names.empty()) DropKnownIntertextColumns(*info, names);
  }
  if (!alignment && !syntax && names.empty()) return false;
  return RerunSearchForExtraData(tab, names, alignment, syntax);
}
