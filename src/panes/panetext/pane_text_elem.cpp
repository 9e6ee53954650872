#include "panes/panetext/pane_text_elem.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "documents/export/single_verse.h"
#include "foundation/char_array.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/text_sizes_colours.h"
#include "framework/services/help_records.h"
#include "modules/text/display_list.h"
#include "modules/text/ref_list.h"
#include "modules/text/text_list.h"
#include "modules/text/user_bible_layout.h"
#include "modules/text/verse_table.h"
#include "modules/text/version.h"
#include "panes/core/proto_pane.h"
#include "panes/core/proto_pane_doc.h"
#include "panes/export/text_build.h"
#include "panes/lookup/interlinear_setup.h"
#include "panes/panetext/hit_bars.h"
#include "panes/panetext/pane_highlight_routines.h"
#include "panes/panetext/pane_text.h"
#include "foundation/string_arrays.h"
#include "settings/lists/interlinear_sets.h"
#include "settings/records/pane_display_rec.h"
#include "text/layout/text_object.h"
#include "text/records/text_records.h"

namespace {

constexpr char kCarriageReturn = '\r';
constexpr int32_t kVerseIndexBase = 32767;

// Tabs and line breaks become blanks (poetry off, or interlinear rows under
// the verse); with keepFirst the first line break stays.
void FlattenPoetry(std::string& text, bool keepFirst) {
  TCharArray chars(text);
  SpacePoetryBreaks(chars, 0, chars.GetSize() - 1, keepFirst);
  text = chars.GetStr(0, chars.GetSize());
}

// Blanks and underscores from the position on become byte 0 (scripts that
// write without word spaces).
void ClearWordSpaces(std::string& text, size_t from) {
  TCharArray chars(text);
  ClearGreekHebrewSpaces(chars, static_cast<int32_t>(from), chars.GetSize() - 1);
  text = chars.GetStr(0, chars.GetSize());
}

// The display source's entry of a verse exists (entries count from the
// module's first verse).
bool HasDisplayEntry(const TDisplayList* list, int32_t verse) {
  const int64_t entry = int64_t{verse} + 32766;
  return list != nullptr && entry >= 0 && entry < list->fEntryCount;
}

// An imported verse's stored characters (punctuation and all), and where each
// of its words ends, one past the word as the word-code text counts them, so
// that hits find the same words.
void AppendImportedVerse(const TUserBibleContents& stored, int32_t readVerse, std::string& text,
                         TSaveWdPos* wordEnds) {
  const int32_t verse = readVerse - kVerseBase;
  text += stored.VerseText(verse);
  if (wordEnds == nullptr) return;
  wordEnds->Clear();
  for (const int32_t end : stored.VerseWordEnds(verse)) wordEnds->Add(static_cast<int16_t>(std::min(end, 32767)));
}

}  // namespace

int16_t InterlinearRowCount(TProtoPane* pane, const TVersion* text) {
  const TInterlinearSaveRec* rows = pane != nullptr ? pane->fInterlinear : nullptr;
  if (rows == nullptr || text == nullptr || rows->GetFlag(2) == 0 || !CanShowInterlinear(text)) return 0;
  const bool sourceTagged = text->fTagged && (text->fLang == 2 || text->fLang == 3 || text->fLang == 10);
  const bool specialName = text->GetModuleName().compare(0, 3, std::string(kHebrewGreekParallelName, 3)) == 0;
  int16_t count = 0;
  for (int32_t flag = 1; flag <= 10; ++flag) {
    if (flag == 2 || rows->GetFlag(flag) == 0) continue;
    if (flag == 3 && (!sourceTagged || specialName)) continue;
    if (flag == 6 && (text->GetFlags() & (1 << 10)) == 0) continue;
    if (flag == 10 && !sourceTagged) continue;
    ++count;
  }
  if (rows->moduleNames) count = static_cast<int16_t>(count + rows->moduleNames->Count());
  return count;
}

TPaneTextElem::TPaneTextElem(const TRowSetup& setup, TProtoPane* pane, bool tabTables, TPaneText* paneText)
    : TPaneProtoTextElem(setup, pane, false, true, tabTables), fPaneTextGroup(paneText) {
  if (pane != nullptr && pane->fModule != nullptr) {
    fLanguage = pane->fModule->fLang;
    fHasNativeBookNames = pane->fModule->fAltBookNames != nullptr;
  }
}

TPaneTextElem::~TPaneTextElem() = default;

void TPaneTextElem::Assign(const TMultiText& other) {
  TPaneProtoTextElem::Assign(other);
  const auto* source = dynamic_cast<const TPaneTextElem*>(&other);
  if (source == nullptr) return;
  fLanguage = source->fLanguage;
  fHasNativeBookNames = source->fHasNativeBookNames;
  fLabels = source->fLabels;
  fLineValues = source->fLineValues;
  fElemRuns = source->fElemRuns;
}

int32_t TPaneTextElem::ListVerse(const TProtoRefList* list, int32_t n) {
  if (list == nullptr) return n - kVerseIndexBase;
  return static_cast<int32_t>(list->RefAt(n));
}

int16_t TPaneTextElem::VerseDisplayMode() const {
  if (fPaneTextGroup != nullptr && fPaneTextGroup->VersesOnLines()) return kVerseDisplayLines;
  const TPaneDisplayRec* display = fPane != nullptr ? fPane->GetDisplayRec() : nullptr;
  return display != nullptr ? display->versedisplay : static_cast<int16_t>(kVerseDisplayParagraphLines);
}

TVerseBuildState& TPaneTextElem::State(VsBuildRec& rec) { return *static_cast<TVerseBuildState*>(rec.extra); }

// ---- preparing and freeing ----

