#pragma once
// One bookmark as a row of the library's user-files section: the bookmark's
// index, module and text snippet with its place in the bookmark folders.

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/record.h"

class TFolderRec;

// Units of a snippet that the stored form keeps.
inline constexpr int32_t kBookmarkSnippetUnits = 128;

class TBookmarkDefaultRec : public TRecord {
 public:
  TBookmarkDefaultRec();
  ~TBookmarkDefaultRec() override;

  TRecord* Clone() const override;
  void ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) override;
  void WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const override;
  // Bytes of the stored form before the folder record.
  static constexpr int32_t StoredHeadSize() { return 550; }

  int32_t fIndex = 0;
  std::string fModuleName;
  std::u16string fTextSnippet;
  std::unique_ptr<TFolderRec> fFolderRec;
};
