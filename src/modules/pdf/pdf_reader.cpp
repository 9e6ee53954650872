#include "modules/pdf/pdf_reader.h"

#include <algorithm>
#include <cctype>

#include "foundation/text_convert.h"
#include "modules/pdf/pdf_manager.h"
#include "modules/pdf/pdf_objects.h"
#include "modules/pdf/pdf_page.h"
#include "platform/files/file.h"

namespace {

TPDFFileReader* gCurrentReader = nullptr;

constexpr uint32_t kCompressedFlag = 0x80000000u;

// Digits after skipping non-digits from index i; -1 when there are none.
int64_t NumberAfter(const std::string& text, size_t i) {
  while (i < text.size() && !std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
  if (i >= text.size()) return -1;
  int64_t v = 0;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
    if (v < (int64_t{1} << 40)) v = v * 10 + (text[i] - '0');
    ++i;
  }
  return v;
}

std::string TrimPDF(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && IsPDFWhitespace(static_cast<uint8_t>(s[a]))) ++a;
  while (b > a && IsPDFWhitespace(static_cast<uint8_t>(s[b - 1]))) --b;
  return s.substr(a, b - a);
}

// The text between the first "obj" and the last "endobj", trimmed.
std::string ObjectBody(const std::string& text) {
  const size_t o = text.find("obj");
  const size_t e = text.rfind("endobj");
  if (o == std::string::npos || e == std::string::npos || e < o + 3) return TrimPDF(text);
  return TrimPDF(text.substr(o + 3, e - o - 3));
}

bool StartsNoCase(const std::string& s, const char* lit) {
  for (size_t i = 0; lit[i] != 0; ++i) {
    if (i >= s.size() || std::tolower(static_cast<unsigned char>(s[i])) != std::tolower(static_cast<unsigned char>(lit[i]))) {
      return false;
    }
  }
  return true;
}

uint32_t NextSection(const std::set<uint32_t>& sections, uint32_t offset, uint32_t fallback) {
  auto it = sections.upper_bound(offset);
  return it == sections.end() ? fallback : *it;
}

const char* const kOperatorNames[] = {
    "\"", "'",  "B",  "B*", "BDC", "BI", "BMC", "BT", "BX", "CS", "DP", "Do", "EI", "EMC", "ET",
    "EX", "F",  "G",  "ID", "J",   "K",  "M",   "MP", "Q",  "RG", "S",  "SC", "SCN", "T*", "TD",
    "TJ", "TL", "Tc", "Td", "Tf",  "Tj", "Tm",  "Tr", "Ts", "Tw", "Tz", "W",  "W*", "b",  "b*",
    "c",  "cm", "cs", "d",  "d0",  "d1", "f",   "f*", "g",  "gs", "h",  "i",  "j",  "k",  "l",
    "m",  "n",  "q",  "re", "rg",  "ri", "s",   "sc", "scn", "sh", "v", "w",  "y"};

}  // namespace

TPDFFileReader* GetCurrentPDFReader() { return gCurrentReader; }

