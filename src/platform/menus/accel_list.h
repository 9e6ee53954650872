#pragma once
// The keyboard shortcuts of menu items: one entry per registered shortcut, kept
// in four parallel 1-based columns (key name, command name, item position, menu
// number). A key name is the decimal modifier code followed by the key text
// ("8S" for Ctrl+S); a menu command is menu number * 65536 + item position.

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/obj.h"
#include "foundation/string_arrays.h"
#include "foundation/typed_arrays.h"

class TAccelList : public TObj {
 public:
  TAccelList();
  ~TAccelList() override;

  void Add(const std::string& keyName, const std::string& commandName, int32_t menuNumber,
           int32_t itemPosition);
  void Insert(const std::string& keyName, const std::string& commandName, int32_t menuNumber,
              int32_t itemPosition, int32_t index);
  int32_t Count() const { return fKeyNames->Count(); }
  void Get(int32_t index, int32_t& menuNumber, int32_t& itemPosition) const;
  std::string KeyName(int32_t index) const { return fKeyNames->Get(index); }
  std::string CommandName(int32_t index) const { return fCommandNames->Get(index); }

  // Lookups answer a 1-based index, or -1 when nothing matches.
  int32_t IndexOfShortcut(const std::string& keyName) const;
  int32_t IndexOfCommand(const std::string& commandName) const;
  int32_t FindMenuItem(int32_t menuNumber, int32_t itemPosition) const;
  int32_t FindEntry(const std::string& keyName, int32_t menuNumber, int32_t itemPosition) const;

  void DeleteMenuItem(int32_t menuNumber, int32_t itemPosition);
  void Delete(int32_t index);
  // Items of a menu moved by an insertion or deletion: every entry of the menu
  // at fromPosition or later has delta added to its position.
  void ShiftMenuItems(int32_t menuNumber, int32_t fromPosition, int32_t delta);

  std::u16string ToUString(const std::u16string& prefix) const override;

  std::unique_ptr<TStrArray> fKeyNames;
  std::unique_ptr<TStrArray> fCommandNames;
  std::unique_ptr<TLongIntArray> fItemPositions;
  std::unique_ptr<TLongIntArray> fMenuNumbers;
  // Set by the menu layer when it adds a shortcut; the list does not read it.
  bool fChanged = false;
};

// The program's one list, made by the application at start-up; nil before.
extern TAccelList* gAccelList;
