#include "platform/windows/drag_store.h"

#include "foundation/lookup_tables.h"
#include "foundation/text_convert.h"
#include "platform/data/dictionary.h"

namespace {

TDictionary* gCurrentDragData = nullptr;

TDictionary* EnsureStore() {
  if (gCurrentDragData == nullptr) NewDictionary(gCurrentDragData);
  return gCurrentDragData;
}

}  // namespace

std::u16string DragDataKey(uint32_t type) {
  std::string code;
  if (type <= 27) GetDataTypeCode(static_cast<int32_t>(type), code);
  if (code.empty()) return u"#" + AnsiToUStr(std::to_string(type));
  return MacRomanToUStr(code);
}

int16_t CheckDragDataType(TDragRef, int32_t, uint32_t type) {
  if (gCurrentDragData == nullptr) return kDragDataNotFound;
  return FindDictionaryValue(gCurrentDragData, DragDataKey(type)) != nullptr ? kDragDataOK
                                                                              : kDragDataNotFound;
}

int16_t GetDragDataSize(TDragRef, int32_t, uint32_t type, int32_t& size) {
  size = 0;
  if (gCurrentDragData == nullptr) return kDragDataNotFound;
  int32_t kind = -1;
  if (!GetDictionaryDataKindOK(gCurrentDragData, DragDataKey(type), kind) || kind != kDictDataBytes) {
    return kDragDataNotFound;
  }
  return GetDictionaryDataSizeOK(gCurrentDragData, DragDataKey(type), size) ? kDragDataOK
                                                                          : kDragDataNotFound;
}

int16_t GetDragData(TDragRef drag, int32_t item, uint32_t type, void* buffer, int32_t, int32_t) {
  int32_t size = 0;
  if (GetDragDataSize(drag, item, type, size) != kDragDataOK) return kDragDataNotFound;
  if (size > 0 && buffer == nullptr) return kDragDataNotFound;
  return GetDictionaryDataOK(gCurrentDragData, DragDataKey(type), buffer, size) ? kDragDataOK
                                                                                : kDragDataNotFound;
}

int16_t PutDragData(TDragRef, int32_t, uint32_t type, const void* data, int32_t size) {
  if (size < 0 || (size > 0 && data == nullptr)) return kDragDataOK;
  SetDictionaryData(EnsureStore(), DragDataKey(type), data, size);
  return kDragDataOK;
}

int16_t PutDragDataUStr(TDragRef drag, int32_t item, uint32_t type, intptr_t, intptr_t,
                        const std::u16string& text) {
  return PutDragData(drag, item, type, text.data(),
                     static_cast<int32_t>(text.size() * sizeof(char16_t)));
}

int16_t PutDragDataStr(TDragRef, int32_t, uint32_t type, intptr_t, intptr_t,
                       const std::string& text) {
  SetDictionaryString(EnsureStore(), DragDataKey(type), text);
  return kDragDataOK;
}

bool GetDragDataStrOK(uint32_t type, std::string& text) {
  text.clear();
  return gCurrentDragData != nullptr &&
         GetDictionaryStringOK(gCurrentDragData, DragDataKey(type), text);
}

TDictionary* CurrentDragData() { return gCurrentDragData; }

void FreeCurrentDragData() {
  if (gCurrentDragData != nullptr) FreeDictionary(gCurrentDragData);
}

void InstallDragDataStore() { gPutDragDataHook = &PutDragData; }
