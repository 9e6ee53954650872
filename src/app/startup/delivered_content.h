#pragma once
// Content the installation delivers beside the program (fonts, modules,
// workspaces, lists of modules to install) and install lists left in the data
// folder, brought into the user's library.

#include <cstdint>
#include <string>
#include <vector>

// The program's scrambled-name lists: per name, its first character, its
// length, then its other characters, each byte transformed by its position.
std::vector<std::string> DecodeScrambledNames(const std::string& bytes);
std::string EncodeScrambledNames(const std::vector<std::string>& names);

// True when no installed module (or favourite workspace) has the name,
// compared without a module extension.
bool IsNotYetInstalled(const std::string& name);
// Finds the delivered file for the install kind and hands it to the installer.
void InstallDeliveredFile(int16_t kind, const std::string& name);
void RegisterProgramFonts(bool install);
void InstallProgramFonts();
void InstallDeliveredModuleLists();
void InstallDefaultModules();
// The delivered workspaces: the default one first, the retired one never.
void InstallDefaultWorkspaces();
// The workspace names in the order InstallDefaultWorkspaces installs them.
std::vector<std::string> DefaultWorkspaceOrder(std::vector<std::string> names, const std::string& first);
// The older of two editions of a syntax file goes when the newer one is there.
void RemoveRedundantSyntaxFiles();
// Whether a file name matches a pattern of "*" and plain characters (ignoring case).
bool MatchesNamePattern(const std::string& name, const std::string& pattern);

// The file an install list names: among the data folder's module and
// settings-format files (".atext", ".atool", ".qvn1"), the first whose name
// without extension is the name, ignoring case; empty when none.
std::string FindInstallCandidate(const std::string& name, const std::vector<std::string>& files);
// Installs the named file when it is not installed yet: text and tool files
// are opened as modules, other files go by their content.
void InstallNamedFile(const std::string& name, const std::string& dataFolder,
                      const std::vector<std::string>& candidates);
