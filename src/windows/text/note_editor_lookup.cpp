#include "windows/text/note_editor_lookup.h"

#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "framework/documents/document.h"
#include "framework/documents/window.h"
#include "framework/modules/proto_module.h"

bool FindNoteEditorIn(const std::vector<TDocument*>& documents, const TFile* notesFile, TProtoModule* module,
                      int32_t verse, int32_t secondKey, TDocument*& editor) {
  editor = nullptr;
  const bool tool = module != nullptr && module->IsToolModule();
  const bool several = GetBoolSetting(kSettingAllowMultipleEditWindows);
  TNoteEditorFacts* match = nullptr;
  for (TDocument* document : documents) {
    if (document == nullptr || document->GetDocKind() != kNoteEditorDocKind) continue;
    auto* facts = dynamic_cast<TNoteEditorFacts*>(document);
    if (facts == nullptr) continue;
    editor = document;
    if (notesFile == nullptr || !facts->EditsNotesFile(notesFile)) continue;
    if (facts->EditsToolNotes() != tool) continue;
    if (tool && facts->NoteModule() != module) continue;
    if (several && (facts->NoteVerse() != verse || (tool && facts->NoteSecondKey() != secondKey))) continue;
    match = facts;
    break;
  }
  if (match == nullptr) return false;
  bool shows = false;
  if (tool) {
    shows = match->NoteVerse() == verse && match->NoteSecondKey() == secondKey;
  } else {
    int32_t mapped = 0;
    shows = match->NoteVerseIn(module, mapped) && mapped == verse;
  }
  if (!shows) {
    if (match->HasUnsavedNote()) match->SaveNote();
    if (!match->HasUnsavedNote()) match->ShowNoteOf(module, verse, secondKey);
  }
  if (editor->GetWindow() != nullptr) editor->SelectInWindow();
  return true;
}

bool FindNoteEditor(const TFile* notesFile, TProtoModule* module, int32_t verse, int32_t secondKey,
                    TDocument*& editor) {
  TDocumentList* all = nullptr;
  GetAllDocuments(all);
  std::vector<TDocument*> documents;
  if (all != nullptr) {
    for (int32_t n = 1; n <= all->Count(); ++n) documents.push_back(all->GetDoc(n));
  }
  delete all;
  return FindNoteEditorIn(documents, notesFile, module, verse, secondKey, editor);
}
