#include "search/final_parse.h"

#include <algorithm>
#include <set>
#include <tuple>

#include "modules/text/display_list.h"
#include "modules/text/ref_list.h"
#include "modules/text/text_list.h"
#include "modules/text/verse_table.h"
#include "modules/text/version.h"
#include "modules/text/word_group.h"
#include "modules/text/word_list.h"
#include "panes/browse/word_stat_arrays.h"
#include "search/intertext/hit_word_links.h"
#include "search/parse_unit.h"
#include "search/scan_hit.h"
#include "search/scan_record.h"
#include "search/search_context.h"
#include "search/search_term.h"
#include "search/tag_set.h"
#include "search/word_hit.h"
#include "search/word_stream_cache.h"
#include "windows/search/hit_list.h"
#include "windows/search/word_stats.h"

namespace {

constexpr int32_t kMemoryPerHitsKB = 100000;

// A leaf that counts (a position or frequency marker) measures the whole unit.
bool HasCountingLeaf(const TProtoParseUnit* unit) {
  if (unit == nullptr) return false;
  if (unit->IsLeaf()) return unit->fMarkerKind != 0;
  return HasCountingLeaf(unit->fLeft.get()) || HasCountingLeaf(unit->fRight.get());
}

}  // namespace

TFinalParse::TFinalParse(TParseUnit* root, TRefList* refList, TTextList* textList, TSearchRun& run, bool& error)
    : fRoot(root), fRefList(refList), fTextList(textList), fRun(run) {
  error = false;
  fDocument = root != nullptr ? root->fDocument : nullptr;
  fVersion = root != nullptr ? dynamic_cast<TVersion*>(root->fModule) : nullptr;
  fVerseTable = fDocument == nullptr || fDocument->UsesVerseUnits();
  fUnresolved = root != nullptr && root->fUnresolved;
  fSegmentMode = fDocument != nullptr && fDocument->GetDocKind() == kSearchTabKind &&
                 fDocument->GetOptionMode() == 3 && fDocument->GetScope() == 0;
  fHitList = std::make_unique<THitList>(fVersion, fVersion != nullptr ? fVersion->fDisplayList.get() : nullptr);
  if (fDocument != nullptr) fMappedTexts = fDocument->GetMappedTexts();
  if (fVersion == nullptr || fTextList == nullptr) error = true;
}

TFinalParse::~TFinalParse() = default;

bool TFinalParse::InRange(int32_t verse) const {
  const TVsGroupArray* range = fDocument != nullptr ? fDocument->GetSearchRange() : nullptr;
  return range == nullptr || range->GetRangeCount() == 0 || range->ContainsVerse(static_cast<int16_t>(verse));
}

void TFinalParse::SetUnit(int32_t unitIndex) {
  if (fUnresolved)
    fUnit = unitIndex - 32767;
  else
    fUnit = fRefList != nullptr ? static_cast<int32_t>(fRefList->RefAt(unitIndex)) : 0;
}

bool TFinalParse::UnitInRange() { return !fUnresolved || InRange(fUnit); }

void TFinalParse::GetUnitSpan(int32_t& before, int32_t& firstBefore, int32_t& last, bool& book) {
  before = firstBefore = fUnit - 1;
  last = fUnit;
  book = false;
}

void TFinalParse::ReadEntry(int32_t verse, TLongIntArray& words, bool& error, int32_t part, int32_t& count) {
  TWordStreamCache* cache = fDocument != nullptr ? fDocument->GetWordCache() : nullptr;
  if (cache != nullptr && cache->ReadEntryWords(fVersion, verse, fVerseTable, error, count, words, part)) return;
  if (error) return;
  fTextList->ReadEntryWords(verse, fVerseTable, error, count, words, part);
}

void TFinalParse::ReadUnitWords(TLongIntArray& words, bool& error, int32_t part, int32_t& count) {
  count = 0;
  ReadEntry(fUnit, words, error, part, count);
}

void TFinalParse::AddHitVerse(int32_t verse) {
  auto it = fHitVerses.end();
  while (it != fHitVerses.begin() && *(it - 1) > verse) --it;
  if (it != fHitVerses.begin() && *(it - 1) == verse) return;
  fHitVerses.insert(it, static_cast<int16_t>(verse));
}

void TFinalParse::RecordHit(const TWordHit* hits, bool& error) { AddHitVerse(fUnit); }

