#include "windows/search/hit_list.h"

#include "foundation/char_array.h"
#include "foundation/utf8_chars.h"
#include "modules/text/display_list.h"
#include "modules/text/proto_version.h"
#include "modules/text/ref_list.h"
#include "modules/text/word_group.h"
#include "panes/browse/word_stat_arrays.h"
#include "panes/core/pane_text_elements.h"

namespace {

constexpr int16_t kArabicLanguage = 7;

// One character on: the UTF-8 sequence length in a Unicode text, else a byte.
int32_t StepOffset(int32_t offset, const TCharArray* text, bool unicode) {
  if (!unicode || text == nullptr) return offset + 1;
  return offset + UTF8CharLength(text->GetByte(offset));
}

}  // namespace

THitList::THitList(TProtoVersion* module, TDisplayList* directory)
    : fPositions(std::make_unique<TInt64Array>(kGrowBy)),
      fStarts(std::make_unique<TInt64Array>(kGrowBy)),
      fWords(std::make_unique<TWdStatInfoArray>(kGrowBy)),
      fModule(module),
      fDirectory(directory) {}

THitList::~THitList() = default;

void THitList::Reset(TProtoVersion* module, TDisplayList* directory) {
  fModule = module;
  fDirectory = directory;
  fCount = 0;
  fPositions->Truncate(0);
  fWords->Clear();
  fStartCount = 0;
  fStarts->Truncate(0);
}

void THitList::AddHitWord(const TWdStatInfo& words, int64_t position) {
  // Hits arrive nearly sorted, so the scan from the end is short.
  int32_t i = fCount;
  while (i > 0 && fPositions->Get(i) > position) --i;
  if (i >= 1 && fPositions->Get(i) == position) return;
  ++fCount;
  fPositions->Insert(position, i + 1);
  fWords->Insert(words, i + 1);
}

void THitList::AddHitStart(int64_t position) {
  ++fStartCount;
  int32_t n = fStartCount;
  fStarts->Put(position, n);
  while (n > 1 && fStarts->Get(n - 1) > position) {
    fStarts->Put(fStarts->Get(n - 1), n);
    --n;
  }
  fStarts->Put(position, n);
}

void THitList::AssignFromRefList(const TProtoRefList& list) {
  fCount = std::max(list.GetCount(), 0);
  fPositions->Truncate(0);
  for (int32_t n = 1; n <= fCount; ++n) fPositions->Add(list.RefAt(n));
}

void THitList::TrimArabicRange(const TCharArray& text, int32_t textLength, int32_t& start, int32_t& end) {
  while (start > 0) {
    int32_t p = start;
    StepUTF8Pos(p, textLength, text, true);
    if (p == start || IsBreakCharAt(p, text, true)) break;
    start = p;
  }
  int32_t p = end;
  StepUTF8Pos(p, textLength, text, true);
  while (p < textLength - 1 && !IsBreakCharAt(p, text, true)) {
    int32_t before = p;
    StepUTF8Pos(p, textLength, text, false);
    if (p == before) break;
  }
  StepUTF8Pos(p, textLength, text, false);
  end = p;
}

