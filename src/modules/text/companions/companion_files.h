#pragma once
// The files of a text's companion modules in the folder of gloss, syntax and
// word-map modules: bringing in newer copies that installers left in the
// support-files folder, opening them, and the program-wide Greek and Hebrew
// word glosses and roots.

#include <cstdint>
#include <memory>
#include <string>

class TFile;
class TGloss;
class TRoot;

// Name endings of string list 10400: module files, a text's own gloss, diagrams.
constexpr int16_t kCompanionSuffixList = 10400;
constexpr int16_t kModuleFileSuffixItem = 4;
constexpr int16_t kGlossSuffixItem = 13;
constexpr int16_t kDiagramSuffixItem = 24;
std::string CompanionSuffix(int16_t item);

// Reads a file's creation date (creation true) or modification date, in
// seconds; false when the file system does not keep it. Tests replace it.
using TCompanionDateReader = bool (*)(const std::string& path, bool creation, double& date);
extern TCompanionDateReader gCompanionDateReader;
bool ReadCompanionFileDate(const std::string& path, bool creation, double& date);

// Brings the newest copy of the named file into the companion folder. A newer
// copy in the support-files folder replaces the one there in a single rename
// (a copy through a temporary file across file systems); the support copy is
// removed only once the companion folder holds it. With creation dates, a
// companion file changed after it was made is kept as name + ".old". An older
// support copy is deleted. Names with separators, "..", or control
// characters do nothing.
void RefreshModuleFile(const std::string& fileName, bool compareCreationDates);
// After the refresh, opens the named file of the companion folder read-only;
// the caller disposes the file. False (file nullptr) when it is absent or
// did not open cleanly.
bool OpenCompanionFile(const std::string& fileName, TFile*& file);
// The gloss in baseName + ".agloss"; with renameBareFile, a file of the bare
// name is first renamed to that. nullptr when absent or unreadable.
std::unique_ptr<TGloss> OpenGloss(const std::string& baseName, bool renameBareFile);
// The roots in baseName + ".aroots"; nullptr when absent or unreadable.
std::unique_ptr<TRoot> OpenRoots(const std::string& baseName);

// The program-wide word gloss and roots of language 2 (Greek) or 3
// (Hebrew), opened on first need and kept; nullptr for other languages or
// when the file cannot be read (tried again on the next need).
TGloss* SharedWordGloss(int16_t language);
TRoot* SharedRoots(int16_t language);
// Whether they are open, without opening them.
bool SharedWordGlossIsOpen(int16_t language);
bool SharedRootsAreOpen(int16_t language);
// Frees them at the end of the program (and between tests).
void FreeSharedCompanions();