void TFinalParse::GetScanRange(int32_t& first, int32_t& last) {
  if (fUnresolved) {
    const TVsGroupArray* range = fDocument != nullptr ? fDocument->GetSearchRange() : nullptr;
    if (range != nullptr && range->GetRangeCount() > 0) {
      int32_t lo = 32767, hi = -32768;
      for (int32_t r = 1; r <= range->GetRangeCount(); ++r) {
        lo = std::min<int32_t>(lo, range->GetFirstVerse(r));
        hi = std::max<int32_t>(hi, range->GetLastVerse(r));
      }
      first = lo + 32766;
      last = hi + 32767;
      return;
    }
    first = 0;
    last = fVerseTable ? fTextList->fVerseCount : fTextList->fSentenceCount;
    return;
  }
  first = 0;
  last = fRefList != nullptr ? fRefList->GetCount() : 0;
}

bool TFinalParse::UnitInList(const TProtoRefList& list) const {
  if (list.fEntireModule) return true;
  int32_t index = 0;
  return list.FindRef(index, fUnit);
}

const TLongIntArray* TFinalParse::StartTable(bool& error) {
  return fTextList->GetTable(fVerseTable, error, fStartCount);
}

int32_t TFinalParse::WordStartOfVerse(int32_t verse, bool& error) {
  const TLongIntArray* table = StartTable(error);
  if (table == nullptr) return 0;
  return table->Get(verse + 32767);
}

bool TFinalParse::Run() {
  fHitUnitCount = 0;
  if (fRefList == nullptr) return true;
  if (fRefList->fTooCommon) fUnresolved = true;
  const int32_t count = fRefList->GetCount();
  if (!fUnresolved && count == 0) return true;
  if (fRefList->fEntireModule) fRefList->FillEntireModule();
  bool error = false;
  ScanUnits(error);
  if (!error) {
    std::vector<int64_t> values(fHitVerses.begin(), fHitVerses.end());
    fRefList->fEntireModule = false;
    fRefList->fTooCommon = false;
    fRefList->SetItems(values);
  }
  return !error;
}

void TFinalParse::ScanUnits(bool& error) {
  PrepareUnits(error);
  ScanDataRec rec;
  ScanDataRec segmentRec;
  if (!error) InitScanRecord(rec, this, fRoot, fVersion, &fRun, fSegmentMode, error);
  if (!error && fSegmentMode) InitScanRecord(segmentRec, this, fRoot, fVersion, &fRun, true, error);
  int32_t first = 0, last = 0;
  if (!error) GetScanRange(first, last);
  // Storage grows by a step near the hits to expect: a few verses do not
  // pay for (and clear) the step of a whole-text search.
  const uint32_t step = static_cast<uint32_t>(std::clamp<int64_t>(int64_t{last - first} * 2, 64, THitList::kGrowBy));
  fHitList->fPositions = std::make_unique<TInt64Array>(step);
  fHitList->fStarts = std::make_unique<TInt64Array>(step);
  fHitList->fWords = std::make_unique<TWdStatInfoArray>(step);
  fHitList->Reset(fVersion, fVersion != nullptr ? fVersion->fDisplayList.get() : nullptr);
  InitScanProgress(rec, first, last);
  InitScanProgress(segmentRec, first, last);
  fRecord = &rec;
  for (int32_t i = first + 1; i <= last && !error; ++i) {
    if (fRun.CancelRequested()) {
      rec.fCancelled = true;
      break;
    }
    SetUnit(i);
    fUnitIndex = i;
    if (!UnitInRange()) continue;
    LoadScanUnit(rec, this, i, error);
    if (error) {
      fRun.Fail(ESearchFailure::kReadError);
      break;
    }
    bool stop = false;
    if (fSegmentMode) {
      ScanSegments(rec, segmentRec, error, stop);
    } else if (ScanUnit(fRoot, rec, this, nullptr, stop) && !stop && !rec.fDamaged) {
      const TWordHit& hits = *fRoot->fScanHit->fHits;
      RecordHit(&hits, error);
      if (!error) RecordHitPositions(hits, 0, error);
    }
    if (segmentRec.fDamaged) rec.fDamaged = true;
    if (rec.fDamaged) {
      fRun.Fail(ESearchFailure::kReadError);
      error = true;
    }
    if (rec.fLargeScan && !rec.fCancelled && !error) ReportScanProgress(rec, 0, 0, i, false);
    if (stop || rec.fCancelled) break;
  }
  if (rec.fCancelled) {
    fRun.Fail(ESearchFailure::kCancelled);
    error = true;
  }
  if (error && fRun.fFailure == ESearchFailure::kReadError)
    PostSearchError(fDocument, kModuleReadErrorIndex, 0, 0, fVersion != nullptr ? fVersion->fModuleName : "");
  if (error && fRun.fFailure == ESearchFailure::kMemory) PostSearchError(fDocument, kSearchMemoryIndex, 0, 0, "");
  fRecord = nullptr;
  ReleaseScanRecord(rec);
  ReleaseScanRecord(segmentRec);
  // The word sets served the scan; the finished tree need not keep them,
  // unless another search scans this tree again.
  if (!error && !fRun.fTreeHandedOn && fRoot != nullptr && fRoot->fTerm != nullptr) {
    if (fRoot->fTerm->fPhrases) fRoot->fTerm->fPhrases->Truncate(0);
    fRoot->fTerm->fNumPhrases = 0;
  }
}

