// The Format commands of the menus and context menus act on the document's
// user text: a note editor's current text, an entry document's entry text,
// any other document's current text. Maps, diagrams and syntax charts format
// their own elements once those windows exist.

#include "app/messages/format_commands.h"
#include "app/wiring/lower_layer_services.h"
#include "documents/entry/entry_doc.h"
#include "documents/views/text_view_controller.h"
#include "text/user/user_document.h"
#include "text/user/user_text.h"

namespace {

constexpr int16_t kFormatNoteEditorKind = 50;

TText* DocumentFormatText(TDocument* document) {
  auto* user = dynamic_cast<TUserDocument*>(document);
  if (user == nullptr) return nullptr;
  TUserText* text = user->fMainText;
  if (document->GetDocKind() != kFormatNoteEditorKind && document->IsEntryDoc()) {
    if (auto* entry = dynamic_cast<TEntryDoc*>(document)) text = entry->fEntryText.get();
  }
  return text != nullptr ? text->fText.get() : nullptr;
}

void UpdateDocumentFormatControls(TDocument* document) {
  if (auto* controller = dynamic_cast<TTextViewController*>(document)) controller->UpdateFormatControls();
}

}  // namespace

void InstallFormatServices() {
  gFormatHooks.formatText = &DocumentFormatText;
  gFormatHooks.updateFormatControls = &UpdateDocumentFormatControls;
}

void RemoveFormatServices() {
  gFormatHooks.formatText = nullptr;
  gFormatHooks.updateFormatControls = nullptr;
}
