#include "app/commands/document_menu_items.h"

#include "app/commands/document_commands.h"
#include "app/commands/menu_command.h"
#include "app/commands/pane_zoom.h"
#include "app/core/proto_prog.h"
#include "framework/documents/document.h"
#include "framework/services/alert_routing.h"
#include "framework/services/module_titles.h"
#include "platform/text/text_services.h"
#include "platform/windows/cursors.h"

TDocumentItemHooks gDocumentItemHooks;

namespace {

const TDocumentItemHooks& D() { return gDocumentItemHooks; }
const TMenuCommandHooks& ItemMenuHooks() { return gMenuCommandHooks; }

// Document kinds.
constexpr int16_t kSearchTab = 1;
constexpr int16_t kAnalysis = 3;
constexpr int16_t kGraph = 4;
constexpr int16_t kToolWindow = 6;
constexpr int16_t kUserNotes = 9;
constexpr int16_t kMap = 10;
constexpr int16_t kDiagram = 11;
constexpr int16_t kUserTool = 17;
constexpr int16_t kTimeline = 18;
constexpr int16_t kPaper = 21;
constexpr int16_t kWordStudy = 24;
constexpr int16_t kLibrary = 80;

constexpr int16_t kHebrew = 3;
constexpr int16_t kUserFileKindCustom = -1010;

bool gUserBibleNoticeShown = false;

int16_t KindOf(TDocument* document) { return document != nullptr ? document->GetDocKind() : 0; }

void DoSearchItem(const TMenuCommand& c) {
  TDocument* doc = c.document;
  switch (c.item) {
    case 1:
    case 2: {
      // Hebrew searches of kind 3 list the words by their roots.
      const bool roots = c.item == 1 && doc != nullptr && D().searchKind != nullptr && D().searchKind(doc) == 3 &&
                         D().moduleLanguage != nullptr && D().moduleLanguage(doc) == kHebrew;
      CallHook(D().showWordListDialog, c.item, doc, IsAltKeyDown(), false, roots);
      break;
    }
    case 3: CallHook(D().showWordListDialog, int16_t{3}, doc, false, true, false); break;
    case 12:
      if (doc == nullptr) break;
      if (doc->GetDocKind() == kMap) {
        CallHook(D().findSiteDialog, doc);
      } else if (doc->GetDocKind() == kTimeline) {
        CallHook(D().findEventDialog, doc);
      } else if (doc->GetDocKind() == kLibrary && !(D().hasActiveText != nullptr && D().hasActiveText(doc))) {
        doc->DoTabKey(true);
      } else {
        ToggleFindReplace(doc);
      }
      break;
    default: break;
  }
}

void DoCopyItem(const TMenuCommand& c) {
  TDocument* doc = c.document;
  switch (c.item) {
    case 9:
      if (c.menu == 138 && doc != nullptr && D().activeTextIsEntry != nullptr && D().activeTextIsEntry(doc)) {
        CallHook(D().copyEntryWithReferences, doc);
      } else {
        CallHook(D().copyInstantDetails);
      }
      break;
    case 10:
      if (doc != nullptr) CallHook(D().copyReferenceListText, doc);
      break;
    case 12:
      if (doc != nullptr && D().storeSelectionStyle != nullptr && D().storeSelectionStyle(doc)) {
        if (auto* app = dynamic_cast<TProtoProg*>(TheApplication())) app->fStyleBufferFilled = true;
      }
      break;
    case 13:
      if (doc != nullptr) CallHook(D().applyStoredStyle, doc);
      break;
    default: break;
  }
}

bool CurrentPaneValue(TDocument* doc, TPaneDisplayField field, int32_t& value) {
  return doc != nullptr && doc->HasTextPanes() && D().paneDisplayValue != nullptr &&
         D().paneDisplayValue(doc, field, value);
}

void DoViewItem(const TMenuCommand& c) {
  TDocument* doc = c.document;
  switch (c.item) {
    case 1: ShowDisplayStyleDialog(doc); break;
    case 4: {
      int32_t value = 0;
      if (!CurrentPaneValue(doc, TPaneDisplayField::kRefDisplay, value)) break;
      CallHook(D().setPaneDisplayValue, doc, TPaneDisplayField::kRefDisplay, ToggledRefDisplay(value));
      CallHook(D().refreshPaneAtCurrentVerse, doc);
      break;
    }
    case 7:
      if (doc != nullptr) CallHook(D().openBookNames, doc);
      break;
    case 8:
      if (KindOf(doc) == kSearchTab) CallHook(D().openTextDifferences, doc);
      break;
    default: break;
  }
}

void DoPaneDisplayItem(const TMenuCommand& c) {
  int32_t value = 0;
  if (!CurrentPaneValue(c.document, TPaneDisplayField::kVerseDisplay, value)) return;
  CallHook(D().setPaneDisplayValue, c.document, TPaneDisplayField::kVerseDisplay, int32_t{c.item});
  CallHook(D().refreshPaneAtCurrentVerse, c.document);
  CallHook(D().rebuildPaneDisplay, c.document);
}

// Links are made only from a selection of reasonable length.
void MakeLinks(TDocument* doc, bool scripture) {
  const int32_t length = D().selectionLength != nullptr ? D().selectionLength(doc) : 0;
  if (length > kMaxLinkSelection) {
    ShowAlertMac(7001, 10, "");
    return;
  }
  CallHook(D().makeLinksFromSelection, doc, scripture);
}

void DoAnnotationItem(const TMenuCommand& c) {
  TDocument* doc = c.document;
  if (doc == nullptr) return;
  switch (c.item) {
    case 2: {
      if (!doc->IsProtoPaneDoc() || D().moduleName == nullptr) break;
      const std::string module = D().moduleName(doc);
      if (module.empty() || D().moduleHasBookmarks == nullptr || !D().moduleHasBookmarks(module)) break;
      std::string title;
      if (!GetModuleTitle(module, title) || title.empty()) title = module;
      // The document takes the answer.
      ShowAlertButtonsMac(doc, 151, 27, 7, title, "");
      break;
    }
    case 6: AddToCurrentStack(doc); break;
    case 9: CallHook(D().removePaneVersesFromList, doc); break;
    case 13:
      if (doc->GetDocKind() == kPaper && D().paperLinkAtSelection != nullptr && D().paperLinkAtSelection(doc)) {
        CallHook(D().editLink, doc, true);
      } else if (IsAltKeyDown()) {
        MakeLinks(doc, false);
      } else {
        CallHook(D().editLink, doc, false);
      }
      break;
    case 14: MakeLinks(doc, true); break;
    case 16:
    case 17:
      if (doc->GetDocKind() == kDiagram) CallHook(D().groupDiagramObjects, doc, c.item == 16);
      break;
    case 19:
      if (doc->GetDocKind() == kPaper && !(D().paperItemCommand != nullptr && D().paperItemCommand(doc))) {
        ErrorBeep();
      }
      break;
    default: break;
  }
}

void DoNewUserFileItem(const TMenuCommand& c) {
  switch (c.item) {
    case 1: CallHook(ItemMenuHooks().newPaperTemplateDialog); break;
    case 2: CallHook(ItemMenuHooks().newStackNameDialog); break;
    case 4: CallHook(D().newUserToolNameDialog); break;
    case 5: CallHook(D().importTextDialog); break;
    case 6: CallHook(D().mergeTextDialog, int16_t{2}); break;
    case 8: CallHook(D().newUserNotesFile, c.document); break;
    case 9: CallHook(D().mergeUserToolsDialog); break;
    case 10: CallHook(D().userFileNameDialog, kUserFileKindCustom); break;
    case 12:
      // What a user Bible is made from is told once per run.
      if (!gUserBibleNoticeShown) ShowAlertMac(401, 15, "");
      gUserBibleNoticeShown = true;
      CallHook(D().newUserBibleNameDialog);
      break;
    default: break;
  }
}

}  // namespace

