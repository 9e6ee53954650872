#include "foundation/record.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unordered_set>

#include "foundation/text_convert.h"

// ---- TRecord -----------------------------------------------------------------

TRecord* TRecord::Clone() const { return nullptr; }

void TRecord::ReadFromBufferVersion(TByteBuffer* buffer, int32_t, int32_t& pos, bool swap) {
  ReadFromBuffer(buffer, pos, swap);
}

void TRecord::ReadFromBuffer(TByteBuffer*, int32_t&, bool) {}

void TRecord::WriteToBuffer(TByteBuffer*, int32_t&, bool) const {}

void TRecord::WriteToBufferVersion(TByteBuffer* buffer, int32_t, int32_t& pos, bool swap) const {
  WriteToBuffer(buffer, pos, swap);
}

void TRecord::CalcFlattenedSize() {
  int32_t pos = 0;
  WriteToBuffer(nullptr, pos, false);
  if (pos == 0) ReadFromBuffer(nullptr, pos, false);
  fFlattenedSize = pos;
}

int32_t TRecord::GetFlattenedSize() {
  if (fFlattenedSize == -1) CalcFlattenedSize();
  return fFlattenedSize;
}

int32_t TRecord::GetFlattenedSizeForVersion(int32_t version) {
  int32_t pos = 0;
  ReadFromBufferVersion(nullptr, version, pos, false);
  if (pos == 0) WriteToBufferVersion(nullptr, version, pos, false);
  return pos;
}

// ---- TCachedObj ----------------------------------------------------------------

TCachedObj::~TCachedObj() {
  if (fOwningCache != nullptr) {
    TObj* cache = fOwningCache;
    fOwningCache = nullptr;
    cache->HandleActionResponseWithObject(knClearData, this);
  }
}

void TCachedObj::FreeIfNotCached() {
  if (fOwningCache == nullptr) delete this;
}

// ---- Boxes ---------------------------------------------------------------------

std::u16string TWrapObj::ToUString(const std::u16string& prefix) const {
  return TObj::ToUString(prefix) + ObjectToUString(fVal, prefix + u"\tfVal: ");
}

TWrapObj* WrapObject(TObj* obj) { return new TWrapObj(obj); }

// ---- TDataArray ----------------------------------------------------------------

namespace {

struct TItemMaker {
  TObj* operator()(int32_t v) const { return new TWrapInt(v); }
  TObj* operator()(bool v) const { return new TWrapBool(v); }
  TObj* operator()(double v) const { return new TWrapFloat(v); }
  TObj* operator()(int64_t v) const { return new TWrapInt64(v); }
  TObj* operator()(const std::string& v) const { return new TWrapStr(v); }
  TObj* operator()(const std::u16string& v) const { return new TWrapStr(UStrToAnsi(v)); }
  TObj* operator()(TObj* v) const { return v; }
  // Characters, raw pointers and classes cannot be kept.
  TObj* operator()(char16_t) const { return nullptr; }
  TObj* operator()(void*) const { return nullptr; }
  TObj* operator()(const std::type_info*) const { return nullptr; }
};

std::u16string AsciiU16(const std::string& s) { return std::u16string(s.begin(), s.end()); }

}  // namespace

TDataArray::TDataArray(const TActionArgs& args) {
  fItems.reserve(args.size());
  for (const TActionArg& arg : args) fItems.push_back(std::visit(TItemMaker{}, arg));
}

TDataArray::~TDataArray() {
  // An object passed twice is still released once, and the shared true marker
  // is never released.
  std::unordered_set<TObj*> freed;
  for (TObj* item : fItems) {
    if (item == nullptr || item == gObjectTrue || !freed.insert(item).second) continue;
    delete item;
  }
}

bool TDataArray::MatchesClasses(std::initializer_list<TClassTest> classes) const {
  if (fItems.size() < classes.size()) return false;
  for (size_t i = classes.size(); i-- > 0;) {
    const TObj* item = fItems[i];
    if (auto* wrapped = dynamic_cast<const TWrapObj*>(item)) item = wrapped->fVal;
    if (!classes.begin()[i](item)) return false;
  }
  return true;
}

int32_t TDataArray::GetInt(int32_t index) const {
  if (index < 1 || index > Count()) return 0;
  auto* box = dynamic_cast<const TWrapInt*>(fItems[index - 1]);
  return box != nullptr ? box->fVal : 0;
}

TObj* TDataArray::GetObject(int32_t index) const {
  if (index < 1 || index > Count()) return nullptr;
  TObj* item = fItems[index - 1];
  if (auto* wrapped = dynamic_cast<TWrapObj*>(item)) return wrapped->fVal;
  return item;
}

TActionArgs TDataArray::ToArgumentList() const {
  TActionArgs args;
  args.reserve(fItems.size());
  for (TObj* item : fItems) {
    if (item == nullptr) {
      args.emplace_back(static_cast<void*>(nullptr));
    } else if (auto* o = dynamic_cast<TWrapObj*>(item)) {
      args.emplace_back(o->fVal);
    } else if (auto* b = dynamic_cast<TWrapBool*>(item)) {
      args.emplace_back(b->fVal);
    } else if (auto* i = dynamic_cast<TWrapInt*>(item)) {
      args.emplace_back(i->fVal);
    } else if (auto* l = dynamic_cast<TWrapInt64*>(item)) {
      args.emplace_back(l->fVal);
    } else if (auto* f = dynamic_cast<TWrapFloat*>(item)) {
      args.emplace_back(static_cast<double>(f->fVal));
    } else if (auto* s = dynamic_cast<TWrapStr*>(item)) {
      args.emplace_back(s->fVal);
    } else {
      args.emplace_back(item);
    }
  }
  return args;
}

std::u16string TDataArray::ToUString(const std::u16string& prefix) const {
  std::u16string out = TObj::ToUString(prefix) + u" LENGTH: " + AsciiU16(std::to_string(Count()));
  for (size_t i = 0; i < fItems.size(); ++i) {
    const TObj* item = fItems[i];
    std::u16string value;
    if (item == nullptr) {
      value = u"NIL";
    } else if (auto* b = dynamic_cast<const TWrapBool*>(item)) {
      value = b->fVal ? u"TRUE" : u"FALSE";
    } else if (auto* n = dynamic_cast<const TWrapInt*>(item)) {
      value = AsciiU16(std::to_string(n->fVal));
    } else if (auto* l = dynamic_cast<const TWrapInt64*>(item)) {
      value = AsciiU16(std::to_string(l->fVal));
    } else if (auto* f = dynamic_cast<const TWrapFloat*>(item)) {
      char buf[64];
      std::snprintf(buf, sizeof buf, "%.14LE", f->fVal);
      value = AsciiU16(buf);
    } else if (auto* s = dynamic_cast<const TWrapStr*>(item)) {
      value = AnsiToUStr(s->fVal);
    } else {
      value = item->ToUStringNoPrefix();
    }
    out += prefix + u"\t" + AsciiU16(std::to_string(i)) + u": " + value + u"\r";
  }
  return out;
}

// ---- Raw memory ----------------------------------------------------------------

void* AllocNamedBlock(size_t size, bool& failed, const char*) {
  void* block = std::malloc(size == 0 ? 1 : size);
  failed = block == nullptr;
  return block;
}

void FreeNamedBlock(void*& block, const char*) {
  if (block != nullptr) {
    std::free(block);
    block = nullptr;
  }
}

void BlockMove(const void* source, void* destination, size_t count) {
  if (count > 0) std::memmove(destination, source, count);
}
