#include "highlights/hilite_apply.h"

#include "foundation/debug_log.h"
#include "highlights/color_hilite.h"
#include "modules/text/ref_list.h"
#include "modules/text/verse_table.h"
#include "modules/text/version.h"
#include "modules/tools/helps_version.h"
#include "platform/text/text_services.h"

namespace {

constexpr int32_t kBookSlotSize = 32767;

const TVsTable* VersesOf(const TVersion* text) { return text != nullptr ? text->fVsTable.get() : nullptr; }

// The verse index just before book's first verse (book 1 starts the numbering at -32767).
int32_t IndexBeforeBook(const TVsTable* table, int32_t book) {
  if (book <= 1 || table == nullptr) return -kBookSlotSize;
  return table->fBookVerseEnds.Get(book - 1);
}

// Erases records of one entry overlapping start..stop; find(skip, found,
// record) looks for the next one after skip. Under a drag's cache only the
// drag's own record of the unit goes. Answers whether the first pass found one.
template <class Rec, class Find, class Delete>
bool EraseInEntry(Rec& rec, int32_t unit, int32_t (*entryCount)(const Rec&), Find&& find, Delete&& remove) {
  const int32_t entriesBefore = entryCount(rec);
  int32_t skip = 0;
  bool firstFound = false;
  for (int32_t pass = 1;; ++pass) {
    bool found = false;
    int32_t record = 0;
    find(skip, found, record);
    if (pass == 1) firstFound = found;
    if (!found) break;
    bool removeIt = true;
    if (rec.IsActive()) {
      const int32_t at = rec.FindUnit(unit);
      removeIt = at != 0 && rec.fCachedHilitePos->Get(at) == record;
    }
    if (removeIt) {
      remove(record);
      if (rec.IsActive()) {
        for (int32_t i = 1; i <= rec.fCachedHilitePos->Count(); ++i)
          if (rec.fCachedHilitePos->Get(i) > record) rec.fCachedHilitePos->Put(rec.fCachedHilitePos->Get(i) - 1, i);
      }
      skip = 0;
    } else {
      skip = record;
    }
    // The entry went with its last record.
    if (entryCount(rec) < entriesBefore) break;
  }
  return firstFound;
}

int32_t ParagraphCount(const THiliteToolInfoRec& rec) { return rec.GetNumParagraphs(); }
int32_t VerseCount(const THiliteVerseInfoRec& rec) { return rec.GetNumVerses(); }

}  // namespace

THiliteVerseInfoRec* GetVerseHiliteInfo(TColorHilite& hilite, int16_t corpusNum) {
  int32_t index = 0;
  hilite.FindCorpus(corpusNum, true, index);
  return hilite.GetCorpusInfo(index);
}

THiliteVerseInfoRec* GetVerseHiliteInfo(TColorHilite& hilite, const TVersion* text) {
  return text != nullptr ? GetVerseHiliteInfo(hilite, text->fCorpus) : nullptr;
}

THiliteToolInfoRec* GetToolHiliteInfo(TColorHilite& hilite, const std::string& toolName) {
  int32_t index = 0;
  hilite.FindToolInfo(toolName, true, index);
  return hilite.GetToolInfo(index);
}

THilitePenInfoRec* GetPenHiliteInfo(TColorHilite& hilite, const TProtoModule* module) {
  if (module == nullptr) return nullptr;
  int32_t index = 0;
  hilite.FindPenInfo(module->GetModuleName(), module->IsToolModule(), true, index);
  return hilite.GetPenInfoRec(index);
}

void GetArticleAndParagraph(const THelpsVersion* tool, int32_t paragraph, int32_t& article, int32_t& relParagraph) {
  article = tool != nullptr ? tool->FindArticle(paragraph) : 0;
  const int32_t first = article > 0 && tool->fArticleStart ? tool->fArticleStart->Get(article) : 1;
  relParagraph = paragraph - first + 1;
}

void GetBookAndVerse(const TVersion* text, int32_t verse, int32_t& book, int32_t& verseNum) {
  if (verse >= kBookSlotSize) {
    book = verse / kBookSlotSize;
    verseNum = verse % kBookSlotSize;
    return;
  }
  book = 0;
  const TVsTable* table = VersesOf(text);
  if (table != nullptr) table->GetBookOfVerse(static_cast<int16_t>(verse), book);
  verseNum = verse - IndexBeforeBook(table, book);
}

void GetPenRef(const TProtoModule* module, int32_t position, bool offset, int32_t& first, int32_t& second) {
  first = second = 0;
  if (module == nullptr) return;
  if (module->IsToolModule()) {
    GetArticleAndParagraph(dynamic_cast<const THelpsVersion*>(module), position + (offset ? kBookSlotSize : 0), first,
                           second);
  } else {
    GetBookAndVerse(dynamic_cast<const TVersion*>(module), position, first, second);
  }
}

void GetPenRefPosition(const TProtoModule* module, bool offset, int32_t first, int32_t second, int32_t& position) {
  position = 0;
  if (module == nullptr) return;
  if (module->IsToolModule()) {
    const auto* tool = dynamic_cast<const THelpsVersion*>(module);
    const int32_t start = tool != nullptr && first > 0 && tool->fArticleStart ? tool->fArticleStart->Get(first) : 1;
    position = start + second - 1;
    return;
  }
  // Book 1 counts from -32767, so its verse number is the offset position itself.
  position = second + IndexBeforeBook(VersesOf(dynamic_cast<const TVersion*>(module)), first) + kBookSlotSize;
  if (!offset) position -= kBookSlotSize;
}

