#include "framework/records/hyper_pict.h"

#include <cinttypes>
#include <cstdio>
#include <string>
#include <vector>

#include "foundation/text_convert.h"
#include "platform/images/pictures.h"

namespace {

std::u16string Widen(const std::string& s) { return AnsiToUStr(s); }

// At most two decimals, trailing zeros dropped but one digit kept after the point.
std::string TwoDecimals(double value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", value);
  std::string s = buf;
  while (s.size() > 2 && s.back() == '0' && s[s.size() - 2] != '.') s.pop_back();
  return s;
}

}  // namespace

THyperPictRec::~THyperPictRec() { ReleasePicture(thePicture); }

TRecord* THyperPictRec::Clone() const {
  auto* copy = new THyperPictRec();
  copy->theCharPos = theCharPos;
  copy->thePictNum = thePictNum;
  copy->theAspectRatio = theAspectRatio;
  copy->forceMaxThumbsize = forceMaxThumbsize;
  copy->doThumbSizeScaling = doThumbSizeScaling;
  copy->maxWidth = maxWidth;
  if (thePicture != nullptr) {
    copy->thePicture = new TQuorvaPic();
    copy->thePicture->Assign(*thePicture);
  }
  return copy;
}

std::u16string THyperPictRec::ToUString(const std::u16string& prefix) const {
  const std::u16string line = u"\r" + prefix + u"\t";
  std::u16string s = TObj::ToUString(prefix);
  s += line + u"theCharPos:        " + Widen(std::to_string(theCharPos));
  s += line + u"thePictNum:        " + Widen(std::to_string(thePictNum));
  s += line + u"theAspectRatio:     " + Widen(std::to_string(theAspectRatio));
  s += line + u"maxWidth:           " + Widen(TwoDecimals(maxWidth));
  s += line + u"forceMaxThumbsize:  " + (forceMaxThumbsize ? u"1" : u"0");
  s += line + u"doThumbSizeScaling: " + (doThumbSizeScaling ? u"1" : u"0");
  if (thePicture != nullptr) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%08" PRIXPTR, reinterpret_cast<uintptr_t>(thePicture));
    s += line + u"thePicture:        0x" + Widen(buf);
  } else {
    s += line + u"thePicture:        NIL";
  }
  return s;
}

TObj* TProtoRecArray::GetClone(int32_t n) const {
  TObj* item = GetItem(n);
  if (auto* record = dynamic_cast<TRecord*>(item)) return record->Clone();
  return item;
}

void TProtoRecArray::CopyRange(const TProtoRecArray& source, int32_t sourceStart, int32_t destStart,
                               int32_t count) {
  if (destStart < 1) return;
  // Clones first: the source may be this very array.
  std::vector<TObj*> clones;
  for (int32_t i = 0; i < count; ++i) clones.push_back(source.GetClone(sourceStart + i));
  if (destStart <= Count()) DeleteAndFreeRange(destStart, Count() - destStart + 1);
  for (int32_t i = 0; i < count; ++i) Put(clones[static_cast<size_t>(i)], destStart + i);
}

THyperPictRec* FindHyperPictAtPos(const THyperPictArray* array, int32_t charPos) {
  if (array == nullptr) return nullptr;
  for (TObj* item : *array) {
    auto* record = static_cast<THyperPictRec*>(item);
    if (record == nullptr) continue;
    if (record->theCharPos == charPos) return record;
    if (record->theCharPos > charPos) break;
  }
  return nullptr;
}
