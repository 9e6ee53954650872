#include "search/scan_record.h"

#include <algorithm>
#include <cmath>

#include "modules/text/version.h"
#include "search/char_criteria.h"
#include "search/final_parse.h"
#include "search/highlight_search.h"
#include "search/intertext/inter_text_search.h"
#include "search/parse_unit.h"
#include "search/scan_hit.h"
#include "search/search_context.h"
#include "search/search_term.h"
#include "search/syntax/syntax_unit.h"
#include "search/tag_set.h"
#include "search/verse_word_index.h"

ScanDataRec::ScanDataRec() = default;

ScanDataRec::~ScanDataRec() { ReleaseUnitSyntax(*this); }

const TVerseWordIndex& ScanDataRec::WordIndex() {
  if (!fWordIndex) fWordIndex = std::make_unique<TVerseWordIndex>();
  if (!fWordIndexBuilt) {
    BuildVerseWordIndex(*fWordIndex, *this, 0, fWordCount);
    fWordIndexBuilt = true;
    if (fWordIndex->fDamaged) fDamaged = true;
  }
  return *fWordIndex;
}

void InitScanRecord(ScanDataRec& rec, TFinalParse* finalParse, TProtoParseUnit* root, const TVersion* text,
                    TSearchRun* run, bool segments, bool& error) {
  rec.fFinalParse = finalParse;
  rec.fScanHit = nullptr;
  rec.fRun = run;
  rec.fVersion = text;
  rec.fTagged = text != nullptr && text->fTagged;
  rec.fTaggedAlt = text != nullptr && text->fKeyNumbers;
  rec.fTaggedAltPart2 = text != nullptr && text->fLexicalForms != nullptr;
  rec.fNeedPart0 = rec.fNeedPart1 = rec.fNeedPart2 = rec.fNeedPart3 = false;
  rec.fNeedCode17 = rec.fNeedSyntax = rec.fNeedInterText = false;
  CollectDataNeeds(static_cast<TParseUnit*>(root), rec);
  if (root != nullptr && root->fSearchType3) rec.fNeedPart3 = true;
  if (segments) rec.fNeedPart0 = true;
  rec.fSubTerms.clear();
  rec.fSubTermParents.clear();
  rec.fTreeSubTerms = false;
  RegisterTreeSubTerms(rec, root);
  rec.fHighlightSlots.clear();
  CollectHighlightSlots(root, rec.fHighlightSlots);
  rec.fHiliteCriteria = !rec.fHighlightSlots.empty();
  rec.fCharSlots.clear();
  CollectCharSlots(root, rec.fCharSlots);
  rec.fCharCriteria = !rec.fCharSlots.empty();
  rec.fInterTextItems.clear();
  if (rec.fNeedInterText) CollectInterTextItems(root, rec.fInterTextItems);
  // Items of modifiers and nested trees get their other text's hits now.
  if (!rec.fInterTextItems.empty() && run != nullptr && !FillUnreachedInterTextItems(root, rec.fInterTextItems, *run))
    error = true;
  // Characters are told from the text's display entries.
  if (rec.fCharCriteria && (text == nullptr || !text->fDisplayList)) {
    error = true;
    if (run != nullptr) run->Fail(ESearchFailure::kSearchError);
    PostSearchError(root != nullptr ? root->fDocument : nullptr, kNoDisplayTextIndex, 0, 0,
                    text != nullptr ? text->fModuleName : std::string());
  }
  // Highlighted words are told by their text codes.
  if (rec.fHiliteCriteria) rec.fNeedPart0 = true;
  // Something must be walked: a tree of ranges and other windows reads the words.
  if (!rec.fNeedPart1 && !rec.fNeedPart2 && !rec.fNeedPart3 && !rec.fNeedCode17) rec.fNeedPart0 = true;
  rec.fHasSyntax = false;
  rec.fMergedAlternatives = text != nullptr && text->fMasoreticHebrew;
  rec.fWordCount = rec.fUnitWordCount = 0;
  rec.fUnitIndex = 1;
  for (auto& words : rec.fWords)
    if (!words) words = std::make_unique<TLongIntArray>(256);
  rec.fPart3Primary = root != nullptr && root->fSearchType3;
  if (rec.fNeedPart3)
    rec.fPrimaryWords = rec.fWords[3].get();
  else if (rec.fNeedPart0 || rec.fNeedCode17)
    rec.fPrimaryWords = rec.fWords[0].get();
  else if (rec.fNeedPart1)
    rec.fPrimaryWords = rec.fWords[1].get();
  else
    rec.fPrimaryWords = rec.fWords[2].get();
  rec.fCancelled = false;
  rec.fDamaged = false;
}

