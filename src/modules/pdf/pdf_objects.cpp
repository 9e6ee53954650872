#include "modules/pdf/pdf_objects.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "foundation/text_convert.h"
#include "modules/pdf/pdf_reader.h"

namespace {

// Byte at a 1-based position; 0 past either end.
inline uint8_t At(const std::string& t, int64_t pos) {
  return (pos >= 1 && pos <= static_cast<int64_t>(t.size())) ? static_cast<uint8_t>(t[pos - 1]) : 0;
}
inline bool InText(const std::string& t, int64_t pos) {
  return pos >= 1 && pos <= static_cast<int64_t>(t.size());
}
inline bool IsPdfDigit(uint8_t b) { return b >= '0' && b <= '9'; }
// The literal's bytes start at the 1-based position.
inline bool StartsAt(const std::string& t, int64_t pos, const char* lit) {
  const size_t n = std::strlen(lit);
  return pos >= 1 && static_cast<size_t>(pos - 1) + n <= t.size() && t.compare(pos - 1, n, lit) == 0;
}

void SetRaw(TPDFObj* obj, const std::string& text, int64_t start, int64_t pos) {
  obj->fStartPos = static_cast<int32_t>(start);
  if (start >= 1 && pos > start) obj->fRawStr = text.substr(start - 1, std::min<int64_t>(pos, text.size() + 1) - start);
}

int64_t TokenEnd(const std::string& text, int64_t pos) {
  while (InText(text, pos) && !IsPDFWhitespace(At(text, pos)) && !IsPDFDelimiter(At(text, pos))) ++pos;
  return pos;
}

int HexValue(uint8_t b) {
  if (b >= '0' && b <= '9') return b - '0';
  if (b >= 'a' && b <= 'f') return b - 'a' + 10;
  if (b >= 'A' && b <= 'F') return b - 'A' + 10;
  return 0;
}

// A reference follows a bounded number of steps, so a chain that loops ends.
constexpr int kMaxReferenceSteps = 32;

TPDFObj* Follow(TPDFObj* obj) {
  for (int i = 0; obj != nullptr && obj->GetKind() == kPDFIndirect; ++i) {
    if (i >= kMaxReferenceSteps) return nullptr;
    obj = static_cast<TPDFIndirectObj*>(obj)->Resolve();
  }
  return obj;
}

bool KeyLess(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return a.size() < b.size();
  return std::memcmp(a.data(), b.data(), a.size()) < 0;
}

int64_t gInflateLimit = 256LL * 1024 * 1024;

}  // namespace

bool IsPDFWhitespace(uint8_t b) { return b == 0 || b == 9 || b == 10 || b == 12 || b == 13 || b == 32; }
bool IsPDFDelimiter(uint8_t b) { return b != 0 && std::strchr("%()/<>[]{}", b) != nullptr; }
bool IsPDFRegular(uint8_t b) { return b >= 1 && b <= 127 && !IsPDFWhitespace(b) && !IsPDFDelimiter(b); }

void SetPDFInflateLimit(int64_t bytes) { gInflateLimit = bytes; }
int64_t GetPDFInflateLimit() { return gInflateLimit; }

void SkipPDFWhitespace(const std::string& text, int64_t& pos) {
  while (InText(text, pos) && IsPDFWhitespace(At(text, pos))) ++pos;
}

bool SkipPDFComment(const std::string& text, int64_t& pos) {
  if (At(text, pos) == '%') {
    while (InText(text, pos) && At(text, pos) != 13 && At(text, pos) != 10) ++pos;
  }
  return InText(text, pos);
}

