#pragma once
// Merging one user tool into another: the windows that show either close
// first, the target is written whole with both tools' articles, and only then
// does the source leave the library.

#include <cstdint>
#include <string>
#include <vector>

class TObj;

// What the merge needs of the library layer (nil: nothing happens there).
struct TUserTextMergeHooks {
  // Opens the merged tool in a window by its name.
  void (*openUserTool)(const std::string& name) = nullptr;
};
extern TUserTextMergeHooks gUserTextMergeHooks;

// Every open document that uses one of the modules closes, unchanged, after
// the question (list 151, question index, with the two names) is answered
// yes; false when the user keeps them. Nothing is asked when none uses them.
bool CloseDocumentsUsingModules(const std::vector<TObj*>& modules, int16_t question, const std::u16string& first,
                                const std::u16string& second);
