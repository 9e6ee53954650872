#include "modules/wordmaps/word_map.h"

#include <algorithm>
#include <atomic>

#include "foundation/string_arrays.h"
#include "framework/modules/module_icons.h"
#include "framework/services/module_titles.h"
#include "modules/entry/module_entry.h"
#include "modules/text/version.h"
#include "platform/data/byte_buffer.h"
#include "platform/data/record_fields.h"
#include "platform/files/file.h"
#include "platform/files/file_fields.h"
#include "platform/files/file_make.h"
#include "platform/files/file_names.h"
#include "platform/services/alert_utils.h"
#include "settings/records/module_headers.h"

namespace {

constexpr int32_t kNameFieldSize = 256;
constexpr int32_t kTextNameSize = 32;
constexpr int32_t kLabelSize = 32;
constexpr int32_t kLabelSlots = 100;
constexpr int16_t kWordMapAlertList = 7500;
constexpr int16_t kNewerFormatAlert = 221;

std::atomic<TGroupVerseReader> gGroupVerseReader{nullptr};

bool SameNameNoCase(const std::string& a, const std::string& b) {
  return TStrArray::EqualItems(a, b, kStrIgnoreCase);
}

int32_t FindNameNoCase(const std::vector<std::string>& names, const std::string& name) {
  for (size_t i = 0; i < names.size(); ++i) {
    if (SameNameNoCase(names[i], name)) return static_cast<int32_t>(i) + 1;
  }
  return 0;
}

// Reads count bytes at pos after checking that the file holds them.
bool ReadChecked(TFile* file, int64_t fileSize, int64_t pos, int64_t count, TByteBuffer& buffer) {
  if (pos < 0 || count < 0 || count > INT32_MAX || pos > fileSize || count > fileSize - pos) return false;
  bool err = false;
  buffer.SetSize(0);
  if (count > 0) ReadTFileToBuffer(file, buffer, pos, static_cast<int32_t>(count), false, err);
  return !err && buffer.GetSize() >= count;
}

std::string FileBaseName(const TFile* file) {
  std::string path = NativePath(TFileFullPath(file));
  size_t slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  size_t dot = name.find_last_of('.');
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

}  // namespace

void SetGroupVerseReader(TGroupVerseReader reader) { gGroupVerseReader = reader; }

// ---- TTextWordMapHeaderRec ----------------------------------------------------------

TRecord* TTextWordMapHeaderRec::Clone() const {
  auto* copy = new TTextWordMapHeaderRec();
  copy->textName = textName;
  copy->verseCount = verseCount;
  copy->valueOffset = valueOffset;
  copy->bookLabels = bookLabels;
  return copy;
}

void TTextWordMapHeaderRec::ReadFromBufferVersion(TByteBuffer* buffer, int32_t version, int32_t& pos, bool swap) {
  if (version > 3) {
    ReadFromBuffer(buffer, pos, swap);
    return;
  }
  std::string label;
  BufGetPString(buffer, kTextNameSize, textName, pos);
  BufGetPString(buffer, kLabelSize, label, pos);
  BufGetInt32(buffer, swap, verseCount, pos);
  BufGetInt32(buffer, swap, valueOffset, pos);
  pos += 20 * 4;
  // The one label of the older formats serves every book.
  bookLabels.assign(kLabelSlots + 1, label);
  bookLabels[0].clear();
}

void TTextWordMapHeaderRec::ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) {
  BufGetPString(buffer, kTextNameSize, textName, pos);
  BufGetInt32(buffer, swap, verseCount, pos);
  BufGetInt32(buffer, swap, valueOffset, pos);
  uint16_t books[kLabelSlots] = {};
  for (uint16_t& book : books) BufGetUInt16(buffer, swap, book, pos);
  bookLabels.clear();
  for (uint16_t book : books) {
    std::string label;
    BufGetPString(buffer, kLabelSize, label, pos);
    if (book == 0) continue;
    if (bookLabels.size() <= book) bookLabels.resize(book + 1);
    bookLabels[book] = label;
  }
  pos += 20 * 4;
}

