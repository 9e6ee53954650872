#pragma once
// Records of the map settings and user layer files: label styles, the map
// defaults, the eight default layers, and the layer lists (layer names with
// the end index of each layer's items, and the item names).

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/record.h"
#include "foundation/string_arrays.h"
#include "foundation/typed_arrays.h"

class TByteBuffer;

inline constexpr const char* kDefaultMapLabelFont = "LatoPS-400/FMT";

class TLabelStyleRec : public TRecord {
 public:
  TLabelStyleRec() = default;
  TRecord* Clone() const override;
  void ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) override;
  void WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const override;
  static constexpr int32_t StoredSize() { return 56; }

  std::string labelFont = kDefaultMapLabelFont;
  int16_t labelSize = 5;   // size step
  int16_t labelColor = 1;  // text colour code
  bool labelFlag = false;
};

class TLabelStyleArray : public TObjectArray {
 public:
  TLabelStyleRec* Get(int32_t index) const { return static_cast<TLabelStyleRec*>(TObjectArray::Get(index)); }
};

class TMapDefaultRec : public TRecord {
 public:
  static constexpr int32_t kLabelStyles = 4;

  TMapDefaultRec();
  ~TMapDefaultRec() override;
  TRecord* Clone() const override;
  void ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) override;
  void WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const override;
  static constexpr int32_t StoredSize() { return 244; }

  std::unique_ptr<TLabelStyleArray> labelStyles;  // exactly four, owned
  uint8_t mapOption1 = 1;
  uint8_t mapOption2 = 0;
  uint8_t mapOption3 = 0;
  uint8_t mapOption4 = 0;
};

class TMapDefaultLayerArray : public TStrArray {
 public:
  static constexpr int32_t kLayers = 8;

  TMapDefaultLayerArray();
  void ReadFromBuffer(TByteBuffer* buffer, int32_t& pos);
  void WriteToBuffer(TByteBuffer* buffer, int32_t& pos) const;
  static constexpr int32_t StoredSize() { return kLayers * 32; }
};

// Limits and sizes of a layer list.
inline constexpr int32_t kMaxLayers = 100;
inline constexpr int32_t kMaxLayerItems = 200;
inline constexpr int32_t kLayerNameSize = 32;
inline constexpr int32_t kLayerListSize = 4 + kMaxLayers * 32 + kMaxLayers * 2 + kMaxLayerItems * 32;  // 9804

// The layer list body: the count, 100 layer names, 100 end indexes, 200 item
// names. Missing entries are written as empty strings and 0. Reading gives the
// count (0..100), count names, count end indexes and end(count) item names.
void WriteLayerList(TByteBuffer* buffer, int32_t& pos, bool swap, int32_t count, const TStrArray& layerNames,
                    const TIntArray& itemEnds, const TStrArray& itemNames);
void ReadLayerList(TByteBuffer* buffer, int32_t& pos, bool swap, int32_t& count, TStrArray& layerNames,
                   TIntArray& itemEnds, TStrArray& itemNames);
// The number of item names that count layers with these end indexes use,
// kept within 0..200.
int32_t LayerItemCount(const TIntArray& itemEnds, int32_t count);

class TUserLayerHeader : public TRecord {
 public:
  TUserLayerHeader();
  TRecord* Clone() const override;
  void ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) override;
  void WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const override;
  static constexpr int32_t StoredSize() { return 40 + kLayerListSize; }  // 9844

  int32_t numLayers = 0;
  std::unique_ptr<TStrArray> layerNames;
  std::unique_ptr<TStrArray> itemNames;
  std::unique_ptr<TIntArray> itemEnds;
};