TPDFObj* ParsePDFObject(const std::string& text, int64_t& pos, int depth) {
  for (;;) {
    SkipPDFWhitespace(text, pos);
    if (!InText(text, pos)) return new TPDFObj();
    if (At(text, pos) != '%') break;
    if (!SkipPDFComment(text, pos)) return new TPDFObj();
  }
  const uint8_t b = At(text, pos);
  switch (b) {
    case '(': return new TPDFStr(text, pos);
    case '[':
      if (depth >= kPDFMaxNesting) return new TPDFObj(text, pos);
      return new TPDFArray(text, pos, depth + 1);
    case '/': return new TPDFName(text, pos);
    case 't': case 'f': return new TPDFBool(text, pos);
    case '.': return new TPDFReal(text, pos);
    case '<':
      if (At(text, pos + 1) == '<') {
        if (depth >= kPDFMaxNesting) return new TPDFObj(text, pos);
        auto* dict = new TPDFDict(text, pos, depth + 1);
        int64_t p = pos;
        SkipPDFWhitespace(text, p);
        if (StartsAt(text, p, "stream")) {
          return new TPDFStream(text, pos, dict);
        }
        return dict;
      }
      return new TPDFHexStr(text, pos);
    default: break;
  }
  int64_t p = pos;
  if (b == '+' || b == '-') ++p;
  if (!IsPdfDigit(At(text, p)) && p == pos) return new TPDFObj(text, pos);
  while (IsPdfDigit(At(text, p))) ++p;
  if (At(text, p) == '.') return new TPDFReal(text, pos);
  if (!InText(text, p)) return new TPDFInt(text, pos);
  if (IsPDFWhitespace(At(text, p)) && b != '+' && b != '-') {
    int64_t q = p;
    SkipPDFWhitespace(text, q);
    const int64_t genStart = q;
    while (IsPdfDigit(At(text, q))) ++q;
    if (q > genStart && InText(text, q) && IsPDFWhitespace(At(text, q))) {
      SkipPDFWhitespace(text, q);
      if (At(text, q) == 'R' && (!InText(text, q + 1) || !IsPDFRegular(At(text, q + 1)))) {
        return new TPDFIndirectObj(text, pos);
      }
    }
  }
  return new TPDFInt(text, pos);
}

// ---- builders ---------------------------------------------------------------------

TPDFObj::TPDFObj(const std::string& text, int64_t& pos) {
  fStartPos = static_cast<int32_t>(pos);
  const int64_t end = TokenEnd(text, pos);
  pos = std::max(end, pos + 1);
}

std::u16string TPDFObj::ToUString(const std::u16string& prefix) const {
  return prefix + u"fRawStr: " + AnsiToUStr(fRawStr);
}

TPDFIndirectObj::TPDFIndirectObj(const std::string& text, int64_t& pos) {
  const int64_t start = pos;
  int64_t p = pos;
  int64_t n = 0;
  while (IsPdfDigit(At(text, p))) {
    if (n < 0x7fffffff) n = n * 10 + (At(text, p) - '0');
    ++p;
  }
  fObjNum = static_cast<int32_t>(std::min<int64_t>(n, 0x7fffffff));
  while (InText(text, p) && At(text, p) != 'R') ++p;
  pos = p + 1;
  SetRaw(this, text, start, pos);
}

TPDFObj* TPDFIndirectObj::Resolve() const {
  TPDFFileReader* reader = GetCurrentPDFReader();
  return reader != nullptr ? reader->GetObject(fObjNum) : nullptr;
}

TPDFBool::TPDFBool(const std::string& text, int64_t& pos) {
  const int64_t start = pos;
  fValue = StartsAt(text, pos, "true");
  pos += fValue ? 4 : 5;
  SetRaw(this, text, start, pos);
}

TPDFInt::TPDFInt(const std::string& text, int64_t& pos) {
  const int64_t start = pos;
  const int64_t end = std::max(TokenEnd(text, pos + 1), pos + 1);
  const std::string token = text.substr(pos - 1, end - pos);
  char* stop = nullptr;
  const long long v = std::strtoll(token.c_str(), &stop, 10);
  fValue = (stop != nullptr && *stop == 0) ? v : 0;
  pos = end;
  SetRaw(this, text, start, pos);
}

TPDFReal::TPDFReal(const std::string& text, int64_t& pos) {
  const int64_t start = pos;
  const int64_t end = std::max(TokenEnd(text, pos + 1), pos + 1);
  const std::string token = text.substr(pos - 1, end - pos);
  char* stop = nullptr;
  const double v = std::strtod(token.c_str(), &stop);
  fValue = (stop != nullptr && *stop == 0) ? v : 0;
  pos = end;
  SetRaw(this, text, start, pos);
}

TPDFStr::TPDFStr(const std::string& text, int64_t& pos) {
  const int64_t start = pos;
  ++pos;
  int depth = 1;
  while (InText(text, pos) && depth > 0) {
    const uint8_t b = At(text, pos);
    if (b == '(') {
      ++depth;
      fString += '(';
      ++pos;
    } else if (b == ')') {
      if (depth > 1) fString += ')';
      --depth;
      ++pos;
    } else if (b == '\\') {
      ++pos;
      const uint8_t e = At(text, pos);
      if (!InText(text, pos)) break;
      if (e >= '0' && e <= '7') {
        int v = 0;
        for (int k = 0; k < 3 && At(text, pos) >= '0' && At(text, pos) <= '7'; ++k, ++pos) v = v * 8 + (At(text, pos) - '0');
        fString += static_cast<char>(std::min(v, 255));
        continue;
      }
      ++pos;
      switch (e) {
        case 'n': fString += '\n'; break;
        case 'r': fString += '\r'; break;
        case 't': fString += '\t'; break;
        case 'b': fString += '\b'; break;
        case 'f': fString += '\f'; break;
        case 13: if (At(text, pos) == 10) ++pos; break;
        case 10: break;
        default: fString += static_cast<char>(e); break;
      }
    } else {
      fString += static_cast<char>(b);
      ++pos;
    }
  }
  SetRaw(this, text, start, pos);
}