void TPaneTextElem::InitBuildRec(TObj*, int32_t unit, VsBuildRec& rec) {
  auto* state = new TVerseBuildState();
  rec.extra = state;
  fRunCount = 0;
  fLineValues.clear();
  fElemRuns.clear();
  fLabels.clear();
  fMarkedHits.reset();
  fMarkedBars.reset();
  fMarkedMarkers.clear();
  // A rebuilt element starts its piece table afresh.
  if (fIndex != nullptr) {
    fIndex->Clear();
    fIndex->ClearAll();
  }
  InitState(*state, unit, true);
  rec.hits = state->hits.get();
  rec.secondHits = state->headingHits.get();
  rec.markHits = state->showsHits;
  state->elemText.reserve(1024);
  rec.builtLength = 0;
}

void TPaneTextElem::InitState(TVerseBuildState& s, int32_t unit, bool withHits) {
  TVerseBuildState* state = &s;
  state->firstUnit = state->unit = unit;
  state->text = fPane != nullptr ? dynamic_cast<TVersion*>(fPane->fModule) : nullptr;
  state->display = fPane != nullptr ? fPane->GetDisplayRec() : nullptr;
  if (fPane != nullptr) fPane->GetRefList(state->refList);
  if (state->text != nullptr) {
    TVersion& text = *state->text;
    state->paraMarkCode = text.MarkerWordCode();
    state->hasParaMarks = text.fMarkerWord > 0;
    state->utf8 = text.fUnicode;
    if (text.fDisplayList && text.fDisplayList->fEntryCount > 0) state->displaySource = text.fDisplayList.get();
    if (state->displaySource == nullptr) state->storedVerses = text.fUserBible.get();
  }
  state->verseMode = VerseDisplayMode();
  state->refMode = state->display != nullptr ? state->display->refdisplay : 2;
  state->refsOnly = state->verseMode == kVerseDisplayRefsOnly;
  state->runOn = state->verseMode <= kVerseDisplayParagraphLines && state->verseMode >= 0;
  state->paraBlankLine = state->verseMode == kVerseDisplayParagraphLines;
  state->separator = state->verseMode == kVerseDisplayRunOnBlank || state->verseMode == kVerseDisplayParagraphLines
                         ? " "
                         : state->verseMode == kVerseDisplayBlankLines ? "\r\r" : "\r";
  TProtoPaneDoc* doc = fPane != nullptr ? fPane->GetDoc() : nullptr;
  state->showsHits = withHits && doc != nullptr && doc->ShowsHitsInPane(fPane);
  if (state->showsHits) {
    state->hits = std::make_unique<TBoldHit>();
    state->bars = std::make_unique<TBoldHit>();
    if (doc->fSearchType == 4) state->headingHits = std::make_unique<TBoldHit>();
    if (state->displaySource == nullptr) state->wordStarts = std::make_unique<TSaveWdPos>();
  }
}

void TPaneTextElem::FreeBuildRec(VsBuildRec& rec, bool all) {
  auto* state = static_cast<TVerseBuildState*>(rec.extra);
  if (state == nullptr) return;
  state->hits.reset();
  state->headingHits.reset();
  state->bars.reset();
  state->markers.clear();
  state->wordStarts.reset();
  state->words.Truncate(0);
  rec.hits = rec.secondHits = nullptr;
  if (!all) return;
  delete state;
  rec.extra = nullptr;
}

// ---- reading a verse ----

void TPaneTextElem::ReadVerse(TVerseBuildState& state, bool& error) {
  state.wordCount = 0;
  state.words.Truncate(0);
  state.readVerse = state.verse;
  bool converted = true;
  if (fPane != nullptr) fPane->ConvertReference(state.readVerse, converted);
  state.verseExists = converted && state.readVerse != 0;
  if (state.verseExists) {
    state.missingRun = 0;
    state.lastFoundVerse = state.readVerse;
  } else {
    state.readVerse = 0;
    ++state.missingRun;
  }
  if (!state.verseExists || state.text == nullptr || !state.text->fTextList) return;
  if (state.displaySource != nullptr && !state.hasParaMarks) return;
  state.text->fTextList->ReadEntryWords(state.readVerse, true, error, state.wordCount, state.words, 0);
}

bool TPaneTextElem::StartsParagraph(TVerseBuildState& state, int32_t readVerse, bool exists, int32_t firstCode,
                                    int32_t secondCode, bool& byFlags) const {
  byFlags = false;
  if (!exists) return state.missingRun > kMissingRunLimit;
  const TVersion* text = state.text;
  if (text == nullptr || !text->fVsTable) return true;
  const int32_t verse = readVerse == 0 ? state.lastFoundVerse + 1 : readVerse;
  const auto v16 = static_cast<int16_t>(std::clamp(verse, -32768, 32767));
  if (text->fVsTable->IsFirstVerseOfBook(v16)) return true;
  bool starts = false;
  if (state.hasParaMarks)
    starts = firstCode == state.paraMarkCode ||
             (text->IsSpecialWordCode(firstCode) && !text->IsEndWordCode(firstCode) && secondCode == state.paraMarkCode);
  return starts || text->fVsTable->IsFirstVerseOfChapter(v16);
}

// ---- locating and filling ----

void TPaneTextElem::LocateUnit(VsBuildRec& rec, bool& error) {
  TVerseBuildState& state = State(rec);
  if (state.text == nullptr) {
    error = true;
    return;
  }
  int32_t unit = state.unit;
  if (state.runOn) {
    while (unit > 1 && !error) {
      state.verse = ListVerse(state.refList, unit);
      ReadVerse(state, error);
      if (error) break;
      bool byFlags = false;
      const int32_t first = state.wordCount >= 1 ? state.words.Get(1) : 0;
      const int32_t second = state.wordCount >= 2 ? state.words.Get(2) : 0;
      const int32_t previous = ListVerse(state.refList, unit - 1);
      // A missing verse here counts against the run of missing verses before it.
      if (StartsParagraph(state, state.readVerse, state.verseExists, first, second, byFlags) ||
          previous != state.verse - 1)
        break;
      if (!state.verseExists && state.missingRun >= kMissingRunLimit) break;
      --unit;
    }
  }
  state.missingRun = 0;
  state.unit = unit;
  rec.firstUnit = unit;
}