bool TFinalParse::EndsSentence(int32_t code) const {
  if (fVersion == nullptr || !fVersion->IsSpecialWordCode(code) || fVersion->IsBlankWordCode(code)) return false;
  if (!fVersion->fSpecialWords) return false;
  std::string text;
  fVersion->fSpecialWords->GetWord(fVersion->SpecialWordIndex(code), false, true, text);
  // Greek texts end sentences with ";" (a question) too; ":" and "·" only pause.
  const char* ends = fVersion->fLang == 2 ? ".;!?" : ".?!";
  return text.find_first_of(ends) != std::string::npos;
}

void TFinalParse::ScanSegments(ScanDataRec& rec, ScanDataRec& segmentRec, bool& error, bool& stop) {
  const TLongIntArray* codes = rec.Part(0);
  if (codes == nullptr) return;
  const int32_t count = std::min(rec.fWordCount, codes->Count());
  bool anyHit = false;
  int32_t b = 1;
  while (b <= count && !error && !stop) {
    // A segment runs to and with the first code that ends a sentence.
    int32_t i = b;
    while (i <= count && !EndsSentence(codes->Get(i))) ++i;
    i = std::min(i + 1, count + 1);
    for (size_t p = 0; p < 4; ++p) {
      segmentRec.fNotLoaded[p] = rec.fNotLoaded[p];
      if (rec.fNotLoaded[p] || !rec.fWords[p] || !segmentRec.fWords[p]) continue;
      TLongIntArray& to = *segmentRec.fWords[p];
      to.Truncate(0);
      const TLongIntArray& from = *rec.fWords[p];
      for (int32_t k = b; k < i && k <= from.Count(); ++k) to.Add(from.Get(k));
    }
    segmentRec.fWordCount = i - b;
    segmentRec.fUnitWordCount = std::max(segmentRec.fUnitWordCount, rec.fUnitWordCount);
    segmentRec.fWordOffset = b - 1;
    segmentRec.fUnitIndex = rec.fUnitIndex;
    segmentRec.fWordIndexBuilt = false;
    segmentRec.fHighlightSlots = rec.fHighlightSlots;
    // A single word position is never a sentence worth testing.
    if (b + 1 < i && ScanUnit(fRoot, segmentRec, this, nullptr, stop) && !stop && !segmentRec.fDamaged) {
      anyHit = true;
      RecordHitPositions(*fRoot->fScanHit->fHits, b - 1, error);
    }
    if (segmentRec.fDamaged || segmentRec.fCancelled) break;
    b = i;
  }
  if (segmentRec.fCancelled) rec.fCancelled = true;
  if (anyHit && !error) RecordHit(nullptr, error);
}

void TFinalParse::RecordHitPositions(const TWordHit& hits, int32_t segmentOffset, bool& error) {
  ++fHitUnitCount;
  // A whole-verse hit marks no words; what earlier units recorded stays.
  if (hits.fWholeVerse) return;
  int32_t before = 0, firstBefore = 0, last = 0;
  bool book = false;
  GetUnitSpan(before, firstBefore, last, book);
  const int32_t base = WordStartOfVerse(before + 1, error) + segmentOffset;
  if (error) return;
  std::set<std::tuple<int32_t, int32_t, char>> seen;
  RecordWordHits(hits, base, segmentOffset, 0, true, seen, error);
  if (fRecord != nullptr && !fRecord->fSubTerms.empty()) MergeSubTermStatistics(*fRecord, error);
}

