#include "panes/tools/user_tool_archive.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <system_error>
#include <vector>

#include "app/sessions/module_installer.h"
#include "foundation/debug_log.h"
#include "foundation/text_convert.h"
#include "framework/application/application.h"
#include "framework/application/window_list.h"
#include "framework/documents/document.h"
#include "framework/documents/window.h"
#include "framework/modules/proto_module.h"
#include "framework/services/alert_routing.h"
#include "modules/text/proto_version.h"
#include "modules/tools/loaded_modules.h"
#include "platform/data/dictionary.h"
#include "platform/files/file.h"
#include "platform/files/file_fields.h"
#include "platform/files/file_make.h"
#include "platform/services/alerts.h"
#include "platform/services/dates.h"
#include "platform/text/string_lists.h"
#include "settings/records/display_rec.h"

namespace fs = std::filesystem;

namespace {

constexpr int64_t kNameFieldSize = 256;
constexpr int64_t kFormatRecordSize = 28;
constexpr int16_t kUserToolClass = 4;
constexpr int16_t kUserToolClassWithFolder = 14;
// Numbered archive names go on past 99 rather than lose a copy.
constexpr int kMostNumberedNames = 100000;

bool SameBytes(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  const auto sizeA = fs::file_size(a, ec);
  if (ec) return false;
  const auto sizeB = fs::file_size(b, ec);
  if (ec || sizeA != sizeB) return false;
  std::ifstream inA(a, std::ios::binary), inB(b, std::ios::binary);
  if (!inA || !inB) return false;
  std::vector<char> bufA(1 << 16), bufB(1 << 16);
  while (inA && inB) {
    inA.read(bufA.data(), static_cast<std::streamsize>(bufA.size()));
    inB.read(bufB.data(), static_cast<std::streamsize>(bufB.size()));
    if (inA.gcount() != inB.gcount()) return false;
    if (!std::equal(bufA.begin(), bufA.begin() + inA.gcount(), bufB.begin())) return false;
  }
  return inA.eof() && inB.eof();
}

// A copy under a passing name, checked, then renamed to target; the original
// stays as it is.
bool CopyCheckedOK(const fs::path& source, const fs::path& target) {
  const fs::path part = target.string() + ".part";
  std::error_code ec;
  fs::copy_file(source, part, fs::copy_options::overwrite_existing, ec);
  if (!ec && SameBytes(source, part)) fs::rename(part, target, ec);
  else if (!ec) ec = std::make_error_code(std::errc::io_error);
  if (ec) {
    std::error_code ignored;
    fs::remove(part, ignored);
    WriteDebugLog("Copy of \"" + source.filename().string() + "\" failed: " + ec.message());
    return false;
  }
  return true;
}

// The first free name of the form stem1.ext, stem2.ext ...
bool FreeNumberedName(const fs::path& folder, const fs::path& name, fs::path& free) {
  const std::string stem = name.stem().string();
  const std::string ext = name.extension().string();
  std::error_code ec;
  for (int n = 1; n <= kMostNumberedNames; ++n) {
    free = folder / (stem + std::to_string(n) + ext);
    if (!fs::exists(free, ec) && !ec) return true;
  }
  return false;
}

void PutInt(std::string& out, uint32_t value, int bytes, bool bigEndian) {
  for (int i = 0; i < bytes; ++i) {
    const int shift = bigEndian ? 8 * (bytes - 1 - i) : 8 * i;
    out.push_back(static_cast<char>((value >> shift) & 0xFF));
  }
}

TFile* OpenFileAt(const fs::path& path) {
  auto* file = new TFile();
  InitTFile(file, UStrFromNativePath(path.string()));
  bool error = false;
  OpenTFile(file, error);
  if (error) DisposeTFile(file);
  return file;
}

std::string ArchiveNote(const std::string& nameNoDegree) {
  std::u16string date;
  GetTodayDateText(false, false, true, date);
  std::string note = UStrToMacRoman(date);
  GetListStringWith2ParamsMac(kArchiveNoteList, kArchiveNoteItem, nameNoDegree, note);
  return note;
}

std::string FileNameNoExtMac(const fs::path& path) { return AnsiToMacRoman(path.stem().string()); }

}  // namespace