void TTextWordMapHeaderRec::WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const {
  BufPutPString(buffer, textName, kTextNameSize, pos);
  BufPutInt32(buffer, verseCount, swap, pos);
  BufPutInt32(buffer, valueOffset, swap, pos);
  std::vector<std::pair<int32_t, std::string>> stored;
  for (size_t i = 0; i < bookLabels.size() && stored.size() < kLabelSlots; ++i) {
    if (!bookLabels[i].empty()) stored.emplace_back(static_cast<int32_t>(i), bookLabels[i]);
  }
  for (int32_t i = 0; i < kLabelSlots; ++i) {
    int32_t book = i < static_cast<int32_t>(stored.size()) ? stored[i].first : 0;
    BufPutInt16(buffer, static_cast<int16_t>(book), swap, pos);
  }
  for (int32_t i = 0; i < kLabelSlots; ++i) {
    BufPutPString(buffer, i < static_cast<int32_t>(stored.size()) ? stored[i].second : std::string(), kLabelSize,
                  pos);
  }
  for (int32_t i = 0; i < 20; ++i) BufPutInt32(buffer, 0, swap, pos);
}

// ---- word positions ---------------------------------------------------------------

TWordCodeRules WordCodeRulesOf(const TVersion* text) {
  TWordCodeRules rules;
  rules.wide = text != nullptr && text->IsEndWordCode(-1);
  return rules;
}

int32_t CountRealWordsBefore(int32_t n, const std::vector<int32_t>& codes, const TWordCodeRules& rules) {
  int32_t skipped = 0;
  int32_t limit = std::min<int32_t>(n, static_cast<int32_t>(codes.size()));
  for (int32_t i = 0; i < limit; ++i) {
    if (rules.Skipped(codes[i])) ++skipped;
  }
  return n - skipped;
}

int32_t RealWordToPosition(int32_t n, const std::vector<int32_t>& codes, const TWordCodeRules& rules) {
  int32_t target = n;
  int32_t count = static_cast<int32_t>(codes.size());
  for (int32_t i = 1; i <= target && i <= count; ++i) {
    if (rules.Skipped(codes[i - 1])) ++target;
  }
  return target;
}

void MatchMappedWords(const std::vector<int32_t>& valuesA, const std::vector<int32_t>& valuesB, int32_t wordNumber,
                      const std::vector<int32_t>& codesA, const TWordCodeRules& rulesA,
                      const std::vector<int32_t>& codesB, const TWordCodeRules& rulesB,
                      std::vector<int32_t>& positions) {
  positions.clear();
  int32_t at = CountRealWordsBefore(wordNumber, codesA, rulesA);
  if (at < 1 || at > static_cast<int32_t>(valuesA.size())) return;
  int32_t value = valuesA[at - 1];
  // Words without a partner all carry 0; they must not pair with each other.
  if (value == 0) return;
  for (size_t q = 0; q < valuesB.size() && positions.size() < kMaxMappedWords; ++q) {
    if (valuesB[q] == value) positions.push_back(RealWordToPosition(static_cast<int32_t>(q) + 1, codesB, rulesB));
  }
}

int32_t PlaceMemberValues(const TGroupVerse& verse, const std::string& suffix, const std::vector<int32_t>& values,
                          std::vector<int32_t>& output) {
  size_t found = verse.text.find("(" + suffix + ")");
  int64_t marker = found == std::string::npos ? 0 : static_cast<int64_t>(found) + 1;
  int32_t ends = 0;
  for (int32_t end : verse.wordEnds) {
    if (end >= marker) break;
    ++ends;
  }
  int32_t r = CountRealWordsBefore(ends, verse.wordCodes, verse.rules);
  if (r < 0) r = 0;
  if (output.size() < static_cast<size_t>(r)) output.resize(r, 0);
  if (output.size() < static_cast<size_t>(r) + values.size()) output.resize(r + values.size(), 0);
  std::copy(values.begin(), values.end(), output.begin() + r);
  return r + 1;
}

// ---- TWordMapText -----------------------------------------------------------------

TWordMapText::TWordMapText(const std::string& name, TWordMap* map, int64_t valueOffset, int32_t verseCount,
                           const std::vector<std::string>& labels)
    : fName(name), fVerseCount(verseCount), fValueOffset(valueOffset), fLabels(labels), fMap(map) {}

std::string TWordMapText::LabelOfBook(int32_t book) const {
  return book >= 0 && static_cast<size_t>(book) < fLabels.size() ? fLabels[book] : std::string();
}

int32_t TWordMapText::FindVerse(int32_t verse) const {
  auto it = std::lower_bound(fVerseKeys.begin(), fVerseKeys.end(), verse);
  if (it == fVerseKeys.end() || *it != verse) return 0;
  return static_cast<int32_t>(it - fVerseKeys.begin()) + 1;
}

bool TWordMapText::RunOf(int32_t verse, int64_t& start, int64_t& length) const {
  int32_t k = FindVerse(verse);
  if (k == 0) return false;
  start = k > 1 ? fCumulative[k - 2] : 0;
  length = fCumulative[k - 1] - start;
  return length > 0;
}