void TFinalParse::RecordWordHits(const TWordHit& hits, int32_t base, int32_t segmentOffset, int32_t itemOffset,
                                 bool top, std::set<std::tuple<int32_t, int32_t, char>>& seen, bool& error) {
  if (!hits.fHitIndex) return;
  const THitIndexArray& index = *hits.fHitIndex;
  for (int32_t n = 1; n <= index.GetCount() && !error; ++n) {
    TWdSequence* term = index.GetTerm(n);
    if (term != nullptr) {
      if (term->fHitCount % 500 == 0 && fRun.fCheckMemory != nullptr && !fRun.fCheckMemory(kMemoryPerHitsKB)) {
        fRun.Fail(ESearchFailure::kMemory);
        error = true;
        break;
      }
      // A clause's words count for the item that holds it.
      if (top) ++term->fHitCount;
    }
    int32_t r = itemOffset;
    int32_t d = 0;
    bool firstNested = true;
    const int32_t words = std::min(index.GetNumWdHits(n), kMaxHitWords);
    for (int32_t p = 1; p <= words && !error; ++p) {
      const int32_t w = std::abs(index.GetWdHit(p, n));
      const TWordHit* nested = index.GetLocalHit(p, n);
      if (w == 0 && nested == nullptr) continue;
      // A word found at its null position stands one place further on.
      const int32_t shift = index.GetNullCPos(p, n) < 0 ? 1 : 0;
      const int32_t absolute = w + base + shift;
      if (p == 1) fHitList->AddHitStart(absolute);
      if (nested != nullptr) {
        if (firstNested && p > 1) d = p;
        firstNested = false;
        r += d;
        RecordWordHits(*nested, base, segmentOffset, r, false, seen, error);
        d = nested->fHitIndex ? nested->fHitIndex->GetNumWdHits(1) : 0;
        continue;
      }
      const int32_t c = w + segmentOffset - fScanOffset + shift;
      // Words before the unit's scanned part are not its words.
      if (c <= 0) continue;
      if (!seen.insert({c, index.GetSyntaxWdCount(p, n), index.GetNullType(p, n)}).second) continue;
      const int32_t k = r + p;
      const TTagSet* slot = term != nullptr ? term->GetTagSet(k) : nullptr;
      // A word stored in several segments marks each of them.
      const int32_t segments = slot != nullptr && fRecord != nullptr ? slot->CountSegments(*fRecord, c, false) : 1;
      for (int32_t j = 0; j < segments && !error; ++j) {
        TWdStatInfo info;
        info.Word = w + j;
        info.numHits = 1;
        // No marker: the panes underline the word itself.
        info.nullHitChar = ' ';
        if (fRecord != nullptr && term != nullptr)
          RecordHitWord(term, fUnitIndex, k, c + j, *fRecord, index.GetSyntaxWdCount(p, n), index.GetNullType(p, n),
                        info, error);
        if (!error) fHitList->AddHitWord(info, absolute + j);
        FreeWdStatGroupArrays(info);
      }
    }
  }
}

void TFinalParse::MergeSubTermStatistics(ScanDataRec& rec, bool& error) {
  for (size_t i = 0; i < rec.fSubTerms.size() && i < rec.fSubTermParents.size(); ++i) {
    TWdSequence* sub = rec.fSubTerms[i];
    TWdSequence* parent = rec.fSubTermParents[i];
    if (sub == nullptr || parent == nullptr) continue;
    parent->fHitCount += sub->fHitCount;
    if (!error) {
      while (parent->fStatWords.size() < sub->fStatWords.size())
        parent->fStatWords.push_back(
            std::make_unique<TStatWords>(rec.fTagged, rec.fTaggedAlt || rec.fTagged, rec.fHasSyntax));
      parent->fNumStatWords = static_cast<int16_t>(parent->fStatWords.size());
      for (size_t k = 0; k < sub->fStatWords.size(); ++k) {
        const TStatWords& from = *sub->fStatWords[k];
        TStatWords& to = *parent->fStatWords[k];
        for (int32_t w = 1; w <= from.GetWordCount(); ++w) {
          TWdStatInfo info;
          from.fWords->GetInfo(w, info);
          const TLongIntArray& units = from.UnitsOf(w);
          const TLongIntArray& positions = from.PositionsOf(w);
          for (int32_t o = 1; o <= units.Count() && o <= positions.Count(); ++o)
            to.AddOccurrence(info, units.Get(o), positions.Get(o));
          FreeWdStatGroupArrays(info);
        }
      }
    }
    if (rec.fTreeSubTerms) {
      // The tree's own clause terms are scanned again in the next unit.
      sub->fHitCount = 0;
      sub->fStatWords.clear();
      sub->fNumStatWords = 0;
    } else {
      delete sub;
    }
  }
  if (!rec.fTreeSubTerms) {
    rec.fSubTerms.clear();
    rec.fSubTermParents.clear();
  }
}

