#include "highlights/hilite_data.h"

#include <array>

#include "foundation/debug_log.h"
#include "foundation/number_format.h"
#include "foundation/string_access.h"
#include "foundation/string_edit.h"
#include "foundation/text_convert.h"
#include "framework/services/alert_routing.h"
#include "highlights/color_hilite.h"
#include "platform/text/string_lists.h"

namespace {

// Editions of one text whose highlights serve each other: (module, alternative).
constexpr std::array<std::pair<const char*, const char*>, 4> kTextEquivalents = {{
    {"NA28", "NA27"},
    {"UBS5", "UBS4"},
    {"BHS-W4", "BHS"},
    {"LXX-R", "LXX"},
}};

constexpr int16_t kQuestionList = 151;
constexpr int16_t kRemoveStyleQuestion = 9;

// Records first..last of entry n of a group with count records.
void EntryRange(const TLongIntArray& ptrs, int32_t recordCount, int32_t n, int32_t& first, int32_t& last) {
  first = ptrs.Get(n);
  last = n >= ptrs.Count() ? recordCount : ptrs.Get(n + 1) - 1;
}

// Removes record r of entry n and keeps pointers and stamps in step; true
// when the entry lost its last record and is gone (the caller removes its unit).
template <class Records>
bool DeleteEntryRecord(TLongIntArray& ptrs, TDoubleArray& stamps, Records& records, int32_t n, int32_t r) {
  int32_t first = 0, last = 0;
  EntryRange(ptrs, records.GetHiliteCount(), n, first, last);
  const int32_t k = last - first + 1;
  records.DeleteHilite(r);
  const int32_t entries = ptrs.Count();
  if (k > 1) {
    for (int32_t i = n + 1; i <= entries; ++i) ptrs.Put(ptrs.Get(i) - 1, i);
    stamps.Put(GetAbsoluteTime(), n);
    return false;
  }
  ptrs.Delete(n);
  stamps.Delete(n);
  for (int32_t i = n; i < entries; ++i) ptrs.Put(ptrs.Get(i) - 1, i);
  return true;
}

// Room for a new entry at index n: it starts where entry n started (a new
// last entry after the last record) and is stamped now.
void OpenEntry(TLongIntArray& ptrs, TDoubleArray& stamps, int32_t recordCount, int32_t n, double stamp) {
  const int32_t start = n <= ptrs.Count() ? ptrs.Get(n) : recordCount + 1;
  ptrs.Insert(start, n);
  stamps.Insert(stamp, n);
}

// Where entry n's new record goes: after its last record, or over it when cached.
int32_t EntryEnd(const TLongIntArray& ptrs, int32_t recordCount, int32_t n, bool cached) {
  if (n >= ptrs.Count()) return cached ? recordCount : recordCount + 1;
  return cached ? ptrs.Get(n + 1) - 1 : ptrs.Get(n + 1);
}

void RaisePointersAfter(TLongIntArray& ptrs, int32_t n, int32_t by) {
  for (int32_t i = n + 1; i <= ptrs.Count(); ++i) ptrs.Put(ptrs.Get(i) + by, i);
}

// Records first..last of another group go to the start of entry index, which
// takes the other entry's stamp; later entries move up.
template <class Records, class Map>
void CopyEntryIn(TLongIntArray& ptrs, TDoubleArray& stamps, Records& records, int32_t index, double stamp,
                 const Records& from, int32_t first, int32_t last, Map&& map) {
  stamps.Put(stamp, index);
  int32_t at = ptrs.Get(index);
  for (int32_t r = first; r <= last; ++r, ++at) {
    typename Records::TItem values{};
    from.GetHiliteValues(r, values);
    map(values);
    records.InsertHiliteValues(values, at);
  }
  RaisePointersAfter(ptrs, index, last - first + 1);
}

bool Overlaps(int32_t s, int32_t e, int32_t start, int32_t stop) {
  return (s <= start && start < e) || (s < stop && stop <= e) || (start <= s && s < stop);
}

int32_t Widen16(int32_t value) { return static_cast<int16_t>(static_cast<uint16_t>(value & 0xFFFF)); }

std::u16string Line(const std::u16string& lead, const char16_t* name, const std::u16string& value) {
  return lead + name + u": " + value + u"\r";
}

// Names are told apart byte for byte; 0 when absent.
int32_t TextPlace(const TStrArray& texts, const std::string& name) {
  for (int32_t i = 1; i <= static_cast<int32_t>(texts.Count()); ++i)
    if (texts.ItemRef(i) == name) return i;
  return 0;
}

std::u16string Num(int32_t n) { return NumToUStr(n); }

// Compares the text with a candidate's first characters: 2 exact, 1 prefix, 0 none.
int MatchName(const std::u16string& text, const std::u16string& candidate) {
  if (candidate.size() < text.size()) return 0;
  if (!EqualUStrLoose(text, candidate.substr(0, text.size()))) return 0;
  return candidate.size() == text.size() ? 2 : 1;
}

}  // namespace

