#include "modules/tools/tool_refs.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <set>

#include "foundation/typed_arrays.h"
#include "framework/application/application.h"
#include "modules/text/module_blocks.h"
#include "modules/text/proto_version.h"
#include "modules/text/word_group.h"
#include "documents/dialog_kinds/progress_dialogs.h"
#include "platform/text/text_services.h"
#include "modules/text/word_list.h"
#include "modules/tools/helps_display_list.h"
#include "modules/tools/helps_version.h"
#include "platform/data/byte_buffer.h"
#include "platform/files/file.h"
#include "platform/files/file_fields.h"

namespace {

constexpr int64_t kLargeReadBytes = 20000;
constexpr int32_t kMaxPageNumber = 7999;
constexpr int32_t kMaxLabelLength = 8;
constexpr int32_t kMaxLabelPositions = 100;

std::vector<int64_t> Items(const TProtoRefList& list) {
  std::vector<int64_t> values;
  values.reserve(static_cast<size_t>(std::max(list.fCount, 0)));
  for (int32_t n = 1; n <= list.fCount; ++n) values.push_back(list.Item(n));
  return values;
}

int32_t PositionsPerArticle(const TProtoModule* module) {
  const auto* tool = dynamic_cast<const THelpsVersion*>(module);
  return tool != nullptr && tool->fPositionsPerArticle > 0 ? tool->fPositionsPerArticle : 1;
}

// The last display entry of an article.
int32_t ArticleLastEntry(const THelpsVersion* tool, int32_t article) {
  if (article < tool->fArticleCount) return tool->fArticleStart->Get(article + 1) - 1;
  return tool->fDisplayList ? tool->fDisplayList->fEntryCount : 0;
}

// Words through entry e (the running total of the display list; 0 before 1).
int32_t WordsThrough(const THelpsVersion* tool, int32_t e) {
  const TLongIntArray* table = tool->fDisplayList ? tool->fDisplayList->fWordTable.get() : nullptr;
  if (table == nullptr || e < 1) return 0;
  return table->Get(std::min(e, table->Count()));
}

}  // namespace

// ---- ranges ----

bool TToolsRange::FindRange(int32_t article, int32_t& n) const {
  n = 0;
  for (int32_t i = 1; i <= GetPairCount(); ++i) {
    if (GetFirst(i) > article) return false;
    if (article <= GetSecond(i)) {
      n = i;
      return true;
    }
  }
  return false;
}

bool TToolsRange::SameRange(int32_t a, int32_t b) const {
  int32_t na = 0, nb = 0;
  return FindRange(a, na) && FindRange(b, nb) && na == nb;
}

bool TToolsRange::Overlaps(int32_t a, int32_t b, bool& inside) const {
  inside = false;
  for (int32_t i = 1; i <= GetPairCount(); ++i) {
    const int32_t first = GetFirst(i);
    const int32_t last = GetSecond(i);
    if (first > b) return false;
    if (first <= a && b <= last) {
      inside = true;
      return true;
    }
    if ((a <= first && last <= b) || (first <= a && a <= last) || (first <= b && b <= last)) return true;
  }
  return false;
}

void TToolsRange::AddRange(int32_t first, int32_t last) {
  // Ranges are ascending: the new one goes before the first that starts
  // after it, and only its neighbours can merge with it.
  int32_t lo = 1, hi = GetPairCount() + 1;
  while (lo < hi) {
    const int32_t mid = lo + (hi - lo) / 2;
    if (GetFirst(mid) > first) {
      hi = mid;
    } else {
      lo = mid + 1;
    }
  }
  int32_t at = lo;
  InsertPair(first, last, at);
  if (at > 1 && GetFirst(at) <= GetSecond(at - 1) + 1) {
    PutSecond(std::max(GetSecond(at - 1), GetSecond(at)), at - 1);
    DeletePair(at);
    --at;
  }
  while (at < GetPairCount() && GetFirst(at + 1) <= GetSecond(at) + 1) {
    PutSecond(std::max(GetSecond(at), GetSecond(at + 1)), at);
    DeletePair(at + 1);
  }
}

void TToolsRange::RemoveRange(int32_t first, int32_t last) {
  int32_t n = 0;
  if (!FindRange(first, n)) return;
  const int32_t start = GetFirst(n);
  const int32_t end = GetSecond(n);
  if (start == first && end == last) {
    DeletePair(n);
  } else if (start == first) {
    PutFirst(last + 1, n);
  } else if (end == last) {
    PutSecond(first - 1, n);
  } else if (start < first && last < end) {
    PutSecond(first - 1, n);
    InsertPair(last + 1, end, n + 1);
  }
}