void TPaneTextElem::ResetElement(TVerseBuildState& state, VsBuildRec& rec) {
  state.elemText.clear();
  rec.builtLength = 0;
  fVerseCount = 0;
  fRunCount = 0;
  fElemRuns.clear();
  fLineValues.clear();
  fLabels.clear();
  if (state.hits) state.hits->Clear();
  if (state.headingHits) state.headingHits->Clear();
  if (state.bars) state.bars->Clear();
  state.markers.clear();
  if (fIndex != nullptr) {
    fIndex->Clear();
    fIndex->ClearAll();
  }
}

void TPaneTextElem::FillUnits(VsBuildRec& rec, int32_t, bool oneUnit, bool& error) {
  TVerseBuildState& state = State(rec);
  if (state.text == nullptr) {
    error = true;
    return;
  }
  const int32_t count = state.refList != nullptr ? state.refList->GetCount() : state.text->GetNumUnits();
  const int32_t start = std::clamp(state.unit, 1, std::max(count, 1));
  const int32_t asked = state.firstUnit;
  int32_t unit = start;
  int32_t previousVerse = 0;
  state.missingRun = 0;
  while (unit <= count && !error) {
    if (state.runOn && static_cast<int32_t>(state.elemText.size()) > kRunOnElementLimit) {
      // Too long for one paragraph: one verse a line from the start unit on,
      // for this element and the rows the pane text builds after it.
      state.runOn = false;
      state.paraBlankLine = false;
      state.verseMode = kVerseDisplayLines;
      state.separator = "\r";
      if (fPaneTextGroup != nullptr) fPaneTextGroup->SetVersesOnLines(true);
      ResetElement(state, rec);
      unit = start;
      state.missingRun = 0;
      continue;
    }
    state.verse = ListVerse(state.refList, unit);
    ReadVerse(state, error);
    if (error) break;
    const bool firstOfFill = fVerseCount == 0;
    bool byFlags = false;
    const int32_t first = state.wordCount >= 1 ? state.words.Get(1) : 0;
    const int32_t second = state.wordCount >= 2 ? state.words.Get(2) : 0;
    const bool paragraph =
        !state.runOn || StartsParagraph(state, state.readVerse, state.verseExists, first, second, byFlags);
    const bool consecutive = !firstOfFill && state.verse == previousVerse + 1;
    if (!firstOfFill && (paragraph || !consecutive)) break;
    if (state.missingRun > kMissingRunLimit) state.missingRun = 0;
    state.startedByFlags = byFlags;
    state.newLine = !state.runOn || (paragraph && !byFlags) || !consecutive;
    // Whether the verse after this one opens a paragraph.
    state.nextStartsParagraph = false;
    if (state.runOn) {
      state.nextVerse = unit < count ? ListVerse(state.refList, unit + 1) : 0;
      if (unit >= count || state.nextVerse != state.verse + 1) {
        state.nextStartsParagraph = true;
      } else {
        int32_t next = state.nextVerse;
        bool converted = true;
        if (fPane != nullptr) fPane->ConvertReference(next, converted);
        bool nextByFlags = false;
        const int32_t after = state.wordCount + 1 <= state.words.Count() ? state.words.Get(state.wordCount + 1) : 0;
        const int16_t savedRun = state.missingRun;
        if (!(converted && next != 0)) ++state.missingRun;
        state.nextStartsParagraph =
            StartsParagraph(state, converted ? next : 0, converted && next != 0, after, 0, nextByFlags);
        state.missingRun = savedRun;
      }
    }
    state.unit = unit;
    rec.unitRef = 0;
    rec.unitExtent = 0;
    LoadNextUnit(rec, false, error);
    previousVerse = state.verse;
    ++unit;
    if (oneUnit && unit > asked) break;
  }
  fFirstVerse = start;
}

// ---- composing one unit ----

void TPaneTextElem::ConvertParagraphMarks(TVerseBuildState& state) {
  std::string& text = state.unitText;
  const bool utf8 = state.utf8;
  std::string mark, replacement;
  if (utf8) {
    mark = "\xC2\xB6";
    replacement = "\xC2\xA0";
  } else if (fLanguage == 1 || fLanguage == 6 || fLanguage == 7 || fLanguage == 8) {
    mark = "\xA6";
    replacement = "\xCA";
  } else {
    mark = "\xB9";
    replacement = std::string(1, '\0');
  }
  const auto labelEnd = static_cast<size_t>(state.labelStart + state.labelCoreLength + 3);
  size_t at = 0;
  while ((at = text.find(mark, at)) != std::string::npos) {
    const bool insideLabel = at >= static_cast<size_t>(state.labelStart) && at <= labelEnd;
    if (state.displaySource != nullptr && at > 1 && !insideLabel) {
      // A mark inside the verse breaks the line there.
      if (utf8) {
        text[at] = ' ';
        text[at + 1] = kCarriageReturn;
      } else {
        text[at] = kCarriageReturn;
      }
      const size_t breakAt = utf8 ? at + 1 : at;
      if (state.paraBreakAt < 0) state.paraBreakAt = static_cast<int32_t>(breakAt);
      if (state.paraBlankLine && at > 0 && text[at - 1] == ' ') text[at - 1] = kCarriageReturn;
      at += mark.size();
      continue;
    }
    if (!utf8) {
      if (at >= 2 && text[at - 1] == ' ' && text[at - 2] == '\t') text[at - 1] = replacement[0];
      if (at >= 1 && at + 1 < text.size() && text[at - 1] == ' ' && text[at + 1] == ' ') text[at + 1] = replacement[0];
    }
    text.replace(at, mark.size(), replacement);
    at += replacement.size();
  }
}