int32_t MapHiliteValue(int32_t value, const TLongIntArray* oldValues, const TLongIntArray* newValues) {
  if (oldValues == nullptr || newValues == nullptr) return value;
  int32_t index = 0;
  if (oldValues->Find(value, 0, index) && index >= 1 && index <= newValues->Count()) return newValues->Get(index);
  return value;
}

// ---- Reference pairs and the insertion cache ---------------------------------------------

TUStrArray* TPenRefArray::GetFieldNames() const {
  auto* names = new TUStrArray();
  names->Add(u"Book or Article");
  names->Add(u"Verse or Paragraph");
  return names;
}

bool TPenRefArray::FindPair(int32_t first, int32_t second, int32_t& index) const {
  // The pairs are ascending: the first one not below (first, second), by halving.
  int32_t lo = 1, hi = GetHiliteCount() + 1;
  while (lo < hi) {
    const int32_t mid = lo + (hi - lo) / 2;
    int32_t f = 0, s = 0;
    GetPairAt(mid, f, s);
    if (f < first || (f == first && s < second))
      lo = mid + 1;
    else
      hi = mid;
  }
  index = lo;
  if (index > GetHiliteCount()) return false;
  int32_t f = 0, s = 0;
  GetPairAt(index, f, s);
  return f == first && s == second;
}

int32_t THiliteInsertCache::FindUnit(int32_t unit) const {
  if (!fCachedHiliteVerse) return 0;
  int32_t index = 0;
  return fCachedHiliteVerse->Find(unit, 0, index) ? index : 0;
}

void THiliteInsertCache::CacheHilitePos(int32_t pos, int32_t unit) {
  if (!fCachedHiliteVerse) {
    fCachedHiliteVerse = std::make_unique<TLongIntArray>();
    fCachedHilitePos = std::make_unique<TLongIntArray>();
    fCachedInitVerse = unit;
  }
  if (FindUnit(unit) != 0) return;
  for (int32_t i = 1; i <= fCachedHilitePos->Count(); ++i)
    if (fCachedHilitePos->Get(i) >= pos) fCachedHilitePos->Put(fCachedHilitePos->Get(i) + 1, i);
  fCachedHilitePos->Add(pos);
  fCachedHiliteVerse->Add(unit);
}

void THiliteInsertCache::DiscardCache() {
  fCachedHilitePos.reset();
  fCachedHiliteVerse.reset();
  fCachedInitVerse = 0;
}

// ---- Corpus groups -----------------------------------------------------------------------

std::u16string THiliteVerseInfoRec::ToUString(const std::u16string& prefix) const {
  std::u16string s = TObj::ToUString(prefix);
  const std::u16string lead = prefix + u"\t";
  s += Line(lead, u"fHiliteInfo.corpusNum", Num(fHiliteInfo.corpus));
  s += Line(lead, u"fHiliteInfo.numTexts", Num(fHiliteInfo.numTexts));
  s += Line(lead, u"fHiliteInfo.numPointers", Num(fHiliteInfo.numVerses));
  s += Line(lead, u"fHiliteInfo.numHilite", Num(fHiliteInfo.numHilites));
  s += Line(lead, u"fAbsRefList", Num(fAbsRefList.fCount) + u" verses");
  std::u16string texts;
  for (int32_t i = 1; i <= static_cast<int32_t>(fTheTexts.Count()); ++i)
    texts += (i > 1 ? u", " : u"") + MacRomanToUStr(fTheTexts.Get(i));
  s += Line(lead, u"fTheTexts", texts);
  s += Line(lead, u"fVersePtrs", fVersePtrs.ToUString(lead + u"\t"));
  s += Line(lead, u"fVerseTimeStamps", fVerseTimeStamps.ToUString(lead + u"\t"));
  s += Line(lead, u"fVerseHiliteInfo", fVerseHiliteInfo.ToUString(lead + u"\t"));
  s += Line(lead, u"fCachedInitVerse", Num(fCachedInitVerse));
  s += Line(lead, u"fCachedHilitePos", fCachedHilitePos ? fCachedHilitePos->ToUString(lead + u"\t") : u"nil");
  s += Line(lead, u"fCachedHiliteVerse", fCachedHiliteVerse ? fCachedHiliteVerse->ToUString(lead + u"\t") : u"nil");
  return s;
}

