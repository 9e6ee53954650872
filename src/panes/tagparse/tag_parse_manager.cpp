#include "panes/tagparse/tag_parse_manager.h"

#include "framework/documents/control.h"
#include "framework/documents/item_operations.h"
#include "panes/tagparse/verse_cache.h"

#include "app/core/app_core.h"
#include "app/core/instant_details.h"
#include "documents/export/single_verse.h"
#include "foundation/char_array.h"
#include "foundation/typed_arrays.h"
#include "framework/services/help_records.h"
#include "modules/text/display_list.h"
#include "modules/text/version.h"
#include "modules/text/words/syntax_word_info.h"
#include "panes/core/pane_procedures.h"
#include "panes/core/proto_pane.h"
#include "panes/core/proto_pane_doc.h"
#include "panes/core/proto_pane_view.h"
#include "panes/navigation/tool_pane.h"
#include "panes/text/pane_hit_test.h"
#include "panes/text/text_hit_test.h"
#include "platform/data/dictionary.h"
#include "platform/windows/view.h"
#include "text/records/text_records.h"
#include "text/user/text_group.h"

TTagParseManager* gTagParseManager = nullptr;
TTagParseOps gTagParseOps;

intptr_t PackDetailsPoint(Point p) {
  return static_cast<intptr_t>(static_cast<uint32_t>(static_cast<uint16_t>(p.h)) |
                               (static_cast<uint32_t>(static_cast<uint16_t>(p.v)) << 16));
}

Point UnpackDetailsPoint(intptr_t where) {
  const auto packed = static_cast<uint32_t>(where);
  return Point{static_cast<int16_t>(packed >> 16), static_cast<int16_t>(packed & 0xFFFF)};
}

namespace {

bool ReadFlag(const TDictionary* params, const char16_t* key) {
  bool value = false;
  if (params == nullptr || !GetDictionaryBooleanOK(params, key, value)) return false;
  return value;
}

bool IsTaggedText(TProtoVersion* module) {
  TVersion* text = TextOf(module);
  return text != nullptr && text->fTagged;
}

bool IsKeyNumberedText(TProtoVersion* module) {
  TVersion* text = TextOf(module);
  return text != nullptr && text->fKeyNumbers;
}

// Greek, Hebrew, Syriac, Arabic, paleo-Hebrew and the second Greek: words are
// found in these even when the text carries no tags.
bool IsWordLanguage(int16_t language) {
  return language == 2 || language == 3 || language == 6 || language == 7 || language == 8 || language == 10;
}

// Display positions of these languages count from the first character.
bool ShiftsDisplayPosition(int16_t language) {
  return language == 2 || language == 3 || language == 4 || language == 6 || language == 7 || language == 8;
}

bool SearchesVerseNumbers(TProtoPane* pane) {
  const int32_t kind = PaneKindOf(pane);
  return kind == kTextPane || kind == kParallelPane || kind == kHorizParallelPane || kind == kTextBrowserPane;
}

// The row and character under the local point when words are looked up in
// the pane's module at all.
bool FindWordAtPoint(bool expanded, TProtoPane* pane, TUserTextGrp* group, const PointF& local, int32_t& row,
                     int32_t& position) {
  row = position = 0;
  TProtoVersion* module = pane != nullptr ? pane->fModule : nullptr;
  if (module == nullptr || group == nullptr) return false;
  if (!IsTaggedText(module) && !IsKeyNumberedText(module) && !expanded && !IsWordLanguage(module->fLang))
    return false;
  FindTextPosAtPoint(group, module, row, local, position);
  return row >= 1;
}

void SetDidUpdate(TDictionary* results) {
  if (results != nullptr) SetDictionaryBoolean(results, kDetailsDidUpdateKey, true);
}

}  // namespace

TTagParseManager::TTagParseManager()
    : fOtherDisplayBytes(std::make_unique<TIntArray>()),
      fOtherWordEnds(std::make_unique<TIntArray>()),
      fAtlasArray(std::make_unique<TIntArray>()),
      fDisplayIndex(std::make_unique<TIntArray>()),
      fOtherKeyCodes(std::make_unique<TLongIntArray>()),
      fOtherCodes(std::make_unique<TLongIntArray>()),
      fOtherLemmaCodes(std::make_unique<TLongIntArray>()),
      fKeyCodes(std::make_unique<TLongIntArray>()),
      fTagCodes(std::make_unique<TLongIntArray>()),
      fLemmaCodes(std::make_unique<TLongIntArray>()),
      fWordCodes(std::make_unique<TLongIntArray>()),
      fVerseChars(std::make_unique<TCharArray>()),
      fVerseStyles(std::make_unique<THelpStyleArray>()),
      fVerseSyntax(std::make_unique<TSyntaxArray>()),
      fPosMapInfo(std::make_unique<TIndexInfo>()) {
  TWatchedRefBase::InstallDestroyedNotice();
}

