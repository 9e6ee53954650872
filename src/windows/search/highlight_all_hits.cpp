// Painting every hit of a search window with one highlight style, or taking
// it off again: the hits are walked verse by verse along the verses the
// window shows, each hit word becoming one character range of the verse.

#include <climits>
#include <memory>
#include <vector>

#include "foundation/char_array.h"
#include "foundation/program_entry.h"
#include "framework/application/application.h"
#include "framework/services/alert_routing.h"
#include "highlights/color_hilite.h"
#include "highlights/hilite_apply.h"
#include "highlights/hilite_data.h"
#include "highlights/hilite_files.h"
#include "modules/text/display_list.h"
#include "modules/text/ref_list.h"
#include "modules/text/version.h"
#include "panes/browse/word_stat_arrays.h"
#include "panes/core/proto_pane.h"
#include "panes/panetext/pane_highlight_routines.h"
#include "platform/text/text_services.h"
#include "windows/search/hit_list.h"
#include "windows/search/main_doc.h"

namespace {

constexpr int16_t kHebrewLanguage = 3;

std::unique_ptr<THiliteVerseInfoRec> CopyCorpusRecord(const THiliteVerseInfoRec& from) {
  auto rec = std::make_unique<THiliteVerseInfoRec>();
  rec->fHiliteInfo.corpus = from.fHiliteInfo.corpus;
  rec->fAbsRefList.Assign(from.fAbsRefList);
  for (int32_t i = 1; i <= from.fTheTexts.Count(); ++i) rec->fTheTexts.Add(from.fTheTexts.Get(i));
  rec->fVersePtrs.Assign(from.fVersePtrs);
  rec->fVerseTimeStamps.Assign(from.fVerseTimeStamps);
  rec->fVerseHiliteInfo.Assign(from.fVerseHiliteInfo);
  rec->SyncCounts();
  return rec;
}

bool IsWordSeparator(uint8_t c) { return c == ' ' || c == '-' || c == '_'; }

// The state of one run over the hits.
class THitHighlighter {
 public:
  THitHighlighter(THitList& hits, TVersion& text, TDisplayList& directory, THiliteVerseInfoRec& set, int16_t style)
      : fHits(hits), fText(text), fDirectory(directory), fSet(set), fStyle(style) {
    fStartCount = directory.fEntryCount;
    fOffset = text.fLang == kHebrewLanguage ? -1 : 0;
    fAdjust = !directory.fSkipFirstByte && !directory.fNoAdjust ? 1 : 0;
    fCursor = style != 0 ? 1 : hits.fCount;
    fName = text.GetModuleName();
  }

  // False when the verse could not be read: the run stops.
  bool Verse(int32_t verse, bool continuation) {
    const int32_t v = verse + 32767;
    if (v < 1 || v > fStartCount) return false;
    bool err = false;
    int32_t startV = 0, startNext = 0;
    fDirectory.GetEntryWordStart(v - 1, startV, err);
    const int64_t first = int64_t{startV} - fFirstStart + 1;
    int64_t last = INT32_MAX;
    if (v < fStartCount) {
      fDirectory.GetEntryWordStart(v, startNext, err);
      last = int64_t{startNext} - fFirstStart;
    }
    TIntArray* table = nullptr;
    int32_t words = 0;
    fDirectory.ReadEntryBytes(table, v - 1, err, words);
    fTable.reset(table);
    fBytes = std::make_unique<TCharArray>();
    fLength = 0;
    if (!err) fDirectory.ReadEntryText(verse, *fBytes, err, fLength);
    if (err || fTable == nullptr) return false;
    fVerse = verse;

    const int32_t count = fHits.fCount;
    const bool adding = fStyle != 0;
    auto pos = [&](int32_t n) { return fHits.PositionAt(n); };
    if (count > 0 && fCursor >= 1 && fCursor <= count) {
      if (adding) {
        while (pos(fCursor) < first && fCursor < count) ++fCursor;
        while (pos(fCursor) >= first && fCursor > 1) --fCursor;
        if (pos(fCursor) < first) ++fCursor;
      } else if (!continuation) {
        while (pos(fCursor) > last && fCursor >= 2) --fCursor;
        while (fCursor < count && pos(fCursor + 1) <= last) ++fCursor;
      }
    }

    std::vector<int32_t> pending;
    pending.swap(fPending);
    for (int32_t words : pending) WordRange(1, words);
    if (continuation) return true;
    if (adding) {
      while (fCursor >= 1 && fCursor <= count && pos(fCursor) <= last) {
        if (pos(fCursor) >= first) WordRange(static_cast<int32_t>(pos(fCursor) - first + 1), SyntaxLength(fCursor));
        ++fCursor;
      }
    } else {
      while (fCursor >= 1 && fCursor <= count && pos(fCursor) >= first) {
        if (pos(fCursor) <= last) WordRange(static_cast<int32_t>(pos(fCursor) - first + 1), SyntaxLength(fCursor));
        --fCursor;
      }
    }
    return true;
  }

