#pragma once
// Installing a content file the user opened: where it goes by its kind, doc
// class and user-file type, refusing a module that is installed already, the
// copy (whole before it takes an installed one's place) and the registration
// in the library's lists. Lists this layer does not hold are reached through
// the hooks; a missing hook registers nothing.

#include <cstdint>
#include <memory>
#include <string>

class TDocument;
class TVersionInfoRec;

enum class EModuleDestination { kNone, kData, kTexts, kTools, kUserNotes, kUserTools };

// What a content file is: the name-derived kind (0 module, 9 syntax data, 22
// word map), the header's doc class and name (kind 0), and the file type
// code of user files (15 and 30 user notes, 16 and 17 user tools).
struct TContentFileFacts {
  int16_t fKind = 0;
  int16_t fDocClass = 0;
  int16_t fUserFileType = 0;
  std::string fName;  // MacRoman
  // The header of a module, for the lists that store it (nil otherwise).
  const TVersionInfoRec* fHeader = nullptr;
};

struct TModuleInstallHooks {
  // The library folder of a destination (a path ending in "/"); empty when
  // there is none.
  std::u16string (*folderOf)(EModuleDestination destination) = nullptr;
  // Whether a module of that name is in the installed list of its doc class.
  bool (*isInstalled)(int16_t docClass, const std::string& name) = nullptr;
  // Enters a module the text layer's lists do not hold (user tools, user
  // notes, syntax data, word maps); path is relative to its folder.
  bool (*registerOther)(const TContentFileFacts& facts, const std::u16string& path) = nullptr;
  // The library shows the new item: kind 4 refreshes its lists, 12 its
  // module section, 17 its user-file section.
  void (*refreshLibrary)(int16_t libraryKind, const std::string& name) = nullptr;
  // An open tool search window (kind 6) rebuilds its module pop-up when it
  // uses the tool; a user-tool window (kind 17) rebuilds its pop-ups.
  void (*refreshToolPopup)(TDocument* toolSearch, const std::string& toolName) = nullptr;
  void (*refreshUserToolPopups)(TDocument* userToolWindow) = nullptr;
  // Giving up a user file before it goes: the highlight store (type 14) and
  // the library for its kinds 10 (notes), 11 (user tools), 20 (stacks) and
  // 21 (papers), closing the windows that use it when close is set. False:
  // the file is still in use.
  bool (*releaseHighlightFile)(const std::u16string& path) = nullptr;
  bool (*releaseLibraryFile)(int16_t libraryKind, const std::u16string& path, bool close) = nullptr;
  // Names a chosen file may not take: the file names of the open Greek- and
  // Hebrew-words modules, and the names in the loaded map database.
  bool (*isWordsModuleFileName)(const std::string& name) = nullptr;
  bool (*isMapDatabaseName)(const std::string& name) = nullptr;
};
extern TModuleInstallHooks gModuleInstallHooks;

EModuleDestination ModuleDestination(const TContentFileFacts& facts);

// True when a module of the header's name (a user tool: of its file name) is
// installed; alert names it when asked.
bool IsModuleInstalled(const TContentFileFacts& facts, bool alert);

// Copies the file (for doc classes 10 and 11 the folder holding it) into its
// library folder when the copy there is missing or older, then registers it
// and tells the library. False with the problem when a step failed; the
// file chosen stays where it was and nothing installed is lost.
bool InstallModuleFile(const std::u16string& path, const TContentFileFacts& facts, std::string& problem);
// Tells the user that the module of that name was not installed, and why.
inline constexpr const char* kUnreadableModule = "the file is damaged or is not a module";
void ReportInstallProblem(const std::string& name, const std::string& problem);

// Every open window that shows a pop-up of installed modules of the doc
// class rebuilds it: tool searches for tools (1, 11), user-tool windows for
// user tools (4, not notes).
void RefreshModulePopups(int16_t docClass, int16_t userFileType, const std::string& name);

// The library kind through which a user file of the type is released (0:
// none).
int16_t LibraryKindOfUserFile(int16_t userFileType);

// Whether the name (MacRoman) is that of an installed text, tool, parallel,
// user-notes file or user tool, of an open words module's file, or in the
// loaded map database.
bool IsKnownModuleName(const std::string& name);

// Reads the facts of the file at path (header, kind, user-file type); false
// when it is no content file this program installs.
bool ReadContentFileFacts(const std::u16string& path, TContentFileFacts& facts,
                          std::unique_ptr<TVersionInfoRec>& header);

// The alert naming an installed module.
constexpr int16_t kInstalledModuleAlertList = 7500;
constexpr int16_t kInstalledModuleAlert = 2;