TStyleDialog StyleDialogFor(int16_t docKind, int16_t subKind, bool paneDocument, const TStyleDialogFacts& facts) {
  switch (docKind) {
    case kAnalysis:
      switch (subKind) {
        case 2: return facts.parseShowsKeys ? TStyleDialog::kParseKey : TStyleDialog::kParse;
        case 3: return TStyleDialog::kStatistics;
        case 5: return TStyleDialog::kTable;
        case 6: return TStyleDialog::kConcord;
        default: return TStyleDialog::kNone;
      }
    case kGraph:
      return facts.graphKind == 7 || facts.graphKind == 8 || facts.graphKind == 13 ? TStyleDialog::kBarGraphics
                                                                                     : TStyleDialog::kGraphics;
    case kUserNotes: return TStyleDialog::kNotes;
    case kMap: return TStyleDialog::kMapSettings;
    case kDiagram: return TStyleDialog::kDiagram;
    case kUserTool: return TStyleDialog::kHelpsText;
    case kTimeline: return TStyleDialog::kTimeSettings;
    case kPaper: return TStyleDialog::kPaperSettings;
    case kWordStudy: return TStyleDialog::kWordStudy;
    default: break;
  }
  if (!paneDocument || facts.paneKind == 0) return TStyleDialog::kNone;
  switch (facts.paneKind) {
    case 3: return TStyleDialog::kHelpsText;
    case 4: return TStyleDialog::kNotes;
    case 8: return TStyleDialog::kSyntaxPane;
    case 10: return TStyleDialog::kInfoPane;
    case 12: return TStyleDialog::kText;
    default: return docKind == kToolWindow ? TStyleDialog::kHelpsText : TStyleDialog::kText;
  }
}