void THiliteVerseInfoRec::SyncCounts() {
  fHiliteInfo.numTexts = static_cast<int32_t>(fTheTexts.Count());
  fHiliteInfo.numVerses = fVersePtrs.Count();
  fHiliteInfo.numHilites = fVerseHiliteInfo.GetHiliteCount();
}

void THiliteVerseInfoRec::GetHiliteRange(int32_t n, int32_t& first, int32_t& last) const {
  EntryRange(fVersePtrs, fVerseHiliteInfo.GetHiliteCount(), n, first, last);
}

void THiliteVerseInfoRec::FindTextIndex(const std::string& moduleName, bool add, int32_t& altIndex, int32_t& index) {
  altIndex = -1;
  if (!add) {
    for (const auto& [name, alternative] : kTextEquivalents) {
      if (moduleName != name) continue;
      const int32_t at = TextPlace(fTheTexts, alternative);
      altIndex = at > 0 ? at : -1;
      break;
    }
  }
  const int32_t count = static_cast<int32_t>(fTheTexts.Count());
  index = TextPlace(fTheTexts, moduleName);
  if (index == 0 && add) {
    fTheTexts.Add(moduleName);
    index = count + 1;
    fHiliteInfo.numTexts = index;
  }
}

void THiliteVerseInfoRec::AddHilite(int32_t style, const std::string& moduleName, bool cache, bool wholeVerse,
                                    int32_t stop, int32_t start, int32_t verse, int32_t n) {
  const bool cached = FindUnit(verse) != 0;
  const int32_t target = EntryEnd(fVersePtrs, fVerseHiliteInfo.GetHiliteCount(), n, cached);
  if (!cached) {
    RaisePointersAfter(fVersePtrs, n, 1);
    fVerseTimeStamps.Put(GetAbsoluteTime(), n);
    if (cache) CacheHilitePos(target, verse);
  }
  int32_t textIndex = 0;
  if (!wholeVerse) {
    int32_t alt = 0;
    FindTextIndex(moduleName, true, alt, textIndex);
  }
  if (cached)
    fVerseHiliteInfo.SetHilite(Widen16(textIndex), Widen16(start), Widen16(stop), style, target);
  else
    fVerseHiliteInfo.InsertHilite(Widen16(textIndex), Widen16(start), Widen16(stop), style, target);
  SyncCounts();
}

void THiliteVerseInfoRec::DeleteHilite(int32_t n, int32_t r) {
  if (DeleteEntryRecord(fVersePtrs, fVerseTimeStamps, fVerseHiliteInfo, n, r)) fAbsRefList.DeleteAt(n);
  SyncCounts();
}

void THiliteVerseInfoRec::DeleteVerseHilites(int32_t n) {
  if (n < 1 || n > fVersePtrs.Count()) return;
  int32_t first = 0, last = 0;
  GetHiliteRange(n, first, last);
  for (int32_t r = last; r >= first; --r) DeleteHilite(n, r);
}

void THiliteVerseInfoRec::FindHiliteInRange(const std::string& moduleName, int32_t n, bool& found,
                                            int32_t& recordIndex, bool erase, bool wholeVerse,
                                            int32_t startRecord, int32_t stop, int32_t start) {
  found = false;
  int32_t alt = -1, t = 0;
  FindTextIndex(moduleName, !erase && !wholeVerse, alt, t);
  int32_t first = 0, last = 0;
  GetHiliteRange(n, first, last);
  for (recordIndex = startRecord <= 0 ? first : startRecord + 1; recordIndex <= last; ++recordIndex) {
    int32_t textIndex = 0, s = 0, e = 0, style = 0;
    fVerseHiliteInfo.GetHilite(recordIndex, textIndex, s, e, style);
    if (wholeVerse) {
      found = textIndex == 0;
    } else {
      // A text absent from the list (index 0) must not reach whole-verse records.
      const bool ofText = (textIndex == t && t > 0) || (textIndex == alt && alt > 0);
      found = ofText && Overlaps(s, e, start, stop);
    }
    if (found) return;
  }
}