void TWordMapText::ReadValues(int64_t start, int64_t count, std::vector<int32_t>& values) {
  values.clear();
  if (count <= 0 || fMap == nullptr) return;
  TByteBuffer buffer(0);
  if (!ReadChecked(fMap->File(), fMap->FileSize(), fValueOffset + 2 * start, 2 * count, buffer)) return;
  values.resize(count);
  for (int64_t i = 0; i < count; ++i) {
    values[i] = buffer.GetUInt16(static_cast<int32_t>(2 * i), fMap->Swapped());
  }
}

void TWordMapText::GetVerseWords(int32_t verse, std::vector<int32_t>& values) {
  values.clear();
  int64_t start = 0, length = 0;
  if (!RunOf(verse, start, length)) return;
  if (fMap->fFormat >= 1) length /= 2;
  ReadValues(start, length, values);
}

void TWordMapText::GetVerseWordsHalf(int32_t verse, int32_t book, bool useLabel, std::vector<std::string>* labels,
                                     std::vector<int32_t>& values) {
  values.clear();
  int64_t start = 0, length = 0;
  if (fMap->fFormat == 0 || !RunOf(verse, start, length)) return;
  int64_t first = length / 2;
  ReadValues(start + first, length - first, values);
  if (labels != nullptr) {
    if (labels->empty()) labels->resize(1);
    (*labels)[0] = useLabel ? LabelOfBook(book) : fName;
  }
}

// ---- TWordMapTextGroup ------------------------------------------------------------

TWordMapTextGroup::TWordMapTextGroup(const std::string& name, TWordMap* map)
    : TWordMapText(name, map, 0, 0, {}) {}

void TWordMapTextGroup::GetVerseWords(int32_t verse, std::vector<int32_t>& values) {
  Assemble(verse, 0, false, false, nullptr, values);
}

void TWordMapTextGroup::GetVerseWordsHalf(int32_t verse, int32_t book, bool useLabel,
                                          std::vector<std::string>* labels, std::vector<int32_t>& values) {
  Assemble(verse, book, true, useLabel, labels, values);
}

void TWordMapTextGroup::Assemble(int32_t verse, int32_t book, bool half, bool useLabel,
                                 std::vector<std::string>* labels, std::vector<int32_t>& values) {
  values.clear();
  TGroupVerseReader reader = gGroupVerseReader;
  if (reader == nullptr || fMap == nullptr || fMap->fTextNames.empty()) return;
  TGroupVerse groupVerse;
  int32_t verseBook = 0;
  if (!reader(fMap->fTextNames[0], fName, verse, groupVerse, verseBook)) return;
  if (book < 1) book = verseBook;
  std::vector<int32_t> memberValues;
  for (size_t i = 0; i < fMembers.size(); ++i) {
    if (half) {
      fMembers[i]->GetVerseWordsHalf(verse, book, useLabel, nullptr, memberValues);
    } else {
      fMembers[i]->GetVerseWords(verse, memberValues);
    }
    if (memberValues.empty()) continue;
    int32_t first = PlaceMemberValues(groupVerse, fSuffixes[i], memberValues, values);
    if (labels != nullptr) {
      if (labels->size() < static_cast<size_t>(first)) labels->resize(first);
      (*labels)[first - 1] = useLabel ? fMembers[i]->LabelOfBook(book) : fName + "(" + fSuffixes[i] + ")";
    }
  }
}

// ---- TWordMap ---------------------------------------------------------------------

TWordMap::TWordMap(const TFile* file, bool& error) {
  error = false;
  int16_t code = 0;
  if (file == nullptr || !DuplicateTFileOK(file, code, fFile) || code != 0 || fFile == nullptr) {
    error = true;
    return;
  }
  ReadFile(error);
}

TWordMap::~TWordMap() {
  if (fFile != nullptr) DisposeTFile(fFile);
}

TWordMapText* TWordMap::GetText(int32_t n) const {
  return n >= 1 && n <= CountTexts() ? fTexts[n - 1].get() : nullptr;
}

