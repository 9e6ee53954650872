#pragma once
// The data of the drag being prepared: models put what they drag under
// four-character type codes into one process-wide store, and drop targets ask
// for it. The drag and item arguments keep the shape of the classic drag
// calls; there is one store for the one current drag.

#include <cstdint>
#include <string>

#include "platform/windows/model.h"  // TDragRef

class TDictionary;

// Results of the drag data routines.
enum : int16_t { kDragDataOK = 0, kDragDataNotFound = 1 };

// The store's key of a type number: the type's four-character code as UTF-16.
// Numbers without a code get a key of their own ("#" and the number), so
// unrelated types never share an entry.
std::u16string DragDataKey(uint32_t type);

int16_t CheckDragDataType(TDragRef drag, int32_t item, uint32_t type);
// size is 0 first; only data blocks have a size (a byte-string entry is not
// one).
int16_t GetDragDataSize(TDragRef drag, int32_t item, uint32_t type, int32_t& size);
// Copies the whole block; the caller sized the buffer with GetDragDataSize.
// size and offset are not used.
int16_t GetDragData(TDragRef drag, int32_t item, uint32_t type, void* buffer, int32_t size,
                    int32_t offset);
// Stores a copy of size bytes (a negative size stores nothing), replacing an
// entry of the same type. Always 0.
int16_t PutDragData(TDragRef drag, int32_t item, uint32_t type, const void* data, int32_t size);
// The text's UTF-16 units as a data block of 2 x length bytes.
int16_t PutDragDataUStr(TDragRef drag, int32_t item, uint32_t type, intptr_t unused1,
                        intptr_t unused2, const std::u16string& text);
// The text as a byte-string entry.
int16_t PutDragDataStr(TDragRef drag, int32_t item, uint32_t type, intptr_t unused1,
                       intptr_t unused2, const std::string& text);
// The byte text of a byte-string entry; false when there is none.
bool GetDragDataStrOK(uint32_t type, std::string& text);

// The store itself (nil before the first put).
TDictionary* CurrentDragData();
// Frees the store: when a drag ends, and at shut-down.
void FreeCurrentDragData();
// Points the models' drag-data hook at PutDragData.
void InstallDragDataStore();
