// The verse cache of the tag parse manager and the details that need no
// tagged word: an untagged word, a marked word of an outline tool, the
// verse-number area and the notes markers in a pane's margin.

#include "panes/tagparse/verse_cache.h"

#include <algorithm>

#include "documents/export/single_verse.h"
#include "foundation/char_array.h"
#include "foundation/typed_arrays.h"
#include "framework/application/application.h"
#include "framework/services/help_records.h"
#include "modules/text/display_list.h"
#include "foundation/string_arrays.h"
#include "modules/entry/module_entry.h"
#include "foundation/text_sizes_colours.h"
#include "framework/documents/control.h"
#include "framework/documents/item_operations.h"
#include "modules/notes/notes_file.h"
#include "modules/notes/notes_records.h"
#include "modules/notes/user_notes.h"
#include "modules/text/ref_list.h"
#include "modules/tools/loaded_modules.h"
#include "platform/files/file_types.h"
#include "settings/appearance/installed_modules.h"
#include "modules/text/text_list.h"
#include "modules/text/version.h"
#include "modules/text/words/syntax_word_info.h"
#include "modules/text/words/word_forms.h"
#include "panes/core/pane_procedures.h"
#include "panes/core/proto_pane.h"
#include "panes/core/proto_pane_doc.h"
#include "panes/core/proto_pane_view.h"
#include "panes/tagparse/syntax_labels.h"
#include "panes/tagparse/tag_parse_manager.h"
#include "platform/data/dictionary.h"
#include "platform/drawing/geometry.h"
#include "settings/records/display_rec.h"
#include "text/layout/text_object.h"
#include "text/records/text_records.h"
#include "text/user/text_group.h"