void TPaneTextElem::AppendSeparator(TVerseBuildState& state) {
  if (!state.verseExists) {
    if (state.paraBlankLine) state.unitText += kCarriageReturn;
    return;
  }
  std::string separator = state.separator;
  if (state.runOn && state.nextStartsParagraph && !separator.empty()) {
    separator.back() = kCarriageReturn;
    if (state.paraBlankLine && !state.startedByFlags) separator += kCarriageReturn;
  }
  state.unitText += separator;
}

void TPaneTextElem::ReadDisplayStyles(TVerseBuildState& state, bool& error) {
  state.unitRuns.clear();
  auto add = [&state](TVerseRun run) {
    if (run.start > state.labelStart) run.start += state.labelLength;
    // A damaged run never points outside the unit, nor before the run before it.
    run.start = std::clamp(run.start, state.unitRuns.empty() ? 0 : state.unitRuns.back().start,
                           static_cast<int32_t>(state.unitText.size()));
    state.unitRuns.push_back(run);
  };
  if (state.storedVerses != nullptr && state.verseExists) {
    for (const TUserBibleStyleRun& r : state.storedVerses->VerseStyles(state.readVerse - kVerseBase))
      add({r.startChar, r.fontCode, r.size, r.superScript, r.colorCode, r.face, r.useSmallCaps ? 1 : 0});
    return;
  }
  if (state.displaySource == nullptr || !state.verseExists || !HasDisplayEntry(state.displaySource, state.readVerse))
    return;
  THelpStyleArray styles;
  int32_t count = 0;
  state.displaySource->ReadEntryStyles(styles, state.readVerse, error, false, count);
  if (error) return;
  count = std::min(count, styles.GetCount());
  for (int32_t n = 1; n <= count; ++n) {
    THelpStyleRec r;
    styles.GetRecord(n, r);
    add({r.startChar, r.fontCode, r.size, r.superScript, r.colorCode, r.face, r.useSmallCaps ? 1 : 0});
  }
}

void TPaneTextElem::ReadUnitText(VsBuildRec& rec, int32_t, bool& error) {
  TVerseBuildState& state = State(rec);
  state.unitText.clear();
  state.unitPieces.clear();
  state.unitRuns.clear();
  state.paraBreakAt = -1;
  state.extraLines = 0;
  TProtoPaneDoc* doc = fPane != nullptr ? fPane->GetDoc() : nullptr;
  const bool interlinear = fPane != nullptr && fPane->fInterlinear != nullptr && fPane->fInterlinear->moduleNames &&
                           fPane->fInterlinear->moduleNames->Count() > 0;
  if (state.verseExists && state.text != nullptr && state.display != nullptr) {
    std::string label;
    int32_t width = 0;
    // A label on a line of its own is followed by a blank where verses run
    // on or interlinear rows stand under them.
    state.text->MakeVerseLabel(static_cast<int16_t>(state.readVerse), state.newLine, interlinear || state.runOn,
                               *state.display, width, label);
    state.labelCoreLength = width;
    state.labelLength = static_cast<int32_t>(label.size());
    state.labelStart = 0;
    const bool behind = state.refMode == kRefDisplayBehind;
    if (!behind) state.unitText = label;
    if (!state.refsOnly) {
      const auto textStart = static_cast<int32_t>(state.unitText.size());
      TBoldHit verseHits;
      if (state.displaySource != nullptr) {
        if (HasDisplayEntry(state.displaySource, state.readVerse)) {
          TCharArray chars;
          int32_t length = 0;
          state.displaySource->ReadEntryText(state.readVerse, chars, error, length);
          if (!error && length > 0) state.unitText += chars.GetStr(0, std::min(length, chars.GetSize()));
        }
        if (state.showsHits && doc != nullptr) doc->GetVerseHits(fPane, state.verse, fPaneTextGroup, &verseHits, false);
      } else if (state.storedVerses != nullptr) {
        AppendImportedVerse(*state.storedVerses, state.readVerse, state.unitText, state.wordStarts.get());
        if (state.showsHits && doc != nullptr) doc->GetVerseHits(fPane, state.verse, fPaneTextGroup, &verseHits, true);
      } else {
        TTextBuildBuffer buffer;
        AppendWordCodeText(state.words, state.wordCount, WordCodeSourceOf(*state.text), state.display, buffer,
                           !state.runOn, state.wordStarts.get(), error);
        state.unitText += buffer.Text();
        if (state.showsHits && doc != nullptr) doc->GetVerseHits(fPane, state.verse, fPaneTextGroup, &verseHits, true);
      }
      // The hits count characters of the verse as read; they are placed
      // once the unit's insertions are known.
      if (state.hits) {
        const auto base = static_cast<int32_t>(state.elemText.size());
        for (int32_t n = 1; n <= verseHits.GetCount(); ++n) {
          int32_t s = 0, e = 0;
          verseHits.GetHit(n, s, e);
          state.hits->AddHit(base + textStart + s, base + textStart + e);
        }
        if (state.bars && (state.displaySource != nullptr || state.storedVerses != nullptr) && doc != nullptr) {
          TBoldHit verseBars;
          // Hits run in only from the verses the pane shows right before this one.
          const int32_t unit = state.unit;
          const int32_t previous = unit > 1 ? ListVerse(state.refList, unit - 1) : INT32_MIN;
          const int32_t beforePrevious = unit > 2 ? ListVerse(state.refList, unit - 2) : INT32_MIN;
          doc->GetUnitBars(fPane, state.verse, ConsecutiveVersesBefore(state.verse, previous, beforePrevious),
                           &verseBars);
          for (int32_t n = 1; n <= verseBars.GetCount(); ++n) {
            int32_t s = 0, e = 0;
            verseBars.GetHit(n, s, e);
            state.bars->AddBar(base + textStart + s, base + textStart + e);
          }
          std::vector<TVerseMarker> verseMarkers;
          doc->GetVerseMarkers(fPane, state.verse, verseMarkers);
          for (TVerseMarker m : verseMarkers) {
            m.position += base + textStart;
            state.markers.push_back(m);
          }
        }
      }
      if (state.runOn) ConvertParagraphMarks(state);
    }
    if (state.display->disablepoetry || interlinear) FlattenPoetry(state.unitText, state.refMode == kRefDisplayOwnLine);
    // The label keeps its blanks; a label behind the verse is not there yet.
    if (state.display->removegkhebspaces)
      ClearWordSpaces(state.unitText, behind ? 0 : static_cast<size_t>(state.labelLength));
    if (behind) {
      state.labelStart = static_cast<int32_t>(state.unitText.size());
      state.unitText += label;
    }
  } else {
    state.labelStart = state.labelLength = state.labelCoreLength = 0;
    state.unitText = "--\r";
  }
  if (error) return;
  AppendSeparator(state);
  ReadDisplayStyles(state, error);
  if (error) return;
  state.unitLines.clear();
  InsertPhrasing(state);
  AdjustRaisedRuns(state);
  if (fPane == nullptr || fPane->GetPaneKind() != kAlignmentPane) {
    if (state.display != nullptr && (state.display->showsectionheadings || (doc != nullptr && doc->fSearchType == 4)))
      InsertSectionHeadings(state);
    if (state.display != nullptr && state.display->showbookdividers) InsertBookTitle(state);
  }
}