void TWordMap::ReadFile(bool& error) {
  OpenTFileReadOnly(fFile, error);
  if (error) return;
  std::string name;
  SetTFileSwap(fFile, true);
  ReadTFileHeaderName(fFile, name, error);
  fSwap = GetTFileSwap(fFile);
  int32_t format = 0;
  if (!error) ReadTFileInt32(fFile, format, kNameFieldSize, false, fSwap, error);
  if (!error) fFileSize = GetTFileSize(fFile, error);
  if (!error && format > kWordMapMaxFormat) {
    error = true;
    ShowListAlertMac(kWordMapAlertList, kNewerFormatAlert, FileBaseName(fFile));
  }
  if (!error && format < 0) error = true;
  if (!error) fFormat = format;

  int64_t pos = kNameFieldSize + 4;
  TByteBuffer buffer(0);
  TWordMapHeaderRec header;
  if (!error) {
    int32_t size = TWordMapHeaderRec::StoredSizeForVersion(fFormat);
    error = !ReadChecked(fFile, fFileSize, pos, size, buffer);
    int32_t at = 0;
    if (!error) header.ReadFromBufferVersion(&buffer, fFormat, at, fSwap);
    pos += size;
    if (header.numEntries < 0 || header.dataSize < 0) error = true;
  }
  if (!error) {
    error = !ReadChecked(fFile, fFileSize, pos, header.dataSize, buffer);
    if (!error) fBlock.assign(buffer.GetData(), buffer.GetData() + header.dataSize);
    pos += header.dataSize;
    fKind = header.wordMapKind;
    fName1 = header.name1;
    fName2 = header.name2;
    fName3 = header.name3;
  }
  const int64_t textHeaderSize = TTextWordMapHeaderRec::StoredSizeForVersion(fFormat);
  // The text headers must all fit in what is left before anything is made.
  if (!error && static_cast<int64_t>(header.numEntries) * textHeaderSize > fFileSize - pos) error = true;
  for (int32_t t = 0; t < header.numEntries && !error; ++t) {
    TTextWordMapHeaderRec textHeader;
    error = !ReadChecked(fFile, fFileSize, pos, textHeaderSize, buffer);
    if (error) break;
    int32_t at = 0;
    textHeader.ReadFromBufferVersion(&buffer, fFormat, at, fSwap);
    pos += textHeaderSize;
    const int64_t verses = textHeader.verseCount;
    if (verses < 0 || textHeader.valueOffset < 0 || verses * 6 > fFileSize - pos) {
      error = true;
      break;
    }
    auto text = std::make_unique<TWordMapText>(textHeader.textName, this, textHeader.valueOffset,
                                               textHeader.verseCount, textHeader.bookLabels);
    error = !ReadChecked(fFile, fFileSize, pos, verses * 2, buffer);
    if (error) break;
    text->fVerseKeys.resize(verses);
    for (int64_t i = 0; i < verses; ++i) text->fVerseKeys[i] = buffer.GetInt16(static_cast<int32_t>(2 * i), fSwap);
    pos += verses * 2;
    error = !ReadChecked(fFile, fFileSize, pos, verses * 4, buffer);
    if (error) break;
    text->fCumulative.resize(verses);
    int64_t previous = 0;
    for (int64_t i = 0; i < verses; ++i) {
      int64_t count = static_cast<uint32_t>(buffer.GetInt32(static_cast<int32_t>(4 * i), fSwap));
      if (count < previous) error = true;  // runs of negative length
      text->fCumulative[i] = previous = count;
    }
    pos += verses * 4;
    // Every run must lie inside the file, so later reads cannot stray.
    if (!error && textHeader.valueOffset + 2 * previous > fFileSize) error = true;
    if (!error && !std::is_sorted(text->fVerseKeys.begin(), text->fVerseKeys.end())) error = true;
    if (error) break;
    fTextNames.push_back(text->fName);
    fTexts.push_back(std::move(text));
  }
  if (!error) BuildTextGroups();
  if (!error && !UsableTextCount()) error = true;
  CloseTFile(fFile, false);
}

void TWordMap::BuildTextGroups() {
  const int32_t n = static_cast<int32_t>(fTextNames.size());
  for (int32_t i = 1; i <= n; ++i) {
    if (i > static_cast<int32_t>(fTextNames.size())) continue;
    const std::string& name = fTextNames[i - 1];
    size_t at = name.find('@');
    if (at != std::string::npos) AddTextGroup(n, name.substr(0, at + 1));
  }
}

void TWordMap::AddTextGroup(int32_t count, const std::string& prefix) {
  std::vector<int32_t> positions;
  int32_t limit = std::min<int32_t>(count, static_cast<int32_t>(fTextNames.size()));
  for (int32_t p = 1; p <= limit; ++p) {
    if (fTextNames[p - 1].compare(0, prefix.size(), prefix) == 0) positions.push_back(p);
  }
  if (positions.empty()) return;
  std::string groupName = prefix.substr(0, prefix.size() - 1);
  auto group = std::make_unique<TWordMapTextGroup>(groupName, this);
  for (int32_t p : positions) {
    group->fSuffixes.push_back(fTextNames[p - 1].substr(prefix.size()));
    group->fMembers.push_back(std::move(fTexts[p - 1]));
  }
  for (auto it = positions.rbegin(); it != positions.rend(); ++it) {
    fTexts.erase(fTexts.begin() + (*it - 1));
    fTextNames.erase(fTextNames.begin() + (*it - 1));
  }
  fTexts.push_back(std::move(group));
  fTextNames.push_back(groupName);
}

