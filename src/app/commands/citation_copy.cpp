#include "app/commands/citation_copy.h"

#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "framework/documents/document.h"
#include "framework/services/alert_routing.h"
#include "platform/windows/cursors.h"

TCitationCopyHooks gCitationCopyHooks;

namespace {

constexpr int16_t kSearchAllKind = 15;

bool IsTextPane(int16_t kind) { return kind == 1 || kind == 5 || kind == 11; }
bool IsToolPane(int16_t kind) { return kind == 2 || kind == 3; }

}  // namespace

TVerseRange ChooseVerseRange(const TVerseSelection& s, bool withCitation) {
  TVerseRange range;
  if (s.verseCount <= 0) return range;
  if (s.entryBoxHolds) return {1, s.verseCount};
  if (s.first < 1 || s.last < s.first || s.last > s.verseCount) return range;
  range = {s.first, s.last};
  if (range.last == range.first) return range;
  if (!withCitation) {
    if (s.endOffset == 0) --range.last;
    return range;
  }
  if (s.firstPartBlank) ++range.first;
  if (s.lastPartBlank && range.last > range.first) --range.last;
  return range;
}

void CopySelectionToPaper(TDocument* document, TSingleVerse* target, bool citationOnly, bool withCitation) {
  const TCitationCopyHooks& h = gCitationCopyHooks;
  TVerseSelection selection;
  if (document == nullptr || h.verseSelection == nullptr || !h.verseSelection(document, selection)) return;
  const TVerseRange range = ChooseVerseRange(selection, withCitation);
  if (range.first == 0) return;
  if (withCitation) {
    // The citation copy works on the pane's text, not on the entry box.
    if (selection.entryBoxHolds) {
      ShowAlertForDocMac(7500, 105, "", document);
      return;
    }
    const bool fullNames = !GetBoolSetting(kSettingCitAbbrevCitationBkName);
    if (h.copyVersesWithCitation != nullptr) {
      h.copyVersesWithCitation(document, target, citationOnly, range, fullNames,
                               GetBoolSetting(kSettingCitSplitDiscontiguous));
    }
    return;
  }
  if (h.copyVersesPlain != nullptr) h.copyVersesPlain(document, range, IsShiftKeyDown());
}

void CopyWithCitation(TDocument* document, TSingleVerse* target, bool citationOnly, TSingleVerse* paper) {
  if (document == nullptr) return;
  const TCitationCopyHooks& h = gCitationCopyHooks;
  const bool searchAll = document->GetDocKind() == kSearchAllKind;
  if (!searchAll) {
    const int16_t pane = h.currentPaneKind != nullptr ? h.currentPaneKind(document) : 0;
    if (IsTextPane(pane)) {
      CopySelectionToPaper(document, target, citationOnly, true);
      return;
    }
    if (!IsToolPane(pane)) return;
  }
  if (h.copyToolPassage == nullptr) return;
  TToolCitationCopy how;
  how.citationOnly = citationOnly;
  how.hideSuperscripts = GetBoolSetting(kSettingCitToolHideSuperscripts);
  how.withLocationLink = GetBoolSetting(kSettingCitToolIncludeLocationUrl);
  how.linkShift = static_cast<int32_t>(GetStrSetting(kSettingCitMkBiblioCitation1).size());
  how.asFootnote = GetBoolSetting(kSettingCitPutToolDetailsAsFootnote);
  how.paperMode = paper != nullptr && how.asFootnote ? 0 : 2;
  how.fromSearchAll = searchAll;
  SetCursorByID(kWaitCursor);
  h.copyToolPassage(document, target, paper, how);
  SetCursorByID(kArrowCursor);
}
