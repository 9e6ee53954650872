#pragma once
// Arrangement of a library's entries into folders: finding the entries of a
// folder by its path ("\" then each folder name followed by "\"), adding a
// folder or divider at the end of a folder, and moving entries into one.

#include <cstdint>
#include <string>
#include <vector>

class TFolderArray;

// The positions inside the folder of that path: first .. last (last is the
// folder itself when it is empty). Without such a folder (or path): 1 and
// the number of entries.
void FindLibraryFolderIn(const TFolderArray& entries, const std::u16string& path, int32_t& first, int32_t& last);

// A new folder named name ("-": a divider) at the end of the folder of the
// path, at the path's depth; answers its position.
int32_t AddLibraryFolderIn(TFolderArray& entries, const std::u16string& name, const std::u16string& path);

// Moves the entries at the 1-based positions, in their order, to the end of
// the folder of the path, shifting their levels to the folder's depth. False,
// nothing moved, for no positions, a position outside the library or the
// target folder itself.
bool MoveLibraryEntriesIn(TFolderArray& entries, std::vector<int32_t> positions, int32_t reference,
                          const std::u16string& path);
