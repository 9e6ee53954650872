#pragma once
// Merging two highlight files and two user-notes files. The files' contents
// belong to the highlighting and notes layers, which install the steps; this
// keeps the order that loses nothing: the source goes only after the target
// was written whole.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

// One highlight style as the merge sees it.
struct THiliteStyleInfo {
  int32_t fId = 0;
  double fModified = 0;
};

// Styles of the source that equal a target style keep the target's (taking
// the newer modification time); the others are added with the next free id.
// Answers the ids that changed (source id -> target id); every source style
// is in the target afterwards.
std::map<int32_t, int32_t> MergeHighlightStyles(const std::vector<THiliteStyleInfo>& source,
                                                std::vector<THiliteStyleInfo>& target,
                                                const std::function<bool(int32_t sourceId, int32_t targetId)>& equal);
// Style ids of copied or merged highlights (verse or paragraph) in the
// target's numbering.
void RemapHighlightStyles(std::vector<int32_t>& styleIds, const std::map<int32_t, int32_t>& changed);

struct THighlightMergeSteps {
  // Merges the source file into the target file in memory and writes the
  // target; false when anything failed (the target file is then as it was).
  std::function<bool(const std::u16string& source, const std::u16string& target)> mergeAndWrite;
  std::function<bool(const std::u16string& name)> isCurrentFile;
  std::function<void(const std::u16string& name)> makeCurrentFile;
  std::function<bool(const std::u16string& name)> deleteFile;
};
extern THighlightMergeSteps gHighlightMergeSteps;

// Question 46 of list 151 first. The source is deleted, and the current file
// moves to the target, only after the target was written.
bool MergeHighlightFilesOK(const std::u16string& source, const std::u16string& target);

struct TNotesMergeSteps {
  // Archives a copy of the target; merges one group of the source into it.
  std::function<bool(const std::u16string& target)> archiveTarget;
  std::function<int32_t(const std::u16string& source)> countGroups;
  std::function<bool(const std::u16string& source, const std::u16string& target, int32_t group)> mergeGroup;
  // Moves the source into the archive and forgets it.
  std::function<bool(const std::u16string& source)> retireSource;
};
extern TNotesMergeSteps gNotesMergeSteps;

// The new-format notes merge after the questions: archive, every group, and
// only when all went in, the source leaves. False when anything failed.
bool MergeNotesFilesOK(const std::u16string& source, const std::u16string& target);