TPDFHexStr::TPDFHexStr(const std::string& text, int64_t& pos) {
  const int64_t start = pos;
  ++pos;
  SkipPDFWhitespace(text, pos);
  while (InText(text, pos) && At(text, pos) != '>') {
    const uint8_t hi = At(text, pos);
    const uint8_t lo = At(text, pos + 1);
    fBytes += static_cast<char>(HexValue(hi) * 16 + HexValue(lo));
    if (lo == '>') {
      ++pos;
      break;
    }
    pos += 2;
    SkipPDFWhitespace(text, pos);
  }
  if (At(text, pos) == '>') ++pos;
  SetRaw(this, text, start, pos);
}

const std::u16string& TPDFHexStr::GetUStr() const {
  if (!fUStrMade) {
    fUStrMade = true;
    size_t i = 0;
    if (fBytes.size() % 2 == 1) fUStr += static_cast<char16_t>(static_cast<uint8_t>(fBytes[i++]));
    for (; i + 1 < fBytes.size(); i += 2) {
      fUStr += static_cast<char16_t>((static_cast<uint8_t>(fBytes[i]) << 8) | static_cast<uint8_t>(fBytes[i + 1]));
    }
  }
  return fUStr;
}

std::string TPDFHexStr::GetStr() const { return UStrToAnsi(GetUStr()); }

uint32_t TPDFHexStr::GetCode() const {
  if (fBytes.empty()) return 0;
  if (fBytes.size() == 1) return static_cast<uint8_t>(fBytes[0]);
  return (static_cast<uint8_t>(fBytes[0]) << 8) | static_cast<uint8_t>(fBytes[1]);
}

std::u16string TPDFHexStr::ToUString(const std::u16string& prefix) const {
  return TPDFObj::ToUString(prefix) + u" UStrInterpretaion: \"" + GetUStr() + u"\"";
}

TPDFName::TPDFName(const std::string& text, int64_t& pos) {
  const int64_t start = pos;
  ++pos;
  while (InText(text, pos)) {
    const uint8_t b = At(text, pos);
    if (b == '#' && InText(text, pos + 2)) {
      fName += static_cast<char>(HexValue(At(text, pos + 1)) * 16 + HexValue(At(text, pos + 2)));
      pos += 3;
    } else if (IsPDFRegular(b)) {
      fName += static_cast<char>(b);
      ++pos;
    } else {
      break;
    }
  }
  SetRaw(this, text, start, pos);
}

// ---- arrays -----------------------------------------------------------------------

TPDFArray::TPDFArray(const std::string& text, int64_t& pos, int depth) {
  const int64_t start = pos;
  ++pos;
  SkipPDFWhitespace(text, pos);
  while (InText(text, pos) && At(text, pos) != ']' && pos < static_cast<int64_t>(text.size())) {
    fObjs.emplace_back(ParsePDFObject(text, pos, depth));
    SkipPDFWhitespace(text, pos);
  }
  if (At(text, pos) == ']') ++pos;
  SetRaw(this, text, start, pos);
}

std::u16string TPDFArray::ToUString(const std::u16string& prefix) const {
  std::u16string s = TPDFObj::ToUString(prefix) + u" fObjs:";
  for (const auto& o : fObjs) s += u"\n" + (o ? o->ToUString(prefix + u"  ") : u"nil");
  return s;
}

void TPDFArray::Add(TPDFObj* obj) { fObjs.emplace_back(obj); }

TPDFObj* TPDFArray::GetRaw(int32_t i) const {
  if (i < 1 || i > Count()) return nullptr;
  return fObjs[i - 1].get();
}

TPDFObj* TPDFArray::Get(int32_t i) const { return Follow(GetRaw(i)); }

TPDFObj* TPDFArray::Take(int32_t i) {
  if (i < 1 || i > Count()) return nullptr;
  return fObjs[i - 1].release();
}

