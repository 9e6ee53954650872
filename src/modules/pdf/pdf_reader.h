#pragma once
// Opens one PDF file, reads its cross-reference sections and fetches objects
// by number on demand; prepares one page at a time for text extraction.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/obj.h"

class TFile;
class TPDFObj;
class TPDFArray;
class TPDFDict;
class TPDFStream;
class TProtoPDFManager;
class TQuorvaPic;

// Error codes of an open.
enum EPDFOpenError : int32_t {
  kPDFNoError = 0,
  kPDFBadHeader = 1,
  kPDFBadTrailer = 2,
  kPDFEncrypted = 3,
  kPDFBadXRef = 4,
  kPDFNoCatalog = 5,
  kPDFNoPages = 6,
};

// Object numbers above this are refused (the format's own limit).
constexpr int64_t kPDFMaxObjectNumber = 8388607;

class TPDFFileReader : public TObj {
 public:
  explicit TPDFFileReader(TFile* file);
  ~TPDFFileReader() override;
  std::string ClassName() const override { return "TPDFFileReader"; }
  std::u16string ToUString(const std::u16string& prefix) const override;

  std::string ReadFileText(int64_t offset, int64_t count);
  TPDFObj* GetObject(int64_t number);
  bool GetDictObject(int64_t number, TPDFDict*& dict);
  bool GetStreamObject(int64_t number, TPDFStream*& stream);
  bool PreparePage(int32_t pageNum, TProtoPDFManager* extractor);
  bool GetXObjectNumber(const std::string& name, int32_t& number);
  bool GetImageFromObject(int32_t number, TQuorvaPic*& picture);
  bool GetPageFont(const std::string& name, TPDFDict*& dict);
  void ReadPageContents(int32_t pageNum, TProtoPDFManager* extractor);
  // Content interpretation: tokens to operands and operators.
  void ParseContent(const std::string& text, TProtoPDFManager* extractor);
  bool FindOperator(const std::string& token, int32_t& code) const;

  int32_t fError = kPDFNoError;
  int16_t fPDFVersion = 0;
  int64_t fFileSize = 0;
  int32_t fNumPages = 0;
  int64_t fNextXRefOffset = 0;
  int64_t fCatalogIndex = 0;
  TPDFDict* fCatalog = nullptr;
  TPDFDict* fPageTree = nullptr;
  TFile* fSourceFile = nullptr;
  // Object number to file offset, or 0x80000000 + stream × 10000 + index + 1.
  std::unordered_map<uint32_t, uint32_t> fObjectPtrs;
  std::unordered_map<uint32_t, uint32_t> fObjectLengths;
  uint32_t fMaxObjNum = 0;
  std::unordered_map<uint32_t, std::unique_ptr<TPDFObj>> fIndirectObjs;
  // The parsed objects of each object stream read so far, by stream number.
  std::unordered_map<uint32_t, std::unique_ptr<TPDFArray>> fObjStreams;
  std::vector<TPDFDict*> fPageDicts;  // owned by the cache
  std::vector<std::string> fOperators;
  TPDFDict* fCurPageDict = nullptr;
  TPDFDict* fCurResources = nullptr;
  TPDFDict* fCurFonts = nullptr;
  bool fLinearized = false;

 private:
  void ReadXRefSection(std::set<uint32_t>& sections);
  void ReadXRefTable(const std::string& text, std::set<uint32_t>& sections);
  void ReadXRefStream(TPDFStream* stream, std::set<uint32_t>& sections);
  void StoreOffset(int64_t number, uint32_t value, std::set<uint32_t>& sections, bool isOffset);
  bool CollectPages(TPDFDict* pages, int depth, std::set<const TPDFDict*>& seen);
  TPDFObj* ParseObjectText(const std::string& text);

  std::set<int64_t> fSectionsRead;
  std::set<uint32_t> fFetching;  // objects being fetched, so that a loop ends
};

TPDFFileReader* GetCurrentPDFReader();