TPDFFileReader::TPDFFileReader(TFile* file) : fSourceFile(file) {
  gCurrentReader = this;
  std::set<uint32_t> sections;
  bool error = false;
  fFileSize = file != nullptr ? GetTFileSize(file, error) : 0;
  // Offsets are 32-bit with the top bit marking compressed objects.
  if (file == nullptr || error || fFileSize <= 0 || fFileSize >= 0x7fffffff) {
    fError = kPDFBadHeader;
    return;
  }
  const std::string head = ReadFileText(0, 500);
  if (!StartsNoCase(head, "%PDF-")) {
    fError = kPDFBadHeader;
    return;
  }
  {
    size_t i = 5;
    while (i < head.size() && !std::isdigit(static_cast<unsigned char>(head[i]))) ++i;
    int64_t major = 0, minor = 0;
    while (i < head.size() && std::isdigit(static_cast<unsigned char>(head[i])) && major < 1000) major = major * 10 + (head[i++] - '0');
    while (i < head.size() && !std::isdigit(static_cast<unsigned char>(head[i]))) ++i;
    while (i < head.size() && std::isdigit(static_cast<unsigned char>(head[i])) && minor < 1000) minor = minor * 10 + (head[i++] - '0');
    const int64_t v = major * 10 + minor;
    if (!((v >= 10 && v <= 17) || v == 20)) {
      fError = kPDFBadHeader;
      return;
    }
    fPDFVersion = static_cast<int16_t>(v);
  }
  fLinearized = head.find("/Linearized") != std::string::npos;

  const std::string tail = ReadFileText(std::max<int64_t>(0, fFileSize - 50), 50);
  const size_t sx = tail.find("startxref");
  if (tail.find("%%EOF") == std::string::npos || sx == std::string::npos) {
    fError = kPDFBadTrailer;
    return;
  }
  {
    size_t i = sx + 9;
    while (i < tail.size() && IsPDFWhitespace(static_cast<uint8_t>(tail[i]))) ++i;
    int64_t v = 0;
    const size_t d = i;
    while (i < tail.size() && std::isdigit(static_cast<unsigned char>(tail[i])) && v < fFileSize) v = v * 10 + (tail[i++] - '0');
    if (i == d || v == 0 || v > fFileSize - 50) {
      fError = kPDFBadTrailer;
      return;
    }
    fNextXRefOffset = v;
  }
  sections.insert(static_cast<uint32_t>(fNextXRefOffset));
  sections.insert(static_cast<uint32_t>(fFileSize));

  while (fError == 0 && fNextXRefOffset != 0) ReadXRefSection(sections);
  if (fError != 0) return;

  for (const auto& [number, value] : fObjectPtrs) {
    if ((value & kCompressedFlag) == 0 && sections.count(value) != 0) {
      fObjectLengths[number] = NextSection(sections, value, value) - value;
    }
  }
  if (!GetDictObject(fCatalogIndex, fCatalog)) {
    fError = kPDFNoCatalog;
    return;
  }
  std::set<const TPDFDict*> seen;
  if (!fCatalog->GetDict("Pages", fPageTree) || !CollectPages(fPageTree, 0, seen) || fPageDicts.empty()) {
    fPageDicts.clear();
    fError = kPDFNoPages;
    return;
  }
  fNumPages = static_cast<int32_t>(fPageDicts.size());
  fOperators.assign(std::begin(kOperatorNames), std::end(kOperatorNames));
}

TPDFFileReader::~TPDFFileReader() {
  if (gCurrentReader == this) gCurrentReader = nullptr;
}

std::string TPDFFileReader::ReadFileText(int64_t offset, int64_t count) {
  if (fSourceFile == nullptr || offset < 0 || count <= 0 || offset >= fFileSize) return std::string();
  count = std::min(count, fFileSize - offset);
  std::string text(static_cast<size_t>(count), '\0');
  int64_t got = 0;
  if (!fSourceFile->PosReadUpToOK(text.data(), offset, count, &got, false)) return std::string();
  text.resize(static_cast<size_t>(std::max<int64_t>(got, 0)));
  return text;
}

void TPDFFileReader::StoreOffset(int64_t number, uint32_t value, std::set<uint32_t>& sections, bool isOffset) {
  if (number <= 0 || number > kPDFMaxObjectNumber) return;
  const auto n = static_cast<uint32_t>(number);
  if (fObjectPtrs.count(n) != 0) return;
  if (isOffset && (value == 0 || value >= fFileSize)) return;
  fObjectPtrs[n] = value;
  fMaxObjNum = std::max(fMaxObjNum, n);
  if (isOffset) sections.insert(value);
}

void TPDFFileReader::ReadXRefSection(std::set<uint32_t>& sections) {
  const int64_t offset = fNextXRefOffset;
  fSectionsRead.insert(offset);
  const uint32_t end = NextSection(sections, static_cast<uint32_t>(offset), static_cast<uint32_t>(fFileSize));
  std::string text = ReadFileText(offset, static_cast<int64_t>(end) - offset);
  if (fCatalogIndex == 0) {
    if (text.find("/Encrypt") != std::string::npos) {
      fError = kPDFEncrypted;
      return;
    }
    const size_t r = text.find("/Root ");
    if (r != std::string::npos) fCatalogIndex = std::max<int64_t>(0, NumberAfter(text, r + 6));
    if (fCatalogIndex == 0) {
      fError = kPDFNoCatalog;
      return;
    }
  }
  const size_t prev = text.find("/Prev ");
  fNextXRefOffset = 0;
  if (prev != std::string::npos) {
    const int64_t p = NumberAfter(text, prev + 6);
    // A chain that returns to a section already read, or leaves the file, ends here.
    if (p > 0 && p < fFileSize && fSectionsRead.count(p) == 0) {
      fNextXRefOffset = p;
      sections.insert(static_cast<uint32_t>(p));
    }
  }
  if (StartsNoCase(text, "xref")) {
    const size_t t = text.find("<<");
    ReadXRefTable(t == std::string::npos ? text : text.substr(0, t), sections);
    return;
  }
  if (text.find("/XRef") == std::string::npos) {
    fError = kPDFBadXRef;
    return;
  }
  const size_t o = text.find("obj");
  if (o == std::string::npos) {
    fError = kPDFBadXRef;
    return;
  }
  text.erase(0, o + 3);
  const size_t e = text.find("endobj");
  if (e == std::string::npos) {
    fError = kPDFBadXRef;
    return;
  }
  text = TrimPDF(text.substr(0, e));
  int64_t pos = 1;
  TPDFStream stream(text, pos, nullptr);
  ReadXRefStream(&stream, sections);
}

