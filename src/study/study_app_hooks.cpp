#include "study/study_app_hooks.h"

#include "app/commands/document_menu_items.h"
#include "study/import/user_bible_command.h"

void InstallStudyAppHooks() {
  // Until the name dialog exists the import takes the file's name and the
  // dialog's defaults.
  gDocumentItemHooks.newUserBibleNameDialog = &ImportUserBible;
}

void RemoveStudyAppHooks() { gDocumentItemHooks.newUserBibleNameDialog = nullptr; }
