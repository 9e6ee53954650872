#pragma once
// The highlight files of the highlight folder: which one is current (the
// "currenthilitefile" setting), opening it as the one global highlight file,
// switching, listing, new-file names, deleting and the debug dump.

#include <cstdint>
#include <string>
#include <vector>

class TColorHilite;
class TFile;

// The open highlight file; nil while none is open. Owned here.
extern TColorHilite* gColorHilite;

// Asks the user to locate a missing highlight file; answers the chosen file's
// full path, empty when cancelled. Installed by the program's file dialogs.
using TLocateHiliteFileHook = std::u16string (*)(const std::u16string& missingName);
void SetLocateHiliteFileHook(TLocateHiliteFileHook hook);
// True when start-up was asked for fresh highlight files (safe mode).
using TFreshHiliteStartHook = bool (*)();
void SetFreshHiliteStartHook(TFreshHiliteStartHook hook);

// Opens the current file as gColorHilite (freeing any open one), repairs its
// tool highlights and empties the highlight menu. With ask, a missing file
// may first be located by the user.
void OpenHighlightFile(bool ask);
// Frees gColorHilite.
void CloseHighlightFile();
// Changes whenever gColorHilite is freed: a new object, even at the same
// address, is another generation.
uint32_t HighlightFileGeneration();
// Makes the named file (without extension) current, reopens and redraws.
void SelectHighlightFile(const std::u16string& name);
// Names of the folder's highlight files, sorted ignoring case.
void ListHighlightFiles(std::vector<std::u16string>& names, bool withoutExtension);
// The entries of a highlight-file popup: the names, then (unless namesOnly) a
// separator ("-") and the new-file entry; checked is the entry equal to the
// popup's text, or the first when the text is empty (0 when none).
void GetHighlightFileMenuEntries(const std::u16string& currentText, bool namesOnly,
                                 std::vector<std::u16string>& entries, int32_t& checked);
// Switches the setting away from a current file this program cannot read.
void EnsureReadableHighlightFile();
// Lets the user find a current file that is missing from the folder.
void LocateMissingHighlightFile();
// Checks a typed new-file name (cut to 28 characters first) and shows the
// alert when it cannot be used; true when it can.
bool AcceptNewHighlightFileName(std::u16string& name);
// Deletes the highlight file; false when it is absent, is the open highlight
// file, or cannot be deleted.
bool DeleteHighlightFile(TFile* file);
bool DeleteHighlightFileByName(const std::u16string& name);
// The whole file to the debug log (while it is on).
void DumpHighlightFile(const TColorHilite& hilite);

// The name without its ".hlt" (any case).
std::u16string HighlightNameWithoutExtension(const std::u16string& name);
// Version at offset 0 of a highlight file; 4 when it cannot be read.
int32_t ReadHighlightFileVersion(const std::string& path);
inline constexpr int32_t kMaxHiliteFileNameLength = 28;
