#include "modules/usertools/user_tool_bytes.h"

#include <algorithm>
#include <memory>

#include "foundation/record.h"
#include "platform/data/byte_buffer.h"
#include "platform/files/file.h"
#include "platform/files/platform_services.h"

void TUserToolBytes::Int16(int32_t value) {
  const auto v = static_cast<uint16_t>(value);
  if (fBigEndian) {
    fData.push_back(static_cast<uint8_t>(v >> 8));
    fData.push_back(static_cast<uint8_t>(v));
  } else {
    fData.push_back(static_cast<uint8_t>(v));
    fData.push_back(static_cast<uint8_t>(v >> 8));
  }
}

void TUserToolBytes::Int32(int32_t value) {
  const auto v = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) {
    const int shift = fBigEndian ? 24 - 8 * i : 8 * i;
    fData.push_back(static_cast<uint8_t>(v >> shift));
  }
}

void TUserToolBytes::Bytes(const void* bytes, size_t count) {
  const auto* p = static_cast<const uint8_t*>(bytes);
  fData.insert(fData.end(), p, p + count);
}

void TUserToolBytes::PString(const std::string& text, int32_t fieldSize) {
  if (fieldSize <= 0) return;
  const size_t length = std::min<size_t>(text.size(), static_cast<size_t>(std::min(fieldSize - 1, 255)));
  const size_t start = fData.size();
  fData.resize(start + static_cast<size_t>(fieldSize), 0);
  fData[start] = static_cast<uint8_t>(length);
  std::copy_n(text.begin(), length, fData.begin() + static_cast<std::ptrdiff_t>(start + 1));
}

void TUserToolBytes::Record(TRecord& record) {
  // The records flatten themselves with "swap" meaning big-endian numbers.
  std::unique_ptr<TByteBuffer> buffer(FlattenObjectToBuffer(&record, fBigEndian));
  if (buffer && buffer->GetSize() > 0) Bytes(buffer->GetData(), static_cast<size_t>(buffer->GetSize()));
}

void TUserToolBytes::CountedInt32s(const std::vector<int32_t>& values) {
  Int32(static_cast<int32_t>(values.size()));
  for (int32_t v : values) Int32(v);
}

void TUserToolBytes::CountedInt16s(const std::vector<int16_t>& values) {
  Int32(static_cast<int32_t>(values.size()));
  for (int16_t v : values) Int16(v);
}

void TUserToolBytes::WriteTo(TFile* file, bool& err) const {
  if (err) return;
  if (file == nullptr) {
    err = true;
    return;
  }
  if (fData.empty()) return;
  err = !file->PosWriteFromBuffOK(fData.data(), -1, static_cast<int64_t>(fData.size()), true);
}
