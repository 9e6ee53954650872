#include "app/sessions/session_save.h"

#include <fstream>
#include <iterator>

#include "documents/workspace/workspace.h"
#include "documents/workspace/zone.h"
#include "foundation/text_convert.h"
#include "framework/application/application.h"
#include "framework/documents/document.h"
#include "framework/documents/window.h"
#include "platform/data/byte_buffer.h"
#include "platform/files/file.h"
#include "platform/files/file_fields.h"
#include "platform/files/file_make.h"
#include "platform/files/file_names.h"
#include "platform/files/file_ops.h"

TSessionLinkHooks gSessionLinkHooks;

namespace {

bool HasSuffix(const std::u16string& text, const std::u16string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

std::string ReadWhole(TFile* file) {
  std::ifstream in(NativePath(TFileFullPath(file)), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool SameContents(TFile* a, TFile* b) {
  if (!FileExistsInFileSystem(a) || !FileExistsInFileSystem(b)) return false;
  return ReadWhole(a) == ReadWhole(b);
}

TFile* FileInFolder(const std::u16string& name, TFile* folder) {
  int16_t err = 0;
  TFile* file = nullptr;
  if (!CreateFileInFolderOK(name, folder, err, file)) {
    DisposeTFile(file);
    return nullptr;
  }
  return file;
}

void PutTie(TFile* file, TDocument* entry, TDocument* tied, bool& error) {
  TByteBuffer rec;
  rec.SetSize(kTieRecSize);
  const bool swap = GetTFileSwap(file);
  rec.PutInt64(0, gSessionLinkHooks.linkId(entry), swap);
  rec.PutInt64(8, gSessionLinkHooks.linkId(tied), swap);
  const int64_t pos = GetTFilePos(file, error);
  if (!error) WriteTFileFromBuffer(file, rec, pos, kTieRecSize, false, error);
  if (!error) SetTFilePos(file, 0, error, pos + kTieRecSize);
}

void WriteTiesOf(TFile* file, TWindow* window, bool allWindows, bool& error) {
  if (!window->IsWorkspace() || gSessionLinkHooks.linkId == nullptr || gSessionLinkHooks.tiedDocuments == nullptr)
    return;
  for (int32_t z = 1; TZone* zone = GetWorkspaceZone(window, z); ++z) {
    for (int32_t d = 1; d <= zone->CountDocuments() && !error; ++d) {
      TDocument* entry = zone->GetDocument(d);
      if (entry == nullptr || !entry->IsEntryDoc()) continue;
      std::vector<TDocument*> tied;
      gSessionLinkHooks.tiedDocuments(entry, tied);
      for (TDocument* other : tied) {
        if (error) return;
        if (other != nullptr && (allWindows || other->GetWindow() == window)) PutTie(file, entry, other, error);
      }
    }
  }
}

}  // namespace

std::u16string SessionFileName(const std::u16string& name) {
  return HasSuffix(name, kSessionExtension) ? name : name + kSessionExtension;
}

TFile* WriteSessionFileSafely(const std::u16string& name, TFile* folder, const TSessionContentWriter& write,
                              bool& error) {
  error = false;
  // A file already of this name that is not a session is not ours to delete:
  // the session always carries its own extension.
  const std::u16string fileName = SessionFileName(name);
  const std::u16string base = fileName.substr(0, fileName.size() - std::u16string(kSessionExtension).size());
  TFile* target = FileInFolder(fileName, folder);
  TFile* temp = nullptr;
  if (target == nullptr ||
      !GetNewFileFromRefFileOK(base + kTempSuffix + kSessionExtension, kSessionFileType, folder, kOpenCreate,
                               temp)) {
    DisposeTFile(target);
    DisposeTFile(temp);
    error = true;
    return nullptr;
  }
  // A "-temp" file left by an earlier failure starts empty.
  SetFileSize(temp, false, error, 0);
  SetTFileSwap(temp, false);
  if (!error) SetTFilePos(temp, 0, error, 0);
  if (!error) write(temp, error);
  CloseTFile(temp, true);
  if (error) {
    DisposeTFile(target);
    return temp;
  }
  CloseTFile(target, true);
  if (SameContents(temp, target)) {
    DeleteTFileQuietOK(temp);
  } else if (ExchangeFilesOK(temp, target)) {
    // The temp file now holds the old contents (or is gone for a new target).
    if (FileExistsInFileSystem(temp)) {
      bool deleteError = false;
      DeleteTFile(temp, true, deleteError);
    }
  } else {
    error = true;
    DisposeTFile(target);
    return temp;
  }
  DisposeTFile(temp);
  SetTFileSwap(target, false);
  return target;
}

void WriteSessionWindows(TFile* file, bool& error) {
  if (error) return;
  TApplication* app = TheApplication();
  const int32_t count = app != nullptr ? app->fWindows.Count() : 0;
  int16_t workspaces = 0;
  for (int32_t i = 1; i <= count; ++i)
    if (TWindow* w = app->fWindows.GetWindow(i); w != nullptr && w->IsWorkspace()) ++workspaces;
  for (int32_t i = 1; i <= count && !error; ++i) {
    auto* window = dynamic_cast<TTargetWindow*>(app->fWindows.GetWindow(i));
    if (window == nullptr || !window->IsWorkspace()) continue;
    window->SaveToWorkspace(file, workspaces, error);
    window->fChanged = error;
  }
  if (!error) WriteWindowDocuments(file, nullptr, error);
}

void WriteWindowDocuments(TFile* file, TWindow* window, bool& error) {
  error = false;
  WriteNextTFileInt32(file, kSessionEndMarker, error);
  TApplication* app = TheApplication();
  if (error) return;
  if (window != nullptr) {
    WriteTiesOf(file, window, false, error);
    return;
  }
  if (app == nullptr) return;
  for (int32_t i = 1; i <= app->fWindows.Count() && !error; ++i)
    if (TWindow* w = app->fWindows.GetWindow(i)) WriteTiesOf(file, w, true, error);
}
