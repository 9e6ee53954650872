#pragma once
// Dialog item lists: the layouts of the dialogs, palettes and preference
// pages, read once from "quorvaDITLs.plist" in the Resources folder. Each
// list is named by its number and holds the dialog's size and its items.

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/record.h"
#include "foundation/rect_record.h"
#include "foundation/typed_arrays.h"

class TDictionary;

inline constexpr const char* kDitlResourceFileName = "quorvaDITLs.plist";

// One item: kind, number, bounds in points and its text (MacRoman).
class TDITLRec : public TRecord {
 public:
  TRecord* Clone() const override;
  void ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) override;
  void WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const override;

  int32_t itemKind = 0;
  int32_t itemNumber = 0;
  Rect bounds;
  std::string content;
};

class TDITLArray : public TObjectArray {
 public:
  TDITLArray() : TObjectArray(100) {}
};

// One list; frees its items.
class TDitlResource : public TObj {
 public:
  ~TDitlResource() override;
  // Item n (1-based); nil and false outside 1..count.
  bool GetItem(int32_t n, TDITLRec*& record) const;

  int16_t fHeight = 0;
  int16_t fWidth = 0;
  TDITLArray fItems;
};

// True when the lists are loaded (reading the file the first time; a
// missing or empty file is tried again at the next call).
bool LoadDitlResources();
// Parses property-list text into a new dictionary of lists by number; nil
// when the text is no property list. The caller frees it with its contents.
TDictionary* ParseDitlResources(std::string_view bytes);
void ReleaseDitlResources();

bool GetDitlInfo(int16_t listNumber, int32_t& itemCount, int16_t& width, int16_t& height,
                 TDitlResource*& resource);
bool GetDitlItem(const TDitlResource* resource, int32_t n, int32_t& itemNumber, int32_t& itemKind, Rect& bounds,
                 std::string& content);
