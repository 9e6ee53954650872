#include "panes/panetext/verse_range_mapping.h"

#include <algorithm>
#include <unordered_map>

#include "modules/text/ref_list.h"
#include "modules/text/verse_match.h"
#include "modules/text/verse_table.h"
#include "modules/text/version.h"
#include "panes/core/proto_pane.h"
#include "panes/core/proto_pane_doc.h"

namespace {

constexpr int32_t kBase = 32767;

int32_t LastVerseBeforeBook(const TVsTable& table, int32_t book) {
  return book <= 1 ? -kBase : table.fBookVerseEnds.Get(book - 1);
}

int32_t BookOf(const TVsTable& table, int32_t verse) {
  int32_t book = 0;
  table.GetBookOfVerse(static_cast<int16_t>(verse), book);
  return book;
}

void ChapterBounds(const TVsTable& table, int32_t verse, int32_t& first, int32_t& last) {
  int32_t chapter = 0;
  table.GetChapterOfVerse(static_cast<int16_t>(verse), chapter);
  first = (chapter <= 1 ? -kBase : table.fChapterVerseEnds.Get(chapter - 1)) + 1;
  last = table.fChapterVerseEnds.Get(chapter);
}

int32_t MatchCount(const TVsMatch* match, int32_t book) {
  const TBookMatchRec* rec = match != nullptr ? match->BookMatch(book) : nullptr;
  return rec != nullptr ? rec->numMatch : 0;
}

bool HasMatchTable(const TVsMatch* match, int32_t book) {
  const TBookMatchRec* rec = match != nullptr ? match->BookMatch(book) : nullptr;
  return rec != nullptr && rec->match != nullptr && rec->match->Count() > 0;
}

// The main text's first and last verse of the list; false for a list with a gap.
bool ListRange(const TProtoRefList& list, const TVersion& main, int32_t& first, int32_t& last) {
  if (list.fEntireModule || list.fCount == 0) {
    first = 1 - kBase;
    last = main.fVsTable->GetVerseCount() - kBase;
    return last >= first;
  }
  bool any = false;
  for (int32_t n = 1; n <= list.fCount; ++n) {
    const int64_t ref = list.Item(n);
    if (ref >= kBase) continue;
    if (!any) {
      first = static_cast<int32_t>(ref);
    } else if (ref != int64_t{last} + 1) {
      return false;
    }
    last = static_cast<int32_t>(ref);
    any = true;
  }
  return any;
}

// Collects, in the text's order, the main text's verse of every verse of the
// text's books in the range, or its extra reference where the main text lacks it.
void CollectTextVerses(const TVersion& main, const TVersion& text, int32_t first, int32_t last,
                       std::vector<int64_t>& collected, bool& error) {
  const TVsTable& mainTable = *main.fVsTable;
  const TVsTable& textTable = *text.fVsTable;
  const TVsMatch* mainMatch = main.fVsMatch.get();
  const TVsMatch* textMatch = text.fVsMatch.get();
  const int32_t firstBook = BookOf(mainTable, first), lastBook = BookOf(mainTable, last);
  for (int32_t book = firstBook; book <= lastBook && book >= 1; ++book) {
    const int32_t code = mainMatch != nullptr ? mainMatch->CanonOfBook(book) : book;
    int32_t textBook = textMatch != nullptr ? textMatch->BookOfCanon(code) : code;
    if (textBook < 1 || textBook > textTable.fBookCount) continue;
    const int32_t mainCount = MatchCount(mainMatch, book), textCount = MatchCount(textMatch, textBook);
    if (!HasMatchTable(mainMatch, book) && !HasMatchTable(textMatch, textBook)) continue;
    if (mainCount < 1 || textCount < 1) continue;
    if (static_cast<double>(std::min(mainCount, textCount)) / std::max(mainCount, textCount) <= kMappedBookCountRatio)
      continue;
    const int32_t bookFirst = LastVerseBeforeBook(textTable, textBook) + 1;
    const int32_t bookLast = textTable.fBookVerseEnds.Get(textBook);
    if (bookLast < bookFirst) {
      error = true;
      return;
    }
    int32_t start = bookFirst, end = bookLast;
    const int32_t mainBookFirst = LastVerseBeforeBook(mainTable, book) + 1;
    const int32_t mainBookLast = mainTable.fBookVerseEnds.Get(book);
    if (book == firstBook) {
      bool found = false;
      for (int32_t v = first; v <= std::min(last, mainBookLast) && !found; ++v) {
        int32_t converted = 0;
        found = TVersion::ConvertVerseByMatch(&main, v, &text, converted) && converted >= bookFirst &&
                converted <= bookLast;
        if (found) start = converted;
      }
      if (!found) continue;
      if (mainTable.IsFirstVerseOfChapter(static_cast<int16_t>(first))) {
        int32_t chapterLast = 0;
        ChapterBounds(textTable, start, start, chapterLast);
      }
    }
    if (book == lastBook) {
      bool found = false;
      for (int32_t v = last; v >= std::max(first, mainBookFirst) && !found; --v) {
        int32_t converted = 0;
        found = TVersion::ConvertVerseByMatch(&main, v, &text, converted) && converted >= bookFirst &&
                converted <= bookLast;
        if (found) end = converted;
      }
      if (!found) continue;
      if (mainTable.IsLastVerseOfChapter(static_cast<int16_t>(last))) {
        int32_t chapterFirst = 0;
        ChapterBounds(textTable, end, chapterFirst, end);
      }
    }
    start = std::max(start, bookFirst);
    end = std::min(end, bookLast);
    const TBookMatchRec* rec = textMatch != nullptr ? textMatch->BookMatch(textBook) : nullptr;
    const int32_t tableSize =
        rec != nullptr && rec->match != nullptr ? std::min<int32_t>(rec->numMatch, rec->match->Count()) : 0;
    const int32_t textCode = textMatch != nullptr ? textMatch->CanonOfBook(textBook) : textBook;
    for (int32_t v = start; v <= end; ++v) {
      int32_t converted = 0;
      if (TVersion::ConvertVerseByMatch(&text, v, &main, converted)) {
        collected.push_back(converted);
        continue;
      }
      int32_t position = v - (bookFirst - 1);
      if (position <= tableSize) position = rec->match->Get(position);
      collected.push_back(int64_t{textCode} * kBase + position);
    }
  }
}

// The list as a chain that takes insertions next to any entry in constant time.
class TRefChain {
 public:
  explicit TRefChain(const TProtoRefList& list) {
    fNodes.reserve(static_cast<size_t>(list.fCount) + 64);
    for (int32_t n = 1; n <= list.fCount; ++n) InsertAfter(fTail, list.Item(n));
  }
  // The node of the value, -1 when the list does not hold it.
  int32_t Find(int64_t value) const {
    auto at = fIndex.find(value);
    return at != fIndex.end() ? at->second : -1;
  }
  // after -1 inserts at the head.
  int32_t InsertAfter(int32_t after, int64_t value) {
    const auto node = static_cast<int32_t>(fNodes.size());
    const int32_t next = after < 0 ? fHead : fNodes[static_cast<size_t>(after)].next;
    fNodes.push_back(TNode{value, after, next});
    if (after < 0) {
      fHead = node;
    } else {
      fNodes[static_cast<size_t>(after)].next = node;
    }
    if (next < 0) {
      fTail = node;
    } else {
      fNodes[static_cast<size_t>(next)].previous = node;
    }
    fIndex.emplace(value, node);
    return node;
  }
  int32_t Previous(int32_t node) const { return fNodes[static_cast<size_t>(node)].previous; }
  std::vector<int64_t> Values() const {
    std::vector<int64_t> values;
    values.reserve(fNodes.size());
    for (int32_t n = fHead; n >= 0; n = fNodes[static_cast<size_t>(n)].next)
      values.push_back(fNodes[static_cast<size_t>(n)].value);
    return values;
  }

