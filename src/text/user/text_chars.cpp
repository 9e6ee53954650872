#include "text/user/text_chars.h"

#include <algorithm>
#include <utility>

#include "foundation/char_array.h"
#include "foundation/debug_log.h"
#include "text/layout/text_object.h"

TTextChars::TTextChars(bool flag1, bool flag2)
    : fChars(std::make_unique<TCharArray>(kGrowStep)), fUserFlag1(flag1), fUserFlag2(flag2) {}

TTextChars::~TTextChars() = default;

void TTextChars::Clear() {
  fLength = 0;
  if (fCapacity != kGrowStep) {
    fCapacity = kGrowStep;
    fChars->SetSize(kGrowStep);
  }
}

bool TTextChars::MakeRoom(int64_t newLength) {
  if (newLength > kMaxCharArraySize) {
    WriteDebugLog("TTextChars: a text of " + std::to_string(newLength) + " bytes is refused");
    return false;
  }
  int64_t capacity = fCapacity;
  while (capacity < newLength) capacity += kGrowStep;
  if (capacity == fCapacity && fChars->GetSize() == fCapacity) return true;
  capacity = std::min<int64_t>(capacity, kMaxCharArraySize);
  if (!fChars->SetSize(static_cast<int32_t>(capacity))) return false;
  fCapacity = static_cast<int32_t>(capacity);
  return true;
}

bool TTextChars::Append(const std::string& bytes) {
  if (bytes.empty()) return true;
  if (!MakeRoom(int64_t{fLength} + static_cast<int64_t>(bytes.size()))) return false;
  std::copy(bytes.begin(), bytes.end(), fChars->Data() + fLength);
  fLength += static_cast<int32_t>(bytes.size());
  return true;
}

bool TTextChars::Prepend(const std::string& bytes) {
  if (bytes.empty()) return true;
  if (!MakeRoom(int64_t{fLength} + static_cast<int64_t>(bytes.size()))) return false;
  int32_t added = static_cast<int32_t>(bytes.size());
  uint8_t* data = fChars->Data();
  std::copy_backward(data, data + fLength, data + fLength + added);
  std::copy(bytes.begin(), bytes.end(), data);
  fLength += added;
  return true;
}

bool TTextChars::AppendChars(const TCharArray& source, int32_t count, int32_t sourcePos) {
  if (count < 1) return true;
  // Only bytes the source has are copied.
  if (sourcePos < 0 || sourcePos >= source.GetSize()) return true;
  count = std::min(count, source.GetSize() - sourcePos);
  if (!MakeRoom(int64_t{fLength} + count)) return false;
  std::copy(source.Data() + sourcePos, source.Data() + sourcePos + count, fChars->Data() + fLength);
  fLength += count;
  return true;
}

bool TTextChars::AppendSecond(const std::string& bytes) {
  int64_t newLength = int64_t{fLength2} + static_cast<int64_t>(bytes.size());
  if (newLength > kMaxCharArraySize) {
    WriteDebugLog("TTextChars: a second text of " + std::to_string(newLength) + " bytes is refused");
    return false;
  }
  if (!fChars2) fChars2 = std::make_unique<TCharArray>();
  if (!fChars2->SetSize(static_cast<int32_t>(newLength))) return false;
  std::copy(bytes.begin(), bytes.end(), fChars2->Data() + fLength2);
  fLength2 = static_cast<int32_t>(newLength);
  return true;
}

void TTextChars::ApplyTo(TText* text, bool redraw) const {
  if (text != nullptr) text->SetText(fChars->Data(), fLength, redraw);
}

void TTextChars::ApplySecondTo(TText* text, bool redraw) const {
  if (text != nullptr && fChars2) text->SetText(fChars2->Data(), fLength2, redraw);
}

void TTextChars::SwapBuffers() {
  if (!fChars2) return;
  std::swap(fChars, fChars2);
  std::swap(fLength, fLength2);
  // The new main buffer gets whole growth steps again, so later appends find
  // capacity and buffer size in step; the new second buffer is cut to its
  // content.
  int32_t capacity = std::max(kGrowStep, (fLength + kGrowStep - 1) / kGrowStep * kGrowStep);
  fChars->SetSize(capacity);
  fCapacity = capacity;
  fChars2->SetSize(fLength2);
}

void TTextChars::GetText(std::string& out) const { fChars->GetStr(0, fLength, out); }

std::string TTextChars::GetText() const {
  std::string s;
  GetText(s);
  return s;
}
