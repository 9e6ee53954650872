#include "windows/text/text_windows.h"

#include "app/core/registries.h"
#include "windows/text/book_name_doc.h"
#include "windows/text/module_editor.h"
#include "windows/text/tool_table_doc.h"
#include "windows/text/user_notes_editor.h"

namespace {

template <class V>
TQuorvaViewClass TextViewClass() {
  TQuorvaViewClass c;
  c.create = [](TQuorvaView* parent, const Rect& bounds, TQuorvaModel* model) -> TQuorvaView* {
    return new V(parent, model, bounds);
  };
  return c;
}

}  // namespace

void InstallTextWindows() {
  RegisterViewClass(kToolTableDocKind, TextViewClass<TToolTableDocView>());
  RegisterViewClass(kBookNameDocKind, TextViewClass<TBookNameDocView>());
  InstallNoteEditor();
  InstallModuleEditor();
  RegisterDocumentClass(kToolTableDocKind, [](TQuorvaModel* owner) -> TDocument* { return new TToolTableDoc(owner); });
  RegisterDocumentClass(kBookNameDocKind,
                        [](TQuorvaModel* owner) -> TDocument* { return new TBookNameDoc(owner, nullptr, nullptr); });
}
