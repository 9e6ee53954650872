// The text window's panes copied into another window, its text panes moved
// back onto the main text's corpus, the copy command by pane kind and the
// book name a link's text stands for.

#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "documents/core/target_document.h"
#include "foundation/typed_arrays.h"
#include "framework/documents/item_operations.h"
#include "framework/services/module_titles.h"
#include "modules/text/proto_version.h"
#include "modules/text/verse_table.h"
#include "panes/alignment/alignment_copy.h"
#include "panes/alignment/alignment_pane.h"
#include "panes/core/pane_procedures.h"
#include "panes/core/proto_pane_view.h"
#include "panes/document/horiz_panes.h"
#include "panes/document/pane_layout.h"
#include "panes/document/saved_graphic_panes.h"
#include "panes/document/saved_panes.h"
#include "panes/document/text_pane.h"
#include "panes/lookup/related_texts.h"
#include "panes/panetext/pane_text.h"
#include "panes/textwindow/pane_doc.h"
#include "settings/lists/interlinear_sets.h"
#include "settings/records/pane_display_rec.h"
#include "text/user/error_record.h"
#include "text/user/text_group.h"

namespace {

// Leading digits and the first letter as they are, the rest lower case:
// "1JOHN" gives "1John".
std::string TitleCaseBookName(const std::string& name) {
  std::string out = name;
  size_t i = 0;
  while (i < out.size() && std::isdigit(static_cast<unsigned char>(out[i]))) ++i;
  if (i < out.size()) ++i;
  for (; i < out.size(); ++i) out[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(out[i])));
  return out;
}

bool IsModulePane(TProtoPane* pane) { return pane != nullptr && !IsGraphicPane(pane) && !IsHorizPane(pane); }

bool HasExtraVersions(TProtoPane* pane) {
  return pane != nullptr && pane->fDualModules != nullptr && pane->fDualModules->Count() > 0;
}

}  // namespace

// ---- link entry names ---------------------------------------------------------------

void TPaneDoc::ResolveEntryName(const std::string& link, std::string& name) {
  name.clear();
  TProtoVersion* module = fCurrentPane != nullptr ? fCurrentPane->fModule : nullptr;
  if (module == nullptr) return;
  std::string text = link;
  if (const size_t dot = text.find('.'); dot != std::string::npos) text.erase(dot, 1);
  std::string parsed = text;
  int16_t verse = 0;
  TError error(nullptr, 0, false);
  module->ParseReference(parsed, verse, error);
  std::string book;
  if (error.fIndex == 0 && verse != 0 && module->fVsTable != nullptr) {
    int32_t number = 0;
    module->fVsTable->GetBookOfVerse(verse, number);
    module->GetBookName(number, book);
  }
  name = TitleCaseBookName(book.empty() ? text : book);
}

// ---- copying --------------------------------------------------------------------------

void TPaneDoc::DoCopy(int16_t format) {
  TProtoPane* pane = fCurrentPane;
  const int32_t kind = pane != nullptr ? pane->GetPaneKind() : 0;
  if (kind == kSyntaxTreePane) {
    // The tree is a picture; the entry text copies as text.
    if (fMainText != nullptr && fMainText == fEntryText.get()) {
      TGoToDoc::DoCopy(format);
      return;
    }
    CopyPicture(this, format != 0);
    return;
  }
  if (kind == kAlignmentPane) {
    auto* alignment = dynamic_cast<TAlignmentPane*>(pane);
    if (alignment != nullptr && CopyAlignmentSelection(alignment, format)) return;
    if (TUserTextGrp* text = pane->GetPaneText()) {
      text->CopySelection(format);
      return;
    }
  }
  TGoToDoc::DoCopy(format);
}

// ---- panes into another window --------------------------------------------------------