void TPDFFileReader::ReadXRefTable(const std::string& text, std::set<uint32_t>& sections) {
  const int64_t len = static_cast<int64_t>(text.size());
  int64_t pos = 0;  // 0-based here
  auto number = [&](int64_t& v) {
    while (pos < len && !std::isdigit(static_cast<unsigned char>(text[pos]))) ++pos;
    v = 0;
    while (pos < len && std::isdigit(static_cast<unsigned char>(text[pos]))) {
      if (v < (int64_t{1} << 40)) v = v * 10 + (text[pos] - '0');
      ++pos;
    }
  };
  while (pos + 1 <= len - 20) {
    int64_t first = 0, count = 0;
    number(first);
    number(count);
    while (pos < len && !std::isdigit(static_cast<unsigned char>(text[pos]))) ++pos;
    // The count comes from the file: no more entries than the text holds.
    count = std::min(count, (len - pos) / 20);
    if (count <= 0) {
      if (pos >= len) break;
      continue;
    }
    if (first == 0) {
      pos += 20;
      first = 1;
      --count;
    }
    for (int64_t k = 0; k < count; ++k, pos += 20) {
      const int64_t n = first + k;
      if (n > kPDFMaxObjectNumber) break;
      if (fObjectPtrs.count(static_cast<uint32_t>(n)) == 0 && text[pos + 17] == 'n') {
        int64_t p = pos;
        int64_t off = 0;
        while (p < pos + 10 && std::isdigit(static_cast<unsigned char>(text[p]))) off = off * 10 + (text[p++] - '0');
        StoreOffset(n, static_cast<uint32_t>(off), sections, true);
      }
    }
  }
}

void TPDFFileReader::ReadXRefStream(TPDFStream* stream, std::set<uint32_t>& sections) {
  const std::string data = stream->GetDecodedText();
  TPDFArray* w = nullptr;
  int64_t w1 = 0, w2 = 0, w3 = 0;
  if (!stream->fStreamDict->GetArray("W", w) || !w->GetInt64(1, w1) || !w->GetInt64(2, w2) || !w->GetInt64(3, w3)) {
    return;
  }
  if (w1 < 0 || w2 < 0 || w3 < 0 || w1 > 8 || w2 > 8 || w3 > 8) return;
  const int64_t entry = w1 + w2 + w3;
  std::vector<std::pair<int64_t, int64_t>> subsections;
  TPDFArray* index = nullptr;
  int64_t size = 0;
  if (stream->fStreamDict->GetArray("Index", index)) {
    for (int32_t i = 1; i + 1 <= index->Count(); i += 2) {
      int64_t a = 0, b = 0;
      if (!index->GetInt64(i, a) || !index->GetInt64(i + 1, b)) break;
      subsections.emplace_back(a, b);
    }
  } else if (stream->fStreamDict->GetInt64("Size", size)) {
    subsections.emplace_back(0, size);
  }
  size_t pos = 0;
  auto field = [&](int64_t width) {
    uint64_t v = 0;
    for (int64_t k = 0; k < width; ++k) v = (v << 8) | static_cast<uint8_t>(data[pos++]);
    return v;
  };
  for (const auto& [first, countGiven] : subsections) {
    // Counts come from the file: check them in 64 bits against the data that
    // holds their entries before walking them.
    if (first < 0 || countGiven <= 0 || first > kPDFMaxObjectNumber) continue;
    const int64_t avail = entry > 0 ? static_cast<int64_t>(data.size() - pos) / entry : 0;
    const int64_t count = std::min(countGiven, avail);
    for (int64_t k = 0; k < count; ++k) {
      const int64_t n = first + k;
      const uint64_t type = w1 == 0 ? 1 : field(w1);
      const uint64_t f2 = field(w2);
      const uint64_t f3 = field(w3);
      if (n <= 0 || n > kPDFMaxObjectNumber || fObjectPtrs.count(static_cast<uint32_t>(n)) != 0) continue;
      if (type == 1) {
        if (f2 < static_cast<uint64_t>(fFileSize)) StoreOffset(n, static_cast<uint32_t>(f2), sections, true);
      } else if (type == 2) {
        if (f2 <= 200000 && f3 < 10000) {
          StoreOffset(n, kCompressedFlag + static_cast<uint32_t>(f2 * 10000 + f3 + 1), sections, false);
        }
      }
    }
  }
}

