#include "panes/browse/search_all_lists.h"

#include <algorithm>
#include <cmath>

#include "foundation/string_arrays.h"
#include "framework/documents/document.h"
#include "modules/entry/module_entry.h"
#include "modules/text/version.h"
#include "modules/usertools/user_version.h"
#include "panes/browse/word_stat_arrays.h"
#include "platform/images/icon_measure.h"

namespace {

constexpr int16_t kStandardBookNamesList = 14300;

bool IsText(const TSearchAllObj& row) { return row.fModuleKind == 0; }
bool IsUserTool(const TSearchAllObj& row) { return row.fModuleKind == 4; }

// Field 1 and the row's own flag rank a tool row; answers -1 when they decide
// nothing, else 1 when x comes first and 0 when not.
int32_t CompareFieldAndFlag(const TSearchAllObj& x, const TSearchAllObj& r) {
  if ((x.fField == 1) != (r.fField == 1) || x.fFlagA != r.fFlagA) {
    if (x.fField == 1) return 1;
    return x.fFlagA && r.fField != 1 ? 1 : 0;
  }
  return -1;
}

}  // namespace

// ---- rows ----

TSearchAllObj::TSearchAllObj()
    : fHitPositions(std::make_unique<TInt64Array>()), fWordStats(std::make_unique<TWdStatInfoArray>()) {}

TSearchAllObj::~TSearchAllObj() {
  if (fBookPositions) fBookPositions->FreeAll();
}

TRecord* TSearchAllObj::Clone() const {
  auto* copy = new TSearchAllObj();
  copy->fModuleKind = fModuleKind;
  copy->fField = fField;
  copy->fPositionFlag = fPositionFlag;
  copy->fValue1 = fValue1;
  copy->fValue2 = fValue2;
  copy->fArrivalNum = fArrivalNum;
  copy->fGroup = fGroup;
  copy->fModuleWords = fModuleWords;
  copy->fMeasureA = fMeasureA;
  copy->fMeasureB = fMeasureB;
  copy->fMeasureC = fMeasureC;
  copy->fHits = fHits;
  copy->fPositions = fPositions;
  copy->fModuleName = fModuleName;
  copy->fTitle = fTitle;
  copy->fExtraText = fExtraText;
  copy->fGroupLabel = fGroupLabel;
  copy->fFlagA = fFlagA;
  copy->fFlagB = fFlagB;
  copy->fFlagC = fFlagC;
  copy->fFlagD = fFlagD;
  copy->fBool1 = fBool1;
  copy->fBool2 = fBool2;
  copy->fKeyScheme = fKeyScheme;
  copy->fSpare = fSpare;
  copy->fStandardStatsCount = fStandardStatsCount;
  copy->fGraphDataWanted = fGraphDataWanted;
  copy->fHitPositions->AssignCount(*fHitPositions, std::min(fPositions, fHitPositions->Count()));
  if (fBookPositions) {
    copy->fBookPositions = std::make_unique<TObjectArray>();
    for (int32_t b = 1; b <= fBookPositions->Count(); ++b) {
      auto* book = static_cast<TInt64Array*>(fBookPositions->Get(b));
      TInt64Array* bookCopy = nullptr;
      if (book != nullptr) {
        bookCopy = new TInt64Array();
        bookCopy->Assign(*book);
      }
      copy->fBookPositions->Put(bookCopy, b);
    }
  }
  copy->fWordStats->CopyFrom(*fWordStats, std::min(fPositions, fWordStats->GetCount()));
  if (fStandardWordStats) {
    copy->fStandardWordStats = std::make_unique<TWdStatInfoArray>();
    copy->fStandardWordStats->CopyFrom(*fStandardWordStats,
                                       std::min(fStandardStatsCount, fStandardWordStats->GetCount()));
  }
  return copy;
}

long double TSearchAllObj::Score() const {
  // A module that reports no words has no relevance to divide by.
  if (fModuleWords <= 0) return 0;
  return static_cast<long double>(fHits) / std::sqrt(static_cast<long double>(fModuleWords));
}

TSearchAllObj* TSearchAllObjArray::GetObj(int32_t n) const { return static_cast<TSearchAllObj*>(Get(n)); }

// ---- order ----