std::string ArchivedToolName(const std::string& macName) {
  return macName.substr(0, std::min(macName.size(), kArchivedNameLength)) +
         std::string(1, static_cast<char>(kMacRomanDegreeSign));
}

std::string ArchivedToolFileName(const std::string& macName) {
  return MacRomanToUTF8(ArchivedToolName(macName)) + ".qvn2";
}

// ---- Users of a module ---------------------------------------------------------

namespace {

bool WindowBeingClosed(TWindow* window) {
  TApplication* app = TheApplication();
  return window != nullptr && app != nullptr && app->fClosingWindows.Contains(window);
}

std::vector<TDocument*> OtherUsers(TObj* module, TDocument* document) {
  std::vector<TDocument*> users;
  TDocumentList* list = nullptr;
  CollectAllDocuments(list);
  for (int32_t i = 1; list != nullptr && i <= list->Count(); ++i) {
    TDocument* d = list->GetDoc(i);
    if (d != nullptr && d != document && d->UsesModule(module, false) && !WindowBeingClosed(d->GetWindow()))
      users.push_back(d);
  }
  delete list;
  return users;
}

void CloseDocumentWindow(TDocument* d) {
  TWindow* window = d->GetWindow();
  if (window != nullptr && !WindowBeingClosed(window)) window->CloseDocument(d, false, false);
}

}  // namespace

bool ModuleUsedElsewhere(TObj* module, TDocument* document) { return !OtherUsers(module, document).empty(); }

bool CloseModuleUsers(TDocument* document, TProtoModule* module, bool removing) {
  if (module == nullptr) return false;
  bool yes = true;
  if (ModuleUsedElsewhere(module, document)) {
    yes = AskQuestionMac(kArchiveQuestionList, removing ? kCloseUsersRemovingQuestion : kCloseUsersQuestion, 0,
                         module->fModuleName, std::string()) == 1;
    if (yes) {
      // Closing a window can free it and its other documents at once, so the
      // users are collected again before each close; each window is asked once.
      std::set<TWindow*> asked;
      while (true) {
        const std::vector<TDocument*> users = OtherUsers(module, document);
        auto it = std::find_if(users.rbegin(), users.rend(), [&asked](TDocument* d) {
          return d->GetWindow() != nullptr && asked.count(d->GetWindow()) == 0;
        });
        if (it == users.rend()) break;
        asked.insert((*it)->GetWindow());
        CloseDocumentWindow(*it);
      }
    }
  }
  if (yes && document != nullptr && !removing) CloseDocumentWindow(document);
  return yes;
}

bool RemoveLoadedToolByName(const std::string& name) {
  TLoadedModulesList* tools = GetLoadedModulesList(kLoadedTools);
  TProtoModule* module = nullptr;
  if (tools == nullptr || !tools->FindModule(name, module) || module == nullptr) return true;
  if (!CloseModuleUsers(nullptr, module, true)) return false;
  tools->RemoveModule(module);
  return true;
}

// ---- The archive folder --------------------------------------------------------

std::string ToolArchiveFolder(const std::string& toolPath) {
  const fs::path toolsFolder = fs::path(toolPath).parent_path();
  const fs::path parent = toolsFolder.parent_path();
  if (toolsFolder.empty() || parent.empty() || parent == toolsFolder) return std::string();
  std::u16string name;
  GetListString(kArchiveFolderNamesList, kArchiveFolderItem, name);
  if (name.empty()) return std::string();
  return (parent / NativePath(name)).string();
}