// ---- reference lists ----

THelpsRefList::THelpsRefList(TProtoModule* module) : TProtoRefList(module, false) {
  fParallel = module != nullptr && module->IsParallelModule();
}

int32_t THelpsRefList::GetCount() const {
  const auto* tool = dynamic_cast<const TProtoVersion*>(fModule);
  if (tool != nullptr && tool->HasLoadError()) return 1;
  if (!fEntireModule) return fCount;
  return ModuleUnitCount();
}

int64_t THelpsRefList::GetRef(int32_t n, bool absolute) const {
  if (!fEntireModule) {
    if (n < 1 || n > fCount) return 0;
    return Item(n) + (absolute && !fParallel ? kRefBase : 0);
  }
  return !fParallel && !absolute ? n - kRefBase : n;
}

int32_t THelpsRefList::Multiplier() const {
  return fToolValue > 0 ? fToolValue : PositionsPerArticle(fModule);
}

void AppendRef(THelpsRefList& list, int64_t value) {
  std::vector<int64_t> values = Items(list);
  values.push_back(value);
  list.SetItems(values);
}

void AppendRefs(THelpsRefList& list, const THelpsRefList& other) {
  if (other.fCount <= 0) return;
  std::vector<int64_t> values = Items(list);
  for (int64_t v : Items(other)) values.push_back(v);
  list.SetItems(values);
}

void RemoveRefs(THelpsRefList& list, const THelpsRefList& other) {
  const std::vector<int64_t> gone = Items(other);
  const std::set<int64_t> remove(gone.begin(), gone.end());
  std::vector<int64_t> kept;
  for (int64_t v : Items(list)) {
    if (remove.count(v) == 0) kept.push_back(v);
  }
  list.SetItems(kept);
}

void ExpandRanges(THelpsRefList& list, const TToolsRange& ranges) {
  const int64_t m = list.Multiplier();
  std::vector<int64_t> values;
  for (int32_t n = 1; n <= ranges.GetCount(); ++n) {
    int32_t first = 0, last = 0;
    ranges.GetRange(n, first, last);
    for (int64_t a = first; a <= last; ++a) values.push_back(a * m);
  }
  list.fEntireModule = false;
  list.SetItems(values);
}

void RestrictToRanges(THelpsRefList& list, const TToolsRange& ranges) {
  if (list.fEntireModule) {
    ExpandRanges(list, ranges);
    return;
  }
  const int64_t m = list.Multiplier();
  std::vector<int64_t> kept;
  int32_t r = 1;
  for (int64_t v : Items(list)) {
    const int64_t article = v / m;
    while (r <= ranges.GetCount() && ranges.GetSecond(r) < article) ++r;
    if (r > ranges.GetCount()) break;
    if (ranges.GetFirst(r) <= article) kept.push_back(v);
  }
  list.SetItems(kept);
}

void CombineRefLists(THelpsRefList& list, const THelpsRefList& other, bool exclude, int32_t upper,
                     int32_t lower, bool useDistance, bool otherFirst, bool listFirst) {
  if (list.fEntireModule || other.fEntireModule) {
    if (!exclude) {
      if (!other.fEntireModule) list.Assign(other);
    } else if (other.fEntireModule) {
      list.Clear(false);
    }
    return;
  }
  if (list.fCount == 0) return;
  if (other.fCount == 0) {
    if (!exclude) list.Clear(false);
    return;
  }
  if (list.fWide != other.fWide) return;
  const int64_t m = list.Multiplier();
  const std::vector<int64_t> mine = Items(list);
  const std::vector<int64_t> theirs = Items(other);
  auto passes = [&](int64_t offset, int64_t otherOffset) {
    if (useDistance) {
      const int64_t d = std::llabs(offset - otherOffset);
      if (upper < 1 ? d > lower : (d < lower || d > upper)) return false;
    }
    if (listFirst && !(offset < otherOffset)) return false;
    if (otherFirst && !(otherOffset < offset)) return false;
    return true;
  };
  std::vector<int64_t> result;
  std::set<int64_t> pending;
  int64_t pendingArticle = -1;
  size_t j = 0;
  for (int64_t ref : mine) {
    const int64_t article = ref / m;
    const int64_t offset = ref % m;
    if (article != pendingArticle) {
      result.insert(result.end(), pending.begin(), pending.end());
      pending.clear();
      pendingArticle = article;
    }
    while (j < theirs.size() && theirs[j] / m < article) ++j;
    bool any = false;
    for (size_t k = j; k < theirs.size() && theirs[k] / m == article; ++k) {
      if (!passes(offset, theirs[k] % m)) continue;
      any = true;
      if (!exclude) pending.insert(theirs[k]);
    }
    if (any != exclude) pending.insert(ref);
  }
  result.insert(result.end(), pending.begin(), pending.end());
  list.SetItems(result);
}