bool CompareByRank(const TSearchAllObj& x, const TSearchAllObj& r, bool countOnly) {
  if (IsText(x)) {
    if (!IsText(r)) return true;
    return countOnly ? x.fHits > r.fHits : x.Score() > r.Score();
  }
  if (IsUserTool(x)) return IsUserTool(r) && r.fHits < x.fHits;
  if (IsText(r)) return false;
  if (IsUserTool(r)) return true;
  if (int32_t d = CompareFieldAndFlag(x, r); d >= 0) return d == 1;
  if (x.fFlagD != r.fFlagD) return x.fFlagD;
  if (x.fFlagB && r.fFlagB) {
    if (std::abs(static_cast<int64_t>(r.fMeasureA) - x.fMeasureA) <= 1) return x.fMeasureB > r.fMeasureB;
    if (x.fMeasureB == 0 || r.fMeasureB == 0) return x.fMeasureA < r.fMeasureA;
    return static_cast<double>(x.fMeasureA) / x.fMeasureB <
           0.5 * static_cast<double>(r.fMeasureA) / r.fMeasureB;
  }
  if (x.fFlagC && r.fFlagC) return x.fMeasureC > r.fMeasureC;
  if ((x.fMeasureB > 0 && r.fMeasureB > 0) || (x.fMeasureB == 0 && r.fMeasureB == 0)) return x.Score() > r.Score();
  return x.fMeasureB > r.fMeasureB;
}

bool CompareByKind(const TSearchAllObj& x, const TSearchAllObj& r) {
  if (IsText(x) || IsUserTool(x)) return r.fArrivalNum > x.fArrivalNum;
  if (IsText(r)) return false;
  if (IsUserTool(r)) return true;
  if (int32_t d = CompareFieldAndFlag(x, r); d >= 0) return d == 1;
  return r.fArrivalNum > x.fArrivalNum;
}

namespace {
bool ComesFirst(int32_t sortMode, const TSearchAllObj& x, const TSearchAllObj& r, bool countOnly) {
  switch (sortMode) {
    case 1: return CompareByRank(x, r, countOnly);
    case 3: return r.fModuleName > x.fModuleName;
    case 4: return CompareByKind(x, r);
    default: return x.fArrivalNum < r.fArrivalNum;
  }
}
}  // namespace

void TSearchAllIndex::CheckBlocks() const {
  int32_t total = 0;
  bool valid = true;
  for (const TBlock& b : fBlocks) {
    const TSearchAllObj* r = fResults.GetObj(total + 1);
    if (b.count < 1 || r == nullptr || r->fGroup != b.group) {
      valid = false;
      break;
    }
    total += b.count;
  }
  if (valid && total == fResults.Count()) return;
  fBlocks.clear();
  for (int32_t n = 1; n <= fResults.Count(); ++n) {
    const TSearchAllObj* r = fResults.GetObj(n);
    int32_t group = r != nullptr ? r->fGroup : 0;
    if (!fBlocks.empty() && fBlocks.back().group == group && n > 1 && fResults.GetObj(n - 1) != nullptr) {
      ++fBlocks.back().count;
    } else {
      fBlocks.push_back({group, 1});
    }
  }
}

int32_t TSearchAllIndex::FindInsertPos(int32_t sortMode, const TSearchAllObj& row, bool countOnly) const {
  CheckBlocks();
  int32_t first = 0, last = 0, start = 1;
  for (const TBlock& b : fBlocks) {
    if (b.group == row.fGroup && fResults.GetObj(start) != nullptr) {
      first = start;
      last = start + b.count - 1;
      break;
    }
    start += b.count;
  }
  if (first == 0) return row.fGroup < 0 ? 1 : fResults.Count() + 1;
  if (sortMode == 2 || sortMode == 3 || sortMode == 0) {
    // Arrival and name order are total orders the block is already kept in,
    // so the first row the new one precedes is found by halving.
    int32_t lo = first, hi = last + 1;
    while (lo < hi) {
      int32_t mid = lo + (hi - lo) / 2;
      if (ComesFirst(sortMode, row, *fResults.GetObj(mid), countOnly)) {
        hi = mid;
      } else {
        lo = mid + 1;
      }
    }
    return lo;
  }
  for (int32_t n = first; n <= last; ++n) {
    if (ComesFirst(sortMode, row, *fResults.GetObj(n), countOnly)) return n;
  }
  return last + 1;
}