TTagParseManager::~TTagParseManager() {
  fParallelState.Clear();
  for (TModuleWordCache& cache : fModuleWordCaches) cache = TModuleWordCache();
  // The syntax arrays free their word objects only when cleared first.
  if (fVerseSyntax) fVerseSyntax->Clear();
  if (fSourceSyntax) fSourceSyntax->Clear();
}

TVersion* TTagParseManager::CachedText() const { return TextOf(fCachedModule.get()); }

void TTagParseManager::ForgetCachedVerse() {
  fDirty = true;
  fVerse = 0;
  fLastWord = 0;
  fLastMarkedWord = -1;
  fLastWordText.clear();
}

void TTagParseManager::UpdateInstantDetails(TProtoPaneDoc* doc, TDictionary* params, intptr_t where, TObj* detailsObj,
                                            TDictionary* results) {
  auto* details = dynamic_cast<TSingleVerse*>(detailsObj);
  const Point point = UnpackDetailsPoint(where);
  bool updated = false;
  if (doc != nullptr) {
    TProtoPane* pane = nullptr;
    TUserTextGrp* group = nullptr;
    PointF local{};
    if (FindPaneAtPoint(doc, false, pane, point, group, local)) {
      UpdatePaneDetails(doc, pane, point, local, group, params, details, results, updated);
    } else if (doc->HasTextPanes() && doc->GetPane(1) != nullptr) {
      TProtoPane* first = doc->GetPane(1);
      auto* view = dynamic_cast<TProtoPaneView*>(first->GetView());
      Point converted = point;
      if (view != nullptr && doc->GetView() != nullptr) doc->GetView()->ConvertPointTo(view, converted);
      if (view != nullptr)
        updated = ShowMarginMarkerDetails(view, ReadFlag(params, kDetailsExpandedKey),
                                          ReadFlag(params, kDetailsForceKey), results, details, converted);
    }
  }
  if (!updated) {
    if (details != nullptr) details->Clear();
    SetDidUpdate(results);
    fLastWordText.clear();
    fLastWord = 0;
    fLastObject = nullptr;
    fLastObjectIndex = 0;
  }
}

void TTagParseManager::UpdatePaneDetails(TProtoPaneDoc* doc, TProtoPane* pane, Point point, PointF local,
                                         TUserTextGrp* group, TDictionary* params, TSingleVerse* details,
                                         TDictionary* results, bool& updated) {
  updated = false;
  const bool expanded = ReadFlag(params, kDetailsExpandedKey);
  const bool alternate = ReadFlag(params, kDetailsAlternateKey);
  const bool force = ReadFlag(params, kDetailsForceKey);
  if (IsGraphicPane(pane) || IsHorizToolPane(pane) || IsHorizNotesPane(pane)) {
    TQuorvaView* view = pane->GetView();
    if (view == nullptr) return;
    Point p{static_cast<int16_t>(local.v), static_cast<int16_t>(local.h)};
    if (TControl* item = GetItemControl(view, kPaneTextItem)) item->ConvertPointTo(view, p);
    view->UpdateInstantDetails(params, details, PackDetailsPoint(p), results);
    updated = true;
    return;
  }
  // A tool window's tool pane: links of the tool come before words.
  if (pane->GetPaneKind() == kToolPane && details != nullptr) {
    THelpsPane::ShowInstantDetails(pane, force, params, results, *details, local);
    updated = true;
    return;
  }

  int32_t offset = 0, unit = 0;
  std::string word;
  bool marked = false;
  if (SearchesVerseNumbers(pane)) marked = FindMarkedWord(pane, offset, unit, local, word, nullptr) && !word.empty();
  if (marked) {
    if (force || offset != fLastMarkedWord) ShowMarkedWordDetails(offset, unit, word, results, details, pane);
    fLastMarkedWord = offset;
    fLastWord = 0;
    updated = true;
    return;
  }
  fLastMarkedWord = -1;

  int32_t row = 0, position = 0;
  const bool found = FindWordAtPoint(expanded, pane, group, local, row, position);
  // The verse-number area: before the first character of a verse.
  if (SearchesVerseNumbers(pane) && group != nullptr && !expanded) {
    int32_t numberRow = row, numberPos = position;
    if (!found) FindTextPosAtPoint(group, pane->fModule, numberRow, local, numberPos);
    int32_t element = 0, elementOffset = 0;
    if (numberRow >= 1) group->CharToVerse(numberRow, numberPos, element, elementOffset);
    if (numberRow >= 1 && elementOffset < 0 && element > 0) {
      if (fLastWord != -1 || force) ShowVerseReferenceDetails(element, pane, details, results);
      fLastWord = -1;
      updated = true;
      return;
    }
  }
  if (!found) return;
  updated = true;
  TProtoVersion* module = pane->fModule;
  if (IsTaggedText(module) || IsKeyNumberedText(module) || expanded) {
    int32_t verse = 0, verseOffset = 0;
    group->CharToVerse(row, position, verse, verseOffset);
    if (verse > 0)
      UpdateWordDetails(doc, pane, point, expanded, alternate, true, force, verse, verseOffset, details, results);
  } else {
    ShowUntaggedWordDetails(group, row, position, module, updated, results, details);
  }
}