void ArticleWordCount(THelpsVersion* tool, int32_t article, bool& err, int32_t& count) {
  count = 0;
  if (tool == nullptr || !tool->fArticleStart || !tool->fDisplayList || article < 1 ||
      article > tool->fArticleCount) {
    err = true;
    return;
  }
  const int32_t first = tool->fArticleStart->Get(article);
  const int32_t last = ArticleLastEntry(tool, article);
  count = 1 + (last >= first ? WordsThrough(tool, last) - WordsThrough(tool, first - 1) : 0);
}

void FilterByWordOffset(THelpsRefList& list, int32_t mode, bool invert, bool& err, int32_t upper,
                        int32_t lower) {
  auto* tool = dynamic_cast<THelpsVersion*>(list.fModule);
  if (tool == nullptr) return;
  const int64_t m = list.Multiplier();
  std::vector<int64_t> kept;
  int64_t countedArticle = -1;
  int32_t articleWords = 0;
  for (int64_t ref : Items(list)) {
    if (err) break;
    const int64_t article = ref / m;
    const int64_t offset = ref % m;
    int64_t c = offset;
    if (mode != 5) {
      if (article != countedArticle) {
        ArticleWordCount(tool, static_cast<int32_t>(article), err, articleWords);
        countedArticle = article;
      }
      c = articleWords - offset;
    }
    bool pass = upper < 1 ? c <= lower : (lower <= c && c <= upper);
    if (invert) pass = !pass;
    if (pass) kept.push_back(ref);
  }
  if (!err) list.SetItems(kept);
}

EPageWord ClassifyPageWord(const std::string& word) {
  if (word.empty()) return EPageWord::kNone;
  const char c = word.front();
  if (std::isdigit(static_cast<unsigned char>(c))) {
    std::string digits = word;
    const char tail = digits.back();
    if (tail == 'A' || tail == 'B' || tail == 'a' || tail == 'b') digits.pop_back();
    int32_t number = 0;
    auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (ec != std::errc() || ptr != digits.data() + digits.size()) return EPageWord::kNone;
    return number >= 1 && number <= kMaxPageNumber ? EPageWord::kNumber : EPageWord::kNone;
  }
  if (std::string_view("CILVXcilvx").find(c) != std::string_view::npos &&
      word.size() < static_cast<size_t>(kMaxLabelLength)) {
    return EPageWord::kLabel;
  }
  return EPageWord::kNone;
}

// ---- word index ----

THelpsIndexList::THelpsIndexList(TProtoVersion* tool, bool hasFile, bool& err)
    : fTool(tool), fHasFile(hasFile && tool != nullptr && tool->fFromFile != nullptr) {
  if (!fHasFile || err) return;
  int32_t wordCount = 0, positionCount = 0;
  SkipTFileCountedBlock(tool->fFromFile, 4, wordCount, fStartPos, err);
  SkipTFileCountedBlock(tool->fFromFile, 4, positionCount, fPositionsPos, err);
  fWordCount = wordCount;
  fPositionCount = positionCount;
}

THelpsIndexList::~THelpsIndexList() = default;