// ---- statistics of the hit words ---------------------------------------------------

void TFinalParse::EnsurePart(ScanDataRec& rec, int32_t part, bool& error) {
  const size_t p = static_cast<size_t>(part);
  if (error || !rec.fNotLoaded[p] || !rec.fWords[p]) return;
  int32_t count = 0;
  ReadUnitWords(*rec.fWords[p], error, part, count);
  if (!error) rec.fNotLoaded[p] = false;
}

void TFinalParse::RecordHitWord(TWdSequence* term, int32_t unitIndex, int32_t k, int32_t c, ScanDataRec& rec,
                                int32_t span, char letter, TWdStatInfo& info, bool& error) {
  if (term == nullptr || k < 1 || fVersion == nullptr) return;
  while (static_cast<int32_t>(term->fStatWords.size()) < k) {
    term->fStatWords.push_back(std::make_unique<TStatWords>(rec.fTagged, rec.fTaggedAlt || rec.fTagged, rec.fHasSyntax));
    term->fNumStatWords = static_cast<int16_t>(term->fStatWords.size());
  }
  TStatWords& stats = *term->fStatWords[static_cast<size_t>(k - 1)];
  EnsurePart(rec, 0, error);
  if (error) return;
  const TLongIntArray* part0 = rec.Part(0);
  const int16_t language = fVersion->fLang;
  int32_t w0 = part0 != nullptr ? part0->Get(c) : 0;
  if (w0 == 0 && language != 3 && c > 1 && part0 != nullptr) w0 = part0->Get(c - 1);
  const int32_t listSize = fVersion->fTextWords ? fVersion->fTextWords->GetCount() : 0;
  bool isEnd = false, isSpecial = false;
  const int32_t word = fVersion->ClassifyWordCode(listSize, w0, isEnd, isSpecial);
  int32_t tag = 0, lexical = 0;
  if (rec.fTagged) {
    EnsurePart(rec, 1, error);
    EnsurePart(rec, 2, error);
    if (error) return;
    if (const TLongIntArray* p1 = rec.Part(1)) tag = std::abs(p1->Get(c));
    if (const TLongIntArray* p2 = rec.Part(2)) lexical = std::abs(p2->Get(c));
  } else if (rec.fWords[1] && rec.fTaggedAlt) {
    EnsurePart(rec, 1, error);
    if (error) return;
    if (const TLongIntArray* p1 = rec.Part(1)) tag = std::abs(p1->Get(c));
  }
  // Neighbouring parts of a divided word (their markers stand in the tag stream).
  int32_t previousTag = 0, previousLexical = 0;
  std::vector<int32_t> parts;
  const TLongIntArray* p1 = rec.Part(1);
  const TLongIntArray* p2 = rec.Part(2);
  if (language != 3) {
    if (p1 != nullptr && c > 2 && fVersion->IsEndWordCode(p1->Get(c - 2))) previousTag = std::abs(p1->Get(c - 1));
    if (p2 != nullptr && c > 2 && fVersion->IsEndWordCode(p2->Get(c - 2)))
      previousLexical = std::abs(p2->Get(c - 1));
    if (p1 != nullptr && c > 1) {
      int32_t e = 0;
      if (fVersion->IsEndWordCode(p1->Get(c - 1)))
        e = c - 1;
      else if (c > 2 && fVersion->IsEndWordCode(p1->Get(c - 2)))
        e = c - 2;
      if (e > 0) {
        while (e > 2 && fVersion->IsEndWordCode(p1->Get(e - 2))) e -= 2;
        do {
          if (e + 1 != c && parts.size() < 12) parts.push_back(p1->Get(e + 1));
          e += 2;
        } while (e <= p1->Count() && fVersion->IsEndWordCode(p1->Get(e)));
        if (e != c && e <= p1->Count() && parts.size() < 12) parts.push_back(p1->Get(e));
      }
    }
  }
  TWdStatInfo record;
  record.Word = word;
  record.Lex = lexical;
  record.Tag = tag;
  record.Tag2 = previousTag;
  record.Lex2 = previousLexical;
  record.Syntax = -1;
  record.numVariants = static_cast<int32_t>(parts.size());
  record.syntaxLength = span;
  record.nullHitChar = static_cast<uint8_t>(letter);
  for (size_t i = 0; i < parts.size(); ++i) record.variantWds[i] = parts[i];
  // The words that other texts tie to this one: counterparts of its
  // inter-text conditions and the words that word maps pair with it.
  THitWordLinks links;
  if (!rec.fInterTextItems.empty()) AddInterTextValues(term->GetTagSet(static_cast<int16_t>(k)), c, stats, links);
  if (!fMappedTexts.empty()) AddMappedTextValues(c, stats, links, error);
  if (error) return;
  if (!links.LinksNothing()) {
    record.groupWdsA = links.fTags.get();
    record.groupWdsB = links.fWords.get();
  }
  stats.AddOccurrence(record, unitIndex, c);
  ClearWdStatGroupRefs(record);
  // The caller owns (and frees) the group arrays that GetInfo makes.
  if (stats.fLastIndex >= 1)
    stats.fWords->GetInfo(stats.fLastIndex, info);
  else
    info = record;
}