bool FindPenRef(const THilitePenInfoRec& rec, int32_t position, const TProtoModule* module, bool offset,
                int32_t& index, int32_t& first, int32_t& second) {
  GetPenRef(module, position, offset, first, second);
  return rec.fPenRefs.FindPair(first, second, index);
}

void ClipRangeToUnit(int32_t thisUnit, int32_t firstUnit, int32_t lastUnit, int32_t& start, int32_t& stop) {
  if (thisUnit > firstUnit) start = 0;
  if (thisUnit < lastUnit) stop = kHiliteUnitEnd;
}

namespace {

// Records count the paragraph within its article from 0, so that the tool
// update re-derives it as the article's first paragraph + the stored value.
int32_t StoredRelParagraph(int32_t placeFromOne) { return placeFromOne - 1; }

}  // namespace

bool ApplyToolHilite(THiliteToolInfoRec& rec, const THelpsVersion* tool, int32_t style, int32_t entry,
                     int32_t paragraph, int32_t start, int32_t stop, int32_t thisUnit, int32_t firstUnit,
                     int32_t lastUnit, bool beep, bool cache) {
  if (firstUnit < lastUnit) ClipRangeToUnit(thisUnit, firstUnit, lastUnit, start, stop);
  if (style != 0) {
    int32_t article = 0, relParagraph = 0;
    GetArticleAndParagraph(tool, paragraph, article, relParagraph);
    rec.AddHilite(style, entry, paragraph, start, stop, article, StoredRelParagraph(relParagraph), cache);
    return false;
  }
  const bool found = EraseInEntry(
      rec, paragraph, &ParagraphCount,
      [&](int32_t skip, bool& f, int32_t& record) { rec.FindHiliteInRange(entry, start, stop, skip, record, f); },
      [&](int32_t record) { rec.DeleteHilite(entry, record); });
  const bool nothing = !found && firstUnit == lastUnit;
  if (nothing && beep) ErrorBeep();
  return nothing;
}

void InsertToolParagraph(THiliteToolInfoRec& rec, const THelpsVersion* tool, int32_t style, int32_t index,
                         int32_t paragraph, int32_t start, int32_t stop, int32_t thisUnit, int32_t firstUnit,
                         int32_t lastUnit, bool cache) {
  if (firstUnit < lastUnit) ClipRangeToUnit(thisUnit, firstUnit, lastUnit, start, stop);
  rec.InsertParagraph(index, paragraph);
  int32_t article = 0, relParagraph = 0;
  GetArticleAndParagraph(tool, paragraph, article, relParagraph);
  rec.AddHilite(style, index, paragraph, start, stop, article, StoredRelParagraph(relParagraph), cache);
}

void ApplyVerseHilite(THiliteVerseInfoRec& rec, const std::string& textName, int32_t style, int32_t entry,
                      int32_t verse, int32_t start, int32_t stop, bool wholeVerse, bool singleUnit, bool cache,
                      bool& nothingFound) {
  nothingFound = false;
  if (style != 0) {
    rec.AddHilite(style, textName, cache, wholeVerse, stop, start, verse, entry);
    return;
  }
  auto find = [&](int32_t skip, bool& found, int32_t& record) {
    rec.FindHiliteInRange(textName, entry, found, record, true, wholeVerse, skip, stop, start);
    // Erasing whole verses of a longer selection also takes the text's own records.
    if (!found && wholeVerse && !singleUnit)
      rec.FindHiliteInRange(textName, entry, found, record, true, false, skip, 32767, 0);
  };
  const bool found = EraseInEntry(rec, verse, &VerseCount, find,
                                  [&](int32_t record) { rec.DeleteHilite(entry, record); });
  nothingFound = !found && singleUnit;
}

void InsertHiliteVerse(THiliteVerseInfoRec& rec, int32_t style, const TVersion* refText, const std::string& textName,
                       int32_t index, int32_t verse, int32_t start, int32_t stop, bool wholeVerse, bool cache) {
  TRefListInfoRec place;
  TAbsRefList::VerseToPair(verse, refText, place);
  InsertHiliteVerseAt(rec, style, place, textName, index, verse, start, stop, wholeVerse, cache);
}

void InsertHiliteVerseAt(THiliteVerseInfoRec& rec, int32_t style, const TRefListInfoRec& place,
                         const std::string& textName, int32_t index, int32_t verse, int32_t start, int32_t stop,
                         bool wholeVerse, bool cache) {
  rec.fAbsRefList.InsertAt(index, place);
  const int32_t count = rec.fVersePtrs.Count();
  rec.fVersePtrs.Insert(index <= count ? rec.fVersePtrs.Get(index) : rec.fVerseHiliteInfo.GetHiliteCount() + 1,
                        index);
  rec.fVerseTimeStamps.Insert(GetAbsoluteTime(), index);
  rec.AddHilite(style, textName, cache, wholeVerse, stop, start, verse, index);
}

bool GetRefVerseInText(int32_t n, const TVersion* text, const TProtoRefList& list, int32_t& verse) {
  verse = static_cast<int32_t>(list.GetRef(n, true));
  const auto* listText = dynamic_cast<const TVersion*>(list.fModule);
  if (listText == nullptr || text == nullptr || listText == text) return true;
  int32_t converted = 0;
  const bool ok = TVersion::ConvertVerseByMatch(listText, verse, text, converted);
  verse = converted;
  return ok;
}
