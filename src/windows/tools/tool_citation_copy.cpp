#include "windows/tools/tool_citation_copy.h"

#include <algorithm>
#include <string>

#include "app/commands/citation_copy.h"
#include "documents/core/verse_services.h"
#include "documents/entry/entry_doc.h"
#include "documents/export/single_verse.h"
#include "foundation/debug_log.h"
#include "foundation/text_sizes_colours.h"
#include "framework/documents/document.h"
#include "modules/text/proto_version.h"
#include "modules/text/references/name_rules.h"
#include "panes/core/pane_procedures.h"
#include "panes/core/proto_pane.h"
#include "panes/core/proto_pane_doc.h"
#include "platform/drawing/palette_colours.h"
#include "settings/records/pane_display_rec.h"
#include "text/user/text_group.h"

namespace {

void SetRunColor(TSingleVerse& fragment, const RGBColor& color) {
  for (int32_t n = 1; n <= fragment.RunCount(); ++n) fragment.Run(n)->stColor = color;
}

}  // namespace

void MakeToolCitation(TBibliography* maker, TSingleVerse& fragment, TProtoVersion* module,
                      const std::string& fontName, bool flag, const TPassageRange& range, int32_t& linkLength,
                      int32_t& linkStart) {
  linkLength = linkStart = 0;
  if (maker == nullptr || module == nullptr) return;
  maker->CiteModule(fragment, module, fontName, flag, range, linkLength, linkStart);
}

std::string ToolLocationLink(const TProtoVersion* module, int32_t paragraph) {
  std::string link;
  MakeVerseLink(module, std::max(paragraph, 1), link);
  return link;
}

void BuildToolCitationCopy(TBibliography* maker, const TToolPassage& passage, const TToolCitationCopy& how,
                           TSingleVerse* text, TSingleVerse& citation) {
  if (text != nullptr && !how.citationOnly) {
    if (how.hideSuperscripts) text->DropNoteRuns();
    for (int32_t n = 1; n <= text->RunCount(); ++n) {
      TStyleInfoRec* run = text->Run(n);
      // Greek or Hebrew bytes in the pane's font would read as other letters.
      if (!passage.textFont.empty() && run->stFontName != passage.textFont) continue;
      if (!passage.fontName.empty()) run->stFontName = passage.fontName;
      run->stSize = passage.fontSize;
    }
    if (passage.colorCode > 0) {
      int32_t code = 0;
      FindNearestPaletteColor(passage.color, code);
      RGBColor color;
      GetColorCodeRGB(code, color);
      SetRunColor(*text, color);
    }
  }
  int32_t linkLength = 0;
  int32_t linkStart = 0;
  const int32_t before = citation.fNumChars;
  MakeToolCitation(maker, citation, passage.module, passage.fontName, passage.pageFlag, passage.range, linkLength,
                   linkStart);
  if (citation.fNumChars == before) return;
  // One font and size for the whole citation: its first run's.
  if (citation.RunCount() > 0) {
    const std::string font = citation.Run(1)->stFontName;
    const int16_t size = citation.Run(1)->stSize;
    for (int32_t n = 2; n <= citation.RunCount(); ++n) {
      citation.Run(n)->stFontName = font;
      citation.Run(n)->stSize = size;
    }
  }
  if (!how.withLocationLink || linkLength <= 0) return;
  // The bibliography prefix moves the link; it never reaches past the text.
  const int32_t first = linkStart + how.linkShift;
  const int32_t last = std::min(first + linkLength, citation.fNumChars) - 1;
  if (first < 0 || last < first) return;
  const std::string target = ToolLocationLink(passage.module, passage.range.firstPara);
  if (!target.empty()) citation.AddHyperlink(first, last, false, target, first);
}

void AddToolCitation(TSingleVerse& into, TSingleVerse& citation, int16_t mode) {
  if (citation.fNumChars <= 0) return;
  if (mode != 0) {
    into.AppendVerseWithBreaks(citation, 2);
    return;
  }
  const int32_t start = into.fNumChars;
  into.AppendVerseWithBreaks(citation, 0);
  into.fFootnoteStarts.push_back(start);
  into.fFootnoteEnds.push_back(into.fNumChars);
}

bool GetDocCitationFlag(TDocument* document) {
  if (document == nullptr) return false;
  const int16_t kind = document->GetDocKind();
  return kind == kEntrySearchTab || kind == kEntryTool;
}

namespace {

// The hook: the current tool pane's selection with its citation.
void CopyToolPassage(TDocument* document, TSingleVerse* target, TSingleVerse* paper, const TToolCitationCopy& how) {
  auto* doc = dynamic_cast<TProtoPaneDoc*>(document);
  if (doc == nullptr || how.fromSearchAll) return;
  TProtoPane* pane = doc->GetCurrentPane();
  TUserTextGrp* group = pane != nullptr ? pane->GetPaneText() : nullptr;
  TProtoVersion* module = nullptr;
  if (group == nullptr || !GetPaneToolModule(pane, module) || module == nullptr) return;

  TSingleVerse copied;
  if (!how.citationOnly) {
    // A selection that cannot be copied ends the copy without a message.
    if (gVerseServices.buildFromSelection == nullptr ||
        !gVerseServices.buildFromSelection(document, group, true, copied))
      return;
  }

  TToolPassage passage;
  passage.module = module;
  passage.range = {group->fSelStartVerse, group->fSelStartOffset, group->fSelEndVerse, group->fSelEndOffset};
  passage.pageFlag = GetDocCitationFlag(document);
  passage.textFont = group->fFontName;
  if (const TPaneDisplayRec* display = pane->GetDisplayRec()) {
    passage.fontName = display->font;
    int32_t points = 12;
    GetFontSizeForStep(display->size > 0 ? display->size : 4, points);
    passage.fontSize = static_cast<int16_t>(points);
    display->GetTextColor(passage.color);
    passage.colorCode = display->GetTextColorCode();
  }
  TSingleVerse citation;
  BuildToolCitationCopy(gBibliography, passage, how, how.citationOnly ? nullptr : &copied, citation);
  WriteDebugLog("Tool passage copied with citation: " + std::to_string(copied.fNumChars) + " characters, citation " +
                std::to_string(citation.fNumChars));

  if (target != nullptr) {
    if (!how.citationOnly) target->AppendVerseWithBreaks(copied, 0);
    if (paper != nullptr && how.paperMode == 0)
      AddToolCitation(*paper, citation, 0);
    else
      AddToolCitation(*target, citation, 2);
    return;
  }
  if (how.citationOnly) {
    citation.CopyVersesToClipboard(nullptr, false, 0);
    return;
  }
  copied.CopyVersesToClipboard(&citation, how.asFootnote, 0);
}

}  // namespace

void InstallToolCitationCopy() { gCitationCopyHooks.copyToolPassage = &CopyToolPassage; }

void RemoveToolCitationCopy() { gCitationCopyHooks.copyToolPassage = nullptr; }