void TFinalParse::AddMappedTextValues(int32_t c, TStatWords& stats, THitWordLinks& links, bool& error) {
  if (fVersion == nullptr) return;
  if (!fMappedTextValues) fMappedTextValues = std::make_unique<TMappedTextValues>(fMappedTexts, SearchMappedTextOpener());
  // The verses' word offsets within the unit, once per unit.
  if (fOffsetsUnit != fUnitIndex) {
    fOffsetsUnit = fUnitIndex;
    fVerseOffsets.clear();
    int32_t before = 0, last = 0;
    bool book = false;
    GetUnitSpan(before, fOffsetsFirstVerse, last, book);
    ++fOffsetsFirstVerse;
    const int32_t base = WordStartOfVerse(fOffsetsFirstVerse, error);
    for (int32_t v = fOffsetsFirstVerse; v <= last && !error; ++v) fVerseOffsets.push_back(WordStartOfVerse(v, error) - base);
    if (error) {
      fOffsetsUnit = -1;
      return;
    }
  }
  // The verse that holds code position c: the last whose offset lies below c.
  const auto at = std::lower_bound(fVerseOffsets.begin(), fVerseOffsets.end(), c);
  if (at == fVerseOffsets.begin()) return;
  const auto index = static_cast<int32_t>(at - fVerseOffsets.begin()) - 1;
  const int32_t verse = fOffsetsFirstVerse + index;
  const int32_t position = c - fVerseOffsets[static_cast<size_t>(index)];
  if (!fMappedTextValues->Add(*fVersion, verse, position, stats, links)) error = true;
}

// ---- chapters and books -------------------------------------------------------------

TFinalChapParse::TFinalChapParse(TParseUnit* root, TRefList* refList, TTextList* textList, TSearchRun& run,
                                 bool& error)
    : TFinalParse(root, refList, textList, run, error) {
  fUnitTable = fDocument != nullptr ? fDocument->GetUnitTable() : nullptr;
  if (fUnitTable == nullptr && fVersion != nullptr) fUnitTable = fVersion->fVsTable.get();
  if (fUnitTable == nullptr) error = true;
  fWholeUnits = (refList != nullptr && refList->fTooCommon) || fUnresolved || HasCountingLeaf(root);
}

TFinalBookParse::TFinalBookParse(TParseUnit* root, TRefList* refList, TTextList* textList, TSearchRun& run,
                                 bool& error)
    : TFinalChapParse(root, refList, textList, run, error) {
  fBookUnits = true;
}

int32_t TFinalChapParse::UnitEnd(int32_t n) const {
  if (n <= 0) return -32767;
  return fBookUnits ? fUnitTable->fBookVerseEnds.Get(n) : fUnitTable->fChapterVerseEnds.Get(n);
}

int32_t TFinalChapParse::UnitCount() const { return fBookUnits ? fUnitTable->fBookCount : fUnitTable->fChapterCount; }

int32_t TFinalChapParse::UnitOfVerse(int32_t verse) const {
  int32_t unit = 0;
  if (fBookUnits)
    fUnitTable->GetBookOfVerse(static_cast<int16_t>(verse), unit);
  else
    fUnitTable->GetChapterOfVerse(static_cast<int16_t>(verse), unit);
  return unit;
}