void THiliteVerseInfoRec::InsertHiliteAt(int32_t n, int32_t r, int32_t style, int32_t textIndex, int32_t start,
                                         int32_t stop) {
  RaisePointersAfter(fVersePtrs, n, 1);
  fVerseTimeStamps.Put(GetAbsoluteTime(), n);
  fVerseHiliteInfo.InsertHilite(textIndex, start, stop, style, r);
  SyncCounts();
}

void THiliteVerseInfoRec::MergeVerse(const THiliteVerseInfoRec& other, const TRefListInfoRec& verse,
                                     const TLongIntArray* oldStyles, const TLongIntArray* newStyles,
                                     const TLongIntArray* oldTexts, const TLongIntArray* newTexts, int32_t n) {
  int32_t index = 0;
  if (!fAbsRefList.FindPair(verse, index)) {
    fAbsRefList.InsertAt(index, verse);
    OpenEntry(fVersePtrs, fVerseTimeStamps, fVerseHiliteInfo.GetHiliteCount(), index, 0);
  }
  int32_t first = 0, last = 0;
  other.GetHiliteRange(n, first, last);
  CopyEntryIn(fVersePtrs, fVerseTimeStamps, fVerseHiliteInfo, index, other.fVerseTimeStamps.Get(n),
              other.fVerseHiliteInfo, first, last, [&](TVerseHiliteArray::TItem& v) {
                v[0] = MapHiliteValue(v[0], oldTexts, newTexts);
                v[3] = MapHiliteValue(v[3], oldStyles, newStyles);
              });
  SyncCounts();
}

// ---- Tool groups -------------------------------------------------------------------------

std::u16string THiliteToolInfoRec::ToUString(const std::u16string& prefix) const {
  std::u16string s = TObj::ToUString(prefix);
  const std::u16string lead = prefix + u"\t";
  s += Line(lead, u"fHiliteInfo.toolName", MacRomanToUStr(fHiliteInfo.toolName));
  s += Line(lead, u"fHiliteInfo.numPointers", Num(fHiliteInfo.numParagraphs));
  s += Line(lead, u"fHiliteInfo.numHilite", Num(fHiliteInfo.numHilites));
  s += Line(lead, u"fParagraphs", fParagraphs.ToUString(lead + u"\t"));
  s += Line(lead, u"fToolPtrs", fToolPtrs.ToUString(lead + u"\t"));
  s += Line(lead, u"fTimeStamps", fTimeStamps.ToUString(lead + u"\t"));
  s += Line(lead, u"fToolHiliteInfo", fToolHiliteInfo.ToUString(lead + u"\t"));
  s += Line(lead, u"fCachedInitVerse", Num(fCachedInitVerse));
  s += Line(lead, u"fCachedHilitePos", fCachedHilitePos ? fCachedHilitePos->ToUString(lead + u"\t") : u"nil");
  s += Line(lead, u"fCachedHiliteVerse", fCachedHiliteVerse ? fCachedHiliteVerse->ToUString(lead + u"\t") : u"nil");
  return s;
}

void THiliteToolInfoRec::SyncCounts() {
  fHiliteInfo.numParagraphs = fParagraphs.Count();
  fHiliteInfo.numHilites = fToolHiliteInfo.GetHiliteCount();
}

void THiliteToolInfoRec::GetHiliteRange(int32_t n, int32_t& first, int32_t& last) const {
  EntryRange(fToolPtrs, fToolHiliteInfo.GetHiliteCount(), n, first, last);
}

bool THiliteToolInfoRec::FindParagraph(int32_t paragraph, int32_t& index) const {
  // Ascending numbers: the first one not below the paragraph, by halving.
  int32_t lo = 1, hi = fParagraphs.Count() + 1;
  while (lo < hi) {
    const int32_t mid = lo + (hi - lo) / 2;
    if (fParagraphs.Get(mid) < paragraph)
      lo = mid + 1;
    else
      hi = mid;
  }
  index = lo;
  return index <= fParagraphs.Count() && fParagraphs.Get(index) == paragraph;
}

void THiliteToolInfoRec::AddHilite(int32_t style, int32_t n, int32_t paragraph, int32_t start, int32_t stop,
                                   int32_t articleNum, int32_t relParagraph, bool cache) {
  const bool cached = FindUnit(paragraph) != 0;
  const int32_t target = EntryEnd(fToolPtrs, fToolHiliteInfo.GetHiliteCount(), n, cached);
  if (!cached) {
    RaisePointersAfter(fToolPtrs, n, 1);
    fTimeStamps.Put(GetAbsoluteTime(), n);
    if (cache) CacheHilitePos(target, paragraph);
  }
  if (cached)
    fToolHiliteInfo.SetHilite(paragraph, start, stop, style, articleNum, relParagraph, target);
  else
    fToolHiliteInfo.InsertHilite(paragraph, start, stop, style, articleNum, relParagraph, target);
  SyncCounts();
}