bool TSearchAllIndex::CountOnly() const { return fDocument != nullptr && fDocument->GetDocKind() == 5; }

void TSearchAllIndex::Insert(int32_t sortMode, TSearchAllObj* row) {
  if (row == nullptr) return;
  int32_t pos = FindInsertPos(sortMode, *row, CountOnly());
  fResults.Insert(row, pos);
  // Keep the runs in step: the row joins its group's run or starts one.
  int32_t start = 1;
  for (TBlock& b : fBlocks) {
    if (b.group == row->fGroup && pos >= start && pos <= start + b.count) {
      ++b.count;
      return;
    }
    start += b.count;
  }
  fBlocks.insert(pos == 1 ? fBlocks.begin() : fBlocks.end(), TBlock{row->fGroup, 1});
}

TSearchAllIndex::TSearchAllIndex(TDocument* document) : fDocument(document) {}

TSearchAllIndex::~TSearchAllIndex() { fResults.FreeAll(); }

int32_t SortModeToMenuPosition(int32_t mode) {
  switch (mode) {
    case 2: return 3;
    case 3: return 4;
    case 4: return 2;
    default: return mode;
  }
}

int32_t MenuPositionToSortMode(int32_t position) {
  switch (position) {
    case 2: return 4;
    case 3: return 2;
    case 4: return 3;
    default: return position;
  }
}

TProtoModule* OpenResultModule(const TSearchAllObj& row, bool& failed) {
  TProtoModule* module = nullptr;
  switch (row.fModuleKind) {
    case 0:
    case 10: module = GetTextModule(row.fModuleName, 0); break;
    case 1:
    case 11: module = GetToolModule(row.fModuleName, 0); break;
    case 4: module = GetUserToolModule(row.fModuleName, 0); break;
    default: break;
  }
  failed = module == nullptr;
  return module;
}

TProtoModule* GetResultModule(const TSearchAllIndex& index, int32_t n, bool& failed) {
  const TSearchAllObj* row = index.fResults.GetObj(n);
  if (row == nullptr) {
    failed = true;
    return nullptr;
  }
  return OpenResultModule(*row, failed);
}

// ---- the standard canon ----

namespace {
constexpr int32_t kBookLengths[85] = {
    0,
    45311, 37925, 28101, 38120, 32630, 21999, 22092, 3032, 29270, 24061,
    28484, 27353, 24618, 30047, 8808, 12517, 6546, 21218, 51897, 17952,
    6471, 3173, 43398, 49699, 3949, 45647, 13665, 6064, 2376, 4912,
    761, 1564, 3655, 1509, 1724, 1875, 1346, 7465, 2079, 28379,
    18231, 31111, 23120, 28983, 11251, 11309, 7266, 3657, 3563, 2590,
    2359, 2188, 1203, 2708, 2018, 1107, 521, 8110, 2773, 2944,
    1808, 2992, 357, 352, 731, 14056, 10890, 11738, 24644, 17886,
    12522, 33724, 3842, 12728, 7857, 11982, 515, 0, 25635, 0,
    0, 1884, 1635, 1210};

int32_t SumLengths(int32_t from, int32_t to) {
  int32_t sum = 0;
  for (int32_t b = from; b <= to; ++b) sum += StandardBookLength(b);
  return sum;
}
}  // namespace

int32_t StandardBookLength(int32_t book) { return book >= 1 && book <= 84 ? kBookLengths[book] : 0; }

int32_t StandardBookStart(int32_t book) {
  if (book <= 39) return SumLengths(1, book - 1);
  if (book <= 66) return SumLengths(1, 39) + SumLengths(67, 84) + SumLengths(40, book - 1);
  return SumLengths(1, 39) + SumLengths(67, book - 1);
}