namespace {

void SetDetailsType(TDictionary* results, int32_t type) {
  if (results != nullptr) SetDictionaryLongInt(results, kDetailsTypeKey, type);
}

void MarkCacheUpdated(TDictionary* results) {
  if (results != nullptr) SetDictionaryBoolean(results, kDetailsDidUpdateKey, true);
}

// Reads one text part of the verse into codes; count is the codes read.
void ReadPart(TVersion& text, int32_t verse, int32_t part, TLongIntArray& codes, int32_t& count, bool& err) {
  count = 0;
  codes.Clear();
  if (err) return;
  text.fTextList->ReadEntryWords(verse, true, err, count, codes, part);
  if (err) count = 0;
}

// The reference text of a verse for an outline tool's Scripture list; tools
// whose first index value is -32766 or less list books without verses.
std::string OutlineReference(TVersion* text, int32_t absVerse, bool bookOnly) {
  std::string reference;
  if (text == nullptr) return reference;
  text->GetVerseRefText(static_cast<int16_t>(std::clamp(absVerse, -32768, 32767)), reference);
  if (bookOnly) {
    const size_t blank = reference.find(' ');
    if (blank != std::string::npos) reference.resize(blank);
  }
  return reference;
}

void AppendOutlineEntry(TProtoVersion* tool, int32_t index, bool first, const std::string& filter,
                        TSingleVerse* details, TDictionary* results, bool& shown) {
  int32_t start = 0, end = 0;
  if (gTagParseOps.outlineParagraphs == nullptr || !gTagParseOps.outlineParagraphs(tool, index, first, start, end))
    return;
  if (details != nullptr) details->Clear();
  MarkCacheUpdated(results);
  shown = true;
  bool ok = false;
  if (gTagParseOps.appendToolEntry != nullptr)
    gTagParseOps.appendToolEntry(tool, start, end, ok, results, details, false, false, true, filter);
}

// The note at the verse of the first open user-notes module of that name.
TObj* FindOpenVerseNote(const std::string& name, TProtoVersion* reference, int32_t verse, int32_t& note,
                        bool& unicode) {
  TProtoModule* module = nullptr;
  bool notFound = false;
  if (!FindLoadedModule(kLoadedUserNotes, name, module, notFound)) return nullptr;
  auto* notes = dynamic_cast<TProtoUserNotes*>(module);
  if (notes == nullptr || !notes->FindNoteIndex(reference, verse, note, true, 0)) return nullptr;
  unicode = notes->fIsUTF8;
  return notes;
}

// The font of a note's style run by its script code.
std::string NoteRunFont(const TNewNotesStyleRec& run) {
  static const char* const kScriptFonts[] = {"Corvessa", "Tamberin", "Olvanis", "Scrivel",
                                             "Orthane",  "Qubrith",  "Fennari", "Tobrenn"};
  if (run.fontCode >= 1 && run.fontCode <= 8) return kScriptFonts[run.fontCode - 1];
  if (run.fontCode == -1) return kDetailsSystemFont;
  return run.fontName.empty() ? std::string(kDetailsSystemFont) : run.fontName;
}

// Shows note index of the notes module for the reference module: its file's
// name without extension, bracketed, as the title, then the note's text with
// its runs moved by the details' size; the name is listed once in the output.
void ShowNoteText(TObj* notesObj, int32_t index, TProtoVersion* reference, bool& started, TDictionary* results,
                  TSingleVerse* details) {
  auto* notes = dynamic_cast<TProtoUserNotes*>(notesObj);
  if (notes == nullptr) return;
  const bool isTool = reference != nullptr && reference->GetModuleType() != kModuleTypeText;
  int32_t group = 0;
  TNoteTextInfoRec content;
  if (reference == nullptr ||
      !notes->FindGroup(isTool ? 0 : reference->fCorpus, isTool ? reference->GetModuleName() : std::string(), group,
                        isTool) ||
      !notes->ReadNote(group, index, isTool, content))
    return;
  if (!started) {
    if (details != nullptr) details->Clear();
    MarkCacheUpdated(results);
    started = true;
  }
  std::string name = notes->GetModuleName();
  const size_t dot = name.rfind('.');
  if (dot != std::string::npos && dot > 0) name.resize(dot);
  if (details != nullptr) {
    int16_t textSize = 12, smallSize = 10, wordSize = 14;
    GetTextPointSizes(0, false, textSize, smallSize, wordSize);
    int32_t step = 0, titleSize = 0;
    GetStepForFontSize(wordSize, step);
    GetFontSizeForStep(step - 6, titleSize);
    if (details->fNumChars > 0) details->AppendString("\r");
    details->AppendStyledString("[" + name + "]\r", kDetailsSystemFont, false, false, 0,
                                static_cast<int16_t>(std::clamp(titleSize, 4, 255)));
    const auto total = static_cast<int32_t>(content.chars.size());
    const std::string chars(content.chars.begin(), content.chars.end());
    // Text before the first run, and every run, in its font and moved size.
    int32_t at = 0;
    for (size_t r = 0; r <= content.styles.size(); ++r) {
      const int32_t end = r < content.styles.size() ? std::clamp(content.styles[r].startChar, at, total) : total;
      if (end > at) {
        const std::string piece = chars.substr(static_cast<size_t>(at), static_cast<size_t>(end - at));
        // The notes file's own encoding travels with its text.
        const bool utf8 = notes->fIsUTF8;
        if (r == 0) {
          details->AppendStyledStringMarked(piece, kDetailsSystemFont, utf8, false, false, 0, wordSize);
        } else {
          const TNewNotesStyleRec& run = content.styles[r - 1];
          int32_t runStep = 0, size = 0;
          GetStepForFontSize(run.size, runStep);
          GetFontSizeForStep(runStep + step - 10, size);
          // A size the ladder cannot give leaves the run unstyled.
          if (size < 4 || size > 255)
            details->AppendStyledStringMarked(piece, kDetailsSystemFont, utf8, false, false, 0, wordSize);
          else
            details->AppendStyledStringMarked(piece, NoteRunFont(run), utf8, false, false,
                                              static_cast<uint8_t>(run.face), static_cast<int16_t>(size));
        }
      }
      at = end;
    }
  }
  if (results == nullptr) return;
  TStrArray* listed = nullptr;
  GetDictionaryStrArrayOK(results, kDetailsNotesListKey, listed);
  std::unique_ptr<TStrArray> names(listed != nullptr ? listed : new TStrArray());
  if (!names->Contains(name, true)) names->Add(name);
  SetDictionaryStrArray(results, kDetailsNotesListKey, names.get());
}

// The notes of a marker: a tool's note directly; of a verse's notes, those
// whose first line in the pane text holds the point (the marker beside it).
void ShowNoteForVerse(TProtoPaneView* view, TObj* notesObj, int32_t firstNote, int32_t verse, Point point,
                      bool& started, TDictionary* results, TSingleVerse* details) {
  TProtoPane* pane = view != nullptr ? view->GetPane() : nullptr;
  auto* notes = dynamic_cast<TProtoUserNotes*>(notesObj);
  if (pane == nullptr || notes == nullptr) return;
  TProtoVersion* reference = pane->fModule;
  if (reference == nullptr || reference->GetModuleType() != kModuleTypeText) {
    ShowNoteText(notes, firstNote, reference, started, results, details);
    return;
  }
  TUserTextGrp* group = pane->GetPaneText();
  TProtoRefList* list = nullptr;
  pane->GetRefList(list);
  int32_t unit = verse;
  if (list != nullptr && !list->FindRef(unit, verse)) return;
  TText* text = nullptr;
  TUnitPositionRec position;
  if (group == nullptr || !FindUnitInPaneText(pane, group, unit, text, position) || text == nullptr) return;
  // The point from the pane's view into its text.
  Point local = point;
  if (TControl* item = GetItemControl(view, kPaneTextItem)) view->ConvertPointTo(item, local);
  // Notes of one verse follow each other; a damaged index cannot make this walk run away.
  for (int32_t note = firstNote, walked = 0; walked < 1000; ++note, ++walked) {
    int32_t charNum = 0, place = 0;
    if (!notes->GetNotePosition(reference, note, charNum, place) || place != verse) break;
    const int32_t line = text->LineOfChar(std::clamp(position.startChar + charNum, 0, std::max(text->fLength - 1, 0)));
    BWRect r;
    text->GetLineTextRect(line, line, r);
    if (local.v >= r.top && local.v < r.bottom) ShowNoteText(notes, note, reference, started, results, details);
  }
}

}  // namespace

