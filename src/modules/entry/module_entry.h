#pragma once
// The one entry through which the program opens a content module by kind and
// name. It hands out one shared instance per module: the calling worker's own
// list when the worker runs under a thread manager, else the kind's loaded
// list; a module not open yet is read from its file; with kOpenErrorModule a
// module that cannot be opened is answered by a named stand-in. The caller
// never frees what it gets, except a private copy from OpenModuleCopy.

#include <cstdint>
#include <string>

class TFile;
class THelpsVersion;
class TLoadedModulesList;
class TParallelVersion;
class TProtoModule;
class TProtoThreadManager;
class TProtoUserNotes;
class TUserVersion;
class TVersion;

// Kinds are those of the loaded lists: 1 text, 2 tool, 3 parallel, 4 user
// tool, 5 user notes.

// Open flags: the user may locate a missing file; a module that cannot be
// opened is answered by its error module instead of nil.
inline constexpr int32_t kOpenMayLocate = 0x01;
inline constexpr int32_t kOpenErrorModule = 0x20;

TProtoModule* OpenModule(int16_t kind, const std::string& name, int32_t flags);
TVersion* GetTextModule(const std::string& name, int32_t flags);
THelpsVersion* GetToolModule(const std::string& name, int32_t flags);
TParallelVersion* GetParallelModule(const std::string& name, int32_t flags);
TUserVersion* GetUserToolModule(const std::string& name, int32_t flags);
TProtoUserNotes* GetUserNotesModule(const std::string& name, int32_t flags);

// The application module hook: kinds 1-4 (never user notes), with the
// successor of a renamed text, tool or parallel when allowSubstitute.
TProtoModule* GetModuleType(int32_t kind, const std::string& name, int32_t flags, bool allowSubstitute);

// The name-only lookups of the two lists.
bool FindLoadedModule(int16_t kind, const std::string& name, TProtoModule*& module, bool& notFound);
void FindThreadModule(const TProtoThreadManager* manager, int16_t kind, bool& notFound, TProtoModule*& module,
                      const std::string& name);

// A new module object read from the module's installed file; false when the
// name is not installed or the file cannot be had or read.
bool OpenModuleFromFile(int16_t kind, const std::string& name, TProtoModule*& module, bool failQuietly);

// The stand-in of a name for a kind, made on first use and kept for the
// program's life. Nil for user notes and unknown kinds.
TProtoModule* GetErrorModule(int16_t kind, const std::string& name);
// How many stand-ins are kept (for tests and the debug description).
int32_t ErrorModuleCount();

// A private second instance on a duplicate of the module's file (kinds 1-4);
// the caller frees the copy with ReleaseModule.
bool OpenModuleCopy(int16_t kind, const TProtoModule* module, TProtoModule*& copy);

// The module that a successor name replaces: the module-name substitution
// installs it; without it no substitute is tried.
using TSubstituteModuleNameProc = bool (*)(int16_t kind, const std::string& name, std::string& successor);
void SetSubstituteModuleNameProc(TSubstituteModuleNameProc proc);

// Asked of a user-notes module each time it is found open again (the older
// format reloads its dropped note index); the notes unit installs it.
using TUserNotesReloadProc = void (*)(TProtoUserNotes* notes);
void SetUserNotesReloadProc(TUserNotesReloadProc proc);

// Start-up fills the module hooks (the lower layers' module hook, the
// module-usability test IsErrorVersion, the retired-name substitution, the reference finders of the scripture markup)
// and makes the error-module cache; shut-down empties the hooks and frees the
// cache with every error module.
void ModuleEntryStartUp();
void ModuleEntryShutDown();