TPDFObj* TPDFFileReader::ParseObjectText(const std::string& text) {
  int64_t pos = 1;
  return ParsePDFObject(text, pos);
}

TPDFObj* TPDFFileReader::GetObject(int64_t number) {
  if (number <= 0 || number > fMaxObjNum) return nullptr;
  const auto n = static_cast<uint32_t>(number);
  auto cached = fIndirectObjs.find(n);
  if (cached != fIndirectObjs.end()) {
    TPDFObj* o = cached->second.get();
    if (o != nullptr && o->GetKind() == kPDFIndirect) {
      if (fFetching.count(n) != 0) return nullptr;
      fFetching.insert(n);
      TPDFObj* target = static_cast<TPDFIndirectObj*>(o)->Resolve();
      fFetching.erase(n);
      return target;
    }
    return o;
  }
  // An object whose text refers back to itself while it is read (a stream
  // length inside its own object stream, say) is not available.
  if (fFetching.count(n) != 0) return nullptr;
  fFetching.insert(n);
  TPDFObj* answer = nullptr;
  const auto ptr = fObjectPtrs.find(n);
  const uint32_t entry = ptr == fObjectPtrs.end() ? 0 : ptr->second;
  if ((entry & kCompressedFlag) == 0) {
    const auto len = fObjectLengths.find(n);
    const std::string text = ReadFileText(entry, len == fObjectLengths.end() ? 0 : len->second);
    answer = ParseObjectText(ObjectBody(text));
    fIndirectObjs[n].reset(answer);
  } else {
    const uint32_t v = entry - kCompressedFlag;
    const uint32_t s = v / 10000;
    const int32_t k = static_cast<int32_t>(v % 10000);
    auto arr = fObjStreams.find(s);
    if (arr == fObjStreams.end()) {
      std::unique_ptr<TPDFObj> streamObj;
      const auto sp = fObjectPtrs.find(s);
      const auto sl = fObjectLengths.find(s);
      if (sp != fObjectPtrs.end() && (sp->second & kCompressedFlag) == 0 && fFetching.count(s) == 0) {
        fFetching.insert(s);
        streamObj.reset(ParseObjectText(ObjectBody(ReadFileText(sp->second, sl == fObjectLengths.end() ? 0 : sl->second))));
        std::string body;
        if (streamObj->GetKind() == kPDFStream) {
          auto* stream = static_cast<TPDFStream*>(streamObj.get());
          body = stream->GetDecodedText();
          int64_t first = 0;
          if (stream->fStreamDict->GetInt64("First", first) && first > 0) body.erase(0, std::min<size_t>(body.size(), first));
        }
        fFetching.erase(s);
        const std::string wrapped = "[" + body + "]";
        int64_t pos = 1;
        arr = fObjStreams.emplace(s, std::make_unique<TPDFArray>(wrapped, pos)).first;
      }
    }
    if (arr != fObjStreams.end()) {
      TPDFObj* item = arr->second->Take(k);
      if (item != nullptr) {
        fIndirectObjs[n].reset(item);
        answer = item;
        if (item->GetKind() == kPDFIndirect) answer = static_cast<TPDFIndirectObj*>(item)->Resolve();
      }
    }
  }
  fFetching.erase(n);
  return answer;
}

bool TPDFFileReader::GetDictObject(int64_t number, TPDFDict*& dict) {
  TPDFObj* o = GetObject(number);
  if (o == nullptr) return false;
  if (o->GetKind() == kPDFDict) dict = static_cast<TPDFDict*>(o);
  else if (o->GetKind() == kPDFStream) dict = static_cast<TPDFStream*>(o)->fStreamDict.get();
  else return false;
  return true;
}

bool TPDFFileReader::GetStreamObject(int64_t number, TPDFStream*& stream) {
  TPDFObj* o = GetObject(number);
  if (o == nullptr || o->GetKind() != kPDFStream) return false;
  stream = static_cast<TPDFStream*>(o);
  return true;
}

bool TPDFFileReader::CollectPages(TPDFDict* pages, int depth, std::set<const TPDFDict*>& seen) {
  // A page tree that contains itself, or nests absurdly deep, fails the walk.
  if (depth > kPDFMaxNesting || !seen.insert(pages).second) return false;
  TPDFArray* kids = nullptr;
  if (!pages->GetArray("Kids", kids)) return true;
  for (int32_t i = 1; i <= kids->Count(); ++i) {
    TPDFDict* kid = nullptr;
    std::string type;
    if (!kids->GetDict(i, kid) || !kid->GetName("Type", type)) return false;
    if (type == "Pages") {
      if (!CollectPages(kid, depth + 1, seen)) return false;
    } else if (type == "Page") {
      if (!seen.insert(kid).second) return false;
      fPageDicts.push_back(kid);
    }
  }
  return true;
}

