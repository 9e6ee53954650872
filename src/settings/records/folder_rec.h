#pragma once
// Library list entries: one folder, divider or module of the library window, in
// the user's order. A list lives in a library settings file as an object array
// of entry dictionaries.

#include <cstdint>
#include <string>

#include "foundation/proto_array.h"
#include "foundation/record.h"

class TDictionary;

class TFolderRec : public TRecord {
 public:
  TFolderRec() { Clear(); }

  static constexpr int32_t StoredSize() { return 12; }

  void Clear();
  void Assign(const TFolderRec& other);
  // Neither folder nor divider.
  bool IsModule() const { return !isFolder && !isDivider; }

  TRecord* Clone() const override;
  // The names are not part of the stored record.
  void ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) override;
  void WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const override;
  // A new dictionary; the caller frees it.
  TDictionary* ToDictionary() const;
  void FromDictionary(const TDictionary* dict);
  std::u16string ToUString(const std::u16string& prefix) const override;

  std::u16string name;
  std::u16string path;  // a module's file, relative to the list's folder
  bool isFolder = false;
  bool isOpen = false;
  bool isDivider = false;
  int16_t level = 0;
  int16_t group = 0;
  int16_t folderIconID = 0;
};

// A library list in memory; the holder frees the entries.
class TFolderArray : public TProtoObjectArray<TFolderRec> {
 public:
  // 1-based; nil outside 1..count.
  TFolderRec* GetFolderRec(int32_t index) const;
};

// Keys of a library list in its settings file.
inline constexpr const char16_t* kLibraryFolderKey = u"com.brackwyn.settings.library.folder";
inline constexpr const char16_t* kFolderRecUseAbsKey = u"com.brackwyn.settings.folderrec.useabs";
