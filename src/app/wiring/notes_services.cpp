// Notes: every finished write of a notes file asks for a cloud sync.

#include "app/wiring/lower_layer_services.h"
#include "framework/application/application.h"
#include "modules/notes/user_notes.h"

namespace {

void NotesSyncNeeded(int32_t kinds) {
  if (TApplication* app = TheApplication()) app->MarkSyncNeeded(kinds);
}

}  // namespace

void InstallNotesServices() { gNotesSyncNeededHook = &NotesSyncNeeded; }

void RemoveNotesServices() { gNotesSyncNeededHook = nullptr; }