bool TTagParseManager::IsVerseCacheStale(TProtoPane* pane, int32_t verse) const {
  if (pane == nullptr) return true;
  TProtoPaneDoc* doc = pane->GetDoc();
  return fDirty || doc != fCachedDoc.get() || pane != fCachedPane.get() || pane->fModule != fCachedModule.get() ||
         verse != fVerse || (doc != nullptr && doc->GetDocKind() == kParallelDocKind);
}

void TTagParseManager::LoadVerseCache(TProtoPane* pane, int32_t& verse, bool& ok) {
  ++fVerseLoads;
  fDirty = false;
  ok = false;
  fCachedDoc = pane != nullptr ? pane->GetDoc() : nullptr;
  fCachedPane = pane;
  fCachedModule = pane != nullptr ? pane->fModule : nullptr;
  fVerse = verse;
  fWordCount = fDisplayCount = fCharCount = fStyleCount = fSyntaxCount = 0;
  fHasSyntax = false;
  fPosMap = nullptr;
  fPosMapStart = fPosMapEnd = 0;
  fVerseSyntax->Clear();
  TVersion* text = CachedText();
  bool failed = pane == nullptr || text == nullptr;

  fFontOverride.clear();
  if (!failed && text->IsUnicode() && pane->GetDisplayRec() != nullptr) pane->GetFontName(fFontOverride);

  // The verse in the pane's reference list, converted for the pane's module.
  if (!failed) {
    TProtoRefList* list = nullptr;
    pane->GetRefList(list);
    int32_t absVerse = verse;
    if (list != nullptr) absVerse = static_cast<int32_t>(list->RefAt(verse));
    bool converted = false;
    pane->ConvertReference(absVerse, converted);
    fAbsVerse = absVerse;
    failed = !converted || absVerse == 0;
  }
  if (!failed && !IsGraphicPane(pane)) {
    TText* unitText = nullptr;
    TUnitPositionRec position;
    TMultiText* row = nullptr;
    if (pane->GetPaneText() == nullptr ||
        !FindUnitInPaneText(pane, pane->GetPaneText(), verse, unitText, position, &row)) {
      failed = true;
    } else if (row != nullptr && row->fIndex != nullptr && row->fIndex->fSkipRanges != nullptr &&
               row->fIndex->GetPairCount() > 0) {
      const int32_t element = verse - row->fFirstVerse + 1;
      row->fIndex->VerseSkipSpan(element, fPosMapStart, fPosMapEnd);
      if (fPosMapEnd >= fPosMapStart && fPosMapEnd > 0) {
        fPosMapInfo->Assign(*row->fIndex);
        fPosMap = fPosMapInfo.get();
      }
    }
  }
  if (!failed && (!text->fTextList || !text->fDisplayList)) failed = true;
  if (TApplication* app = TheApplication(); !failed && app != nullptr) {
    const int64_t bytes = int64_t{text->fTextList->fWordCount} * 4 + 20000;
    failed = !app->EnsureFreeMemory(nullptr, static_cast<int32_t>(std::min<int64_t>(bytes / 1024 + 1, INT32_MAX)));
  }

  bool err = failed || text == nullptr;
  int32_t count = 0;
  if (!err) ReadPart(*text, fAbsVerse, 1, *fTagCodes, count, err);
  fWordCount = count;
  if (err) {
    // Nothing more is read.
  } else if (text->fKeyNumbers) {
    ReadPart(*text, fAbsVerse, 0, *fLemmaCodes, count, err);
    fWordCount = count;
    if (text->fKeyLists[1]) {
      ReadPart(*text, fAbsVerse, 2, *fKeyCodes, count, err);
      fWordCount = count;
    }
  } else if (text->fTagged) {
    ReadPart(*text, fAbsVerse, 2, *fLemmaCodes, count, err);
    ReadPart(*text, fAbsVerse, 0, *fWordCodes, count, err);
    fWordCount = count;
  }
  if (!err) {
    TDisplayList& display = *text->fDisplayList;
    TIntArray* positions = fDisplayIndex.release();
    display.ReadEntryBytes(positions, display.EntryOf(fAbsVerse), err, fDisplayCount);
    fDisplayIndex.reset(positions != nullptr ? positions : new TIntArray());
    if (err) fDisplayCount = 0;
    fDisplayCount = std::min(fDisplayCount, fDisplayIndex->Count());
  }
  if (!err) {
    int32_t length = 0;
    fVerseChars->SetSize(0);
    text->fDisplayList->ReadEntryText(fAbsVerse, *fVerseChars, err, length);
    fCharCount = err ? 0 : std::min(length, fVerseChars->GetSize());
  }
  if (!err) {
    text->fDisplayList->ReadEntryStyles(*fVerseStyles, fAbsVerse, err, false, fStyleCount);
    if (err) fStyleCount = 0;
    fStyleCount = std::min(fStyleCount, fVerseStyles->GetCount());
  }
  if (!err && text->HasSyntaxModules()) {
    bool syntaxOk = false;
    int32_t verses = 1;
    LoadSyntaxWords(*text, text->fLang == 3 ? 1 : 0, fAbsVerse, syntaxOk, true, *fVerseSyntax, verses);
    // A verse without syntax entries is no failure: its details leave the line out.
    fHasSyntax = syntaxOk && fVerseSyntax->Count() > 0;
    fSyntaxCount = fHasSyntax ? fVerseSyntax->Count() : 0;
    if (!fHasSyntax) fVerseSyntax->Clear();
  }
  // A damaged part shorter than the others never lets a word number reach
  // past the codes that were read.
  if (text != nullptr && text->fKeyNumbers)
    fWordCount = std::min(fWordCount, fLemmaCodes->Count());
  else if (text != nullptr && text->fTagged)
    fWordCount = std::min({fWordCount, fWordCodes->Count(), fLemmaCodes->Count(), fTagCodes->Count()});
  fWordCount = std::max(fWordCount, 0);
  ok = !err;
  if (!ok) {
    // Whatever verse comes next (even one numbered 0) is read again.
    fVerse = 0;
    fDirty = true;
    fWordCount = fDisplayCount = fCharCount = fStyleCount = fSyntaxCount = 0;
  }
  fLastWord = 0;
}

