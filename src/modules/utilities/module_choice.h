#pragma once
// Opening the module a code names, keeping the loaded modules' library
// indexes true after the installed-name lists change, and choosing texts of
// a corpus for displays.

#include <cstdint>
#include <string>

struct TAboutBoxInfo;
class TDocument;
class TLoadedModulesList;
class TProtoVersion;
class TProtoModule;
class TProtoUserNotes;
class TSortedStringArray;
class TUserVersion;

// Kinds of module a code can name.
inline constexpr int16_t kCodeKindText = 1;
inline constexpr int16_t kCodeKindTool = 2;
inline constexpr int16_t kCodeKindParallel = 3;
inline constexpr int16_t kCodeKindUserTool = 4;
inline constexpr int16_t kCodeKindUserNotes = 5;

// Resolves a code ("_" standing for blanks) to an installed text, tool, user
// tool, user notes or parallel, else through the module information list,
// and opens it: user notes into notes, the others into module. kind is set
// in every case (2 when nothing was found).
bool OpenModuleByCode(const std::string& code, const std::string& fieldName, const std::string& entryText,
                      TProtoUserNotes*& notes, TProtoModule*& module, int16_t& kind);

// Only for the lists of texts, tools and user tools: each loaded module takes
// its name's index in names.
void UpdateLoadedModuleIndexes(TLoadedModulesList& loaded, const TSortedStringArray* names);

// Takes a user tool out of the library: the loaded tool (freed; nil to go by
// index), its name, library entry and type record, its entry in the user-tool
// settings file, its display entries and its place among the remembered
// modules; refresh asks the application to redraw its library lists. The
// tool's file stays. Every list is changed only where it names this tool, so
// a stale index never takes another tool's entry.
void RemoveUserToolFromLibrary(int32_t index, TUserVersion* tool, bool refresh);

// The two texts a display prefers.
struct TPreferredTexts {
  std::string first;
  std::string second;
};

// Two installed texts of the corpus: the preferred ones when they are of it,
// else the first texts of the library that are (and, for a corpus above 0
// with a reference given, open and hold the reference). second is first when
// there is only one.
void ChooseTextsOfCorpus(int16_t corpus, const std::string* reference, const TPreferredTexts& preferred,
                         std::string& second, std::string& first);

// The icon a module's about box shows: 3 for a parallel, 2 for a tool, 1 for
// anything else.
int16_t ModuleAboutIconKind(const TProtoVersion* module);
// What the about box says of the module.
void GetModuleAboutBoxInfo(const TProtoVersion* module, TAboutBoxInfo& info);
// Opens the module's about box with its icon over the parent document.
void ShowModuleAboutBox(TProtoVersion* module, TDocument* parent);