void TPaneTextElem::LoadUnit(VsBuildRec& rec, bool, bool& error) {
  TVerseBuildState& state = State(rec);
  ReadUnitText(rec, state.unit, error);
  if (error) return;
  const auto elemLength = static_cast<int32_t>(state.elemText.size());
  if (state.refMode != kRefDisplayNone)
    fLabels.push_back({state.labelStart + elemLength + (state.refMode == kRefDisplayBehind ? 1 : 0),
                       state.labelCoreLength});
  if (!state.unitLines.empty()) {
    const bool tabs = fTabTables != nullptr || fUsesIndents;
    if (fLineValues.empty() && !tabs) {
      const auto breaks = std::count(state.elemText.begin(), state.elemText.end(), kCarriageReturn);
      fLineValues.assign(static_cast<size_t>(breaks), 0);
    }
    fLineValues.insert(fLineValues.end(), state.unitLines.begin(), state.unitLines.end());
    if (!tabs) fLineValues.push_back(0);
  }
  // The buffer grows a kilobyte at a time.
  const size_t needed = state.elemText.size() + state.unitText.size();
  if (needed > state.elemText.capacity()) state.elemText.reserve((needed / 1024 + 1) * 1024);
  state.elemText += state.unitText;
  for (TVerseRun run : state.unitRuns) {
    run.start += elemLength;
    fElemRuns.push_back(run);
  }
  std::sort(state.unitPieces.begin(), state.unitPieces.end(),
            [](const TUnitPiece& a, const TUnitPiece& b) { return a.start < b.start; });
  for (const TUnitPiece& piece : state.unitPieces)
    if (piece.length > 0) fIndex->AddSkipRange(piece.start, piece.length, fVerseCount, piece.kind);
  rec.builtLength = static_cast<int32_t>(state.elemText.size());
  // The template records the label as the unit's reference piece.
  rec.unitRef = state.labelStart;
  rec.unitExtent = state.labelLength;
}

// ---- finishing ----

