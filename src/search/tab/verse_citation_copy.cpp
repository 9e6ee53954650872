#include "search/tab/verse_citation_copy.h"

#include <string>
#include <vector>

#include "app/commands/citation_copy.h"
#include "app/commands/verses_text.h"
#include "documents/export/single_verse.h"
#include "documents/export/verse_builders.h"
#include "foundation/debug_log.h"
#include "modules/text/ref_list.h"
#include "modules/text/references/name_rules.h"
#include "modules/text/version.h"
#include "panes/textwindow/pane_doc.h"
#include "platform/fonts/system_font.h"
#include "platform/services/clipboard.h"
#include "platform/text/text_services.h"
#include "search/tab/verse_citation.h"

namespace {

constexpr int16_t kCitationSize = 12;

std::string SystemFontName() {
  std::string font;
  GetSystemFontName(font);
  return font;
}

// The verses, a line break and the citation of one run.
void BuildRunFragment(const TVersion& text, const TCitedRun& run, const TCitationSettings& settings,
                      TSingleVerse& fragment) {
  const std::string system = SystemFontName();
  fragment.AppendStyledStringMarked(run.verses, FontOfLanguage(text.fLang), text.IsUnicode(), false, false, 0,
                                    kCitationSize);
  fragment.AppendStyledString("\r" + settings.open, system, false, false, 0, kCitationSize);
  const int32_t linkFirst = fragment.fNumChars;
  const std::string cited = run.abbreviation.empty() ? run.reference : run.abbreviation + " " + run.reference;
  fragment.AppendStyledString(cited, system, true, false, 0, kCitationSize);
  const int32_t linkLast = fragment.fNumChars - 1;
  fragment.AppendStyledString(settings.close, system, false, false, 0, kCitationSize);
  if (!settings.linkToVerse) return;
  std::string link;
  MakeVerseLink(&text, static_cast<int16_t>(run.firstRef), link);
  if (!link.empty()) fragment.AddHyperlink(linkFirst, linkLast, false, link, linkFirst);
}

// The text windows' copy: positions of the document's verse list.
void CopyDocumentVerses(TDocument* document, TSingleVerse* target, bool citationOnly, const TVerseRange& range,
                        bool fullBookNames, bool /*splitAtGaps*/) {
  auto* doc = dynamic_cast<TPaneDoc*>(document);
  if (doc == nullptr || doc->fCurrentList == nullptr || citationOnly) return;
  auto* text = dynamic_cast<TVersion*>(doc->MainText());
  if (text == nullptr) return;
  CopyVersesWithCitation(*text, *doc->fCurrentList, range.first, range.last, fullBookNames, target);
}

// The verses-as-text requests: the whole list, appended to their fragment.
void AppendRequestedVerses(TProtoVersion* module, TRefList& refs, bool fullBookNames, TSingleVerse& verse) {
  auto* text = dynamic_cast<TVersion*>(module);
  if (text != nullptr) CopyVersesWithCitation(*text, refs, 1, refs.GetCount(), fullBookNames, &verse);
}

}  // namespace

bool BuildCitedVersesFragment(const TVersion& text, const TProtoRefList& list, int32_t first, int32_t last,
                              const TCitationSettings& settings, bool fullBookNames, TSingleVerse& fragment) {
  std::vector<TCitedRun> runs;
  if (!BuildCitedVerseRuns(text, list, first, last, settings, fullBookNames, runs)) return false;
  for (const TCitedRun& run : runs) {
    TSingleVerse piece;
    BuildRunFragment(text, run, settings, piece);
    fragment.AppendVerseWithBreaks(piece, 2);
  }
  return true;
}

bool CopyVersesWithCitation(const TVersion& text, const TProtoRefList& list, int32_t first, int32_t last,
                            bool fullBookNames, TSingleVerse* target) {
  TSingleVerse built;
  if (!BuildCitedVersesFragment(text, list, first, last, CurrentCitationSettings(), fullBookNames, built)) {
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
  gCitationCopyHooks.copyVersesWithCitation = &CopyDocumentVerses;
  gVersesTextHooks.copyVersesWithCitation = &AppendRequestedVerses;
}

void RemoveVerseCitationCopy() {
  gCitationCopyHooks.copyVersesWithCitation = nullptr;
  gVersesTextHooks.copyVersesWithCitation = nullptr;
}