bool TTagParseManager::UpdateWordDetails(TProtoPaneDoc* doc, TProtoPane* pane, Point point, bool expanded,
                                         bool alternate, bool detailsMode, bool force, int32_t verse, int32_t offset,
                                         TSingleVerse* details, TDictionary* results) {
  if (pane == nullptr) return false;
  bool go = detailsMode || doc == nullptr || doc->GetDocKind() != kParallelDocKind;
  if (go && IsVerseCacheStale(pane, verse)) {
    bool ok = false;
    LoadVerseCache(pane, verse, ok);
    go = ok;
  }
  int32_t word = 0;
  bool referenceMode = false;
  TProtoVersion* module = fCachedModule.get();
  if (go && module == nullptr) go = false;
  if (go) {
    int32_t c = offset;
    if (fPosMap != nullptr && c >= 0) fPosMap->RemoveSkipped(c, fPosMapStart, fPosMapEnd);
    if (c < 0) {
      go = expanded;
      if (go) {
        word = kVerseItselfWord;
        referenceMode = true;
      }
    } else {
      if (ShiftsDisplayPosition(module->fLang) && !IsKeyNumberedText(module)) ++c;
      TVersion* text = CachedText();
      go = false;
      if (text != nullptr && text->fDisplayList && fDisplayCount > 0 && c > 0) {
        int16_t display = 0;
        bool err = false;
        text->fDisplayList->FindWordAtPosition(fAbsVerse, c, display, err, true, fDisplayIndex.get());
        word = err ? 0 : display;
        // A damaged display index (shorter than the words, or past the
        // codes read) names no word.
        go = word > 0 && word <= fWordCount && word <= fDisplayCount;
      }
    }
  }
  if (!go) {
    if (detailsMode) {
      fLastExpanded = fLastAlternate = false;
      fLastWord = 0;
    }
    return false;
  }
  bool changed = false, repeat = false;
  if (detailsMode) {
    changed = word != fLastWord || force || expanded != fLastExpanded || alternate != fLastAlternate;
    fLastExpanded = expanded;
    fLastAlternate = alternate;
  } else {
    changed = word != pane->fLastCrossWord;
    if (!changed && fForceCrossUpdate) {
      changed = repeat = true;
      fForceCrossUpdate = false;
    }
  }
  if (changed) {
    if (detailsMode) {
      if (details != nullptr) {
        details->Clear();
        SetDidUpdate(results);
        if (expanded) {
          go = gTagParseOps.showLexiconArticle != nullptr &&
               gTagParseOps.showLexiconArticle(*this, word, fAbsVerse, IsKeyNumberedText(module), referenceMode,
                                               alternate, details, results);
        } else if (IsKeyNumberedText(module)) {
          if (gTagParseOps.showKeyNumberDetails != nullptr)
            gTagParseOps.showKeyNumberDetails(*this, word, details, results);
        } else {
          go = gTagParseOps.showTaggedWordDetails != nullptr &&
               gTagParseOps.showTaggedWordDetails(*this, word, details, results);
        }
      }
    } else if (gTagParseOps.crossHighlightFromPane != nullptr) {
      gTagParseOps.crossHighlightFromPane(*this, word, pane, point, repeat);
    }
    fLastWasDetails = detailsMode;
  }
  if (detailsMode) {
    if (go) {
      fLastWord = word;
    } else {
      fLastExpanded = fLastAlternate = false;
      fLastWord = 0;
    }
  }
  return go;
}