  bool HasPending() const { return !fPending.empty(); }

 private:
  int32_t SyntaxLength(int32_t n) const {
    return fHits.fWords && n <= fHits.fWords->GetCount() ? fHits.fWords->GetSyntaxLength(n) : 0;
  }

  // The word ends as the text stores them (the directory may hand them out
  // one higher).
  int32_t End(int32_t n) const { return fTable->Get(n) - fAdjust + fOffset; }

  void WordCharRange(int32_t n, int32_t& start, int32_t& end) const {
    start = n == 1 ? 0 : End(n - 1);
    end = End(n);
    auto byteAt = [&](int32_t at) { return at >= 0 && at < fLength ? fBytes->GetByte(at) : uint8_t{0}; };
    if (start > 0 && IsWordSeparator(byteAt(start))) {
      ++start;
      // The last word of a verse has no separator after it to step back
      // over: the range stays inside the verse.
      if (end < fLength) ++end;
    }
    if (end > 1 && IsWordSeparator(byteAt(end - 1))) --end;
  }

  void WordRange(int32_t n, int32_t wordCount) {
    const int32_t words = fTable->Count();
    if (n < 1 || n > words) return;
    int32_t start = 0, end = 0;
    WordCharRange(n, start, end);
    if (wordCount > 1) {
      int32_t lastWord = n + wordCount - 1;
      // The rest of the hit lies in the next verse.
      if (lastWord > words) {
        fPending.push_back(lastWord - words);
        lastWord = words;
      }
      int32_t ignored = 0;
      WordCharRange(lastWord, ignored, end);
    }
    while (end <= start && n > 1) {
      --n;
      WordCharRange(n, start, end);
    }
    if (end <= start) return;
    int32_t entry = 0;
    if (FindVerseHiliteEntry(fSet, &fText, fVerse, entry)) {
      bool nothing = false;
      ApplyVerseHilite(fSet, fName, fStyle, entry, fVerse, start, end, false, true, false, nothing);
      if (nothing && fStyle != 0) ErrorBeep();
    } else if (fStyle != 0) {
      TRefListInfoRec place;
      TAbsRefList::VerseToPair(fVerse, &fText, place);
      if (place.bkNum < 1) {
        ErrorBeep();
        return;
      }
      int32_t at = 0;
      fSet.fAbsRefList.FindPair(place, at);
      InsertHiliteVerse(fSet, fStyle, &fText, fName, at, fVerse, start, end, false, false);
    }
  }

  THitList& fHits;
  TVersion& fText;
  TDisplayList& fDirectory;
  THiliteVerseInfoRec& fSet;
  int16_t fStyle = 0;
  int16_t fOffset = 0;
  int32_t fAdjust = 0;
  int32_t fStartCount = 0;
  int32_t fFirstStart = 0;
  int32_t fCursor = 1;
  int32_t fVerse = 0;
  int32_t fLength = 0;
  std::string fName;
  std::unique_ptr<TIntArray> fTable;
  std::unique_ptr<TCharArray> fBytes;
  std::vector<int32_t> fPending;
};

}  // namespace

