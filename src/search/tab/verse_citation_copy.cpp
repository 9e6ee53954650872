#include "search/tab/verse_citation_copy.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/commands/citation_copy.h"
#include "app/commands/verses_text.h"
#include "documents/export/single_verse.h"
#include "documents/export/verse_builders.h"
#include "foundation/debug_log.h"
#include "foundation/text_sizes_colours.h"
#include "framework/services/alert_routing.h"
#include "modules/entry/module_entry.h"
#include "modules/text/ref_list.h"
#include "modules/text/references/name_rules.h"
#include "modules/text/version.h"
#include "panes/core/pane_procedures.h"
#include "panes/core/pane_text_elements.h"
#include "panes/core/proto_pane.h"
#include "panes/panetext/pane_text.h"
#include "panes/textwindow/pane_doc.h"
#include "panes/textwindow/pane_verse_selection.h"
#include "platform/fonts/script_fonts.h"
#include "platform/fonts/system_font.h"
#include "platform/services/clipboard.h"
#include "platform/text/text_services.h"
#include "search/tab/verse_citation.h"
#include "settings/records/pane_display_rec.h"

namespace {

// Without a pane to copy from: a pane's text and reference sizes.
constexpr int16_t kDefaultStep = 4;

std::string SystemFontName() {
  std::string font;
  GetSystemFontName(font);
  return font;
}

int16_t PointsOfStep(int16_t step) {
  int32_t size = 12;
  GetFontSizeForStep(step, size);
  return static_cast<int16_t>(size);
}

// Appends text with every attribute of its run set.
void AppendStyled(TSingleVerse& fragment, const std::string& text, const std::string& fontName, bool utf8,
                  int16_t size, uint8_t face, bool isRef, const RGBColor& color, int16_t superscript) {
  std::string converted = text;
  std::string font = fontName;
  fragment.ConvertStringForVerse(converted, font, utf8, size);
  fragment.AppendString(converted);
  fragment.ApplyStyle(0, static_cast<int32_t>(converted.size()), font, size, face, false, isRef, color, superscript,
                      0, false, false, false);
}

bool IsAllBlank(const std::string& text) { return text.find_first_not_of(" \r\t") == std::string::npos; }

// One run as styled text: each piece in its font and size, the citation's
// name (or its reference) linked to the run's first verse.
void BuildRunFragment(const TVersion& text, const TCitedRun& run, const TCitationSettings& settings,
                      const TCitationLayout& layout, TSingleVerse& fragment) {
  const std::string system = SystemFontName();
  const std::string textFont = layout.textFont.empty() ? FontOfLanguage(text.fLang) : layout.textFont;
  const int16_t textSize = PointsOfStep(layout.textStep);
  const std::string refFont = layout.refFont.empty() ? system : layout.refFont;
  const int16_t refSize = PointsOfStep(settings.scaleFontSize ? settings.scaledStep : layout.refStep);
  std::string markFont;
  int16_t markSize = 12;
  CitationMarkFont(textFont, layout.textStep, settings, system, markFont, markSize);
  const bool utf8 = text.IsUnicode();
  // Verse references: the text's own font when they name books in its
  // language; a raise only for bare verse numbers.
  const std::string contentRefFont = layout.nativeBookNames ? textFont : refFont;
  const int16_t raise = settings.contentRef == 5 || settings.contentRef == 6 ? layout.refSuperscript : int16_t{0};
  std::string nativeFont = refFont;
  if (layout.nativeBookNames) {
    int16_t ignoredSize = 12;
    bool fallback = false;
    bool rightToLeft = false;
    GetDefaultLanguageFont(text.fLang, nativeFont, ignoredSize, fallback, rightToLeft, utf8, false);
    if (nativeFont.empty()) nativeFont = refFont;
  }
  // A Unicode text keeps its own book names in UTF-8.
  const bool nativeUtf8 = utf8 && layout.nativeBookNames;
  const RGBColor black;
  int32_t linkFirst = -1;
  int32_t linkLast = -1;
  for (const TCitePiece& piece : run.pieces) {
    switch (piece.kind) {
      case TCitePieceKind::kVerse: {
        if (!piece.styled) {
          fragment.AppendStyledStringMarked(piece.text, textFont, utf8, false, false, 0, textSize);
          break;
        }
        // The verse's own run (words of Christ, italics, another script),
        // as the pane shows it but on a black page.
        int32_t run[7] = {};
        std::copy(piece.style.begin(), piece.style.end(), run);
        TRunStyleChoice choice;
        ChooseRunStyle(run, textFont, textSize, black, false, fragment.fIsRightToLeft, choice);
        AppendStyled(fragment, piece.text, choice.fontName, utf8, choice.size, choice.face, false, choice.color,
                     choice.superScript);
        break;
      }
      case TCitePieceKind::kPhrase:
        // Phrase marks are small, as the pane draws them.
        fragment.AppendStyledStringMarked(piece.text, textFont, utf8, false, false, 0, 9);
        break;
      case TCitePieceKind::kContentRef: {
        const uint8_t face = settings.ignoreRefStyling || IsAllBlank(piece.text) ? uint8_t{0} : layout.refFace;
        AppendStyled(fragment, piece.text, contentRefFont, nativeUtf8, refSize, face, true, layout.refColor, raise);
        break;
      }
      case TCitePieceKind::kBreak:
        fragment.AppendStyledString(piece.text, textFont, false, false, 0, textSize);
        break;
      case TCitePieceKind::kMark:
        fragment.AppendStyledString(piece.text, markFont, false, false, 0, markSize);
        break;
      case TCitePieceKind::kCitation:
        AppendStyled(fragment, piece.text, piece.isReference ? nativeFont : refFont,
                     piece.isReference && nativeUtf8, refSize, 0, false, black, 0);
        break;
      case TCitePieceKind::kCitationLink:
        linkFirst = fragment.fNumChars;
        AppendStyled(fragment, piece.text, piece.isReference ? nativeFont : refFont,
                     piece.isReference && nativeUtf8, refSize, 0, true, black, 0);
        linkLast = fragment.fNumChars - 1;
        break;
    }
  }
  if (!settings.linkToVerse || linkFirst < 0 || linkLast < linkFirst) return;
  std::string link;
  MakeVerseLink(&text, static_cast<int16_t>(run.firstRef), link);
  if (!link.empty()) fragment.AddHyperlink(linkFirst, linkLast, false, link, linkFirst);
}

// The document's list in the numbering of the pane's text; references the
// text lacks are left out.
std::unique_ptr<TRefList> ListForPaneText(TPaneDoc& doc, TVersion& paneText, int32_t& first, int32_t& last) {
  auto list = std::make_unique<TRefList>(&paneText);
  list->Clear(false);
  const int32_t from = first;
  first = 0;
  for (int32_t n = from; n <= last; ++n) {
    int32_t verse = static_cast<int32_t>(doc.fCurrentList->RefAt(n));
    bool error = false;
    doc.ConvertRefToModule(verse, &paneText, error);
    if (error) continue;
    list->AddRef(verse);
  }
  last = list->GetCount();
  if (last > 0) first = 1;
  return list;
}

// The text windows' copy: the selected verses of the current text pane,
// positions of the document's list.
void CopyDocumentVerses(TDocument* document, TSingleVerse* target, bool citationOnly, const TVerseRange& range,
                        bool fullBookNames, bool /*splitAtGaps*/) {
  auto* doc = dynamic_cast<TPaneDoc*>(document);
  if (doc == nullptr || doc->fCurrentList == nullptr) return;
  TPaneText* paneText = SelectedPaneText(document);
  if (paneText == nullptr) {
    ShowAlertForDocMac(7500, 105, "", document);
    return;
  }
  TProtoPane* pane = doc->GetCurrentPane();
  TProtoVersion* module = nullptr;
  GetPaneTextModule(pane, module);
  auto* text = dynamic_cast<TVersion*>(module != nullptr ? module : doc->MainText());
  if (text == nullptr) return;
  TCitationLayout layout;
  if (const TPaneDisplayRec* display = pane->GetDisplayRec()) {
    layout.textFont = display->font;
    layout.refFont = display->reffont;
    layout.textStep = display->size > 0 ? display->size : kDefaultStep;
    layout.refStep = display->refsize > 0 ? display->refsize : kDefaultStep;
    display->GetRefColor(layout.refColor);
    layout.refFace = static_cast<uint8_t>(display->refstyle);
    layout.refSuperscript = display->refsuperscript;
    layout.nativeBookNames = display->nativebookname;
  }
  // Phrase marks come only from a text pane that shows them.
  if (pane->GetPaneKind() == kTextPane && !paneText->fPhrasingOff) layout.phrasing = paneText->fPhrasing;
  int32_t first = range.first;
  int32_t last = range.last;
  // The selection's own ends cut the verses it starts and ends in.
  if (range.first == paneText->fSelStartVerse && ShownVerseChars(*paneText, range.first, layout.cut.firstShown))
    layout.cut.firstOffset = paneText->fSelStartOffset;
  if (range.last == paneText->fSelEndVerse && ShownVerseChars(*paneText, range.last, layout.cut.lastShown))
    layout.cut.lastOffset = paneText->fSelEndOffset;
  if (text == doc->MainText()) {
    CopyVersesWithCitation(*text, *doc->fCurrentList, first, last, fullBookNames, target, layout, citationOnly);
    return;
  }
  std::unique_ptr<TRefList> converted = ListForPaneText(*doc, *text, first, last);
  // With verses left out the ends no longer meet the selection's verses.
  if (last - first != range.last - range.first) layout.cut = TVerseCut();
  if (first > 0)
    CopyVersesWithCitation(*text, *converted, first, last, fullBookNames, target, layout, citationOnly);
}

// The verses-as-text requests: the whole list, appended to their fragment.
bool AppendRequestedVerses(TProtoVersion* module, TRefList& refs, bool fullBookNames, TSingleVerse& verse) {
  auto* text = dynamic_cast<TVersion*>(module);
  return text != nullptr && CopyVersesWithCitation(*text, refs, 1, refs.GetCount(), fullBookNames, &verse);
}

}  // namespace