bool MoveToolToArchive(const std::string& toolPath, bool copy) {
  const std::string folderPath = ToolArchiveFolder(toolPath);
  if (folderPath.empty()) return false;
  const fs::path folder(folderPath);
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec || !fs::is_directory(folder, ec)) return false;
  const fs::path source(toolPath);
  const fs::path target = folder / source.filename();
  if (fs::exists(target, ec)) {
    // The older copy keeps a numbered name; when none is free nothing is archived.
    fs::path numbered;
    if (!FreeNumberedName(folder, source.filename(), numbered)) return false;
    fs::rename(target, numbered, ec);
    if (ec) return false;
  }
  if (copy) {
    if (!CopyCheckedOK(source, target)) return false;
    WriteDebugLog("User Tool \"" + source.stem().string() + "\" was archived: " + folder.string());
    return true;
  }
  fs::rename(source, target, ec);
  if (!ec) return true;
  // Another volume: the original goes only once its copy is there.
  if (!CopyCheckedOK(source, target)) return false;
  fs::remove(source, ec);
  return true;
}

void NotifyUserToolRemoved(TProtoModule* module) {
  TApplication* app = TheApplication();
  if (module == nullptr || app == nullptr) return;
  TDictionary parameters;
  SetDictionaryString(&parameters, u"module.name Str", MacRomanToUTF8(module->fModuleName));
  app->HandleActionResponseWithObject(knRemoveUserTool, &parameters);
}

// ---- Conversion ----------------------------------------------------------------

bool InsertArchiveNote(TFile* file, const std::string& note) {
  if (file == nullptr) return false;
  bool err = false;
  const int64_t start = GetTFilePos(file, err);
  const int64_t size = GetTFileSize(file, err);
  if (err || start < 0 || size < start + kFormatRecordSize) return false;
  std::string record(static_cast<size_t>(kFormatRecordSize), '\0');
  if (!file->PosReadToBuffOK(record.data(), start, kFormatRecordSize, false)) return false;
  const bool bigEndian = GetTFileSwap(file);
  std::string pending;
  pending.reserve(note.size() + kArchiveBlockExtra + kFormatRecordSize + kArchiveShiftBufferSize);
  PutInt(pending, static_cast<uint32_t>(note.size()), 4, bigEndian);
  pending += note;
  pending += record;
  PutInt(pending, 0, 2, bigEndian);
  PutInt(pending, 1, 2, bigEndian);
  PutInt(pending, 0, 4, bigEndian);
  // Reading stays ahead of writing: a chunk is written only over bytes that
  // were read already, so at most the block's growth waits between chunks.
  std::vector<char> chunk(static_cast<size_t>(kArchiveShiftBufferSize));
  int64_t readPos = start + kFormatRecordSize;
  int64_t writePos = start;
  while (true) {
    if (readPos < size) {
      int64_t got = 0;
      const int64_t want = std::min<int64_t>(kArchiveShiftBufferSize, size - readPos);
      if (!file->PosReadUpToOK(chunk.data(), readPos, want, &got, false) || got <= 0) return false;
      pending.append(chunk.data(), static_cast<size_t>(got));
      readPos += got;
    }
    const bool atEnd = readPos >= size;
    const int64_t writable =
        atEnd ? static_cast<int64_t>(pending.size()) : std::min<int64_t>(pending.size(), readPos - writePos);
    if (writable > 0) {
      if (!file->PosWriteFromBuffOK(pending.data(), writePos, writable, false)) return false;
      writePos += writable;
      pending.erase(0, static_cast<size_t>(writable));
    }
    if (atEnd) break;
  }
  return file->SetPositionOK(writePos);
}