bool TPDFArray::GetOfKind(int32_t kind, int32_t i, TPDFObj*& obj) const {
  TPDFObj* o = Get(i);
  if (o == nullptr || o->GetKind() != kind) return false;
  obj = o;
  return true;
}

bool TPDFArray::GetInt64(int32_t i, int64_t& value) const {
  TPDFObj* o = nullptr;
  if (!GetOfKind(kPDFInt, i, o)) return false;
  value = static_cast<TPDFInt*>(o)->fValue;
  return true;
}

bool TPDFArray::GetDouble(int32_t i, double& value) const {
  TPDFObj* o = Get(i);
  if (o == nullptr) return false;
  if (o->GetKind() == kPDFReal) value = static_cast<TPDFReal*>(o)->fValue;
  else if (o->GetKind() == kPDFInt) value = static_cast<double>(static_cast<TPDFInt*>(o)->fValue);
  else return false;
  return true;
}

bool TPDFArray::GetName(int32_t i, std::string& name) const {
  TPDFObj* o = nullptr;
  if (!GetOfKind(kPDFName, i, o)) return false;
  name = static_cast<TPDFName*>(o)->fName;
  return true;
}

bool TPDFArray::GetArray(int32_t i, TPDFArray*& array) const {
  TPDFObj* o = nullptr;
  if (!GetOfKind(kPDFArray, i, o)) return false;
  array = static_cast<TPDFArray*>(o);
  return true;
}

bool TPDFArray::GetDict(int32_t i, TPDFDict*& dict) const {
  TPDFObj* o = nullptr;
  if (!GetOfKind(kPDFDict, i, o)) return false;
  dict = static_cast<TPDFDict*>(o);
  return true;
}

bool TPDFArray::GetStream(int32_t i, TPDFStream*& stream) const {
  TPDFObj* o = nullptr;
  if (!GetOfKind(kPDFStream, i, o)) return false;
  stream = static_cast<TPDFStream*>(o);
  return true;
}

// ---- dictionaries ----------------------------------------------------------------

TPDFDict::TPDFDict(const std::string& text, int64_t& pos, int depth) {
  const int64_t start = pos;
  pos += 2;
  for (;;) {
    SkipPDFWhitespace(text, pos);
    if (!InText(text, pos)) break;
    if (At(text, pos) == '>' && At(text, pos + 1) == '>') {
      pos += 2;
      break;
    }
    std::unique_ptr<TPDFObj> key(ParsePDFObject(text, pos, depth));
    std::unique_ptr<TPDFObj> value(ParsePDFObject(text, pos, depth));
    if (key->GetKind() == kPDFName) Put(static_cast<TPDFName*>(key.get())->fName, value.release());
  }
  SetRaw(this, text, start, pos);
}

bool TPDFDict::Find(const std::string& key, int32_t& index) const {
  auto it = std::lower_bound(fKeys.begin(), fKeys.end(), key, KeyLess);
  index = static_cast<int32_t>(it - fKeys.begin());
  return it != fKeys.end() && *it == key;
}

void TPDFDict::Put(const std::string& key, TPDFObj* obj) {
  int32_t index = 0;
  if (Find(key, index)) {
    fValues[index].reset(obj);
  } else {
    fKeys.insert(fKeys.begin() + index, key);
    fValues.insert(fValues.begin() + index, std::unique_ptr<TPDFObj>(obj));
  }
}

bool TPDFDict::Get(const std::string& key, TPDFObj*& obj) const {
  int32_t index = 0;
  if (!Find(key, index)) return false;
  TPDFObj* o = Follow(fValues[index].get());
  if (o == nullptr) return false;
  obj = o;
  return true;
}

bool TPDFDict::GetOfKind(int32_t kind, const std::string& key, TPDFObj*& obj) const {
  TPDFObj* o = nullptr;
  if (!Get(key, o) || o->GetKind() != kind) return false;
  obj = o;
  return true;
}

bool TPDFDict::GetInherited(int32_t kind, const std::string& key, TPDFObj*& obj) const {
  // A Parent chain that loops ends after this many steps.
  const TPDFDict* d = this;
  for (int step = 0; d != nullptr && step < kPDFMaxNesting; ++step) {
    if (d->GetOfKind(kind, key, obj)) return true;
    TPDFDict* parent = nullptr;
    if (!d->GetDict("Parent", parent) || parent == d) return false;
    d = parent;
  }
  return false;
}