void TMainDoc::HighlightAllHits(TProtoPane* pane, TProtoVersion* module, int16_t style) {
  auto* text = dynamic_cast<TVersion*>(module != nullptr ? module : MainText());
  if (text == nullptr || fHitList == nullptr || gColorHilite == nullptr) return;
  TDisplayList* directory = fHitList->fDirectory != nullptr ? fHitList->fDirectory : text->fDisplayList.get();
  if (directory == nullptr) return;
  const std::string title = !text->fLongName.empty() ? text->fLongName : text->GetModuleName();
  // Checked before anything is made, so that nothing changes.
  if (fHitList->fCount > kMaxHitsToHighlight) {
    ShowAlertForDocMac(kHighlightAlertList, kTooManyHitsToHighlightIndex, "", this);
    return;
  }
  const int32_t corporaBefore = gColorHilite->GetNumCorpora();
  int32_t index = 0;
  gColorHilite->FindCorpus(text->fCorpus, true, index);
  THiliteVerseInfoRec* set = index > 0 ? gColorHilite->GetCorpusInfo(index) : nullptr;
  if (set == nullptr) {
    ShowAlertForDocMac(kHighlightAlertList, kHighlightFileFullIndex, title, this);
    return;
  }
  const bool created = gColorHilite->GetNumCorpora() > corporaBefore;
  // A verse that cannot be read half-way must not leave half the hits changed.
  std::unique_ptr<THiliteVerseInfoRec> before = created ? nullptr : CopyCorpusRecord(*set);

  THitHighlighter run(*fHitList, *text, *directory, *set, style);
  bool failed = false;
  const int32_t count = fCurrentList->fEntireModule ? fCurrentList->ModuleUnitCount() : fCurrentList->GetCount();
  if (style != 0) {
    for (int32_t n = 1; n <= count && !failed; ++n) failed = !run.Verse(static_cast<int32_t>(fCurrentList->RefAt(n)), false);
  } else {
    for (int32_t n = count; n >= 1 && !failed; --n) {
      failed = !run.Verse(static_cast<int32_t>(fCurrentList->RefAt(n)), false);
      for (int32_t next = n + 1; !failed && run.HasPending() && next <= count; ++next)
        failed = !run.Verse(static_cast<int32_t>(fCurrentList->RefAt(next)), true);
    }
  }
  if (failed) {
    if (created) {
      gColorHilite->fCorpusInfo.erase(gColorHilite->fCorpusInfo.begin() + (index - 1));
    } else {
      gColorHilite->fCorpusInfo[static_cast<size_t>(index - 1)] = std::move(before);
    }
    ShowAlertForDocMac(kHighlightAlertList, kHighlightVerseUnreadableIndex, title, this);
    return;
  }
  if (auto* application = dynamic_cast<TApplication*>(gApplication)) application->RedrawHighlights(0);
  if (pane != nullptr)
    if (TQuorvaView* view = pane->GetView()) view->Invalidate();
  bool error = false;
  gColorHilite->WriteFile(error);
}

void TMainDoc::AlertResult(int16_t list, int16_t index, intptr_t data, TQuorvaModel* model, int16_t button) {
  if (list != kHighlightAllQuestionList ||
      (index != kHighlightAllQuestionIndex && index != kUnhighlightAllQuestionIndex)) {
    TPaneDoc::AlertResult(list, index, data, model, button);
    return;
  }
  const int16_t style = fAllHitsStyleRequest;
  fAllHitsStyleRequest = 0;
  if (button == 1 && fCurrentPane != nullptr && fCurrentPane->fModule != nullptr)
    HighlightAllHits(fCurrentPane, fCurrentPane->fModule, style);
}
