#include "framework/services/library_folders.h"

#include <algorithm>

#include "foundation/string_access.h"
#include "settings/records/folder_rec.h"

namespace {

struct TFolderWalk {
  const TFolderArray& entries;
  const std::u16string& wanted;
  int32_t first = 0;
  int32_t last = 0;
  bool found = false;

  // Walks the entries from pos while their level is not below level; answers
  // the position after the last one walked.
  int32_t Walk(int32_t pos, int32_t level, const std::u16string& path) {
    const int32_t count = entries.Count();
    while (!found && pos <= count && entries.GetFolderRec(pos)->level >= level) {
      const TFolderRec* entry = entries.GetFolderRec(pos);
      if (!entry->isFolder) {
        ++pos;
        continue;
      }
      const std::u16string text = path + entry->name + u"\\";
      const int32_t folderPos = pos++;
      if (pos <= count && entries.GetFolderRec(pos)->level > entry->level) pos = Walk(pos, level + 1, text);
      if (!found && EqualUStrLoose(text, wanted)) {
        found = true;
        first = folderPos + 1;
        last = pos - 1;
      }
    }
    return pos;
  }
};

}  // namespace

void FindLibraryFolderIn(const TFolderArray& entries, const std::u16string& path, int32_t& first, int32_t& last) {
  TFolderWalk walk{entries, path};
  if (!path.empty()) walk.Walk(1, 0, u"\\");
  first = walk.found ? walk.first : 1;
  last = walk.found ? walk.last : entries.Count();
}

int32_t AddLibraryFolderIn(TFolderArray& entries, const std::u16string& name, const std::u16string& path) {
  int32_t first = 0;
  int32_t last = 0;
  FindLibraryFolderIn(entries, path, first, last);
  auto* entry = new TFolderRec();
  entry->name = name;
  entry->isDivider = name == u"-";
  entry->isFolder = !entry->isDivider;
  const auto depth = static_cast<int32_t>(std::count(path.begin(), path.end(), u'\\')) - 1;
  entry->level = static_cast<int16_t>(std::max(depth, 0));
  entries.Insert(entry, last + 1);
  return last + 1;
}

bool MoveLibraryEntriesIn(TFolderArray& entries, std::vector<int32_t> positions, int32_t reference,
                          const std::u16string& path) {
  if (positions.empty()) return false;
  std::sort(positions.begin(), positions.end());
  positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
  const int32_t count = entries.Count();
  int32_t first = 0;
  int32_t last = 0;
  FindLibraryFolderIn(entries, path, first, last);
  for (int32_t p : positions) {
    // Refuse positions outside the library and the target folder itself.
    if (p < 1 || p > count || (first > 1 && p == first - 1)) return false;
  }
  const int32_t base = reference > 1 ? entries.GetFolderRec(reference - 1)->level + 1 : 0;
  const int32_t target = first > 1 ? entries.GetFolderRec(first - 1)->level + 1 : 0;
  const int32_t delta = target - base;

  std::vector<TFolderRec*> moved;
  for (int32_t p : positions) moved.push_back(entries.GetFolderRec(p));
  int32_t insertAt = last + 1;
  for (auto it = positions.rbegin(); it != positions.rend(); ++it) {
    entries.Delete(*it);
    if (*it < insertAt) --insertAt;
  }
  for (TFolderRec* entry : moved) {
    entry->level = static_cast<int16_t>(std::max(entry->level + delta, 0));
    entries.Insert(entry, insertAt++);
  }
  return true;
}
