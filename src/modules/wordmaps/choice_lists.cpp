#include "modules/wordmaps/choice_lists.h"

#include "foundation/string_arrays.h"
#include "settings/records/folder_rec.h"

void DeleteChoiceListEntry(int32_t index, int16_t& count, TStrArray& names, TFolderArray& entries) {
  if (index < 1 || index > count) return;
  entries.DeleteAndFreeRange(index, 1);
  names.Delete(index);
  --count;
}

void PruneChoiceListDividers(int16_t& count, TStrArray& names, TFolderArray& entries) {
  for (int32_t i = count; i >= 1; --i) {
    if (i > count) continue;
    const TFolderRec* entry = entries.GetFolderRec(i);
    if (entry == nullptr || !entry->isDivider) continue;
    const TFolderRec* next = i < count ? entries.GetFolderRec(i + 1) : nullptr;
    const TFolderRec* before = i > 1 ? entries.GetFolderRec(i - 1) : nullptr;
    bool drop = i == count || i == 1 || (next != nullptr && next->isDivider) ||
                (before != nullptr && (before->isDivider || before->isFolder));
    if (drop) DeleteChoiceListEntry(i, count, names, entries);
  }
}

void PruneTextChoiceList(int16_t& count, TStrArray& names, TFolderArray& entries) {
  PruneChoiceListDividers(count, names, entries);
  for (int32_t i = count; i >= 1; --i) {
    if (i > count) continue;
    const TFolderRec* entry = entries.GetFolderRec(i);
    if (entry == nullptr || !entry->isFolder) continue;
    const TFolderRec* next = i < count ? entries.GetFolderRec(i + 1) : nullptr;
    if (next == nullptr || next->level <= entry->level) DeleteChoiceListEntry(i, count, names, entries);
  }
  PruneChoiceListDividers(count, names, entries);
  while (count > 0) {
    const TFolderRec* first = entries.GetFolderRec(1);
    if (first == nullptr || !first->isFolder) break;
    bool holdsAll = true;
    for (int32_t i = 2; i <= count && holdsAll; ++i) holdsAll = entries.GetFolderRec(i)->level > first->level;
    if (!holdsAll) break;
    DeleteChoiceListEntry(1, count, names, entries);
    for (int32_t i = 1; i <= count; ++i) --entries.GetFolderRec(i)->level;
  }
}