void THiliteToolInfoRec::DeleteHilite(int32_t n, int32_t r) {
  if (DeleteEntryRecord(fToolPtrs, fTimeStamps, fToolHiliteInfo, n, r)) fParagraphs.Delete(n);
  SyncCounts();
}

void THiliteToolInfoRec::DeleteParagraphHilites(int32_t n) {
  if (n < 1 || n > fToolPtrs.Count()) return;
  int32_t first = 0, last = 0;
  GetHiliteRange(n, first, last);
  for (int32_t r = last; r >= first; --r) DeleteHilite(n, r);
}

void THiliteToolInfoRec::FindHiliteInRange(int32_t n, int32_t start, int32_t stop, int32_t startRecord,
                                           int32_t& recordIndex, bool& found) const {
  found = false;
  int32_t first = 0, last = 0;
  GetHiliteRange(n, first, last);
  for (recordIndex = startRecord <= 0 ? first : startRecord + 1; recordIndex <= last; ++recordIndex) {
    if (Overlaps(fToolHiliteInfo.GetStartChar(recordIndex), fToolHiliteInfo.GetStopChar(recordIndex), start, stop)) {
      found = true;
      return;
    }
  }
}

void THiliteToolInfoRec::InsertParagraph(int32_t n, int32_t paragraph) {
  fParagraphs.Insert(paragraph, n);
  OpenEntry(fToolPtrs, fTimeStamps, fToolHiliteInfo.GetHiliteCount(), n, GetAbsoluteTime());
  SyncCounts();
}

void THiliteToolInfoRec::InsertHiliteAt(int32_t n, int32_t r, int32_t paragraph, int32_t start, int32_t stop,
                                        int32_t style, int32_t articleNum, int32_t relParagraph) {
  RaisePointersAfter(fToolPtrs, n, 1);
  fTimeStamps.Put(GetAbsoluteTime(), n);
  fToolHiliteInfo.InsertHilite(paragraph, start, stop, style, articleNum, relParagraph, r);
  SyncCounts();
}

void THiliteToolInfoRec::MergeParagraph(const THiliteToolInfoRec& other, int32_t n) {
  const int32_t paragraph = other.fParagraphs.Get(n);
  int32_t index = 0;
  if (!FindParagraph(paragraph, index)) {
    fParagraphs.Insert(paragraph, index);
    OpenEntry(fToolPtrs, fTimeStamps, fToolHiliteInfo.GetHiliteCount(), index, 0);
  }
  int32_t first = 0, last = 0;
  other.GetHiliteRange(n, first, last);
  CopyEntryIn(fToolPtrs, fTimeStamps, fToolHiliteInfo, index, other.fTimeStamps.Get(n), other.fToolHiliteInfo, first,
              last, [](TToolHiliteArray::TItem&) {});
  SyncCounts();
}

// ---- Pen groups --------------------------------------------------------------------------

std::unique_ptr<THilitePenInfoRec> THilitePenInfoRec::CreateFor(const std::string& moduleName, bool isTool) {
  auto rec = std::make_unique<THilitePenInfoRec>();
  rec->fPenHeader.moduleName = moduleName;
  rec->fPenHeader.groupFlag = isTool ? 1 : 0;
  return rec;
}

void THilitePenInfoRec::SyncCounts() {
  fPenHeader.numRefs = fPenRefs.GetHiliteCount();
  fPenHeader.numPens = fPenHiliteInfo.GetHiliteCount();
}

void THilitePenInfoRec::GetHiliteRange(int32_t n, int32_t& first, int32_t& last) const {
  EntryRange(fPenPtrs, fPenHiliteInfo.GetHiliteCount(), n, first, last);
}

void THilitePenInfoRec::DeleteHilite(int32_t n, int32_t r) {
  if (DeleteEntryRecord(fPenPtrs, fPenTimeStamps, fPenHiliteInfo, n, r)) fPenRefs.DeleteHilite(n);
  SyncCounts();
}

// ---- Whole-file operations on records ----------------------------------------------------

void RenumberTextIndex(TVerseHiliteArray& records, int32_t count, int32_t oldIndex, int32_t newIndex) {
  for (int32_t r = 1; r <= count; ++r)
    if (records.GetTextIndex(r) == oldIndex) records.SetTextIndex(r, newIndex);
}