bool TPDFFileReader::PreparePage(int32_t pageNum, TProtoPDFManager* extractor) {
  if (pageNum < 1 || pageNum > static_cast<int32_t>(fPageDicts.size())) return false;
  fCurPageDict = fPageDicts[pageNum - 1];
  TPDFObj* res = nullptr;
  TPDFObj* box = nullptr;
  if (fCurPageDict->GetInherited(kPDFDict, "Resources", res)) {
    fCurResources = static_cast<TPDFDict*>(res);
    TPDFDict* fonts = nullptr;
    fCurFonts = fCurResources->GetDict("Font", fonts) ? fonts : nullptr;
    if (!fCurPageDict->GetInherited(kPDFArray, "CropBox", box)) fCurPageDict->GetInherited(kPDFArray, "MediaBox", box);
  } else {
    fCurPageDict->GetInherited(kPDFArray, "MediaBox", box);
  }
  if (box == nullptr) return false;
  auto* a = static_cast<TPDFArray*>(box);
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  if (!a->GetDouble(1, x1) || !a->GetDouble(2, y1) || !a->GetDouble(3, x2) || !a->GetDouble(4, y2)) return false;
  if (extractor != nullptr && extractor->CurrentPage() != nullptr) {
    extractor->CurrentPage()->SetBox(static_cast<float>(std::max(x1, x2)), static_cast<float>(std::min(x1, x2)),
                                     static_cast<float>(std::min(y1, y2)), static_cast<float>(std::max(y1, y2)));
  }
  return true;
}

bool TPDFFileReader::GetXObjectNumber(const std::string& name, int32_t& number) {
  TPDFDict* xobjects = nullptr;
  int32_t index = 0;
  if (fCurResources == nullptr || !fCurResources->GetDict("XObject", xobjects) || !xobjects->Find(name, index)) {
    return false;
  }
  TPDFObj* o = xobjects->fValues[index].get();
  if (o == nullptr || o->GetKind() != kPDFIndirect) return false;
  number = static_cast<TPDFIndirectObj*>(o)->fObjNum;
  return true;
}

bool TPDFFileReader::GetImageFromObject(int32_t number, TQuorvaPic*& picture) {
  TPDFStream* stream = nullptr;
  return GetStreamObject(number, stream) && stream->GetImage(picture);
}

bool TPDFFileReader::GetPageFont(const std::string& name, TPDFDict*& dict) {
  return fCurFonts != nullptr && fCurFonts->GetDict(name, dict);
}

void TPDFFileReader::ReadPageContents(int32_t pageNum, TProtoPDFManager* extractor) {
  if (pageNum < 1 || pageNum > static_cast<int32_t>(fPageDicts.size())) return;
  TPDFDict* page = fPageDicts[pageNum - 1];
  std::string text;
  TPDFObj* contents = nullptr;
  if (page->Get("Contents", contents)) {
    if (contents->GetKind() == kPDFStream) {
      text = static_cast<TPDFStream*>(contents)->GetDecodedText();
    } else if (contents->GetKind() == kPDFArray) {
      auto* a = static_cast<TPDFArray*>(contents);
      for (int32_t i = 1; i <= a->Count(); ++i) {
        TPDFStream* s = nullptr;
        if (a->GetStream(i, s)) text += s->GetDecodedText();
      }
    }
  }
  ParseContent(text, extractor);
}

bool TPDFFileReader::FindOperator(const std::string& token, int32_t& code) const {
  for (size_t i = 0; i < fOperators.size(); ++i) {
    if (fOperators[i] == token) {
      code = static_cast<int32_t>(i + 1);
      return true;
    }
  }
  return false;
}

std::u16string TPDFFileReader::ToUString(const std::u16string& prefix) const {
  auto line = [&](const char16_t* label, int64_t v) {
    return prefix + label + AnsiToUStr(std::to_string(v)) + u"\n";
  };
  return line(u"fPDFVersion:     ", fPDFVersion) + line(u"fFileSize:       ", fFileSize) +
         line(u"fNumPages:       ", fNumPages) + line(u"fNextXRefOffset: ", fNextXRefOffset) +
         line(u"fCatalogIndex:   ", fCatalogIndex);
}