void TPaneDoc::ClonePane(TProtoPane* source, TProtoPane* pane, int32_t popupValue, double runningShare,
                         TProtoPaneDoc* target) {
  if (source == nullptr || pane == nullptr || target == nullptr) return;
  const int32_t kind = source->GetPaneKind();
  const bool second = source->fInSecondGroup;
  if (kind == kTextPane) {
    auto* window = dynamic_cast<TPaneDoc*>(target);
    if (window != nullptr && window->fWindowDisplay != nullptr && source->GetDisplayRec() != nullptr)
      window->fWindowDisplay->Assign(*source->GetDisplayRec());
    target->InitPane(pane, 0, second, source->fModule, source->fHeightShare, source->fWidthShare);
    if (source->fDualModules != nullptr) {
      // The columns' modules are shared with the source; the list is not.
      delete pane->fDualModules;
      pane->fDualModules = source->fDualModules->Clone();
    }
    if (source->fInterlinear != nullptr && pane->fInterlinear != nullptr)
      pane->fInterlinear->Assign(*source->fInterlinear);
    // The pane's own state values travel as they are.
    pane->fPencilValue = source->fPencilValue;
    pane->fLastCrossWord = source->fLastCrossWord;
    pane->fPencilValue2 = source->fPencilValue2;
    pane->fResolution = source->fResolution;
    return;
  }
  if (kind == kHorizToolPane) {
    target->InitPane(pane, 0, second, source->fModule, source->fHeightShare, source->fWidthShare);
    auto* from = dynamic_cast<THorizHelpsPane*>(source);
    if (auto* to = dynamic_cast<THorizHelpsPane*>(pane); to != nullptr && from != nullptr) {
      to->fCurrentEntry = from->fCurrentEntry;
      to->fTextIndex = from->fTextIndex;
    }
    return;
  }
  if (kind == kHorizNotesPane) {
    auto* from = dynamic_cast<THorizNotesPane*>(source);
    if (auto* to = dynamic_cast<THorizNotesPane*>(pane); to != nullptr && from != nullptr)
      to->fNotesModule = from->fNotesModule;
    target->InitPane(pane, 0, second, source->fModule, source->fHeightShare, source->fWidthShare);
    return;
  }
  if (IsGraphicPane(source)) {
    // What a saved window keeps of a graphic pane is what a copy takes.
    TPaneInfoRec rec;
    CaptureGraphicPaneState(source, rec);
    pane->fInSecondGroup = second;
    pane->fHeightShare = source->fHeightShare;
    pane->fWidthShare = source->fWidthShare;
    RestoreGraphicPane(pane, rec, source->fModule, runningShare);
    if (kind == kAlignmentPane && source->GetDisplayRec() != nullptr && pane->GetDisplayRec() != nullptr)
      pane->GetDisplayRec()->Assign(*source->GetDisplayRec());
  }
}

// ---- text panes back on the main corpus ---------------------------------------------

void TPaneDoc::RetargetTextPanes(TProtoVersion* module) {
  TProtoVersion* main = MainText();
  if (main == nullptr) return;
  bool keep = false;
  if (module != nullptr && module->fCorpus == main->fCorpus) {
    for (int32_t n = 1; n <= GetPaneCount() && !keep; ++n) {
      TProtoPane* pane = GetPane(n);
      keep = pane != nullptr && pane->GetPaneKind() == kTextPane && pane->fModule == main;
    }
  }
  if (!keep) {
    const std::vector<TRelatedText> library = InstalledRelatedTexts();
    std::string previous;
    for (int32_t n = 1; n <= GetPaneCount(); ++n) {
      TProtoPane* pane = GetPane(n);
      if (!IsModulePane(pane) || pane->fModule == nullptr) continue;
      const bool moves = pane->fModule == module || pane->fModule->fCorpus != main->fCorpus;
      if (!moves) continue;
      TProtoVersion* chosen = main;
      if (!previous.empty()) {
        // The next library text of the corpus after the one chosen before.
        bool past = false;
        for (const TRelatedText& text : library) {
          if (!past) {
            past = text.name == previous;
            continue;
          }
          if (text.hidden || text.corpus != main->fCorpus || text.name == main->GetModuleName()) continue;
          TProtoVersion* found = nullptr;
          if (OpenPaneModuleByName(text.name, kTextPane, found) && found != nullptr) {
            chosen = found;
            break;
          }
        }
      }
      previous = chosen->GetModuleName();
      MovePaneToText(pane, chosen);
    }
  }
  for (int32_t n = 1; n <= GetPaneCount(); ++n)
    if (TProtoPane* pane = GetPane(n); pane != nullptr && pane->GetView() != nullptr)
      ShowItem(pane->GetView(), kPaneDualTextItem, HasExtraVersions(pane));
}

void TPaneDoc::MovePaneToText(TProtoPane* pane, TProtoVersion* module) {
  const bool zoomed = GetZoomedPane() != nullptr;
  if (zoomed && gTextPaneHooks.leaveZoomLayout != nullptr) gTextPaneHooks.leaveZoomLayout(pane, false);
  SetPaneModule(pane, module);
  if (auto* text = dynamic_cast<TPaneText*>(pane->GetPaneText())) text->AttachToPane(pane, text->fTextKind);
  pane->LoadDisplaySettings(false);
  UpdatePaneTextFont(pane);
  TQuorvaView* view = pane->GetView();
  if (view != nullptr && HasItem(view, kPaneModulePopupItem)) {
    std::string title;
    if (!GetModuleTitle(module->GetModuleName(), title) || title.empty()) title = module->GetModuleName();
    SetItemText(view, kPaneModulePopupItem, title);
  }
  UpdateInterlinearButton(pane);
  // The extra columns belonged to the old text.
  delete pane->fDualModules;
  pane->fDualModules = nullptr;
  if (view != nullptr) {
    ShowItem(view, kPaneDualTextItem, false);
    view->ArrangeControls();
  }
  pane->ScrollToUnit(GetCurrentVerse(), false, false, false, true);
  if (zoomed && gTextPaneHooks.leaveZoomLayout != nullptr) gTextPaneHooks.leaveZoomLayout(pane, true);
}