bool TWordMap::UsableTextCount() const {
  const TSortedStringArray* installed = GetModuleNameList(kModuleKindText);
  int32_t hits = 0;
  for (const std::string& name : fTextNames) {
    int32_t index = 0;
    FindModuleIndex(installed, name, false, index);
    if (index > 0 && ++hits >= 2) return true;
  }
  return false;
}

bool TWordMap::FindTextNames(const std::string& nameA, const std::string& nameB, int32_t& indexB,
                             int32_t& indexA) const {
  indexA = FindNameNoCase(fTextNames, nameA);
  indexB = FindNameNoCase(fTextNames, nameB);
  return indexA > 0 && indexB > 0;
}

bool TWordMap::HasVerse(int32_t verse, const std::string& textName) const {
  int32_t index = FindNameNoCase(fTextNames, textName);
  return index > 0 && fTexts[index - 1]->HasVerseKey(verse);
}

bool TWordMap::GetPartnerNames(const std::string& name, std::vector<std::string>& partners) const {
  int32_t index = FindNameNoCase(fTextNames, name);
  if (index == 0) return false;
  for (int32_t i = 1; i <= static_cast<int32_t>(fTextNames.size()); ++i) {
    if (i != index && fTextNames[i - 1].find('@') == std::string::npos) partners.push_back(fTextNames[i - 1]);
  }
  return true;
}

void TWordMap::ReadPair(int32_t indexA, int32_t indexB, std::vector<int32_t>& wordsB, std::vector<int32_t>& wordsA,
                        int32_t verse) {
  std::lock_guard<std::mutex> lock(fReadLock);
  bool error = false;
  OpenTFileReadOnly(fFile, error);
  if (error) return;
  fTexts[indexA - 1]->GetVerseWords(verse, wordsA);
  fTexts[indexB - 1]->GetVerseWords(verse, wordsB);
  CloseTFile(fFile, false);
}

bool TWordMap::ReadVerseElements(int32_t n, int32_t verse, int32_t book, bool useLabel,
                                 std::vector<std::string>& labels, std::vector<int32_t>& columns) {
  labels.clear();
  columns.clear();
  TWordMapText* text = GetText(n);
  if (text == nullptr) return false;
  std::lock_guard<std::mutex> lock(fReadLock);
  bool error = false;
  OpenTFileReadOnly(fFile, error);
  if (error) return false;
  text->GetVerseWordsHalf(verse, book, useLabel, &labels, columns);
  CloseTFile(fFile, false);
  return true;
}

void TWordMap::GetVersePair(int32_t indexA, int32_t indexB, std::vector<int32_t>& wordsB,
                            std::vector<int32_t>& wordsA, TVersion* textB, int32_t verse) {
  wordsA.clear();
  wordsB.clear();
  if (GetText(indexA) == nullptr || GetText(indexB) == nullptr) return;
  if (indexB != 1) {
    TVersion* first = GetTextModule(fTextNames[0], 0);
    if (first == nullptr || textB == nullptr) return;
    bool ok = false;
    TVersion::ConvertVerseBetweenTexts(textB, first, verse, ok);
    if (!ok) return;
  }
  ReadPair(indexA, indexB, wordsB, wordsA, verse);
}

bool TWordMap::MapWord(TVersion* textA, TVersion* textB, bool& found, std::vector<int32_t>& positions,
                       const std::vector<int32_t>& codesB, const std::vector<int32_t>& codesA, int32_t verse,
                       int32_t wordNumber) {
  found = false;
  positions.clear();
  if (textA == nullptr || textB == nullptr) return false;
  int32_t indexA = 0, indexB = 0;
  if (!FindTextNames(textA->GetModuleName(), textB->GetModuleName(), indexB, indexA)) return false;
  std::vector<int32_t> wordsA, wordsB;
  GetVersePair(indexA, indexB, wordsB, wordsA, textB, verse);
  if (wordsA.empty() || wordsB.empty()) return false;
  MatchMappedWords(wordsA, wordsB, wordNumber, codesA, WordCodeRulesOf(textA), codesB, WordCodeRulesOf(textB),
                   positions);
  found = !positions.empty();
  return true;
}
