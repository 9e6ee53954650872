#include "platform/menus/accel_list.h"

#include "foundation/text_convert.h"

TAccelList* gAccelList = nullptr;

TAccelList::TAccelList()
    : fKeyNames(std::make_unique<TStrArray>()),
      fCommandNames(std::make_unique<TStrArray>()),
      fItemPositions(std::make_unique<TLongIntArray>()),
      fMenuNumbers(std::make_unique<TLongIntArray>()) {}

TAccelList::~TAccelList() {
  if (gAccelList == this) gAccelList = nullptr;
}

void TAccelList::Add(const std::string& keyName, const std::string& commandName, int32_t menuNumber,
                     int32_t itemPosition) {
  fKeyNames->Add(keyName);
  fCommandNames->Add(commandName);
  fItemPositions->Add(itemPosition);
  fMenuNumbers->Add(menuNumber);
}

void TAccelList::Insert(const std::string& keyName, const std::string& commandName,
                        int32_t menuNumber, int32_t itemPosition, int32_t index) {
  // An index the columns would treat differently (before 1, past the end)
  // must not leave them with unequal counts.
  if (index < 1 || index > Count()) {
    Add(keyName, commandName, menuNumber, itemPosition);
    return;
  }
  fKeyNames->Insert(keyName, index);
  fCommandNames->Insert(commandName, index);
  fItemPositions->Insert(itemPosition, index);
  fMenuNumbers->Insert(menuNumber, index);
}

void TAccelList::Get(int32_t index, int32_t& menuNumber, int32_t& itemPosition) const {
  menuNumber = fMenuNumbers->Get(index);
  itemPosition = fItemPositions->Get(index);
}

int32_t TAccelList::IndexOfShortcut(const std::string& keyName) const {
  for (int32_t i = 1; i <= Count(); ++i) {
    if (fKeyNames->ItemRef(i) == keyName) return i;
  }
  return -1;
}

int32_t TAccelList::IndexOfCommand(const std::string& commandName) const {
  for (int32_t i = 1; i <= Count(); ++i) {
    if (fCommandNames->ItemRef(i) == commandName) return i;
  }
  return -1;
}

// Entries of one menu, or of one key name, need not stand together (a
// shortcut that wins over an older holder is inserted before it), so both
// lookups look at the whole list rather than only the run at the first match.
int32_t TAccelList::FindMenuItem(int32_t menuNumber, int32_t itemPosition) const {
  for (int32_t i = 1; i <= Count(); ++i) {
    if (fMenuNumbers->Get(i) == menuNumber && fItemPositions->Get(i) == itemPosition) return i;
  }
  return -1;
}

int32_t TAccelList::FindEntry(const std::string& keyName, int32_t menuNumber,
                              int32_t itemPosition) const {
  for (int32_t i = 1; i <= Count(); ++i) {
    if (fKeyNames->ItemRef(i) == keyName && fItemPositions->Get(i) == itemPosition &&
        fMenuNumbers->Get(i) == menuNumber) {
      return i;
    }
  }
  return -1;
}

void TAccelList::DeleteMenuItem(int32_t menuNumber, int32_t itemPosition) {
  int32_t i = FindMenuItem(menuNumber, itemPosition);
  if (i > 0) Delete(i);
}

void TAccelList::Delete(int32_t index) {
  if (index < 1 || index > Count()) return;
  fKeyNames->Delete(index);
  fCommandNames->Delete(index);
  fItemPositions->Delete(index);
  fMenuNumbers->Delete(index);
}

void TAccelList::ShiftMenuItems(int32_t menuNumber, int32_t fromPosition, int32_t delta) {
  for (int32_t i = 1; i <= Count(); ++i) {
    if (fMenuNumbers->Get(i) != menuNumber) continue;
    int32_t p = fItemPositions->Get(i);
    if (p >= fromPosition) fItemPositions->Put(p + delta, i);
  }
}

std::u16string TAccelList::ToUString(const std::u16string& prefix) const {
  std::u16string s = prefix + u"TAccelList\r";
  for (int32_t i = 1; i <= Count(); ++i) {
    s += prefix + u"\t" + AnsiToUStr(fKeyNames->ItemRef(i)) + u" " +
         AnsiToUStr(fCommandNames->ItemRef(i)) + u" " +
         AnsiToUStr(std::to_string(fMenuNumbers->Get(i))) + u"/" +
         AnsiToUStr(std::to_string(fItemPositions->Get(i))) + u"\r";
  }
  return s;
}
