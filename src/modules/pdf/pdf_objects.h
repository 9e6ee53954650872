#pragma once
// The objects of a PDF file and the one parser that reads them from bytes.
// Positions are 1-based and advance past what was read; the parser never
// fails: malformed input gives null objects, empty strings or zeros.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/obj.h"

enum EPDFKind : int32_t {
  kPDFNull = 0,
  kPDFIndirect = 1,
  kPDFBool = 2,
  kPDFInt = 3,
  kPDFReal = 4,
  kPDFStr = 5,
  kPDFHexStr = 6,
  kPDFName = 7,
  kPDFArray = 8,
  kPDFDict = 9,
  kPDFStream = 10,
};

// Arrays and dictionaries nested deeper than this are read as null objects,
// so a hostile file cannot exhaust the stack.
constexpr int kPDFMaxNesting = 64;

bool IsPDFWhitespace(uint8_t b);
bool IsPDFDelimiter(uint8_t b);
bool IsPDFRegular(uint8_t b);

class TPDFArray;
class TPDFDict;
class TPDFStream;

class TPDFObj : public TObj {
 public:
  TPDFObj() = default;
  // A null object: skips to the next whitespace or delimiter, at least one byte.
  TPDFObj(const std::string& text, int64_t& pos);
  virtual int32_t GetKind() const { return kPDFNull; }
  std::string ClassName() const override { return "TPDFObj"; }
  std::u16string ToUString(const std::u16string& prefix) const override;

  int32_t fStartPos = 0;
  std::string fRawStr;
};

class TPDFIndirectObj : public TPDFObj {
 public:
  TPDFIndirectObj(const std::string& text, int64_t& pos);
  int32_t GetKind() const override { return kPDFIndirect; }
  std::string ClassName() const override { return "TPDFIndirectObj"; }
  // The named object from the current reader; nil when it has none.
  TPDFObj* Resolve() const;
  int32_t fObjNum = 0;
};

class TPDFBool : public TPDFObj {
 public:
  TPDFBool(const std::string& text, int64_t& pos);
  int32_t GetKind() const override { return kPDFBool; }
  bool fValue = false;
};

class TPDFInt : public TPDFObj {
 public:
  TPDFInt(const std::string& text, int64_t& pos);
  explicit TPDFInt(int64_t value) : fValue(value) {}
  int32_t GetKind() const override { return kPDFInt; }
  int64_t fValue = 0;
};

class TPDFReal : public TPDFObj {
 public:
  TPDFReal(const std::string& text, int64_t& pos);
  int32_t GetKind() const override { return kPDFReal; }
  double fValue = 0;
};

class TPDFStr : public TPDFObj {
 public:
  TPDFStr(const std::string& text, int64_t& pos);
  int32_t GetKind() const override { return kPDFStr; }
  std::string fString;
};

class TPDFHexStr : public TPDFObj {
 public:
  TPDFHexStr(const std::string& text, int64_t& pos);
  int32_t GetKind() const override { return kPDFHexStr; }
  std::u16string ToUString(const std::u16string& prefix) const override;
  // The bytes as big-endian UTF-16; an odd count makes the first byte a unit alone.
  const std::u16string& GetUStr() const;
  std::string GetStr() const;  // UTF-8
  uint32_t GetCode() const;
  std::string fBytes;
  mutable std::u16string fUStr;
  mutable bool fUStrMade = false;
};

class TPDFName : public TPDFObj {
 public:
  TPDFName(const std::string& text, int64_t& pos);
  int32_t GetKind() const override { return kPDFName; }
  std::string fName;
};

class TPDFArray : public TPDFObj {
 public:
  TPDFArray() = default;
  TPDFArray(const std::string& text, int64_t& pos, int depth = 0);
  int32_t GetKind() const override { return kPDFArray; }
  std::u16string ToUString(const std::u16string& prefix) const override;

  int32_t Count() const { return static_cast<int32_t>(fObjs.size()); }
  void Add(TPDFObj* obj);
  // 1-based; a reference is answered by the object it names.
  TPDFObj* Get(int32_t i) const;
  // The item itself, references not followed.
  TPDFObj* GetRaw(int32_t i) const;
  bool GetOfKind(int32_t kind, int32_t i, TPDFObj*& obj) const;
  bool GetInt64(int32_t i, int64_t& value) const;
  bool GetDouble(int32_t i, double& value) const;
  bool GetName(int32_t i, std::string& name) const;
  bool GetArray(int32_t i, TPDFArray*& array) const;
  bool GetDict(int32_t i, TPDFDict*& dict) const;
  bool GetStream(int32_t i, TPDFStream*& stream) const;
  // Takes item i out without freeing it (the slot stays, empty).
  TPDFObj* Take(int32_t i);

  std::vector<std::unique_ptr<TPDFObj>> fObjs;
};

class TPDFDict : public TPDFObj {
 public:
  TPDFDict() = default;
  TPDFDict(const std::string& text, int64_t& pos, int depth = 0);
  int32_t GetKind() const override { return kPDFDict; }

  // index is 0-based: the key's place, or where it would be inserted.
  bool Find(const std::string& key, int32_t& index) const;
  void Put(const std::string& key, TPDFObj* obj);
  bool Get(const std::string& key, TPDFObj*& obj) const;
  bool GetOfKind(int32_t kind, const std::string& key, TPDFObj*& obj) const;
  // Looks through Parent when the key is missing (a bounded number of steps).
  bool GetInherited(int32_t kind, const std::string& key, TPDFObj*& obj) const;
  bool GetInt64(const std::string& key, int64_t& value) const;
  bool GetInt32(const std::string& key, int32_t& value) const;
  bool GetDouble(const std::string& key, double& value) const;
  bool GetString(const std::string& key, std::string& value) const;
  bool GetName(const std::string& key, std::string& value) const;
  bool GetArray(const std::string& key, TPDFArray*& array) const;
  bool GetDict(const std::string& key, TPDFDict*& dict) const;
  bool GetStream(const std::string& key, TPDFStream*& stream) const;

  std::vector<std::string> fKeys;
  std::vector<std::unique_ptr<TPDFObj>> fValues;
  // Font attributes made once for a font dictionary and freed with it.
  std::unique_ptr<TObj> fFontAttributes;
};

class TQuorvaPic;

class TPDFStream : public TPDFObj {
 public:
  TPDFStream() : fStreamDict(std::make_unique<TPDFDict>()) {}
  // dict is taken over; nil parses it here.
  TPDFStream(const std::string& text, int64_t& pos, TPDFDict* dict);
  int32_t GetKind() const override { return kPDFStream; }
  std::u16string ToUString(const std::u16string& prefix) const override;

  void ReadFilterNames();
  // Applies the filters in order, in place, once.
  void ApplyFilters();
  std::string GetDecodedText();
  // The caller owns the picture.
  bool GetImage(TQuorvaPic*& picture);
  // From an inline image; pos is just past BI and ends past EI.
  void CreateInlineImage(const std::string& text, int64_t& pos);

  std::unique_ptr<TPDFDict> fStreamDict;
  std::vector<std::string> fFilters;
  std::string fData;
};

TPDFObj* ParsePDFObject(const std::string& text, int64_t& pos, int depth = 0);
void SkipPDFWhitespace(const std::string& text, int64_t& pos);
bool SkipPDFComment(const std::string& text, int64_t& pos);

// Number of colour components of an image colour space name.
int32_t ImageComponentCount(const std::string& name);

// Upper bound of the bytes one stream may inflate to.
void SetPDFInflateLimit(int64_t bytes);
int64_t GetPDFInflateLimit();
