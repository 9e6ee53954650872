// Folders inside the user-files folder, the tools' answers kept there, and
// the library's side of a user tool that was taken away (archived).

#include "app/wiring/lower_layer_services.h"
#include "app/messages/document_messages.h"
#include "foundation/string_arrays.h"
#include "modules/text/library_registration.h"
#include "modules/utilities/module_choice.h"
#include "foundation/text_convert.h"
#include "framework/target/interface_language.h"
#include "modules/tools/tool_answers.h"
#include "platform/files/file_names.h"
#include "platform/text/string_lists.h"

namespace {

// Entry of the folder-name list that names the answers folder.
constexpr int16_t kAnswersFolderEntry = 71;

std::string AnswersFolder() { return UserFilesSubfolder(kAnswersFolderEntry); }

// The message names the tool in UTF-8; the library lists it in MacRoman.
// Its entry, type record, stored settings and recent-module place go; the
// open tool and its file are the sender's.
void RemoveUserToolNamed(const std::string& name) {
  const std::string macName = UStrToMacRoman(AnsiToUStr(name));
  TModuleKindLists lists;
  const TModuleKindListsHook hook = gModuleKindListsHook.load();
  if (macName.empty() || hook == nullptr || !hook(kCodeKindUserTool, lists) || lists.names == nullptr) return;
  int32_t index = 0;
  if (!lists.names->FindIndex(macName, index) || index < 1) return;
  RemoveUserToolFromLibrary(index, nullptr, true);
}

}  // namespace

std::string UserFilesSubfolder(int16_t entry) {
  const std::string& userFiles = gDataFolders.fUserFiles;
  if (userFiles.empty()) return {};
  std::u16string name;
  GetListString(gFolderNameList, entry, name);
  if (name.empty() || !IsSafeItemName(name)) return {};
  return userFiles + "/" + UStrToAnsi(name);
}

void InstallToolServices() {
  SetAnswersFolderProc(&AnswersFolder);
  gDocumentMessageHooks.removeUserTool = &RemoveUserToolNamed;
}

void RemoveToolServices() {
  SetAnswersFolderProc(nullptr);
  gDocumentMessageHooks.removeUserTool = nullptr;
}
