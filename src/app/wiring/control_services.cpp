// Controls: a user text's drag carries the documents layer's drag formats.

#include "app/wiring/lower_layer_services.h"
#include "controls/user_text_controls.h"
#include "documents/core/target_document.h"
#include "documents/drag/text_drag.h"

namespace {

// Drops land only in documents of the target layer, which own the undo of the
// insertion; other documents take nothing.
void InsertDroppedText(TDocument* document, TUserText* text, const std::string& chars, Point p, int32_t length,
                       const std::u16string* extra, TStyleInfoArray* runs, bool styled, bool sameWindow,
                       bool move) {
  auto* target = dynamic_cast<TTargetDocument*>(document);
  if (target == nullptr || text == nullptr) return;
  InsertDragUserText(target, text, chars, p, length, extra, runs, styled, sameWindow, move);
}

}  // namespace

void InstallControlServices() {
  gAddTextDragDataHook = &AddTextDragData;
  gInsertDragUserTextHook = &InsertDroppedText;
}

void RemoveControlServices() {
  gAddTextDragDataHook = nullptr;
  gInsertDragUserTextHook = nullptr;
}
