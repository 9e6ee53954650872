#pragma once
// Flat pop-up menus of text or tool modules: every module of the library
// list is one item in library order; folders and dividers show only as
// separator lines. Each routine answers the item count and, with a view,
// gives the pop-up item that maximum.

#include <cstdint>

class TFolderArray;
class TMenu;
class TQuorvaView;
class TSortedStringArray;
class TStrArray;
class TVInfoArray;

// The lists of one module kind; index n is the same module in each.
struct TFlatModuleLists {
  int32_t count = 0;
  const TFolderArray* library = nullptr;
  const TSortedStringArray* moduleNames = nullptr;
  const TSortedStringArray* displayNames = nullptr;  // what menus show
  const TVInfoArray* types = nullptr;
};
TFlatModuleLists InstalledTextLists();
TFlatModuleLists InstalledToolLists();

// Texts; corpus 0 or below keeps every text, otherwise a text of another
// non-zero corpus is left out. Nothing happens on a menu that has items.
int32_t FillTextModulePopupFrom(const TFlatModuleLists& lists, int16_t corpus, TMenu* menu);
// Tools of the language (any when below 0) among allowed (all when nil);
// never begins or ends with a separator.
int32_t FillToolModulePopupFrom(const TFlatModuleLists& lists, int16_t language, const TStrArray* allowed,
                                TMenu* menu);

void FillTextModulePopup(int32_t item, TMenu* menu, TQuorvaView* view);
void FillTextModulePopupForCorpus(int16_t corpus, int32_t item, TMenu* menu, TQuorvaView* view);
void FillToolModulePopup(int16_t language, int16_t typeWordIndex, int32_t item, TQuorvaView* view, TMenu* menu);