void TPaneTextElem::ApplyElementStyles(TVerseBuildState& state) {
  TText* text = Text(1);
  if (text == nullptr) return;
  std::string fontName, paneFont;
  int16_t pointSize = 12;
  RGBColor paneColor, color;
  GetFontInfo(fontName, paneFont, pointSize, paneColor, color);
  const bool rightToLeft = text->fRightToLeft;
  const bool hideRed = state.display != nullptr && state.display->hideredletter;
  const int32_t length = text->fLength;

  // The style of every character position, as runs: the element's own runs
  // (not in labels-only mode), with each label cut into them. One pass over
  // runs and labels keeps this linear in the size of the element.
  TStyleElem base;
  text->MakeStyle(paneFont, 0, pointSize, 0, rightToLeft, paneColor, 0, 0, false, false, base);
  std::vector<std::pair<int32_t, int32_t>> runStyles;  // (start, style index)
  runStyles.push_back({0, text->FindOrAddStyle(base)});
  if (!state.refsOnly) {
    for (const TVerseRun& r : fElemRuns) {
      const int32_t run[7] = {r.start, r.fontCode, r.size, r.superScript, r.colorCode, r.face, r.smallCaps};
      TRunStyleChoice c;
      ChooseRunStyle(run, paneFont, pointSize, paneColor, hideRed, rightToLeft, c);
      TStyleElem style;
      text->MakeStyle(c.fontName, c.fontCode, c.size, c.face, c.rightToLeft, c.color, c.superScript, 0, c.smallCaps,
                      false, style);
      const int32_t index = text->FindOrAddStyle(style);
      if (!runStyles.empty() && runStyles.back().first >= r.start)
        runStyles.back() = {std::max(r.start, 0), index};
      else
        runStyles.push_back({r.start, index});
    }
  }
  // The label styles: the first label, and the raised one of later labels.
  std::string refFont = state.display != nullptr ? state.display->reffont : paneFont;
  if (state.display != nullptr && fLanguage != 1 && fHasNativeBookNames && state.display->nativebookname)
    refFont = state.display->font;
  if (refFont.empty()) refFont = paneFont;
  int32_t refSize = pointSize;
  if (state.display != nullptr && state.display->refsize > 0) GetFontSizeForStep(state.display->refsize, refSize);
  uint8_t refFace = 0;
  RGBColor refColor = paneColor;
  if (fPane != nullptr) fPane->GetRefColor(refFace, refColor);
  if (state.display != nullptr) refFace = static_cast<uint8_t>(state.display->refstyle);
  TStyleElem plainLabel, raisedLabel;
  text->MakeStyle(refFont, 0, static_cast<float>(refSize), refFace, rightToLeft, refColor, 0, 0, false, false,
                  plainLabel);
  const int16_t raise = state.display != nullptr ? state.display->refsuperscript : 0;
  text->MakeStyle(refFont, 0, static_cast<float>(refSize), refFace, rightToLeft, refColor, raise, 0, false, false,
                  raisedLabel);
  const int32_t plainIndex = text->FindOrAddStyle(plainLabel);
  const int32_t raisedIndex = raise != 0 ? text->FindOrAddStyle(raisedLabel) : plainIndex;
  // A search that listed verses without word hits marks the labels of the
  // verses it found instead.
  std::vector<int32_t> hitVerses;
  TProtoPaneDoc* doc = fPane != nullptr ? fPane->GetDoc() : nullptr;
  const bool wordHits = state.hits != nullptr && state.hits->GetCount() > 0;
  if (doc != nullptr && !wordHits && !doc->UsesModuleLanguage() && !fLabels.empty()) {
    const int32_t count = doc->GetHitRefCount();
    hitVerses.reserve(static_cast<size_t>(std::max(count, 0)));
    for (int32_t n = 1; n <= count; ++n) hitVerses.push_back(doc->GetHitRef(n));
    std::sort(hitVerses.begin(), hitVerses.end());
  }
  int32_t hitIndex = plainIndex, raisedHitIndex = raisedIndex;
  if (!hitVerses.empty()) {
    uint8_t flag = 0;
    RGBColor hitColor = refColor;
    fPane->GetHitsColor(flag, hitColor);
    const auto hitFace = static_cast<uint8_t>(state.display != nullptr ? state.display->hitsstyle : refFace);
    TStyleElem hitLabel, raisedHitLabel;
    text->MakeStyle(refFont, 0, static_cast<float>(refSize), hitFace, rightToLeft, hitColor, 0, 0, false, false,
                    hitLabel);
    text->MakeStyle(refFont, 0, static_cast<float>(refSize), hitFace, rightToLeft, hitColor, raise, 0, false, false,
                    raisedHitLabel);
    hitIndex = text->FindOrAddStyle(hitLabel);
    raisedHitIndex = raise != 0 ? text->FindOrAddStyle(raisedHitLabel) : hitIndex;
  }
  auto labelIsHit = [&](size_t n) {
    if (hitVerses.empty()) return false;
    const int32_t verse = ListVerse(state.refList, fFirstVerse + static_cast<int32_t>(n));
    return std::binary_search(hitVerses.begin(), hitVerses.end(), verse);
  };

  TTextRuns runs;
  runs.reserve(runStyles.size() + 2 * fLabels.size() + 1);
  size_t r = 0;
  int32_t current = runStyles.front().second;
  int32_t at = 0;
  auto emitUntil = [&](int32_t end) {
    // Base runs up to end.
    while (at < end) {
      while (r + 1 < runStyles.size() && runStyles[r + 1].first <= at) ++r;
      current = runStyles[r].second;
      int32_t stop = r + 1 < runStyles.size() ? std::min(runStyles[r + 1].first, end) : end;
      if (stop <= at) stop = end;
      runs.push_back({stop, current});
      at = stop;
    }
  };
  const std::string& chars = state.elemText;
  for (size_t n = 0; n < fLabels.size(); ++n) {
    const TLabelPosition& label = fLabels[n];
    const int32_t start = std::clamp(label.position, at, length);
    const int32_t end = std::clamp(label.position + label.length, start, length);
    if (end <= start) continue;
    emitUntil(start);
    const bool raised = state.runOn && n > 0 && start > 0 && chars[static_cast<size_t>(start - 1)] != kCarriageReturn;
    if (labelIsHit(n))
      runs.push_back({end, raised ? raisedHitIndex : hitIndex});
    else
      runs.push_back({end, raised ? raisedIndex : plainIndex});
    at = end;
  }
  emitUntil(length);
  if (runs.empty()) runs.push_back({length, runStyles.front().second});
  text->fRuns = std::move(runs);
  text->MergeRuns();
  text->MarkNeedsLayout();
}

void TPaneTextElem::FinishBuild(VsBuildRec& rec) {
  TVerseBuildState& state = State(rec);
  TText* text = Text(1);
  if (text == nullptr) return;
  if (state.display != nullptr) text->fLineSpacing = state.display->leading;
  text->fInterlinearRows = InterlinearRowCount(fPane, state.text);
  text->SetText(reinterpret_cast<const uint8_t*>(state.elemText.data()), static_cast<int32_t>(state.elemText.size()),
                false);
  fRunCount = static_cast<int32_t>(fElemRuns.size());
  if (fRunStyles != nullptr) {
    fRunStyles->Truncate(0);
    for (const TVerseRun& r : fElemRuns)
      fRunStyles->Add(r.start, r.fontCode, r.size, r.superScript, r.colorCode, r.face, r.smallCaps);
  }
  ApplyElementStyles(state);
  if (fTabTables != nullptr && !fLineValues.empty())
    text->SetParagraphs(fLineValues.data(), static_cast<int32_t>(fLineValues.size()), fTabCount, fTabTables);
  // Hits are marked after the build; their element positions move by the
  // pieces inserted before them in their unit.
  if (state.hits != nullptr && fIndex != nullptr) {
    auto place = [&](TBoldHit& hits, ESkipType alsoKept) {
      for (int32_t n = 1; n <= hits.GetCount(); ++n) {
        int32_t s = 0, e = 0;
        hits.GetHit(n, s, e);
        int32_t unit = 1;
        for (int32_t u = 2; u <= fIndex->GetPairCount(); ++u)
          if (fIndex->VerseStartChar(u) <= s) unit = u;
        const int32_t unitStart = fIndex->VerseStartChar(unit);
        int32_t first = 0, last = -1;
        fIndex->VerseSkipSpan(unit, first, last);
        int32_t shift = 0;
        int32_t relStart = s - unitStart;
        for (int32_t k = first; k >= 1 && k <= last; ++k) {
          const ESkipType kind = fIndex->fSkipTypes->GetItem(k);
          if (kind == kSkipTypeRef || kind == alsoKept) continue;
          if (fIndex->fSkipRanges->RangeStart(k) > relStart + shift) break;
          shift += fIndex->fSkipRanges->RangeLength(k);
        }
        hits.fStarts->Put(s + shift, n);
        hits.fStops->Put(e + shift, n);
      }
    };
    place(*state.hits, kSkipTypeUnspecified);
    if (state.headingHits) place(*state.headingHits, kSkipTypePericope);
    if (!state.markers.empty()) {
      TBoldHit at;
      for (const TVerseMarker& m : state.markers) at.AddBar(m.position, m.position + 1);
      place(at, kSkipTypeUnspecified);
      fMarkedMarkers = state.markers;
      for (size_t n = 0; n < fMarkedMarkers.size(); ++n) {
        int32_t s = 0, e = 0;
        at.GetHit(static_cast<int32_t>(n) + 1, s, e);
        fMarkedMarkers[n].position = s;
      }
    }
    if (state.bars && state.bars->GetCount() > 0) {
      place(*state.bars, kSkipTypeUnspecified);
      fMarkedBars = std::make_unique<TBoldHit>();
      for (int32_t n = 1; n <= state.bars->GetCount(); ++n) {
        int32_t s = 0, e = 0;
        state.bars->GetHit(n, s, e);
        fMarkedBars->AddBar(s, e);
      }
    }
  }
}