void ScaleBookPositions(TInt64Array& positions, int32_t standardBook, int64_t moduleBookLength) {
  int32_t standardLength = StandardBookLength(standardBook);
  // A book the module reports as empty has nothing to scale by; its positions
  // stay as they are.
  if (standardLength == 0 || moduleBookLength <= 0) return;
  float factor = static_cast<float>(static_cast<double>(standardLength) / static_cast<double>(moduleBookLength));
  int32_t start = StandardBookStart(standardBook);
  for (int32_t i = 1; i <= positions.Count(); ++i) {
    double scaled = std::round(static_cast<double>(positions.Get(i)) * factor);
    scaled = std::clamp(scaled, static_cast<double>(INT32_MIN), static_cast<double>(INT32_MAX));
    positions.Put(static_cast<int64_t>(start) + static_cast<int32_t>(scaled), i);
  }
}

// ---- graph data ----

void BuildBookPositions(TSearchAllObj& row, const TSearchAllModuleSource& module) {
  int32_t books = std::max<int32_t>(CountListStrings(kStandardBookNamesList), 84);
  auto positions = std::make_unique<TObjectArray>();
  positions->Put(nullptr, books);
  // Only hits whose statistics exist are carried; damaged counts cannot
  // read past either array.
  int32_t hits = std::min(row.fPositions, row.fHitPositions->Count());
  bool withStats = row.fWordStats->GetCount() > 0 && !row.fStandardWordStats && row.fStandardStatsCount == 0;
  std::vector<std::unique_ptr<TWdStatInfoArray>> perBook;
  if (withStats) perBook.resize(static_cast<size_t>(books) + 1);

  int32_t j = 1;
  int64_t bookStart = 0;
  for (int32_t b = 1; b <= module.BookCount(); ++b) {
    int64_t bookEnd = module.BookEnd(b);
    int32_t standard = module.StandardBookOf(b);
    int32_t firstHit = j;
    auto inBook = std::make_unique<TInt64Array>();
    while (j <= hits && row.fHitPositions->Get(j) <= bookEnd) {
      inBook->Add(row.fHitPositions->Get(j) - bookStart);
      ++j;
    }
    int64_t length = bookEnd - bookStart;
    bookStart = bookEnd;
    if (inBook->Count() == 0 || standard < 1 || standard > books) continue;
    ScaleBookPositions(*inBook, standard, length);
    if (auto* existing = static_cast<TInt64Array*>(positions->Get(standard)); existing != nullptr) {
      existing->Append(*inBook);
    } else {
      positions->Put(inBook.release(), standard);
    }
    if (withStats) {
      auto& stats = perBook[static_cast<size_t>(standard)];
      if (!stats) stats = std::make_unique<TWdStatInfoArray>();
      int32_t available = std::min(j, row.fWordStats->GetCount() + 1) - firstHit;
      if (available > 0) stats->CopyRows(*row.fWordStats, firstHit - 1, available, stats->GetCount());
    }
  }
  if (row.fBookPositions) row.fBookPositions->FreeAll();
  row.fBookPositions = std::move(positions);

  if (!withStats) return;
  auto ordered = std::make_unique<TWdStatInfoArray>(row.fWordStats->GetGrowBy());
  for (int32_t b = 1; b <= books; ++b) {
    // These books have no standard length, so their hits count for nothing.
    if (b == 78 || b == 80 || b == 81 || !perBook[static_cast<size_t>(b)]) continue;
    const TWdStatInfoArray& stats = *perBook[static_cast<size_t>(b)];
    ordered->CopyRows(stats, 0, stats.GetCount(), ordered->GetCount());
  }
  row.fStandardStatsCount = ordered->GetCount();
  row.fWordStats = std::move(ordered);
}

namespace {

// Module word numbers already mapped, per word list, for one row.
class TRowWordMap {
 public:
  TRowWordMap(const TSearchAllModuleSource& module, TSearchAllStandardLists& lists, bool alternativeKeys)
      : fModule(module), fLists(lists), fAlternative(alternativeKeys) {}

  void Map(int32_t kind, bool second, int32_t& number) {
    if (number == 0) return;
    bool isEnd = false, isSpecial = false;
    int32_t word = fModule.ClassifyWordCode(kind, second, number, isEnd, isSpecial);
    if (isEnd || isSpecial) {
      number = word;
      return;
    }
    int32_t slot = kind == 0 && second ? 3 : kind;
    std::vector<int32_t>& map = fMaps[slot];
    int32_t size = fModule.WordListSize(kind, second);
    if (map.empty()) map.assign(static_cast<size_t>(std::max(size, 0)) + 1, 0);
    // A code past the module's list names no word; it must not count as one.
    if (word < 1 || word > size) {
      number = 0;
      return;
    }
    int32_t& id = map[static_cast<size_t>(word)];
    if (id == 0) id = Lookup(kind, second, word);
    number = id;
  }