void TTagParseManager::ShowUntaggedWordDetails(TUserTextGrp* group, int32_t row, int32_t position,
                                               TProtoVersion* module, bool& updated, TDictionary* results,
                                               TSingleVerse* details) {
  SetDetailsType(results, kDetailsUntaggedWord);
  updated = false;
  TMultiText* line = group != nullptr ? group->Row(row) : nullptr;
  TText* text = line != nullptr ? line->Text(1) : nullptr;
  if (text == nullptr || position < 0 || position >= text->fLength) return;
  int32_t start = 0, end = 0;
  text->WordBounds(position, start, end, false);
  const std::string word = end > start ? text->GetTextRange(start, end - start) : std::string();
  updated = !word.empty();
  if (updated && word != fLastWordText) ShowUntaggedWordText(module != nullptr ? module->fLang : 1, word, details, results);
}

void TTagParseManager::ShowUntaggedWordText(int16_t language, const std::string& word, TSingleVerse* details,
                                            TDictionary* results) {
  fLastWordText = word;
  if (details != nullptr) details->Clear();
  MarkCacheUpdated(results);
  std::string shown = word;
  TransliterateWord(shown, language, false, false);
  int16_t textSize = 12, smallSize = 10, wordSize = 14;
  GetTextPointSizes(0, false, textSize, smallSize, wordSize);
  if (details == nullptr) return;
  if (language == 1)
    details->AppendStyledString(shown, kDetailsSystemFont, false, false, 0, smallSize);
  else
    details->AppendStyledString(shown, kTransliterationFont, false, false, 0, textSize);
}