 private:
  struct TNode {
    int64_t value;
    int32_t previous;
    int32_t next;
  };
  std::vector<TNode> fNodes;
  std::unordered_map<int64_t, int32_t> fIndex;
  int32_t fHead = -1;
  int32_t fTail = -1;
};

}  // namespace

int32_t MapRangeToTexts(TProtoRefList& list, const TVersion& main, const std::vector<const TVersion*>& texts,
                        bool& error) {
  if (!main.fVsTable) return 0;
  int32_t first = 0, last = 0;
  if (!ListRange(list, main, first, last)) return 0;
  // A damaged list may name verses the main text does not have.
  first = std::max(first, 1 - kBase);
  last = std::min(last, main.fVsTable->GetVerseCount() - kBase);
  if (first > last) return 0;
  std::vector<int64_t> collected;
  for (const TVersion* text : texts) {
    if (error) break;
    if (text == nullptr || text == &main || !text->fVsTable) continue;
    CollectTextVerses(main, *text, first, last, collected, error);
  }
  const bool anyExtra = std::any_of(collected.begin(), collected.end(), [](int64_t v) { return v >= kBase; });
  if (!anyExtra) return 0;
  if (list.fEntireModule || list.fCount == 0) {
    // Every verse of the main text, as the range was read.
    std::vector<int64_t> all;
    all.reserve(static_cast<size_t>(last - first + 1));
    for (int32_t verse = first; verse <= last; ++verse) all.push_back(verse);
    list.fEntireModule = false;
    list.SetItems(all);
  }

  // Each new value goes right after the nearest earlier collected value the
  // list holds; values before any such one go, in order, right before the
  // first later one, or at the head when there is none.
  TRefChain chain(list);
  int32_t added = 0;
  int32_t anchor = -1;
  std::vector<int64_t> pending;
  for (int64_t value : collected) {
    const int32_t node = chain.Find(value);
    if (node >= 0) {
      if (!pending.empty()) {
        int32_t after = chain.Previous(node);
        for (int64_t waiting : pending) after = chain.InsertAfter(after, waiting);
        added += static_cast<int32_t>(pending.size());
        pending.clear();
      }
      anchor = node;
      continue;
    }
    if (value < kBase) continue;
    if (anchor >= 0) {
      anchor = chain.InsertAfter(anchor, value);
      ++added;
    } else if (std::find(pending.begin(), pending.end(), value) == pending.end()) {
      pending.push_back(value);
    }
  }
  int32_t after = -1;
  for (int64_t waiting : pending) after = chain.InsertAfter(after, waiting);
  added += static_cast<int32_t>(pending.size());
  if (added > 0) {
    list.SetItems(chain.Values());
    list.fHighRefs = true;
  }
  return added;
}

int32_t MapRangeToPanes(TProtoPaneDoc* window, const std::vector<TProtoPane*>& panes, bool& error) {
  auto* list = window != nullptr ? dynamic_cast<TProtoRefList*>(window->GetRefList()) : nullptr;
  if (list == nullptr) return 0;
  const auto* main = dynamic_cast<const TVersion*>(list->fModule);
  if (main == nullptr) main = dynamic_cast<const TVersion*>(window->GetVersion());
  if (main == nullptr) return 0;
  std::vector<const TVersion*> texts;
  for (TProtoPane* pane : panes) {
    if (pane != nullptr) texts.push_back(dynamic_cast<const TVersion*>(pane->fModule));
  }
  return MapRangeToTexts(*list, *main, texts, error);
}
