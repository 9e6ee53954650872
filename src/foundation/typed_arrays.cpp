#include "foundation/typed_arrays.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>

#include <nlohmann/json.hpp>

#include "foundation/record.h"
#include "foundation/string_arrays.h"

namespace {

using qvn_array::Decimal;

std::u16string Ascii(const std::string& s) { return std::u16string(s.begin(), s.end()); }

std::u16string IndexRightAligned4(int64_t n) {
  std::u16string d = Decimal(n);
  return d.size() < 4 ? std::u16string(4 - d.size(), u' ') + d : d;
}

std::u16string ThreeDecimals(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.3f", v);
  return Ascii(buf);
}

// "[v1, v2, ...]" with a numbered line start after every `every` values.
std::u16string NumberedList(const std::u16string& p, int32_t count, int32_t every,
                            const std::function<std::u16string(int32_t)>& value) {
  std::u16string s;
  for (int32_t i = 1; i <= count; ++i) {
    s += value(i);
    if (i == count) break;
    s += u", ";
    if (i % every == 0) s += u"\r" + p + IndexRightAligned4(i + 1) + u": ";
  }
  return s;
}

// Values grouped in items of n: "[names]\r<p>1:[a, b] 2:[c, d]..." with a new
// line every (10 div n + 1) items.
std::u16string FieldList(const std::u16string& p, int32_t count, const TUStrArray& names,
                         const std::u16string& itemBreak,
                         const std::function<std::u16string(int32_t)>& value) {
  int32_t n = names.Count();
  std::u16string s = u"[";
  for (int32_t k = 1; k <= n; ++k) {
    if (k > 1) s += u", ";
    s += names.ItemRef(k);
  }
  s += u"]\r" + p + u"1:[";
  int32_t perLine = (10 / n + 1) * n;
  for (int32_t i = 1; i <= count; ++i) {
    s += value(i);
    if (i == count) break;
    if (i % perLine == 0) {
      s += u"]\r" + p + Decimal(i / n + 1) + u":[";
    } else if (i % n == 0) {
      s += itemBreak + Decimal(i / n + 1) + u":[";
    } else {
      s += u", ";
    }
  }
  return s;
}

template <class A>
std::u16string NumberDescription(const A& a, const std::u16string& prefix) {
  std::u16string s = a.TProtoArray<typename A::TItem>::ToUString(prefix);
  if (a.Count() == 0) return s;
  std::u16string p = prefix + u"\t";
  s += p + u"[" +
       NumberedList(p, a.Count(), 10, [&](int32_t i) { return Decimal(static_cast<int64_t>(a.Get(i))); }) +
       u"]\r";
  return s;
}

// Unsigned 64-bit values do not fit the signed text routine.
std::u16string UDecimal(uint64_t v) { return Ascii(std::to_string(v)); }

template <class A>
std::u16string IntegerDescription(const A& a, const std::u16string& prefix, const std::u16string& itemBreak) {
  std::u16string s = a.TProtoArray<typename A::TItem>::ToUString(prefix);
  if (a.Count() == 0) return s;
  std::u16string p = prefix + u"\t";
  auto value = [&](int32_t i) { return Decimal(static_cast<int64_t>(a.Get(i))); };
  std::unique_ptr<TUStrArray> names(a.GetFieldNames());
  if (names != nullptr && names->Count() > 0) {
    s += p + FieldList(p, a.Count(), *names, itemBreak, value) + u"]\r";
  } else {
    s += p + u"[" + NumberedList(p, a.Count(), 10, value) + u"]\r";
  }
  return s;
}

template <class A>
std::u16string FloatDescription(const A& a, const std::u16string& prefix) {
  std::u16string s = a.TProtoArray<typename A::TItem>::ToUString(prefix);
  if (a.Count() == 0) return s;
  std::u16string p = prefix + u"\t";
  s += p + u"1:\t[" +
       NumberedList(p, a.Count(), 5, [&](int32_t i) { return ThreeDecimals(static_cast<double>(a.Get(i))); }) +
       u"]\r";
  return s;
}

// Rectangles as "(top, left, bottom, right)", five to a line.
template <class A, class ToSides>
std::u16string RectDescription(const A& a, const std::u16string& prefix, ToSides sides) {
  std::u16string s = a.TProtoArray<typename A::TItem>::ToUString(prefix);
  if (a.Count() == 0) return s;
  std::u16string p = prefix + u"\t";
  s += p + u"(top, left, bottom, right)\r" + p + u"[";
  for (int32_t i = 1; i <= a.Count(); ++i) {
    int32_t t, l, b, r;
    sides(a.Get(i), t, l, b, r);
    s += u"(" + Decimal(t) + u", " + Decimal(l) + u", " + Decimal(b) + u", " + Decimal(r);
    if (i == a.Count()) {
      s += u")]\r";
    } else {
      s += u"), ";
      if (i % 5 == 0) s += u"\r" + p;
    }
  }
  return s;
}

int32_t SaturatedInt32(double v) {
  if (std::isnan(v)) return 0;
  if (v >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (v <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

}  // namespace

// ---------------------------------------------------------------- TObjectArray

TObjectArray* TObjectArray::Clone() const {
  auto* copy = new TObjectArray(fGrowBy);
  copy->AppendArray(this);
  return copy;
}

void TObjectArray::CloneRange(const TObjectArray& source, int32_t sourceIndex, int32_t count,
                              int32_t destIndex) {
  for (int32_t i = 0; i < count; ++i) {
    if (destIndex + i < 1) continue;
    TObj* old = Get(destIndex + i);
    auto* rec = dynamic_cast<TRecord*>(source.Get(sourceIndex + i));
    TObj* clone = rec != nullptr ? rec->Clone() : nullptr;
    // The slot never names a freed object while its destructor runs.
    Put(clone, destIndex + i);
    if (old != nullptr) TObj::Free(old);
  }
}

void TObjectArray::AssignClones(const TObjectArray& other) {
  if (&other == this) return;  // already a copy of itself; cloning would free the source
  int32_t n = other.Count();
  CloneRange(other, 1, n, 1);
  if (Count() > n) DeleteAndFreeRange(n + 1, Count() - n);
  Truncate(static_cast<uint32_t>(n));
}

// ---------------------------------------------------------------- descriptions

std::u16string TBooleanArray::ToUString(const std::u16string& prefix) const {
  std::u16string s = TProtoArray<bool>::ToUString(prefix);
  if (Count() == 0) return s;
  std::u16string p = prefix + u"\t";
  s += p + u"[";
  for (int32_t i = 1; i <= Count(); ++i) {
    s += Get(i) ? u"TRUE" : u"FALSE";
    if (i == Count()) break;
    s += u", ";
    if (i % 10 == 0) s += Decimal(i) + u"\r" + p;
  }
  return s + u"]";
}

std::u16string TBytesArray::ToUString(const std::u16string& prefix) const {
  return NumberDescription(*this, prefix);
}

std::u16string TInt64Array::ToUString(const std::u16string& prefix) const {
  return NumberDescription(*this, prefix);
}

std::u16string TUInt32Array::ToUString(const std::u16string& prefix) const {
  return NumberDescription(*this, prefix);
}

std::u16string TUInt64Array::ToUString(const std::u16string& prefix) const {
  std::u16string s = TProtoArray<uint64_t>::ToUString(prefix);
  if (Count() == 0) return s;
  std::u16string p = prefix + u"\t";
  return s + p + u"[" + NumberedList(p, Count(), 10, [&](int32_t i) { return UDecimal(Get(i)); }) + u"]\r";
}

std::u16string TUInt16Array::ToUString(const std::u16string& prefix) const {
  std::u16string s = NumberDescription(*this, prefix);
  if (Count() == 0) return s;
  return s + prefix + u"\t" + u"TUInt16Array.ToUString: " + ToUStringRange(1, Count());
}

std::u16string TSingleArray::ToUString(const std::u16string& prefix) const {
  return FloatDescription(*this, prefix);
}

std::u16string TDoubleArray::ToUString(const std::u16string& prefix) const {
  return FloatDescription(*this, prefix);
}

std::u16string TPointArray::ToUString(const std::u16string& prefix) const {
  std::u16string s = TProtoArray<Point>::ToUString(prefix);
  if (Count() == 0) return s;
  std::u16string p = prefix + u"\t";
  s += p + u"(h, v)\r" + p + u"[";
  for (int32_t i = 1; i <= Count(); ++i) {
    Point pt = Get(i);
    s += u"(" + Decimal(pt.h) + u", " + Decimal(pt.v);
    if (i == Count()) {
      s += u")]\r";
    } else {
      s += u"), ";
      if (i % 10 == 0) s += u"\r" + p;
    }
  }
  return s;
}

std::u16string TRectArray::ToUString(const std::u16string& prefix) const {
  return RectDescription(*this, prefix, [](const Rect& r, int32_t& t, int32_t& l, int32_t& b, int32_t& rt) {
    t = r.top;
    l = r.left;
    b = r.bottom;
    rt = r.right;
  });
}

std::u16string TBWRectArray::ToUString(const std::u16string& prefix) const {
  return RectDescription(*this, prefix, [](const BWRect& r, int32_t& t, int32_t& l, int32_t& b, int32_t& rt) {
    t = BWRectTop(r);
    l = BWRectLeft(r);
    b = BWRectBottom(r);
    rt = BWRectRight(r);
  });
}

// ---------------------------------------------------------------- TIntArray

TIntArray* TIntArray::Clone() const {
  auto* copy = new TIntArray(fGrowBy);
  copy->Assign(*this);
  return copy;
}

void TIntArray::SetFromUString(const std::u16string& text) {
  ResetCount();
  SetCapacity(std::max<int32_t>(GetCapacity(), static_cast<int32_t>(text.size())));
  for (char16_t c : text) AddItem(static_cast<int16_t>(c));
}

bool TIntArray::SharesValueWith(const TIntArray* other) const {
  if (other == nullptr) return false;
  for (int16_t v : *this) {
    if (other->Contains(v)) return true;
  }
  return false;
}

void TIntArray::RemoveValuesIn(const TIntArray* other) {
  if (other == nullptr) return;
  for (int32_t i = Count(); i >= 1; --i) {
    if (other->Contains(Get(i))) DeleteItem(i);
  }
}

std::u16string TIntArray::ToUString(const std::u16string& prefix) const {
  return IntegerDescription(*this, prefix, u"] ");
}

// ---------------------------------------------------------------- TUInt16Array

std::u16string TUInt16Array::ToUStringRange(int32_t from, int32_t count) const {
  std::u16string s;
  if (from < 1) {
    count += from - 1;
    from = 1;
  }
  int32_t last = std::min<int64_t>(static_cast<int64_t>(from) + count - 1, Count());
  for (int32_t i = from; i <= last; ++i) s += static_cast<char16_t>(ItemRef(i));
  return s;
}

// ---------------------------------------------------------------- TLongIntArray

void TLongIntArray::CopyValuesInto(TLongIntArray& target) const {
  target.fGrowBy = fGrowBy;
  target.Assign(*this);
}

TLongIntArray* TLongIntArray::Clone() const {
  auto* copy = new TLongIntArray(fGrowBy);
  CopyValuesInto(*copy);
  return copy;
}

void TLongIntArray::OffsetFrom(int32_t delta, int32_t from) {
  if (delta == 0) return;
  for (uint32_t i = static_cast<uint32_t>(std::max(from, 1)); i <= fCount; ++i) {
    fItems[i - 1] = static_cast<int32_t>(static_cast<uint32_t>(fItems[i - 1]) + static_cast<uint32_t>(delta));
  }
}

// Count := n, cutting or extending with zeros.
void TLongIntArray::SetCountTo(uint32_t n) {
  if (fCount > n) {
    fCount = n;
  } else {
    GrowToHold(n);
    ExtendCountTo(n);
  }
}

void TLongIntArray::SetFromIntArray(int32_t offset, const TIntArray* values) {
  SetCountTo(static_cast<uint32_t>(std::max(offset, 0)));
  if (values == nullptr) return;
  GrowToHold(fCount + static_cast<uint32_t>(values->Count()));
  for (int16_t v : *values) AddItem(v);
}

void TLongIntArray::SetFromJSONArray(int32_t start, const nlohmann::json& array) {
  SetCountTo(static_cast<uint32_t>(std::max(start, 0)));
  if (!array.is_array()) return;
  for (const nlohmann::json& e : array) {
    if (e.is_number_unsigned()) {
      AddItem(static_cast<int32_t>(std::min<uint64_t>(e.get<uint64_t>(), INT32_MAX)));
    } else if (e.is_number_integer()) {
      AddItem(static_cast<int32_t>(std::clamp<int64_t>(e.get<int64_t>(), INT32_MIN, INT32_MAX)));
    } else if (e.is_number_float()) {
      AddItem(SaturatedInt32(e.get<double>()));
    }
  }
}

void TLongIntArray::ReplaceValuesInRange(int32_t low, int32_t high, int32_t newValue) {
  for (uint32_t i = 0; i < fCount; ++i) {
    if (low <= fItems[i] && fItems[i] <= high) fItems[i] = newValue;
  }
}

void TLongIntArray::OffsetValuesInRange(int32_t low, int32_t high, int32_t delta) {
  for (uint32_t i = 0; i < fCount; ++i) {
    if (low <= fItems[i] && fItems[i] <= high) {
      fItems[i] = static_cast<int32_t>(static_cast<uint32_t>(fItems[i]) + static_cast<uint32_t>(delta));
    }
  }
}

std::u16string TLongIntArray::ToUString(const std::u16string& prefix) const {
  return IntegerDescription(*this, prefix, u"], ");
}

// ---------------------------------------------------------------- TBWRectArray

bool TBWRectArray::FindContaining(const PointF& point, BWRect& rect) const {
  for (const BWRect& r : *this) {
    rect = r;
    if (PtInBWRect(point, r)) return true;
  }
  return false;
}