namespace {

bool StyleInUse(const TColorHilite& hilite, int32_t absStyleNum) {
  for (const auto& tool : hilite.fToolInfo)
    for (int32_t r = 1; r <= tool->fToolHiliteInfo.GetHiliteCount(); ++r)
      if (tool->fToolHiliteInfo.GetAbsStyleNum(r) == absStyleNum) return true;
  for (const auto& corpus : hilite.fCorpusInfo)
    for (int32_t r = 1; r <= corpus->fVerseHiliteInfo.GetHiliteCount(); ++r)
      if (corpus->fVerseHiliteInfo.GetAbsStyleNum(r) == absStyleNum) return true;
  return false;
}

}  // namespace

void RemoveStyleHilites(TColorHilite& hilite, int32_t absStyleNum) {
  for (const auto& tool : hilite.fToolInfo) {
    for (int32_t n = tool->fToolPtrs.Count(); n >= 1; --n) {
      int32_t first = 0, last = 0;
      tool->GetHiliteRange(n, first, last);
      for (int32_t r = last; r >= first; --r)
        if (tool->fToolHiliteInfo.GetAbsStyleNum(r) == absStyleNum) tool->DeleteHilite(n, r);
    }
  }
  for (const auto& corpus : hilite.fCorpusInfo) {
    for (int32_t n = corpus->fVersePtrs.Count(); n >= 1; --n) {
      int32_t first = 0, last = 0;
      corpus->GetHiliteRange(n, first, last);
      for (int32_t r = last; r >= first; --r)
        if (corpus->fVerseHiliteInfo.GetAbsStyleNum(r) == absStyleNum) corpus->DeleteHilite(n, r);
    }
  }
}

bool StyleCanBeRemoved(TColorHilite& hilite, int32_t absStyleNum, const std::u16string& styleName) {
  if (!StyleInUse(hilite, absStyleNum)) return true;
  int16_t b1 = 0, b2 = 0, b3 = 0;
  GetQuestionButtons(kQuestionList, kRemoveStyleQuestion, b1, b2, b3);
  return DoShowAlert(1, kQuestionList, kRemoveStyleQuestion, 0, b1, b2, b3, "", "", styleName, u"", nullptr) == 1;
}

void FindHiliteStyleByText(const TColorHilite& hilite, const std::u16string& typed, int32_t& styleNum,
                           int32_t& symbolNum) {
  styleNum = 0;
  symbolNum = 0;
  std::u16string text = typed;
  TrimSpacesU(text);
  if (text == u"*") {
    styleNum = kAnyHiliteStyle;
    return;
  }
  if (text.empty()) return;
  // Candidates: a style (its absolute number) or a symbol (minus its number).
  int32_t prefixMatch = 0, prefixCount = 0, exact = 0;
  auto consider = [&](const std::u16string& name, int32_t result) {
    const int match = MatchName(text, name);
    if (match == 2) {
      exact = result;
    } else if (match == 1) {
      if (prefixCount++ == 0) prefixMatch = result;
    }
    return exact != 0;
  };
  bool done = false;
  for (int32_t n = 1; !done && n <= hilite.fNumStyles; ++n)
    if (const THiliteStyle* style = hilite.fTheStyles->GetStyle(n)) done = consider(style->name, style->absStyleNum);
  auto symbolPass = [&](bool translated) {
    for (int16_t n = 1; !done && n < 1000; ++n) {
      std::u16string name;
      if (translated)
        GetLocalizedListString(kStringsMenus, kHiliteSymbolNamesList, n, name);
      else
        GetListString(kHiliteSymbolNamesList, n, name);
      if (name.empty()) break;
      done = consider(name, -n);
    }
  };
  symbolPass(true);
  if (gInterfaceLanguage != "en") symbolPass(false);
  const int32_t result = exact != 0 ? exact : (prefixCount == 1 ? prefixMatch : 0);
  if (result > 0)
    styleNum = result;
  else if (result < 0)
    symbolNum = result;
}

const THiliteStyle* FindStyleByAbsNum(int32_t absStyleNum, int32_t numStyles, const THiliteStyleArray& styles) {
  const THiliteStyle* style = nullptr;
  for (int32_t n = 1; n <= numStyles; ++n) {
    style = styles.GetStyle(n);
    if (style != nullptr && style->absStyleNum == absStyleNum) return style;
  }
  return style;
}
