#pragma once
// Display settings files: per display key ("text.display", "tool.display",
// ...) one kind dictionary holding "display.default", the dictionary of a
// default record, and under each module's name only the fields in which that
// module's record differs from the default. A module's full settings are the
// default merged with its differences: a lookup in memory, no file parse.

#include <memory>
#include <string>

#include "settings/files/pref_file.h"

class TDisplayRec;

inline constexpr char16_t kDisplayDefaultKey[] = u"display.default";

class TDisplaySettingsFile : public TNewSettingsFile {
 public:
  using TNewSettingsFile::TNewSettingsFile;

  // A new record of the display kind with its defaults; nil for a key the
  // file does not know.
  virtual std::unique_ptr<TDisplayRec> MakeDefaultRecord(const std::u16string& displayKey) = 0;
  // Makes and stores the module's entry when GetDisplayDict finds none (for
  // example from the module file's header). Called without the file's lock;
  // the base does nothing.
  virtual void FillMissingEntry(const std::u16string& displayKey, const std::u16string& moduleName,
                                TDictionary* merged);

  // The module's full settings of the kind (a new dictionary). A missing kind
  // dictionary or "display.default" is rebuilt from the default record and
  // saved. Nil for a key without a default record.
  TDictionaryPtr GetDisplayDict(const std::u16string& displayKey, const std::u16string& moduleName);
  // The default record of the kind filled from the module's settings.
  std::unique_ptr<TDisplayRec> GetDisplayRecord(const std::u16string& displayKey,
                                                const std::u16string& moduleName);
  // Stores only the fields in which the record differs from "display.default".
  void SetDisplayDict(const std::u16string& displayKey, const std::u16string& moduleName, bool save,
                      const TDisplayRec& record);
  // The kind dictionary becomes one holding only "display.default" = the
  // given dictionary; every module's entry of the kind is dropped.
  void ResetDisplayKey(const std::u16string& displayKey, TDictionaryPtr defaults, bool save);
  void ResetDisplayKeyToDefault(const std::u16string& displayKey, bool save);
  // True when the kind dictionary holds an entry for the module.
  bool HasModuleEntry(const std::u16string& displayKey, const std::u16string& moduleName);

 private:
  // The kind dictionary of the key with a "display.default", made or repaired
  // (lock held); nil for a key without a default record. repaired: changed.
  TDictionary* KindDictLocked(TDictionary& dict, const std::u16string& displayKey, bool& repaired);
  // Merges the module's entry into result (lock held); false when it has none.
  static bool MergeModuleLocked(TDictionary* kind, const std::u16string& moduleName,
                                TDictionary* result);
};
