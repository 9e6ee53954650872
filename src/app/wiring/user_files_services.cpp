// Folders inside the user-files folder, and the tools' answers kept there.

#include "app/wiring/lower_layer_services.h"
#include "foundation/text_convert.h"
#include "framework/target/interface_language.h"
#include "modules/tools/tool_answers.h"
#include "platform/files/file_names.h"
#include "platform/text/string_lists.h"

namespace {

// Entry of the folder-name list that names the answers folder.
constexpr int16_t kAnswersFolderEntry = 71;

std::string AnswersFolder() { return UserFilesSubfolder(kAnswersFolderEntry); }

}  // namespace

std::string UserFilesSubfolder(int16_t entry) {
  const std::string& userFiles = gDataFolders.fUserFiles;
  if (userFiles.empty()) return {};
  std::u16string name;
  GetListString(gFolderNameList, entry, name);
  if (name.empty() || !IsSafeItemName(name)) return {};
  return userFiles + "/" + UStrToAnsi(name);
}

void InstallToolServices() { SetAnswersFolderProc(&AnswersFolder); }

void RemoveToolServices() { SetAnswersFolderProc(nullptr); }
