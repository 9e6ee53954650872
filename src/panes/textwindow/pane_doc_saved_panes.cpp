#include "panes/textwindow/pane_doc_saved_panes.h"

#include "modules/entry/module_entry.h"
#include "modules/notes/user_notes.h"
#include "modules/text/proto_version.h"
#include "panes/document/horiz_panes.h"
#include "panes/document/saved_panes.h"
#include "panes/panetext/pane_text.h"
#include "panes/textwindow/pane_doc.h"

TTextWindowPaneServices::TTextWindowPaneServices(TPaneDoc* window) : TPaneDocSavedPanes(window), fWindow(window) {}

TProtoUserNotes* TTextWindowPaneServices::OpenNotes(const std::string& name) {
  if (name.empty()) return nullptr;
  if (gHorizPaneHooks.openNotes != nullptr) return gHorizPaneHooks.openNotes(name);
  const int32_t flags = fWindow != nullptr ? fWindow->GetPaneModuleOpenFlags() : 1;
  return GetUserNotesModule(name, flags);
}

namespace {

TPaneText* TextOf(TProtoPane* pane) { return pane != nullptr ? dynamic_cast<TPaneText*>(pane->GetPaneText()) : nullptr; }

}  // namespace

void TTextWindowPaneServices::CaptureState(TProtoPane* pane, TPaneInfoRec& rec) {
  TPaneDocSavedPanes::CaptureState(pane, rec);
  if (TPaneText* text = TextOf(pane)) rec.phrasingOff = text->fPhrasingOff;
}

bool TTextWindowPaneServices::OpenNotesFile(const std::string& name) { return OpenNotes(name) != nullptr; }

void TTextWindowPaneServices::GetMainModule(std::string& name, TProtoVersion*& module) {
  module = fWindow != nullptr ? fWindow->MainText() : nullptr;
  if (module == nullptr) {
    TPaneDocSavedPanes::GetMainModule(name, module);
    return;
  }
  name = module->GetModuleName();
}

void TTextWindowPaneServices::RestorePane(TProtoPane* pane, const TPaneInfoRec& rec, TProtoVersion* module,
                                          double startPosition) {
  if (pane == nullptr) return;
  // The notes pane is set up with its file, which the record names.
  if (auto* notes = dynamic_cast<THorizNotesPane*>(pane)) notes->fNotesModule = OpenNotes(rec.moduleName);
  TPaneDocSavedPanes::RestorePane(pane, rec, module, startPosition);
  if (TPaneText* text = TextOf(pane)) text->fPhrasingOff = rec.phrasingOff;
}

bool TTextWindowPaneServices::IsAllHorizontal() { return fWindow != nullptr && fWindow->fAllHorizontal; }