void ShowDisplayStyleDialog(TDocument* document) {
  if (document == nullptr) return;
  // The dialog is for the whole window, not the pane that fills it now.
  if (gPaneZoom.zoomed) ZoomPaneTo(gPaneZoom.document, false);
  TStyleDialogFacts facts;
  if (D().styleDialogFacts != nullptr) D().styleDialogFacts(document, facts);
  const TStyleDialog dialog =
      StyleDialogFor(document->GetDocKind(), document->GetSubKind(), document->IsProtoPaneDoc(), facts);
  if (dialog != TStyleDialog::kNone) CallHook(D().openStyleDialog, document, dialog);
}

void SpeakSelection(TDocument* document) {
  int32_t first = 0;
  int32_t last = 0;
  if (document == nullptr || D().selectedVerses == nullptr || !D().selectedVerses(document, first, last)) {
    CallHook(D().cancelSpeech);
    return;
  }
  if (last - first > kMaxSpokenVerseSpan) {
    ShowAlertMac(7500, 53, std::to_string(kMaxSpokenVerseSpan));
    return;
  }
  CallHook(D().speak, document);
}

void ToggleFindReplace(TDocument* document) {
  if (document == nullptr) return;
  if (D().hasFindReplace != nullptr && D().hasFindReplace(document)) {
    CallHook(D().closeFindReplace, document);
    return;
  }
  TApplication* app = TheApplication();
  TDocument* front = app != nullptr ? app->fWindows.GetFrontDocument() : nullptr;
  if (front != nullptr) CallHook(D().openFindReplace, document, front);
}

void AddToCurrentStack(TDocument* document) {
  if (document != nullptr && D().canAddToCurrentStack != nullptr && D().canAddToCurrentStack(document)) {
    CallHook(D().addToCurrentStack, document);
  } else {
    ErrorBeep();
  }
}

bool DoLaterDocumentItem(const TMenuCommand& c) {
  switch (c.menu) {
    case 131:
      if (c.item != 1 && c.item != 2 && c.item != 3 && c.item != 12) return false;
      DoSearchItem(c);
      return true;
    case 138:
    case 206:
      if (c.item != 9 && c.item != 10 && c.item != 12 && c.item != 13) return false;
      DoCopyItem(c);
      return true;
    case 140:
      if (c.item != 1 && c.item != 4 && c.item != 7 && c.item != 8) return false;
      DoViewItem(c);
      return true;
    case 146: DoPaneDisplayItem(c); return true;
    case 150:
      if (c.item != 2 && c.item != 6 && c.item != 9 && (c.item < 13 || c.item > 19)) return false;
      DoAnnotationItem(c);
      return true;
    case 200: DoNewUserFileItem(c); return true;
    case 184:
      switch (c.item) {
        case 4: CallHook(D().showHiliteStylesDialog); return true;
        case 5: CallHook(D().newHiliteFileDialog); return true;
        case 6: CallHook(D().mergeTextDialog, int16_t{3}); return true;
        default: return false;
      }
    case 209:
      if (c.item != 3 || c.document == nullptr) return false;
      if (const int16_t alert = D().speechUnavailableAlert != nullptr ? D().speechUnavailableAlert() : 0; alert != 0) {
        ShowAlertMac(7003, alert, "");
      } else {
        SpeakSelection(c.document);
      }
      return true;
    default: return false;
  }
}

void ResetUserBibleNotice() { gUserBibleNoticeShown = false; }