void TFinalChapParse::PrepareUnits(bool& error) {
  fUnitList.clear();
  if (fRefList == nullptr || fUnresolved) return;
  const int32_t count = fRefList->GetCount();
  for (int32_t i = 1; i <= count; ++i) {
    const int32_t unit = UnitOfVerse(static_cast<int32_t>(fRefList->RefAt(i)));
    if (fUnitList.empty() || fUnitList.back().first != unit) fUnitList.emplace_back(unit, i);
  }
}

void TFinalChapParse::SetUnit(int32_t unitIndex) {
  if (fUnresolved)
    fUnitNumber = unitIndex;
  else
    fUnitNumber = unitIndex >= 1 && unitIndex <= static_cast<int32_t>(fUnitList.size())
                      ? fUnitList[static_cast<size_t>(unitIndex - 1)].first
                      : 0;
  fUnit = unitIndex;
}

int32_t TFinalChapParse::GetUnitBefore() const { return UnitEnd(fUnitNumber - 1); }

int32_t TFinalChapParse::GetUnitEnd() const { return UnitEnd(fUnitNumber); }

bool TFinalChapParse::UnitInRange() {
  if (!fUnresolved) return true;
  const int32_t first = GetUnitBefore() + 1, last = GetUnitEnd();
  for (int32_t v = first; v <= last; ++v)
    if (InRange(v)) return true;
  return false;
}

void TFinalChapParse::GetScanRange(int32_t& first, int32_t& last) {
  if (fUnresolved) {
    const TVsGroupArray* range = fDocument != nullptr ? fDocument->GetSearchRange() : nullptr;
    if (range != nullptr && range->GetRangeCount() > 0) {
      int32_t lo = 32767, hi = -32768;
      for (int32_t r = 1; r <= range->GetRangeCount(); ++r) {
        lo = std::min<int32_t>(lo, range->GetFirstVerse(r));
        hi = std::max<int32_t>(hi, range->GetLastVerse(r));
      }
      first = UnitOfVerse(lo) - 1;
      last = UnitOfVerse(hi);
      return;
    }
    first = 0;
    last = UnitCount();
    return;
  }
  first = 0;
  last = static_cast<int32_t>(fUnitList.size());
}

void TFinalChapParse::GetUnitSpan(int32_t& before, int32_t& firstBefore, int32_t& last, bool& book) {
  before = GetUnitBefore();
  book = fBookUnits;
  if (fWholeUnits || fUnresolved) {
    int32_t first = before + 1;
    last = GetUnitEnd();
    while (first <= last && !InRange(first)) ++first;
    while (last >= first && !InRange(last)) --last;
    firstBefore = first - 1;
    return;
  }
  const size_t i = static_cast<size_t>(fUnit - 1);
  const int32_t firstIndex = fUnitList[i].second;
  const int32_t lastIndex = i + 1 < fUnitList.size() ? fUnitList[i + 1].second - 1 : fRefList->GetCount();
  firstBefore = static_cast<int32_t>(fRefList->RefAt(firstIndex)) - 1;
  last = static_cast<int32_t>(fRefList->RefAt(lastIndex));
}

void TFinalChapParse::ReadUnitWords(TLongIntArray& words, bool& error, int32_t part, int32_t& count) {
  int32_t before = 0, firstBefore = 0, last = 0;
  bool book = false;
  GetUnitSpan(before, firstBefore, last, book);
  fFirstScanVerse = firstBefore + 1;
  fLastScanVerse = last;
  fScanOffset = WordStartOfVerse(fFirstScanVerse, error) - WordStartOfVerse(before + 1, error);
  count = 0;
  words.Truncate(0);
  for (int32_t v = fFirstScanVerse; v <= fLastScanVerse && !error; ++v) ReadEntry(v, words, error, part, count);
}

bool TFinalChapParse::UnitInList(const TProtoRefList& list) const {
  if (list.fEntireModule) return true;
  const int32_t first = UnitEnd(fUnitNumber - 1) + 1, last = UnitEnd(fUnitNumber);
  int32_t index = 0;
  list.FindRef(index, first);
  return index >= 1 && index <= list.GetCount() && list.RefAt(index) <= last;
}

