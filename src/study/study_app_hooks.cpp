#include "study/study_app_hooks.h"

#include "app/commands/document_menu_items.h"
#include "app/core/app_core.h"
#include "panes/userfiles/user_file_name_dialogs.h"
#include "app/sessions/user_text_import.h"
#include "modules/imports/import_source.h"
#include "study/import/user_bible_command.h"
#include "study/import/user_text_tool_import.h"

namespace {

using TRunCommandEvent = decltype(TAppLayerHooks::runCommandEvent);
// The layers below may answer command events of their own.
TRunCommandEvent gRunLowerCommandEvent = nullptr;

bool RunStudyCommandEvent(int16_t code, int16_t first, int16_t second, const std::string& text,
                          const std::u16string& utext, bool alt, bool shift, bool& success) {
  if (RunUserBibleCommandEvent(code)) return true;
  if (RunUserTextImportCommandEvent(code)) return true;
  return gRunLowerCommandEvent != nullptr &&
         gRunLowerCommandEvent(code, first, second, text, utext, alt, shift, success);
}

// A new notes file from the menus: the name dialog, then the file, shown
// beside the front window's text when it has one.
void NewNotesFileFor(TDocument* document) { BeginNewUserNotesFile(document, false); }

// Import Text: a plain-text file becomes a new user tool. The other kinds
// and an existing tool as target wait for the import dialog that offers them.
void ImportTextAsNewUserTool() { ImportUserTextFile(kImportPlainText, 0, 0); }

}  // namespace

void InstallStudyAppHooks() {
  gDocumentItemHooks.newUserBibleNameDialog = &ImportUserBible;
  gDocumentItemHooks.newUserNotesFile = &NewNotesFileFor;
  gDocumentItemHooks.importTextDialog = &ImportTextAsNewUserTool;
  InstallUserTextImportHooks();
  if (gAppLayerHooks.runCommandEvent != &RunStudyCommandEvent) {
    gRunLowerCommandEvent = gAppLayerHooks.runCommandEvent;
    gAppLayerHooks.runCommandEvent = &RunStudyCommandEvent;
  }
}

void RemoveStudyAppHooks() {
  gDocumentItemHooks.newUserBibleNameDialog = nullptr;
  if (gDocumentItemHooks.newUserNotesFile == &NewNotesFileFor) gDocumentItemHooks.newUserNotesFile = nullptr;
  if (gDocumentItemHooks.importTextDialog == &ImportTextAsNewUserTool) gDocumentItemHooks.importTextDialog = nullptr;
  RemoveUserTextImportHooks();
  if (gAppLayerHooks.runCommandEvent == &RunStudyCommandEvent) gAppLayerHooks.runCommandEvent = gRunLowerCommandEvent;
  gRunLowerCommandEvent = nullptr;
}