bool THelpsIndexList::ReadWordRefs(int32_t n, THelpsRefList& list) {
  TFile* file = fHasFile ? fTool->fFromFile : nullptr;
  int32_t start = 0;
  int32_t count = 0;
  bool err = false;
  if (file != nullptr && n >= 1 && n <= fWordCount) {
    const TLongIntArray* starts = GetStartTable(err);
    if (!err) start = starts->Get(n);
    if (start != 0) {
      // A word's positions end where the next word that has any begins; a
      // following word without positions does not cut them short.
      int32_t next = fPositionCount + 1;
      for (int32_t m = n + 1; m <= fWordCount; ++m) {
        if (starts->Get(m) != 0) {
          next = starts->Get(m);
          break;
        }
      }
      count = next - start;
    }
  }
  if (err) return false;
  list.Clear(false);
  if (count == 0) return true;
  // Starts come from the file: the run must lie inside the positions block.
  if (start < 1 || count < 0 || int64_t{start} - 1 + count > fPositionCount) return false;
  if (int64_t{count} * 4 > kLargeReadBytes &&
      !CheckMemoryOK(TheApplication(), nullptr,
                     static_cast<int32_t>((int64_t{count} * 4 + kLargeReadBytes) / 1024 + 1))) {
    return false;
  }
  TByteBuffer block;
  ReadModuleBlockAt(file, block, fPositionsPos + int64_t{start - 1} * 4, int64_t{count} * 4, err);
  if (err) return false;
  std::vector<int64_t> values;
  values.reserve(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) values.push_back(block.GetInt32(i * 4, file->fSwap));
  list.SetItems(values);
  return true;
}

namespace {

void ReadWholeTable(TFile* file, int64_t pos, int32_t count, std::unique_ptr<TLongIntArray>& table, bool& err) {
  if (table || err) return;
  if (file == nullptr) {
    table = std::make_unique<TLongIntArray>();
    return;
  }
  TByteBuffer block;
  ReadModuleBlockAt(file, block, pos, int64_t{count} * 4, err);
  if (err) return;
  table = std::make_unique<TLongIntArray>();
  if (count > 0) block.GetLongIntArray(0, 1, count, file->fSwap, *table);
}

}  // namespace

const TLongIntArray* THelpsIndexList::GetStartTable(bool& err) {
  ReadWholeTable(fHasFile ? fTool->fFromFile : nullptr, fStartPos, fWordCount, fStartTable, err);
  return fStartTable.get();
}

const TLongIntArray* THelpsIndexList::GetAllPositions(bool& err) {
  ReadWholeTable(fHasFile ? fTool->fFromFile : nullptr, fPositionsPos, fPositionCount, fPositions, err);
  return fPositions.get();
}

void THelpsIndexList::BuildPageIndex(TProtoWordList* words) {
  fPageEntries = std::make_unique<TLongIntArray>();
  fPageWords = std::make_unique<TLongIntArray>();
  auto* tool = dynamic_cast<THelpsVersion*>(fTool);
  bool err = false;
  const TLongIntArray* starts = GetStartTable(err);
  const TLongIntArray* positions = GetAllPositions(err);
  if (err || tool == nullptr || !tool->fArticleStart || words == nullptr) return;
  std::vector<int32_t> offsets;  // parallel to the page entries
  const int32_t m = tool->fPositionsPerArticle;
  for (int32_t w = 1; w <= std::min(fWordCount, words->GetCount()); ++w) {
    std::string text;
    words->ReadWord(w, text);
    const EPageWord kind = ClassifyPageWord(text);
    if (kind == EPageWord::kNone) continue;
    const int32_t first = starts->Get(w);
    if (first == 0) continue;
    int32_t end = fPositionCount + 1;
    for (int32_t next = w + 1; next <= fWordCount; ++next) {
      if (starts->Get(next) != 0) {
        end = starts->Get(next);
        break;
      }
    }
    if (kind == EPageWord::kLabel && end - 1 - first >= kMaxLabelPositions) continue;
    for (int32_t p = first; p < end && p <= positions->Count(); ++p) {
      const int32_t position = positions->Get(p);
      const int32_t article = position / m;
      const int32_t offset = position % m;
      if (article < 1 || article > tool->fArticleCount) continue;
      const int32_t firstEntry = tool->fArticleStart->Get(article);
      const int32_t lastEntry = ArticleLastEntry(tool, article);
      int32_t e = firstEntry;
      while (e < lastEntry && WordsThrough(tool, e) - WordsThrough(tool, firstEntry - 1) < offset) ++e;
      if (e <= 1) continue;
      int32_t at = 0;
      if (fPageEntries->FindSorted(e, at)) {
        const int32_t stored = offsets[static_cast<size_t>(at - 1)];
        const int32_t apart = std::abs(stored - offset);
        if ((apart == 2 && offset < stored) || (apart != 2 && offset > stored)) {
          fPageWords->Put(w, at);
          offsets[static_cast<size_t>(at - 1)] = offset;
        }
      } else {
        fPageEntries->Insert(e, at);
        fPageWords->Insert(w, at);
        offsets.insert(offsets.begin() + (at - 1), offset);
      }
    }
  }
}

