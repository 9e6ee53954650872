#include "search/syntax/syntax_unit.h"

#include <algorithm>
#include <string>
#include <vector>

#include "modules/text/version.h"
#include "modules/text/words/syntax_word_info.h"
#include "panes/tagparse/syntax_labels.h"
#include "search/final_parse.h"
#include "search/scan_record.h"
#include "search/search_context.h"
#include "search/syntax/syntax_match.h"
#include "search/tag_set.h"
#include "search/verse_word_index.h"
#include "search/word_hit.h"

void ReleaseUnitSyntax(ScanDataRec& rec) {
  if (rec.fSyntaxNodes == nullptr) return;
  rec.fSyntaxNodes->Clear();
  delete rec.fSyntaxNodes;
  rec.fSyntaxNodes = nullptr;
  rec.fSyntaxWordCount = 0;
}

int16_t UnitSyntaxIndex(const TVersion& text, int16_t choice) {
  // A Hebrew run may pick one of the Hebrew databases; Greek texts and texts
  // without the chosen database read their first syntax module.
  if (text.fLang == 2 || (choice != 3 && choice != 4)) return 0;
  return text.SyntaxModule(choice) != nullptr ? choice : 0;
}

void LoadUnitSyntax(ScanDataRec& rec, TFinalParse& finalParse) {
  rec.fSyntaxWordCount = 0;
  if (rec.fSyntaxNodes != nullptr) rec.fSyntaxNodes->Clear();
  if (!rec.fNeedSyntax || finalParse.fVersion == nullptr || !finalParse.fVerseTable) return;
  if (rec.fSyntaxNodes == nullptr) rec.fSyntaxNodes = new TSyntaxArray();
  TVersion& text = *finalParse.fVersion;
  const int16_t index = UnitSyntaxIndex(text, finalParse.fRun.fHebrewSyntaxChoice);
  // The records' form follows the text, whichever of its databases is read.
  rec.fSyntaxKind = GetSyntaxDatabaseKind(&text, std::string(), false);
  // Chapter and book units span many verses: their words are scanned from
  // the unit's first scanned verse, so the records start there too.
  int32_t before = 0, firstBefore = 0, last = 0;
  bool book = false;
  finalParse.GetUnitSpan(before, firstBefore, last, book);
  int32_t count = last - firstBefore;
  if (count < 1) return;
  bool ok = false;
  LoadSyntaxWords(text, index, firstBefore + 1, ok, true, *rec.fSyntaxNodes, count);
  if (!ok) {
    rec.fSyntaxNodes->Clear();
    return;
  }
  rec.fSyntaxWordCount = rec.fSyntaxNodes->Count();
}

namespace {

int32_t ToWord(const ScanDataRec& rec, int32_t codePos) {
  return rec.fWordIndex && rec.fWordIndexBuilt ? WordAtCodePosition(codePos, *rec.fWordIndex) : 0;
}

int32_t ToCode(const ScanDataRec& rec, int32_t word) {
  return rec.fWordIndex && rec.fWordIndexBuilt ? WordCodePosition(word, *rec.fWordIndex) : 0;
}

}  // namespace

bool MatchUnitSyntax(ScanDataRec& rec, TTagSet& slot, const TTagCondition& condition, int32_t codePos,
                     bool& special) {
  if (condition.group == nullptr) return condition.negated;
  int32_t word = 0;
  if (rec.fWordIndex && rec.fWordIndexBuilt) word = WordAtCodePosition(codePos, *rec.fWordIndex);
  TSyntaxMatchState state;
  state.fSyntaxNodes = rec.fSyntaxNodes;
  state.fSyntaxWordCount = rec.fSyntaxWordCount;
  // Hits of earlier syntax conditions of the same word stay.
  state.fSyntaxMatchCount = std::min<int16_t>(rec.fSyntaxMatchCount, kMaxSyntaxHits);
  for (int16_t k = 0; k < state.fSyntaxMatchCount; ++k) {
    state.fSyntaxMatchPos[static_cast<size_t>(k)] = rec.fSyntaxMatchPos[static_cast<size_t>(k)];
    state.fSyntaxMatchNode[static_cast<size_t>(k)] = rec.fSyntaxMatchNode[static_cast<size_t>(k)];
  }
  // With an inner construct the matchers start from its hits, in word positions.
  const bool clause = slot.fClauseUnit != nullptr;
  std::vector<THitEntry> inner;
  if (clause) {
    const THitIndexArray* hits = slot.fReferenceHits ? slot.fReferenceHits->fHitIndex.get() : nullptr;
    for (int32_t n = 1; hits != nullptr && n <= hits->GetCount(); ++n) {
      THitEntry h;
      hits->GetEntry(n, h);
      for (int32_t k = 0; k < std::min<int32_t>(h.numWdHits, kMaxHitWords); ++k)
        h.wdHits[static_cast<size_t>(k)] = ToWord(rec, h.wdHits[static_cast<size_t>(k)]);
      h.localHits.fill(nullptr);
      inner.push_back(h);
    }
    state.fReferenceHits = &inner;
  }
  char element = slot.fLastSyntaxElement;
  int16_t level = slot.fMatchedLevel;
  bool held = MatchSyntaxCondition(state, rec.fSyntaxKind, *condition.group, condition.negated, word, special,
                                   element, level);
  if (clause) {
    for (THitEntry h : state.fClauseHits) {
      for (int32_t k = 0; k < std::min<int32_t>(h.numWdHits, kMaxHitWords); ++k)
        h.wdHits[static_cast<size_t>(k)] = ToCode(rec, h.wdHits[static_cast<size_t>(k)]);
      slot.fSyntaxHits->AppendEntry(h);
    }
    slot.fCoarseWithClause = slot.fCoarseWithClause || state.fCoarseWithClause;
  }
  rec.fSyntaxMatchCount = state.fSyntaxMatchCount;
  for (int16_t k = 0; k < state.fSyntaxMatchCount; ++k) {
    rec.fSyntaxMatchPos[static_cast<size_t>(k)] = state.fSyntaxMatchPos[static_cast<size_t>(k)];
    rec.fSyntaxMatchNode[static_cast<size_t>(k)] = state.fSyntaxMatchNode[static_cast<size_t>(k)];
    slot.fSyntaxHitLevels[static_cast<size_t>(k)] = state.fSyntaxMatchPos[static_cast<size_t>(k)];
    slot.fSyntaxHitSpans[static_cast<size_t>(k)] = state.fSyntaxMatchNode[static_cast<size_t>(k)];
  }
  slot.fSyntaxHitCount = state.fSyntaxMatchCount;
  if (state.fSyntaxLevel != 0) slot.fSyntaxLevel = state.fSyntaxLevel;
  if (state.fCoarseWithoutClause) slot.fCoarseWithoutClause = true;
  slot.fLastSyntaxElement = element;
  slot.fMatchedLevel = level;
  return held;
}