void TTagParseManager::ShowMarkedWordDetails(int32_t offset, int32_t verse, const std::string& word,
                                             TDictionary* results, TSingleVerse* details, TProtoPane* pane) {
  SetDetailsType(results, kDetailsMarkedWord);
  if (pane == nullptr) return;
  if (IsVerseCacheStale(pane, verse)) {
    bool ok = false;
    LoadVerseCache(pane, verse, ok);
  }
  int16_t direction = 0;
  TProtoVersion* tool =
      gTagParseOps.getOutlineTool != nullptr ? gTagParseOps.getOutlineTool(pane->fModule, word, direction) : nullptr;
  if (tool == nullptr) return;
  if (results != nullptr) SetDictionaryString(results, kDetailsModuleNameKey, tool->GetModuleName());
  int32_t absVerse = verse;
  TProtoRefList* list = nullptr;
  pane->GetRefList(list);
  if (list != nullptr) absVerse = static_cast<int32_t>(list->RefAt(verse));
  bool converted = false;
  pane->ConvertReference(absVerse, converted);
  if (!converted || gTagParseOps.findOutlineEntry == nullptr) return;

  int32_t index = 0;
  if (direction != 0) {
    const int32_t next = direction == 1 ? offset + 1 : offset - 1;
    TVersion* text = CachedText();
    int16_t display = 0;
    bool err = false;
    if (text != nullptr && text->fDisplayList && next > 0)
      text->fDisplayList->FindWordAtPosition(fAbsVerse, next, display, err, true, fDisplayIndex.get());
    std::string entryWord;
    if (!err && display > 0 && display <= fWordCount && gTagParseOps.extractWordText != nullptr)
      gTagParseOps.extractWordText(*this, display, entryWord);
    if (entryWord.empty()) entryWord = word;
    index = gTagParseOps.findOutlineEntry(tool, entryWord, std::string());
    // A plural the list does not hold is found by its singular.
    if (index == 0 && entryWord.size() > 1 && entryWord.back() == 's')
      index = gTagParseOps.findOutlineEntry(tool, entryWord.substr(0, entryWord.size() - 1), std::string());
  } else {
    const bool bookOnly = tool->fListIndex <= -32766;
    index = gTagParseOps.findOutlineEntry(tool, std::string(), OutlineReference(TextOf(pane->fModule), absVerse, bookOnly));
  }
  if (index == 0) return;
  bool shown = false;
  AppendOutlineEntry(tool, index, direction != 0, direction == 0 ? word : std::string(), details, results, shown);
}