void TFinalChapParse::RecordWordSpan(int32_t absolute, int32_t span, int32_t& cursor, int32_t& lastRecorded,
                                     bool& error) {
  const TLongIntArray* table = StartTable(error);
  if (table == nullptr) return;
  // Verse v holds the words start(v) + 1 .. start(v + 1).
  auto startOf = [&](int32_t v) { return table->Get(v + 32767); };
  auto endOf = [&](int32_t v) { return v + 32768 <= fStartCount ? table->Get(v + 32768) : fTextList->fWordCount; };
  cursor = std::clamp(cursor, fFirstScanVerse, fLastScanVerse);
  while (cursor < fLastScanVerse && absolute > endOf(cursor)) ++cursor;
  while (cursor > fFirstScanVerse && absolute <= startOf(cursor)) --cursor;
  int32_t v = cursor;
  const int32_t lastWord = absolute + std::max(span, 0);
  while (v <= fLastScanVerse) {
    if (v != lastRecorded && InRange(v)) {
      AddHitVerse(v);
      lastRecorded = v;
    }
    if (lastWord <= endOf(v)) break;
    ++v;
  }
}

void TFinalChapParse::RecordNestedHits(const TWordHit& hits, int32_t& cursor, int32_t& lastRecorded, bool& error) {
  const int32_t unitStart = WordStartOfVerse(GetUnitBefore() + 1, error);
  const THitIndexArray& index = *hits.fHitIndex;
  for (int32_t n = 1; n <= index.GetCount() && !error; ++n) {
    for (int32_t p = 1; p <= std::min(index.GetNumWdHits(n), kMaxHitWords); ++p) {
      const int32_t w = std::abs(index.GetWdHit(p, n));
      if (w != 0) RecordWordSpan(unitStart + w, index.GetSyntaxWdCount(p, n), cursor, lastRecorded, error);
      if (TWordHit* nested = index.GetLocalHit(p, n)) RecordNestedHits(*nested, cursor, lastRecorded, error);
    }
  }
}

void TFinalChapParse::RecordHit(const TWordHit* hits, bool& error) {
  if (hits != nullptr && hits->fWholeVerse) {
    for (int32_t v = fFirstScanVerse; v <= fLastScanVerse; ++v)
      if (InRange(v)) AddHitVerse(v);
    return;
  }
  if (hits == nullptr || hits->fNumHits == 0) {
    const int32_t first = GetUnitBefore() + 1, last = GetUnitEnd();
    if (fRefList->fEntireModule || fUnresolved) {
      for (int32_t v = first; v <= last; ++v)
        if (InRange(v)) AddHitVerse(v);
      return;
    }
    for (int32_t i = 1; i <= fRefList->GetCount(); ++i) {
      const int32_t v = static_cast<int32_t>(fRefList->RefAt(i));
      if (v >= first && v <= last) AddHitVerse(v);
    }
    return;
  }
  int32_t cursor = fFirstScanVerse;
  int32_t lastRecorded = -32768;
  RecordNestedHits(*hits, cursor, lastRecorded, error);
}

bool TFinalPericopeParse::Run() {
  fHitUnitCount = 0;
  const TPericopeInfoRec* info = fRoot != nullptr ? fRoot->fPericopeInfo.get() : nullptr;
  if (fRefList == nullptr || fRefList->GetCount() < 1 || info == nullptr) return false;
  fHitUnitCount = fRefList->GetCount();
  // The passages carry no word hits: what a previous search marked goes.
  fHitList->Reset(fVersion, fVersion != nullptr ? fVersion->fDisplayList.get() : nullptr);
  fHitList->fPericope.reset(static_cast<TPericopeInfoRec*>(info->Clone()));
  return true;
}

std::unique_ptr<TFinalParse> CreateFinalParse(TParseUnit* root, TRefList* refList, TTextList* textList,
                                              TSearchRun& run, bool& error) {
  if (root != nullptr && root->fDocument != nullptr && root->fDocument->GetSearchType() == kSearchPericopes)
    return std::make_unique<TFinalPericopeParse>(root, refList, textList, run, error);
  const int16_t scope = root != nullptr && root->fDocument != nullptr ? root->fDocument->GetScope() : 0;
  if (scope == 1) return std::make_unique<TFinalChapParse>(root, refList, textList, run, error);
  if (scope == 2) return std::make_unique<TFinalBookParse>(root, refList, textList, run, error);
  return std::make_unique<TFinalParse>(root, refList, textList, run, error);
}