void THelpsIndexList::FindPageLabel(TProtoWordList* words, int32_t entry, int32_t& word, std::string& label) {
  word = 0;
  label.clear();
  if (words == nullptr) return;
  bool err = false;
  words->EnsureLoaded(err);
  if (err) return;
  if (!fPageEntries) BuildPageIndex(words);
  int32_t at = 0;
  if (!fPageEntries->FindSorted(entry, at) && at > 1) --at;
  if (at < 1 || at > fPageWords->Count()) return;
  word = fPageWords->Get(at);
  words->ReadWord(word, label);
}

namespace {

class TDialogSearchProgress : public TToolSearchProgress {
 public:
  explicit TDialogSearchProgress(int16_t message) : fDialog(TProgressDlg::Create(message, false)) {}
  ~TDialogSearchProgress() override {
    if (fDialog != nullptr) fDialog->CloseDialog(false);
  }
  bool ShowOK(int32_t done, int32_t total) override {
    return fDialog == nullptr || fDialog->ShowProgressOK(done, total, true);
  }

 private:
  TProgressDlg* fDialog;
};

constexpr int16_t kSearchProgressMessage = 40;
constexpr int16_t kIndexProgressMessage = 51;

std::unique_ptr<TToolSearchProgress> OpenDialogProgress() {
  return std::make_unique<TDialogSearchProgress>(kSearchProgressMessage);
}
std::unique_ptr<TToolSearchProgress> OpenIndexProgress() {
  return std::make_unique<TDialogSearchProgress>(kIndexProgressMessage);
}

// The word numbers of hits that may hold compressed runs (-first, last).
std::vector<int32_t> ExpandHits(const TLongIntArray& hits) {
  std::vector<int32_t> words;
  for (int32_t i = 1; i <= hits.Count(); ++i) {
    const int32_t v = hits.Get(i);
    if (v < 0 && i < hits.Count()) {
      const int32_t last = hits.Get(++i);
      for (int32_t w = -v; w <= last; ++w) words.push_back(w);
    } else {
      words.push_back(v);
    }
  }
  return words;
}

constexpr uint32_t kRefsProgressDelayTicks = 90;
constexpr size_t kProgressWordStep = 10;

}  // namespace

TToolSearchProgressFactory gToolSearchProgressFactory = OpenDialogProgress;
TToolSearchProgressFactory gToolIndexProgressFactory = OpenIndexProgress;
TToolSearchTicks gToolSearchTicks = TickCount60;

void THelpsIndexList::SearchWords(const TWdGroup& group, THelpsRefList& result, bool& cancelled, bool& ok,
                                  const TToolsRange* ranges) {
  cancelled = false;
  const bool exact = group.fFlag1;
  THelpsRefList excluded(fTool);
  if (exact) {
    THelpsRefList one(fTool);
    for (int32_t word : ExpandHits(group.fSecondHits)) {
      if (!ReadWordRefs(word, one)) break;
      excluded.AddList(one);
    }
  }
  result.Clear(false);
  ok = true;
  const uint32_t start = gToolSearchTicks != nullptr ? gToolSearchTicks() : 0;
  std::unique_ptr<TToolSearchProgress> progress;
  const std::vector<int32_t> words = ExpandHits(group.fHits);
  THelpsRefList scratch(fTool);
  for (size_t i = 0; i < words.size() && ok; ++i) {
    THelpsRefList& into = i == 0 ? result : scratch;
    if (!ReadWordRefs(words[i], into)) {
      ok = false;
      break;
    }
    if (exact) RemoveRefs(into, excluded);
    if (ranges != nullptr && ranges->HasRanges()) RestrictToRanges(into, *ranges);
    if (i > 0) result.AddList(scratch);
    if (progress == nullptr && gToolSearchTicks != nullptr && gToolSearchProgressFactory != nullptr &&
        gToolSearchTicks() - start >= kRefsProgressDelayTicks)
      progress = gToolSearchProgressFactory();
    if (progress != nullptr && (i + 1) % kProgressWordStep == 0 &&
        !progress->ShowOK(static_cast<int32_t>(i + 1), static_cast<int32_t>(words.size()))) {
      cancelled = true;
      ok = false;
    }
  }
}