 private:
  int32_t Lookup(int32_t kind, bool second, int32_t word) {
    std::string text = fModule.WordText(kind, second, word);
    bool keyNumbered = fModule.IsKeyNumbered();
    bool unicode = fModule.IsUnicode();
    if (kind == 1 && keyNumbered && fAlternative && !text.empty() && (text[0] == 'G' || text[0] == 'H')) {
      text += "gk";
    }
    if (kind == 0 && keyNumbered && fModule.ScriptCode() != 1) {
      text = fModule.LegacyToUnicode(text);
      unicode = true;
    }
    TSearchAllStandardLists::EKind listKind =
        kind == 1 ? TSearchAllStandardLists::kKeyNumbers
        : kind == 2 ? TSearchAllStandardLists::kLemmas
        : second ? TSearchAllStandardLists::kSecondWords : TSearchAllStandardLists::kWords;
    return fLists.IdFor(listKind, text, unicode, kind == 1 && keyNumbered ? &fModule : nullptr, fAlternative);
  }

  const TSearchAllModuleSource& fModule;
  TSearchAllStandardLists& fLists;
  bool fAlternative;
  std::vector<int32_t> fMaps[4];
};

std::mutex gStandardListsCreation;

}  // namespace

void BuildStandardWordStats(TSearchAllObj& row, const TSearchAllModuleSource& module,
                            std::unique_ptr<TSearchAllStandardLists>& lists) {
  {
    // Rows of one search may be prepared on several threads at once.
    std::lock_guard<std::mutex> hold(gStandardListsCreation);
    if (!lists) lists = std::make_unique<TSearchAllStandardLists>(module.IsUnicode());
  }
  bool alternative = module.IsKeyNumbered() && module.UsesAlternativeKeyScheme();
  if (alternative) row.fKeyScheme = -1;
  int32_t count = std::min(row.fStandardStatsCount, row.fWordStats->GetCount());
  auto copy = std::make_unique<TWdStatInfoArray>(row.fWordStats->GetGrowBy());
  copy->CopyFrom(*row.fWordStats, count);
  TRowWordMap map(module, *lists, alternative);
  TWdStatInfo info;
  ClearWdStatGroupRefs(info);
  for (int32_t n = 1; n <= count; ++n) {
    copy->GetInfo(n, info);
    map.Map(0, false, info.Word);
    map.Map(2, false, info.Lex);
    map.Map(1, false, info.Tag);
    map.Map(1, false, info.Tag2);
    map.Map(2, false, info.Lex2);
    if (info.numVariants > 0) {
      for (int32_t& key : info.variantWds) map.Map(1, false, key);
    }
    if (info.numPhraseWds > 0) {
      for (int32_t& word : info.phraseWds) map.Map(0, true, word);
    }
    copy->Put(info, n);
  }
  FreeWdStatGroupArrays(info);
  row.fStandardWordStats = std::move(copy);
}

void TSearchAllObj::PrepareGraphData(const TSearchAllModuleSource& module,
                                     std::unique_ptr<TSearchAllStandardLists>& lists) {
  if (!fGraphDataWanted) return;
  if (!fBookPositions && fPositionFlag == 0) BuildBookPositions(*this, module);
  if (!fStandardWordStats) BuildStandardWordStats(*this, module, lists);
}

// ---- the shared vocabularies ----

namespace {
std::string Trimmed(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return {};
  size_t b = s.find_last_not_of(" \t\r\n");
  return s.substr(a, b - a + 1);
}

std::string EntryAt(const std::vector<std::string>& list, int32_t id) {
  return id >= 1 && static_cast<size_t>(id) <= list.size() ? list[static_cast<size_t>(id) - 1] : std::string();
}
}  // namespace

const TSearchAllStandardLists::TVocabulary& TSearchAllStandardLists::Vocabulary(EKind kind) const {
  return fVocab[kind >= kWords && kind <= kSecondWords ? kind : kWords];
}