void TPaneTextElem::MarkHits(TBoldHit* hits, TBoldHit* headingHits) {
  TText* text = Text(1);
  if (text == nullptr || fPane == nullptr) return;
  uint8_t flag = 0;
  RGBColor color;
  fPane->GetHitsColor(flag, color);
  const TPaneDisplayRec* display = fPane->GetDisplayRec();
  const auto face = static_cast<uint8_t>(display != nullptr ? display->hitsstyle : 1);
  fMarkedHits = std::make_unique<TBoldHit>();
  for (TBoldHit* list : {hits, headingHits}) {
    if (list == nullptr) continue;
    list->ApplyFace(face, text, nullptr);
    list->ApplyColor(color, text, nullptr);
    for (int32_t n = 1; n <= list->GetCount(); ++n) {
      int32_t s = 0, e = 0;
      list->GetHit(n, s, e);
      fMarkedHits->AddHit(s, e);
    }
  }
}

// ---- one verse for copying ----

void TPaneTextElem::BuildVerse(int32_t unit, TSingleVerse& fragment, bool&, bool& error, int32_t flags, bool clear,
                               int32_t entireList) {
  // Built aside: the element's own characters, labels and pieces stay.
  TVerseBuildState state;
  InitState(state, unit, true);
  fCopyAdjusted = false;
  if (state.text == nullptr) {
    error = true;
    return;
  }
  if (clear) fragment.Clear();
  const bool rightToLeft = fLanguage == 3 || fLanguage == 6 || fLanguage == 7 || fLanguage == 8;
  if (rightToLeft) fragment.fIsRightToLeft = true;
  state.verse = entireList != 0 ? unit - kVerseIndexBase : ListVerse(state.refList, unit);
  ReadVerse(state, error);
  if (error) return;
  const int32_t count = state.refList != nullptr ? state.refList->GetCount() : state.text->GetNumUnits();
  if (state.runOn) {
    const int32_t next = unit < count ? ListVerse(state.refList, unit + 1) : 0;
    state.nextStartsParagraph = unit >= count || next != state.verse + 1;
    if (!state.nextStartsParagraph) {
      // The separator after the verse as the pane draws it.
      int32_t nextRead = next;
      bool converted = true;
      if (fPane != nullptr) fPane->ConvertReference(nextRead, converted);
      bool nextByFlags = false;
      const int32_t after = state.wordCount + 1 <= state.words.Count() ? state.words.Get(state.wordCount + 1) : 0;
      const int16_t savedRun = state.missingRun;
      if (!(converted && nextRead != 0)) ++state.missingRun;
      state.nextStartsParagraph = StartsParagraph(state, converted ? nextRead : 0, converted && nextRead != 0, after,
                                                  0, nextByFlags);
      state.missingRun = savedRun;
    }
    // The label as the pane draws it: in full only where the verse opens its
    // paragraph, else its number alone. Selection offsets count the drawn one.
    bool byFlags = false;
    const int32_t firstWord = state.wordCount >= 1 ? state.words.Get(1) : 0;
    const int32_t secondWord = state.wordCount >= 2 ? state.words.Get(2) : 0;
    const bool paragraph = StartsParagraph(state, state.readVerse, state.verseExists, firstWord, secondWord, byFlags);
    const int32_t previous = entireList != 0 ? state.verse - 1 : unit > 1 ? ListVerse(state.refList, unit - 1) : 0;
    const bool consecutive = (entireList != 0 || unit > 1) && state.verse == previous + 1;
    state.startedByFlags = byFlags;
    state.newLine = (paragraph && !byFlags) || !consecutive;
  }
  VsBuildRec rec;
  rec.extra = &state;
  ReadUnitText(rec, unit, error);
  rec.extra = nullptr;
  if (error) return;
  std::string fontName, paneFont;
  int16_t pointSize = 12;
  RGBColor paneColor, color;
  GetFontInfo(fontName, paneFont, pointSize, paneColor, color);
  // Where each hit lands once the unit's insertions stand before it.
  auto placeHits = [&](TBoldHit* hits, ESkipType alsoKept) {
    if (hits == nullptr || state.refsOnly) return;
    for (int32_t n = 1; n <= hits->GetCount(); ++n) {
      int32_t s = 0, e = 0;
      hits->GetHit(n, s, e);
      int32_t shift = 0;
      for (const TUnitPiece& p : state.unitPieces) {
        if (p.kind == kSkipTypeRef || p.kind == alsoKept) continue;
        if (p.start > s + shift) break;
        shift += p.length;
      }
      hits->fStarts->Put(s + shift, n);
      hits->fStops->Put(e + shift, n);
    }
  };
  placeHits(state.hits.get(), kSkipTypeUnspecified);
  placeHits(state.headingHits.get(), kSkipTypePericope);
  std::vector<int32_t> moved;
  if (rightToLeft && (flags & kBuildWithCopyAdjustments) != 0 &&
      GetIntSetting(kSettingNewStripHebrewExport) > 4 && (state.text->GetFlags() & (1 | (1 << 11))) != 0) {
    fCopyAdjusted = true;
    AdjustHebrewCopy(state, moved);
  }
  auto at = [&](int32_t position) {
    return moved.empty() ? position : moved[static_cast<size_t>(std::clamp<int32_t>(position, 0, moved.size() - 1))];
  };
  fragment.AppendStyledString(state.unitText, paneFont, false, rightToLeft, 0, pointSize);
  const auto length = static_cast<int32_t>(state.unitText.size());
  const bool hideRed = state.display != nullptr && state.display->hideredletter;
  if (!state.refsOnly) {
    for (size_t n = 0; n < state.unitRuns.size(); ++n) {
      const TVerseRun& r = state.unitRuns[n];
      const int32_t stop = n + 1 < state.unitRuns.size() ? at(state.unitRuns[n + 1].start) : length;
      const int32_t run[7] = {r.start, r.fontCode, r.size, r.superScript, r.colorCode, r.face, r.smallCaps};
      TRunStyleChoice c;
      ChooseRunStyle(run, paneFont, pointSize, paneColor, hideRed, rightToLeft, c);
      fragment.ApplyStyle(at(r.start), stop, c.fontName, c.size, c.face, c.rightToLeft, false, c.color,
                          c.superScript, 0, c.smallCaps, false, false);
    }
  }
  if (state.labelLength > 0 && state.display != nullptr) {
    std::string refFont = state.display->reffont.empty() ? paneFont : state.display->reffont;
    if (fLanguage != 1 && fHasNativeBookNames && state.display->nativebookname) refFont = state.display->font;
    int32_t refSize = pointSize;
    if (state.display->refsize > 0) GetFontSizeForStep(state.display->refsize, refSize);
    uint8_t refFace = 0;
    RGBColor refColor = paneColor;
    if (fPane != nullptr) fPane->GetRefColor(refFace, refColor);
    const int32_t start = state.labelStart + (state.refMode == kRefDisplayBehind ? 1 : 0);
    const bool raised = state.runOn && !state.newLine;
    fragment.ApplyStyle(at(start), at(start + state.labelCoreLength), refFont, static_cast<int16_t>(refSize),
                        static_cast<uint8_t>(state.display->refstyle), rightToLeft && fHasNativeBookNames, true,
                        refColor, raised ? state.display->refsuperscript : int16_t{0}, 0, false, false, false);
  }
  if (!state.refsOnly && fPane != nullptr) {
    uint8_t flag = 0;
    RGBColor hitColor;
    fPane->GetHitsColor(flag, hitColor);
    const auto face = static_cast<uint8_t>(state.display != nullptr ? state.display->hitsstyle : 1);
    for (TBoldHit* hits : {state.hits.get(), state.headingHits.get()}) {
      if (hits == nullptr) continue;
      for (int32_t n = 1; n <= hits->GetCount(); ++n) {
        int32_t s = 0, e = 0;
        hits->GetHit(n, s, e);
        hits->fStarts->Put(at(s), n);
        hits->fStops->Put(at(e), n);
      }
      hits->ApplyFace(face, nullptr, &fragment);
      hits->ApplyColor(hitColor, nullptr, &fragment);
    }
  }
}