void LoadScanUnit(ScanDataRec& rec, TFinalParse* finalParse, int32_t unitIndex, bool& error) {
  rec.fSyntaxMatchCount = 0;
  rec.fUnitIndex = unitIndex;
  rec.fWordCount = 0;
  rec.fWordIndexBuilt = false;
  const bool wanted[4] = {rec.fNeedPart0 || rec.fNeedCode17 || rec.fNeedSyntax,
                          rec.fNeedPart1 || rec.fNeedCode17 || rec.fNeedSyntax, rec.fNeedPart2 || rec.fNeedSyntax,
                          rec.fNeedPart3};
  for (int32_t part = 0; part < 4; ++part) {
    const size_t i = static_cast<size_t>(part);
    rec.fNotLoaded[i] = true;
    if (!wanted[i] || error) continue;
    int32_t count = 0;
    finalParse->ReadUnitWords(*rec.fWords[i], error, part, count);
    if (error) break;
    rec.fNotLoaded[i] = false;
    rec.fWordCount = count;
  }
  rec.fUnitWordCount = rec.fWordCount;
  if (!error && rec.fNeedSyntax) LoadUnitSyntax(rec, *finalParse);
  if (rec.fHiliteCriteria && !error) PrepareUnitHighlights(rec, rec.fHighlightSlots, error);
  if (rec.fCharCriteria && !error) PrepareUnitCharCriteria(rec, rec.fCharSlots, error);
  if (!rec.fInterTextItems.empty() && !error) PrepareInterTextItems(rec, *finalParse, rec.fInterTextItems, error);
}

void RegisterTreeSubTerms(ScanDataRec& rec, TProtoParseUnit* unit) {
  if (unit == nullptr) return;
  if (!unit->IsLeaf()) {
    RegisterTreeSubTerms(rec, unit->fLeft.get());
    RegisterTreeSubTerms(rec, unit->fRight.get());
    return;
  }
  TWdSequence* term = unit->fTerm.get();
  if (term == nullptr) return;
  for (int32_t s = 1; s <= term->fNumTagSets; ++s) {
    TProtoParseUnit* clause = term->GetTagSet(s)->fClauseUnit.get();
    if (clause == nullptr) continue;
    // Inner clauses first, so that their words reach this one before it reaches its parent.
    RegisterTreeSubTerms(rec, clause);
    if (clause->fTerm == nullptr) continue;
    rec.fSubTerms.push_back(clause->fTerm.get());
    rec.fSubTermParents.push_back(term);
    rec.fTreeSubTerms = true;
  }
}

void ReleaseScanRecord(ScanDataRec& rec) {
  if (!rec.fTreeSubTerms)
    for (TWdSequence* term : rec.fSubTerms) delete term;
  rec.fSubTerms.clear();
  rec.fSubTermParents.clear();
  rec.fTreeSubTerms = false;
  for (auto& words : rec.fWords) words.reset();
  rec.fPrimaryWords = nullptr;
  rec.fWordIndex.reset();
  ReleaseUnitSyntax(rec);
}

void InitScanProgress(ScanDataRec& rec, int32_t first, int32_t last) {
  rec.fFirstIndex = first;
  rec.fLargeScan = last - first > 50;
  // Short scans count in hundredths of a unit.
  rec.fSpan = rec.fLargeScan ? last - first : (last - first) * 100;
  rec.fLastReported = 0;
  rec.fCancelled = false;
}

bool ReportScanProgress(ScanDataRec& rec, int32_t done, int32_t total, int32_t unitIndex, bool force) {
  if (rec.fCancelled) return false;
  if (rec.fRun == nullptr || rec.fRun->fProgress == nullptr) return true;
  const double part = total > 0 ? static_cast<double>(done) / total : 0.0;
  const int32_t units = unitIndex - rec.fFirstIndex;
  const int32_t step = std::max(rec.fSpan / 200, 1);
  bool due = force;
  if (!force) {
    if (rec.fLargeScan) {
      due = total > 1000 ? done % 500 == 0 : units > rec.fLastReported && units % step == 0;
      rec.fLastReported = units;
    } else {
      const auto v = static_cast<int32_t>(std::lround((part + units) * 100));
      due = v > rec.fLastReported && v % step == 0;
      rec.fLastReported = v;
    }
  }
  if (!due) return true;
  const int32_t value = rec.fLargeScan ? units : static_cast<int32_t>(std::lround((part + units - 1) * 100));
  if (!rec.fRun->fProgress(rec.fRun->fProgressContext, value, rec.fSpan)) rec.fCancelled = true;
  return !rec.fCancelled;
}
