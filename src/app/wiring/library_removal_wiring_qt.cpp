#include "app/wiring/library_removal_wiring.h"

#include <QFile>
#include <QString>

#include <string>

#include "foundation/text_convert.h"
#include "library/library_removal.h"
#include "modules/notes/notes_merge.h"
#include "modules/tools/module_files.h"
#include "panes/tools/user_tool_archive.h"
#include "platform/files/file.h"

namespace {

bool MoveToDesktopTrash(const std::u16string& path) {
  QString file = QString::fromStdU16String(path);
  return QFile::moveToTrash(file);
}

std::u16string InstalledModuleFile(int32_t kind, const std::u16string& name, const std::u16string& storedPath) {
  bool error = false;
  TFile* file = nullptr;
  std::u16string path;
  // No locate dialog: a module that cannot be found has no file to remove.
  if (LocateModuleFileOK(static_cast<int16_t>(kind), name, storedPath, error, file, true, 0) && !error &&
      file != nullptr)
    path = TFileFullPath(file);
  DisposeTFile(file);
  return path;
}

bool ArchiveUserFile(int32_t kind, const std::u16string& path) {
  const std::string file = UStrToAnsi(path);
  if (kind == 4) return MoveToolToArchive(file, false);
  const std::string folder = gNotesArchiveFolderHook != nullptr ? gNotesArchiveFolderHook() : std::string();
  return !folder.empty() && ArchiveNotesFile(file, folder, false);
}

// The folder the texts' root folder lies in.
std::u16string MainDataFolder() {
  std::u16string root = LibraryRootFolderPath(1);
  while (root.size() > 1 && root.back() == u'/') root.pop_back();
  const size_t slash = root.rfind(u'/');
  return slash == std::u16string::npos ? std::u16string() : root.substr(0, slash == 0 ? 1 : slash);
}

}  // namespace

void InstallLibraryRemovalHooks() {
  gLibraryRemovalHooks.moveToTrash = &MoveToDesktopTrash;
  gLibraryRemovalHooks.moduleFile = &InstalledModuleFile;
  gLibraryRemovalHooks.mainDataFolder = &MainDataFolder;
  gLibraryRemovalHooks.archive = &ArchiveUserFile;
}