// Known words are found under a shared lock; a new one is looked up again
// and added under the exclusive lock, so two threads meeting the same new
// word agree on a single id.
int32_t TSearchAllStandardLists::IdFor(EKind kind, const std::string& text, bool wordIsUnicode,
                                       const TSearchAllModuleSource* keyModule, bool alternativeKeys) {
  TVocabulary& vocab = fVocab[kind >= kWords && kind <= kSecondWords ? kind : kWords];
  {
    std::shared_lock<std::shared_mutex> look(fLock);
    auto known = vocab.sorted.find(text);
    if (known != vocab.sorted.end()) return known->second;
  }
  std::unique_lock<std::shared_mutex> hold(fLock);
  auto found = vocab.sorted.find(text);
  if (found != vocab.sorted.end()) return found->second;
  vocab.byId.push_back(text);
  int32_t id = static_cast<int32_t>(vocab.byId.size());
  vocab.sorted.emplace(text, id);
  if (kind == kWords) fWordUnicode.push_back(wordIsUnicode);
  if (kind == kKeyNumbers && keyModule != nullptr) {
    bool hebrew = !text.empty() && text[0] == 'H';
    fKeyEntries.resize(static_cast<size_t>(id));
    fKeyHebrew.resize(static_cast<size_t>(id));
    fKeyGreek.resize(static_cast<size_t>(id));
    std::string form = keyModule->KeyForm(text, hebrew);
    fKeyEntries[static_cast<size_t>(id) - 1] = keyModule->KeyEntryText(text);
    (hebrew ? fKeyHebrew : fKeyGreek)[static_cast<size_t>(id) - 1] = form;
    if (!alternativeKeys) {
      std::string trimmed = Trimmed(form);
      if (!trimmed.empty()) (hebrew ? fSortedHebrew : fSortedGreek).emplace(trimmed, id);
    }
  }
  return id;
}

int32_t TSearchAllStandardLists::Count(EKind kind) const {
  std::shared_lock<std::shared_mutex> hold(fLock);
  return static_cast<int32_t>(Vocabulary(kind).byId.size());
}

std::string TSearchAllStandardLists::Text(EKind kind, int32_t id) const {
  std::shared_lock<std::shared_mutex> hold(fLock);
  return EntryAt(Vocabulary(kind).byId, id);
}

bool TSearchAllStandardLists::WordIsUnicode(int32_t id) const {
  std::shared_lock<std::shared_mutex> hold(fLock);
  return id >= 1 && static_cast<size_t>(id) <= fWordUnicode.size() && fWordUnicode[static_cast<size_t>(id) - 1];
}

std::string TSearchAllStandardLists::KeyEntry(int32_t id) const {
  std::shared_lock<std::shared_mutex> hold(fLock);
  return EntryAt(fKeyEntries, id);
}

std::string TSearchAllStandardLists::KeyHebrewForm(int32_t id) const {
  std::shared_lock<std::shared_mutex> hold(fLock);
  return EntryAt(fKeyHebrew, id);
}

std::string TSearchAllStandardLists::KeyGreekForm(int32_t id) const {
  std::shared_lock<std::shared_mutex> hold(fLock);
  return EntryAt(fKeyGreek, id);
}

int32_t TSearchAllStandardLists::KeyIdOfForm(const std::string& form, bool hebrew) const {
  std::shared_lock<std::shared_mutex> hold(fLock);
  const auto& sorted = hebrew ? fSortedHebrew : fSortedGreek;
  auto found = sorted.find(Trimmed(form));
  return found == sorted.end() ? 0 : found->second;
}

TSearchAllStandardLists* TSearchAllStandardLists::Clone() const {
  std::shared_lock<std::shared_mutex> hold(fLock);
  auto* copy = new TSearchAllStandardLists(fUnicode);
  for (int k = 0; k < 4; ++k) copy->fVocab[k] = fVocab[k];
  copy->fKeyEntries = fKeyEntries;
  copy->fKeyHebrew = fKeyHebrew;
  copy->fKeyGreek = fKeyGreek;
  copy->fSortedHebrew = fSortedHebrew;
  copy->fSortedGreek = fSortedGreek;
  copy->fWordUnicode = fWordUnicode;
  return copy;
}