bool TPDFDict::GetInt64(const std::string& key, int64_t& value) const {
  TPDFObj* o = nullptr;
  if (!Get(key, o)) return false;
  if (o->GetKind() == kPDFInt) value = static_cast<TPDFInt*>(o)->fValue;
  else if (o->GetKind() == kPDFReal) {
    const double d = static_cast<TPDFReal*>(o)->fValue;
    if (!(d > -9.2e18 && d < 9.2e18)) return false;
    value = static_cast<int64_t>(d);
  } else return false;
  return true;
}

bool TPDFDict::GetInt32(const std::string& key, int32_t& value) const {
  int64_t v = 0;
  if (!GetInt64(key, v)) return false;
  value = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v)));
  return true;
}

bool TPDFDict::GetDouble(const std::string& key, double& value) const {
  TPDFObj* o = nullptr;
  if (!Get(key, o)) return false;
  if (o->GetKind() == kPDFReal) value = static_cast<TPDFReal*>(o)->fValue;
  else if (o->GetKind() == kPDFInt) value = static_cast<double>(static_cast<TPDFInt*>(o)->fValue);
  else return false;
  return true;
}

bool TPDFDict::GetString(const std::string& key, std::string& value) const {
  TPDFObj* o = nullptr;
  if (!GetOfKind(kPDFStr, key, o)) return false;
  value = static_cast<TPDFStr*>(o)->fString;
  return true;
}

bool TPDFDict::GetName(const std::string& key, std::string& value) const {
  TPDFObj* o = nullptr;
  if (!GetOfKind(kPDFName, key, o)) return false;
  value = static_cast<TPDFName*>(o)->fName;
  return true;
}

bool TPDFDict::GetArray(const std::string& key, TPDFArray*& array) const {
  TPDFObj* o = nullptr;
  if (!GetOfKind(kPDFArray, key, o)) return false;
  array = static_cast<TPDFArray*>(o);
  return true;
}

bool TPDFDict::GetDict(const std::string& key, TPDFDict*& dict) const {
  TPDFObj* o = nullptr;
  if (!GetOfKind(kPDFDict, key, o)) return false;
  dict = static_cast<TPDFDict*>(o);
  return true;
}

bool TPDFDict::GetStream(const std::string& key, TPDFStream*& stream) const {
  TPDFObj* o = nullptr;
  if (!GetOfKind(kPDFStream, key, o)) return false;
  stream = static_cast<TPDFStream*>(o);
  return true;
}

// ---- streams ----------------------------------------------------------------------

TPDFStream::TPDFStream(const std::string& text, int64_t& pos, TPDFDict* dict) {
  const int64_t start = dict != nullptr ? dict->fStartPos : pos;
  fStreamDict.reset(dict != nullptr ? dict : new TPDFDict(text, pos));
  int64_t length = 0;
  if (fStreamDict->GetInt64("Length", length) && length > 0) {
    SkipPDFWhitespace(text, pos);
    if (StartsAt(text, pos, "stream")) {
      pos += 6;
      if (At(text, pos) == 13) ++pos;
      if (At(text, pos) == 10) ++pos;
      const int64_t avail = std::max<int64_t>(0, static_cast<int64_t>(text.size()) - (pos - 1));
      fData = text.substr(pos - 1, static_cast<size_t>(std::min(length, avail)));
    }
    ReadFilterNames();
  }
  SetRaw(this, text, start, pos);
}

void TPDFStream::ReadFilterNames() {
  fFilters.clear();
  TPDFObj* f = nullptr;
  if (!fStreamDict->Get("Filter", f) && !fStreamDict->Get("F", f)) return;
  if (f->GetKind() == kPDFName) {
    fFilters.push_back(static_cast<TPDFName*>(f)->fName);
  } else if (f->GetKind() == kPDFArray) {
    auto* a = static_cast<TPDFArray*>(f);
    for (int32_t i = 1; i <= a->Count(); ++i) {
      std::string name;
      if (a->GetName(i, name)) fFilters.push_back(name);
    }
  }
}

std::u16string TPDFStream::ToUString(const std::u16string& prefix) const {
  static const char kHex[] = "0123456789ABCDEF";
  std::string hex;
  for (size_t i = 0; i < fData.size(); ++i) {
    const uint8_t b = static_cast<uint8_t>(fData[i]);
    hex += kHex[b >> 4];
    hex += kHex[b & 15];
    if (i % 40 == 39) hex += '\n';
  }
  return TPDFObj::ToUString(prefix) + u" fStreamDict: " + fStreamDict->ToUString(u"") + u" Raw Bytes: " +
         AnsiToUStr(hex);
}

int32_t ImageComponentCount(const std::string& name) {
  if (name == "DeviceGray" || name == "CalGray") return 1;
  if (name == "DeviceCMYK") return 4;
  return 3;
}