void TTagParseManager::ShowVerseReferenceDetails(int32_t verse, TProtoPane* pane, TSingleVerse* details,
                                                 TDictionary* results) {
  if (pane == nullptr) return;
  if (IsVerseCacheStale(pane, verse)) {
    bool ok = false;
    LoadVerseCache(pane, verse, ok);
  }
  int16_t direction = 0;
  TProtoVersion* tool = gTagParseOps.getOutlineTool != nullptr
                            ? gTagParseOps.getOutlineTool(pane->fModule, std::string(), direction)
                            : nullptr;
  int32_t index = 0;
  if (tool != nullptr && gTagParseOps.findOutlineEntry != nullptr) {
    int32_t absVerse = verse;
    TProtoRefList* list = nullptr;
    pane->GetRefList(list);
    if (list != nullptr) absVerse = static_cast<int32_t>(list->RefAt(verse));
    bool converted = false;
    pane->ConvertReference(absVerse, converted);
    if (converted)
      index = gTagParseOps.findOutlineEntry(
          tool, std::string(), OutlineReference(TextOf(pane->fModule), absVerse, tool->fListIndex <= -32766));
  }
  // The details are emptied even when the verse has no entry.
  if (details != nullptr) details->Clear();
  MarkCacheUpdated(results);
  bool shown = false;
  if (index != 0) AppendOutlineEntry(tool, index, false, std::string(), details, results, shown);
}

bool TTagParseManager::ShowMarginMarkerDetails(TProtoPaneView* view, bool expanded, bool force, TDictionary* results,
                                               TSingleVerse* details, Point point) {
  TProtoPane* pane = view != nullptr ? view->GetPane() : nullptr;
  if (pane == nullptr) return false;
  Rect strip{};
  pane->GetNotesMarginRect(strip);
  if (!PtInRect(strip, point)) return false;
  TObj* notes = nullptr;
  TLongIntArray verses;
  Rect marker{};
  if (!FindNotesMarkerAt(view, false, notes, point, verses, marker) || verses.Count() == 0) return false;
  SetDetailsType(results, kDetailsMarginMarkers);
  if (results != nullptr) {
    SetDictionaryLongInt(results, kDetailsAbsIndexKey, verses.Get(1));
    SetDictionaryLongIntArray(results, kDetailsAbsIndexArrayKey, &verses);
    TProtoRefList* list = nullptr;
    pane->GetRefList(list);
    auto* listText = list != nullptr ? dynamic_cast<TVersion*>(list->fModule) : nullptr;
    if (listText != nullptr) SetDictionaryString(results, kDetailsRefListVersionKey, listText->GetModuleName());
  }
  std::vector<std::string> names;
  if (gTagParseOps.userNotesNames != nullptr) {
    gTagParseOps.userNotesNames(names);
  } else if (const TSortedStringArray* library = GetModuleNameListOfKind(kLibraryUserNotes)) {
    for (int32_t n = 1; n <= library->Count(); ++n) names.push_back(library->Get(n));
  }
  bool started = false;
  for (int32_t i = 1; i <= verses.Count(); ++i) {
    const int32_t verse = verses.Get(i);
    std::vector<TMarginNote> atVerse;
    for (const std::string& name : names) {
      TMarginNote candidate;
      candidate.notes = gTagParseOps.findVerseNote != nullptr
                            ? gTagParseOps.findVerseNote(name, pane->fModule, verse, candidate.note, candidate.unicode)
                            : FindOpenVerseNote(name, pane->fModule, verse, candidate.note, candidate.unicode);
      if (candidate.notes != nullptr) atVerse.push_back(candidate);
    }
    for (const TMarginNote& shown : ChooseMarginNotes(atVerse, expanded, force)) {
      if (gTagParseOps.showNoteForVerse != nullptr)
        gTagParseOps.showNoteForVerse(*this, view, shown.notes, shown.note, verse, started, results, details, point);
      else
        ShowNoteForVerse(view, shown.notes, shown.note, verse, point, started, results, details);
    }
  }
  return true;
}

std::vector<TTagParseManager::TMarginNote> TTagParseManager::ChooseMarginNotes(
    const std::vector<TMarginNote>& atVerse, bool expanded, bool force) {
  std::vector<TMarginNote> recorded;
  int32_t unicodeCount = 0;
  for (const TMarginNote& candidate : atVerse) {
    if (!force && candidate.notes == fLastObject.get() && candidate.note == fLastEntry) continue;
    recorded.push_back(candidate);
    if (candidate.unicode) ++unicodeCount;
    fLastObject = candidate.notes;
    fLastEntry = candidate.note;
  }
  if (unicodeCount == static_cast<int32_t>(recorded.size())) return recorded;
  std::vector<TMarginNote> shown;
  for (const TMarginNote& note : recorded)
    if (note.unicode != expanded) shown.push_back(note);
  return shown;
}

TVersion* TextOf(TProtoVersion* module) { return dynamic_cast<TVersion*>(module); }