bool BuildCitedVersesFragment(const TVersion& text, const TProtoRefList& list, int32_t first, int32_t last,
                              const TCitationSettings& settings, bool fullBookNames, TSingleVerse& fragment,
                              const TCitationLayout& layout) {
  std::vector<TCitedRun> runs;
  const bool rightToLeft = IsRightToLeftLanguage(text.fLang);
  if (!BuildCitedVerseRuns(text, list, first, last, settings, fullBookNames, runs, rightToLeft, layout.phrasing,
                           &layout.cut))
    return false;
  for (const TCitedRun& run : runs) {
    TSingleVerse piece;
    piece.fIsRightToLeft = rightToLeft;
    BuildRunFragment(text, run, settings, layout, piece);
    fragment.AppendVerseWithBreaks(piece, 2);
  }
  if (rightToLeft) fragment.fIsRightToLeft = true;
  return true;
}

bool CopyVersesWithCitation(const TVersion& text, const TProtoRefList& list, int32_t first, int32_t last,
                            bool fullBookNames, TSingleVerse* target, const TCitationLayout& layout,
                            bool citationOnly) {
  TSingleVerse built;
  TCitationSettings settings = CurrentCitationSettings();
  settings.citationOnly = citationOnly;
  settings.nativeBookNames = layout.nativeBookNames;
  if (!BuildCitedVersesFragment(text, list, first, last, settings, fullBookNames, built, layout)) {
    // Half a passage under a citation would misquote it: nothing is copied.
    WriteDebugLog("Copy with citation: a verse of " + text.GetModuleName() + " could not be read; nothing copied");
    ErrorBeep();
    return false;
  }
  if (target != nullptr) {
    target->AppendVerseWithBreaks(built, 2);
    return true;
  }
  if (!ClearAndGetCurrentClipboardOK()) return false;
  built.CopyToClipboard(gMF_WindowHandle, nullptr, false, 300);
  return true;
}

void InstallVerseCitationCopy() {
  InstallPaneVerseSelection();
  gCitationCopyHooks.copyVersesWithCitation = &CopyDocumentVerses;
  gVersesTextHooks.copyVersesWithCitation = &AppendRequestedVerses;
  // A text named by a request is opened when no window has it loaded yet.
  gVersesTextHooks.getTextModule = [](const std::string& name) -> TProtoVersion* { return GetTextModule(name, 0); };
}

void RemoveVerseCitationCopy() {
  RemovePaneVerseSelection();
  gCitationCopyHooks.copyVersesWithCitation = nullptr;
  gVersesTextHooks.copyVersesWithCitation = nullptr;
  gVersesTextHooks.getTextModule = nullptr;
}