// ---- creation, freeing and the application core's hooks ----

void MakeTagParseManager() {
  if (gTagParseManager != nullptr) return;
  gTagParseManager = new TTagParseManager();
  gProtoTagParseManager = gTagParseManager;
}

void ReleaseTagParseManager() {
  TTagParseManager* manager = gTagParseManager;
  gTagParseManager = nullptr;
  gProtoTagParseManager = nullptr;
  delete manager;
}

namespace {

bool PaneAtPoint(TDocument* document, Point p, bool widened, TPaneAtPoint& answer) {
  auto* doc = dynamic_cast<TProtoPaneDoc*>(document);
  if (doc == nullptr) return false;
  TProtoPane* pane = nullptr;
  TUserTextGrp* group = nullptr;
  PointF local{};
  if (!FindPaneAtPoint(doc, widened, pane, p, group, local)) return false;
  answer = TPaneAtPoint();
  answer.pane = pane;
  answer.kind = static_cast<int16_t>(pane->GetPaneKind());
  answer.tagged = IsTaggedText(pane->fModule) || IsKeyNumberedText(pane->fModule) ||
                  (pane->fModule != nullptr && (pane->fModule->GetFlags() & (1 << 10)) != 0);
  answer.hasModule = pane->fModule != nullptr;
  answer.paneCount = doc->GetPaneCount();
  if (group != nullptr) {
    int32_t row = 0, position = 0;
    FindTextPosAtPoint(group, pane->fModule, row, local, position);
    answer.containsPoint = row >= 1;
    if (row >= 1) {
      int32_t verse = 0, offset = 0;
      group->CharToVerse(row, position, verse, offset);
      answer.verse = verse;
    }
  }
  return true;
}

void CrossHighlightWord(TDocument* document, const TPaneAtPoint& answer, Point p) {
  TTagParseManager* manager = gTagParseManager;
  auto* doc = dynamic_cast<TProtoPaneDoc*>(document);
  auto* pane = static_cast<TProtoPane*>(answer.pane);
  if (manager == nullptr || doc == nullptr || pane == nullptr || doc->GetPaneIndex(pane) == 0) return;
  TProtoPane* found = nullptr;
  TUserTextGrp* group = nullptr;
  PointF local{};
  if (!FindPaneAtPoint(doc, false, found, p, group, local) || found != pane || group == nullptr) return;
  int32_t row = 0, position = 0;
  FindTextPosAtPoint(group, pane->fModule, row, local, position);
  if (row < 1) return;
  int32_t verse = 0, offset = 0;
  group->CharToVerse(row, position, verse, offset);
  if (verse > 0) manager->UpdateWordDetails(doc, pane, p, false, false, false, false, verse, offset, nullptr, nullptr);
}

}  // namespace

void InstallTagParseHooks() {
  gAppLayerHooks.makeTagParseManager = &MakeTagParseManager;
  gAppLayerHooks.releaseTagParseManager = &ReleaseTagParseManager;
  gDetailsHooks.managerExists = [] { return gTagParseManager != nullptr; };
  gDetailsHooks.setForceUpdate = [] {
    if (gTagParseManager != nullptr) gTagParseManager->fForceCrossUpdate = true;
  };
  gDetailsHooks.clearAllCrossHighlights = [] {
    if (gTagParseManager != nullptr && gTagParseOps.clearCrossHighlights != nullptr)
      gTagParseOps.clearCrossHighlights(*gTagParseManager);
  };
  gDetailsHooks.crossHighlightGraphicPane = [](TDocument*, const TPaneAtPoint& pane, Point p) {
    if (gTagParseManager != nullptr && gTagParseOps.crossHighlightGraphicPane != nullptr)
      gTagParseOps.crossHighlightGraphicPane(*gTagParseManager, static_cast<TProtoPane*>(pane.pane), p);
  };
  gDetailsHooks.crossHighlightWord = &CrossHighlightWord;
  gDetailsHooks.hasTextPanes = [](TDocument* document) { return document != nullptr && document->HasTextPanes(); };
  gDetailsHooks.paneAtPoint = &PaneAtPoint;
}