void THitList::MarkVerseHits(int32_t charBase, int32_t verseIndex, int64_t firstWord, int64_t lastWord,
                             TBoldHit& ranges, const TIntArray* table, const TIntArray* starts) {
  if (fCount <= 0) {
    fWalkCursor = 1;
    return;
  }
  bool stepping = false, unicode = false, arabic = false;
  if (fModule != nullptr) {
    stepping = fModule->fDisplay > 0 && (fModule->GetFlags() & 1) == 0 && !fModule->IsToolModule();
    unicode = (fModule->fDisplay & 4) != 0 || fModule->IsUnicode();
    arabic = fModule->fLang == kArabicLanguage;
  }

  std::unique_ptr<TIntArray> ownTable;
  std::unique_ptr<TCharArray> text;
  int32_t textLength = 0;
  if (table == nullptr) {
    if (fDirectory == nullptr) return;
    bool err = false;
    int32_t count = 0;
    TIntArray* read = nullptr;
    fDirectory->ReadEntryBytes(read, verseIndex - 1, err, count);
    ownTable.reset(read);
    if (err || read == nullptr) return;  // no ranges for a verse that cannot be read
    table = read;
  }
  // Stepping over whole characters and Arabic widening need the verse's bytes,
  // also when the caller brought the table.
  if (unicode && (stepping || arabic) && fDirectory != nullptr) {
    bool err = false;
    text = std::make_unique<TCharArray>();
    fDirectory->ReadEntryText(int64_t{verseIndex} - 32767, *text, err, textLength);
    if (err) {
      text.reset();
      textLength = 0;
    }
  }

  // The first hit at or after the verse's first word, found by halving: a
  // pane that jumps far through a large result costs no walk over the hits
  // in between.
  int32_t low = 1, high = fCount + 1;
  while (low < high) {
    const int32_t mid = low + (high - low) / 2;
    if (fPositions->Get(mid) < firstWord) low = mid + 1;
    else high = mid;
  }
  fWalkCursor = low;

  const TCharArray* bytes = text.get();
  auto extent = [&](int64_t w, int32_t& start, int32_t& end) {
    end = table->Get(static_cast<int32_t>(w)) - 1;
    if (starts != nullptr) {
      // Known word starts give the word's characters as they stand.
      start = starts->Get(static_cast<int32_t>(w));
      return;
    }
    start = w == 1 ? 0 : table->Get(static_cast<int32_t>(w - 1)) - 1;
    if (stepping) {
      start = StepOffset(start, bytes, unicode);
      end = StepOffset(end, bytes, unicode);
    }
  };
  while (fWalkCursor <= fCount && fPositions->Get(fWalkCursor) <= lastWord) {
    // Null hits and syntax hits are shown by other means.
    const bool plain = fWalkCursor > fWords->GetCount() ||
                       (fWords->GetNullHitChar(fWalkCursor) == 32 && fWords->GetSyntaxLength(fWalkCursor) == 0);
    if (plain) {
      int64_t w = fPositions->Get(fWalkCursor) - firstWord + 1;
      if (w >= 1 && w <= table->Count() && (starts == nullptr || w <= starts->Count())) {
        int32_t start = 0, end = 0;
        extent(w, start, end);
        // An empty word takes the extent of the nearest non-empty one before it.
        while (end <= start && w > 1) {
          --w;
          extent(w, start, end);
        }
        if (end > start) {
          if (arabic && text != nullptr) TrimArabicRange(*text, textLength, start, end);
          ranges.AddHit(charBase + start, charBase + end);
        }
      }
    }
    ++fWalkCursor;
  }
}

void THitList::MarkEntryHits(TBoldHit& ranges, int32_t entryIndex, int32_t charBase, int64_t stride,
                             const TIntArray* table) {
  if (fCount <= 0 || stride <= 0) return;
  if (fWalkCursor > fCount || fWalkCursor < 1) fWalkCursor = 1;
  for (;;) {
    const int64_t q = fPositions->Get(fWalkCursor) / stride;
    const bool stop = q >= entryIndex || fWalkCursor >= fCount;
    ++fWalkCursor;
    if (stop) break;
  }
  if (fWalkCursor > fCount) fWalkCursor = fCount;
  while (fPositions->Get(fWalkCursor) / stride >= entryIndex) {
    if (fWalkCursor <= 1) {
      --fWalkCursor;
      break;
    }
    --fWalkCursor;
  }
  ++fWalkCursor;

  std::unique_ptr<TIntArray> ownTable;
  if (table == nullptr) {
    if (fDirectory == nullptr) return;
    bool err = false;
    int32_t count = 0;
    TIntArray* read = nullptr;
    fDirectory->ReadEntryBytes(read, entryIndex - 1, err, count);
    ownTable.reset(read);
    if (err || read == nullptr) return;
    table = read;
  }
  while (fWalkCursor <= fCount && fPositions->Get(fWalkCursor) / stride <= entryIndex) {
    const int64_t w = fPositions->Get(fWalkCursor) % stride;
    if (w >= 1 && w <= table->Count()) {
      const int32_t start = w == 1 ? 0 : table->Get(static_cast<int32_t>(w - 1));
      const int32_t end = table->Get(static_cast<int32_t>(w));
      if (end > start) ranges.AddHit(charBase + start, charBase + end);
    }
    ++fWalkCursor;
  }
}