bool ConvertToArchivedTool(const std::string& toolPath, std::string& newName, std::string& convertedPath) {
  newName.clear();
  convertedPath.clear();
  const fs::path source(toolPath);
  const std::string macName = FileNameNoExtMac(source);
  const std::string archivedName = ArchivedToolName(macName);
  const fs::path target = source.parent_path() / ArchivedToolFileName(macName);
  const fs::path part = target.string() + ".part";
  std::error_code ec;
  fs::copy_file(source, part, fs::copy_options::overwrite_existing, ec);
  bool ok = !ec;
  TFile* file = ok ? OpenFileAt(part) : nullptr;
  ok = ok && file != nullptr;
  bool err = !ok;
  // A cut file fails here, before anything is written.
  if (ok) {
    const int64_t size = GetTFileSize(file, err);
    if (err || size < kNameFieldSize + TVersionInfoRec::StoredSize() + kFormatRecordSize) err = true;
  }
  std::string longName;
  if (!err && !file->SetPositionOK(0)) err = true;
  if (!err) ReadTFileHeaderName(file, longName, err);
  if (!err && !file->SetPositionOK(kNameFieldSize)) err = true;
  std::unique_ptr<TVersionInfoRec> header(ReadVersionInfoHeader(err ? nullptr : file, err));
  if (!err && header->fDocClass != kUserToolClass && header->fDocClass != kUserToolClassWithFolder) err = true;
  if (!err) {
    header->fDocName = archivedName;
    header->fMinVersion = kArchivedToolMinVersion;
    header->fDocClass = kArchivedToolDocClass;
    header->fFlags = static_cast<int16_t>(header->fFlags | kArchivedToolFlagBits);
    if (!file->SetPositionOK(kNameFieldSize)) err = true;
    WriteVersionInfoHeader(file, header.get(), err);
  }
  if (!err) err = !InsertArchiveNote(file, ArchiveNote(archivedName.substr(0, archivedName.size() - 1)));
  if (file != nullptr) {
    CloseTFile(file, true);
    DisposeTFile(file);
  }
  if (!err) fs::rename(part, target, ec);
  if (err || ec) {
    std::error_code ignored;
    fs::remove(part, ignored);
    WriteDebugLog("User Tool \"" + source.stem().string() + "\" could not be converted for the archive");
    return false;
  }
  newName = archivedName;
  convertedPath = target.string();
  return true;
}

// ---- The request ---------------------------------------------------------------

bool ArchiveUserTool(TDocument* toolWindow, TProtoVersion* tool) {
  if (tool == nullptr || !tool->IsUserModule() || tool->fFromFile == nullptr) return false;
  const std::string toolPath = NativePath(TFileFullPath(tool->fFromFile));
  const std::string macName = FileNameNoExtMac(fs::path(toolPath));
  if (!CloseModuleUsers(toolWindow, tool, false)) return false;
  if (!RemoveLoadedToolByName(ArchivedToolName(macName))) return false;
  std::string newName, convertedPath;
  if (!ConvertToArchivedTool(toolPath, newName, convertedPath)) return false;
  std::error_code ec;
  // Until the archived tool is in the library the user tool stays as it was.
  if (!MoveToolToArchive(toolPath, true)) {
    fs::remove(convertedPath, ec);
    return false;
  }
  TModuleInstaller installer(nullptr, false, true);
  if (!installer.InstallFile(kInstallKindTool, convertedPath)) {
    fs::remove(convertedPath, ec);
    return false;
  }
  NotifyUserToolRemoved(tool);
  if (TLoadedModulesList* userTools = GetLoadedModulesList(kLoadedUserTools)) userTools->RemoveModule(tool);
  // The archive holds a checked copy; the user tool's file makes way for the
  // archived tool.
  fs::remove(toolPath, ec);
  if (TApplication* app = TheApplication()) {
    intptr_t result = 0;
    app->OpenLinkedItem(kOpenToolLinkKind, MacRomanToUStr(newName), result, std::u16string());
  }
  return true;
}

void (*gUserToolArchiveRequestHook)(TDocument* toolWindow) = nullptr;

void RequestUserToolArchive(TDocument* toolWindow) {
  if (toolWindow != nullptr && gUserToolArchiveRequestHook != nullptr) gUserToolArchiveRequestHook(toolWindow);
}

bool RunUserToolArchiveRequest(TDocument* toolWindow) {
  if (toolWindow == nullptr) return false;
  // The window may have closed since the request: only an open one is used.
  TDocumentList* all = nullptr;
  CollectAllDocuments(all);
  std::unique_ptr<TDocumentList> owned(all);
  bool open = false;
  for (int32_t i = 1; all != nullptr && i <= all->Count() && !open; ++i) open = all->GetDoc(i) == toolWindow;
  if (!open) return false;
  auto* tool = dynamic_cast<TProtoVersion*>(toolWindow->GetVersion());
  return ArchiveUserTool(toolWindow, tool);
}