void TPaneTextElem::AdjustHebrewCopy(TVerseBuildState& state, std::vector<int32_t>& moved) const {
  const std::string& in = state.unitText;
  const auto size = static_cast<int32_t>(in.size());
  // Where the verse's own characters start: behind the label and behind
  // whatever the unit inserted before them.
  int32_t textStart = state.refMode == kRefDisplayBehind ? 0 : state.labelLength;
  std::vector<bool> blankBefore(in.size() + 1, false);
  if (state.displaySource != nullptr && state.verseExists) {
    TIntArray* positions = nullptr;
    int32_t count = 0;
    bool err = false;
    state.displaySource->ReadEntryBytes(positions, state.displaySource->EntryOf(state.readVerse), err, count);
    std::unique_ptr<TIntArray> owned(positions);
    for (int32_t k = 1; !err && positions != nullptr && k <= count; ++k) {
      int32_t at = textStart + positions->Get(k);
      for (const TUnitPiece& p : state.unitPieces)
        if (p.kind != kSkipTypeRef && p.start <= at) at += p.length;
      if (at <= 0 || at >= size) continue;
      const char before = in[static_cast<size_t>(at - 1)];
      if (before == '\r' || before == ' ' || before == ':' || before == '_') continue;
      blankBefore[static_cast<size_t>(at)] = true;
    }
  }
  std::string out;
  out.reserve(in.size() + in.size() / 4);
  moved.assign(in.size() + 1, 0);
  for (int32_t i = 0; i < size; ++i) {
    const auto c = static_cast<uint8_t>(in[static_cast<size_t>(i)]);
    if (blankBefore[static_cast<size_t>(i)]) out += ' ';
    moved[static_cast<size_t>(i)] = static_cast<int32_t>(out.size());
    if (c == '[' || c == ']' || c == 178 || c == 179) {
      const bool blankLeft = !out.empty() && out.back() == ' ';
      const bool blankRight = i + 1 < size && in[static_cast<size_t>(i) + 1] == ' ';
      if (blankLeft && blankRight) out += '*';
      continue;
    }
    out += static_cast<char>(c);
  }
  moved[in.size()] = static_cast<int32_t>(out.size());
  state.unitText = std::move(out);
}
