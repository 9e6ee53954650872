#include "modules/usertools/user_tool_build.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "foundation/debug_log.h"
#include "foundation/text_convert.h"
#include "foundation/typed_arrays.h"
#include "modules/text/language_rules.h"
#include "modules/text/word_list.h"
#include "modules/tools/tool_fields.h"
#include "modules/usertools/user_tool_bytes.h"
#include "modules/usertools/user_tool_writer.h"
#include "modules/usertools/user_version.h"
#include "platform/data/byte_buffer.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "platform/files/file_names.h"
#include "platform/files/file_ops.h"
#include "platform/files/folders.h"
#include "platform/text/string_lists.h"
#include "text/conversion/legacy_convert.h"
#include "text/scripts/script_codes.h"

namespace {

constexpr int32_t kFieldNameSize = 32;
constexpr int32_t kURLRecordSize = 128;
// Paragraph offsets are stored in 16 bits.
constexpr int32_t kMaxParagraphBytes = 32767;
constexpr int32_t kScriptureHyperType = 4;
constexpr int32_t kBuildHyperAddress = 998;
constexpr int32_t kBuildHyperBracketed = 999;

int32_t StoredKind(const THelpWdListInfo* info) { return info->wdGroupIsScripture ? -1 : info->wdGroupLanguage; }

void WriteWordList(TUserToolBytes& out, const TProtoWordList& list, int32_t kind, bool unicode,
                   const std::vector<int32_t>* sortOrder) {
  if (kind == -1) {
    const auto* refs = dynamic_cast<const TScriptureList*>(&list);
    const int32_t count = refs != nullptr && refs->fRecords ? refs->fRecords->Count() / 2 : 0;
    out.Int32(count);
    for (int32_t n = 1; n <= count; ++n) {
      out.Int16(refs->fRecords->Get(2 * n - 1));
      out.Int16(refs->fRecords->Get(2 * n));
    }
    return;
  }
  const int32_t count = list.fCount;
  out.Int32(count);
  for (int32_t n = 1; n <= count; ++n) out.Int32(list.fOffsets.Get(n));
  if (count > 0) {
    const int32_t length = std::min(list.fTextLength, list.fChars.GetSize());
    out.Int32(length);
    if (length > 0) out.Bytes(list.fChars.Data(), static_cast<size_t>(length));
  }
  if (!unicode && count > 0 && (kind == 2 || kind == 3)) {
    if (sortOrder != nullptr) {
      out.CountedInt32s(*sortOrder);
    } else {
      // Without a sort of its own the words stand in the order they are kept in.
      out.Int32(count);
      for (int32_t n = 1; n <= count; ++n) out.Int32(n);
    }
  }
}

// name + 1, 2, 3 ... (the base cut so that it stays within 31 characters),
// created empty in the folder and opened for reading and writing.
TFile* MakeNewToolFile(const TFile* folder, const std::string& base, const std::string& extension) {
  std::string folderPath = NativePath(TFileFullPath(folder));
  while (folderPath.size() > 1 && folderPath.back() == '/') folderPath.pop_back();
  const std::string ext = extension.empty() ? std::string() : "." + extension;
  for (int n = 1; n < 1000; ++n) {
    const std::string number = std::to_string(n);
    const size_t keep = std::min(base.size(), static_cast<size_t>(31) - number.size());
    const std::string name = base.substr(0, keep) + number + ext;
    const std::string path = folderPath + "/" + NativePath(MacRomanToUStr(name));
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) continue;
    if (!std::ofstream(path, std::ios::binary)) return nullptr;
    auto* file = new TFile();
    InitTFile(file, UStrFromNativePath(path));
    bool error = false;
    OpenTFile(file, error);
    if (error) DisposeTFile(file);
    return file;
  }
  return nullptr;
}

}  // namespace

bool UserToolWordPosition(int32_t article, int32_t word, int32_t& position) {
  position = 0;
  if (article < 0 || word < 1 || word >= kUserToolPositionsPerArticle) return false;
  const int64_t value = int64_t{article} * kUserToolPositionsPerArticle + word;
  if (value > INT32_MAX) return false;
  position = static_cast<int32_t>(value);
  return true;
}

// ---- THelpsConcordUnit ---------------------------------------------------------------

THelpsConcordUnit::THelpsConcordUnit(int32_t wordCount, int32_t positionsPerArticle, int16_t field)
    : fPositionsPerArticle(positionsPerArticle), fField(field), fWordCount(std::max(wordCount, 0)) {
  fCounts.assign(static_cast<size_t>(fWordCount), 0);
  fStarts.assign(static_cast<size_t>(fWordCount), 0);
}

void THelpsConcordUnit::AddOccurrence(int32_t word, int32_t position, bool counting) {
  if (word < 1 || word > fWordCount) return;
  const auto w = static_cast<size_t>(word - 1);
  if (counting) {
    ++fCounts[w];
    return;
  }
  // A word seen more often than the counting pass counted has no room left.
  if (fStarts[w] == 0 || fCounts[w] >= fCounted[w]) return;
  fPositions[static_cast<size_t>(fStarts[w] + fCounts[w] - 1)] = position;
  ++fCounts[w];
}

void THelpsConcordUnit::ComputeStarts() {
  int32_t next = 1;
  for (int32_t w = 0; w < fWordCount; ++w) {
    const int32_t count = fCounts[static_cast<size_t>(w)];
    fStarts[static_cast<size_t>(w)] = count > 0 ? next : 0;
    next += count;
  }
  fTotal = next - 1;
  fPositions.assign(static_cast<size_t>(fTotal), 0);
  fCounted = fCounts;
  ResetCounts();
}

void THelpsConcordUnit::ResetCounts() { std::fill(fCounts.begin(), fCounts.end(), 0); }

int32_t THelpsConcordUnit::GetStart(int32_t word) const {
  return word >= 1 && word <= fWordCount ? fStarts[static_cast<size_t>(word - 1)] : 0;
}

// ---- UserToolBuildRec ----------------------------------------------------------------

void UserToolBuildRec::Clear(bool unicodeTool) {
  articles = paragraphs = linesSeen = 0;
  for (std::vector<int32_t>* v : {&paraCharEnd, &paraWordStartEnd, &paraFirstStyle, &paraFirstHyper, &articleFirstPara,
                                  &pictureOffsetsOne, &pictureOffsetsTwo})
    v->clear();
  paraAttr.clear();
  articleLevel.clear();
  wordStarts.clear();
  text.clear();
  styles.Truncate(0);
  hypers.Truncate(0);
  urls.clear();
  pictureBlockOne.clear();
  pictureBlockTwo.clear();
  unicode = unicodeTool;
}

void UserToolBuildRec::StartArticle(int16_t level) {
  ++articles;
  articleFirstPara.push_back(paragraphs + 1);
  articleLevel.push_back(level);
}

void UserToolBuildRec::StartParagraph() {
  // Stored as the number of records before the paragraph's first one.
  paraFirstStyle.push_back(styles.GetCount());
  paraFirstHyper.push_back(hypers.GetCount());
}

int32_t UserToolBuildRec::ParagraphOffset() const {
  const int32_t start = paraCharEnd.empty() ? 0 : paraCharEnd.back();
  return static_cast<int32_t>(text.size()) - start;
}

bool UserToolBuildRec::AddText(const std::string& bytes, int32_t& offset) {
  offset = ParagraphOffset();
  if (static_cast<int64_t>(offset) + static_cast<int64_t>(bytes.size()) > kMaxParagraphBytes) return false;
  text += bytes;
  return true;
}

void UserToolBuildRec::AddWordStart(int32_t offsetInParagraph) {
  wordStarts.push_back(static_cast<int16_t>(std::clamp(offsetInParagraph, 0, kMaxParagraphBytes)));
}

void UserToolBuildRec::EndParagraph(int16_t attribute) {
  // The carriage return that ends the paragraph is stored after its last word.
  AddWordStart(ParagraphOffset());
  text.push_back('\r');
  ++paragraphs;
  paraCharEnd.push_back(static_cast<int32_t>(text.size()));
  paraWordStartEnd.push_back(static_cast<int32_t>(wordStarts.size()));
  paraAttr.push_back(attribute);
}

int32_t UserToolBuildRec::EnterURL(const std::string& url) {
  for (size_t i = 0; i < urls.size(); ++i)
    if (urls[i] == url) return static_cast<int32_t>(i + 1);
  urls.push_back(url);
  return static_cast<int32_t>(urls.size());
}

int32_t UserToolBuildRec::AddPicture(const std::string& partOne, const std::string& partTwo) {
  pictureOffsetsOne.push_back(static_cast<int32_t>(pictureBlockOne.size()));
  pictureOffsetsTwo.push_back(static_cast<int32_t>(pictureBlockTwo.size()));
  pictureBlockOne += partOne;
  pictureBlockTwo += partTwo;
  return PictureCount();
}

// ---- preparing and freeing -----------------------------------------------------------

void PrepareUserToolBuild(const TUserVersion* tool, std::unique_ptr<TWdListArray>& fields, TConcordUnits& units,
                          bool& err, const TEditTitleArray* titles, int32_t titleCount, FieldInfoRec& info,
                          UserToolBuildRec& build) {
  const int16_t titleLang = tool != nullptr ? tool->fLang : kUserToolDefaultTitleLang;
  fields = std::make_unique<TWdListArray>(static_cast<uint32_t>(kUserToolBuildFields));
  for (int16_t n = 1; n <= kUserToolBuildFields; ++n) {
    int16_t nameIndex = n;
    if (n == 1 && titleLang == 0) nameIndex = 12;
    if (n == 1 && titleLang == 1) nameIndex = 13;
    if (n == 1 && titleLang == 3) nameIndex = 14;
    std::string name;
    GetListStringMac(kUserToolFieldNamesList, nameIndex, name);
    const int16_t kind = UserToolFieldKind(n, titleLang);
    const bool scripture = n == 4 || (n == 1 && titleLang == 3);
    fields->AddField(nullptr, nullptr, scripture, scripture ? 0 : kind, name);
  }
  units.fill(nullptr);
  build.Clear(UserToolTextIsUnicode(tool));
  info = FieldInfoRec();
  if (!err) {
    bool listErr = false;
    info.titleList = std::make_unique<TUnicodeWordList>(nullptr, nullptr, false, listErr);
    if (listErr) err = true;
  }
  info.titles = titles;
  info.titleCount = titleCount;
}

void FreeUserToolBuild(FieldInfoRec& info, UserToolBuildRec& build, TConcordUnits& units,
                       std::unique_ptr<TWdListArray>& fields) {
  info.titleList.reset();
  info.articleTitle.clear();
  info.sortOrders.clear();
  build.Clear(false);
  for (THelpsConcordUnit*& unit : units) {
    delete unit;
    unit = nullptr;
  }
  if (fields) fields->FreeAll();
  fields.reset();
}

int16_t AddTargetHyperlink(UserToolBuildRec& build, std::string target, int32_t start, int32_t stop,
                           ELinkTarget& kind, bool& linked) {
  linked = false;
  const int16_t code = ClassifyLinkTarget(target, kind);
  if (code != 0 || kind == ELinkTarget::kReference) return code;
  if (kind == ELinkTarget::kAddress && !IsClickableAddress(target)) return 0;
  const int32_t type = kind == ELinkTarget::kAddress ? kBuildHyperAddress : kBuildHyperBracketed;
  build.hypers.Add(start, stop, type, 0, build.EnterURL(target));
  linked = true;
  return 0;
}

void SetArticleTitleIndex(FieldInfoRec& info, int32_t article, int32_t titleIndex) {
  if (article < 1) return;
  if (static_cast<size_t>(article) > info.articleTitle.size()) info.articleTitle.resize(static_cast<size_t>(article), 0);
  info.articleTitle[static_cast<size_t>(article - 1)] = titleIndex;
}

void JoinFieldText(std::string& text, const std::string& addition, bool join) {
  if (join) {
    if (text.empty()) {
      text = addition;
      return;
    }
    const auto last = static_cast<uint8_t>(text.back());
    const bool open = last == ' ' || last == '(' || last == '[' || last == '{' || last == 0xD2 || last == 0xD4;
    if (!open) text.push_back(' ');
    text += addition;
    return;
  }
  if (addition.empty()) return;
  const auto first = static_cast<uint8_t>(addition.front());
  if (first == '\r') return;
  if (first == '&' || first == '(' || first == '[' || first == '{' || first == 0xA4 || first == 0xD2 || first == 0xD4)
    text.push_back(' ');
  text += addition;
}

void AppendFieldText(std::string& text, const std::string& addition, int16_t language, bool unicodeTool, bool join) {
  if (unicodeTool) {
    JoinFieldText(text, addition, join);
    return;
  }
  const int16_t script = language == 0 ? kScriptGreek : language == 1 ? kScriptHebrew : kScriptLatin;
  std::string converted;
  LegacyTextToUnicode(addition, script, converted);
  JoinFieldText(text, converted, join);
}

// ---- writing -------------------------------------------------------------------------

int32_t RemoveEmptyFields(TWdListArray& fields, TConcordUnits& units, UserToolBuildRec& build, int16_t titleLang) {
  int32_t scriptureField = 4;
  const int32_t lowest = titleLang == 4 ? 1 : 2;
  for (int32_t n = fields.Count(); n >= lowest; --n) {
    THelpWdListInfo* info = fields.GetInfo(n);
    if (info == nullptr || info->wdGroupList != nullptr) continue;
    fields.Delete(n);
    delete info;
    if (n <= kUserToolBuildFields) {
      delete units[static_cast<size_t>(n - 1)];
      for (int32_t k = n; k < kUserToolBuildFields; ++k) units[static_cast<size_t>(k - 1)] = units[static_cast<size_t>(k)];
      units[kUserToolBuildFields - 1] = nullptr;
    }
    if (n < scriptureField) --scriptureField;
  }
  if (scriptureField != kScriptureHyperType) build.hypers.ReplaceHyperType(kScriptureHyperType, scriptureField);
  return fields.Count();
}

void SortFieldWordLists(bool unicodeTool, const TWdListArray& fields, FieldInfoRec& info, bool& err) {
  if (err || unicodeTool) return;
  for (int32_t n = 1; n <= fields.Count(); ++n) {
    const THelpWdListInfo* field = fields.GetInfo(n);
    if (field == nullptr || field->wdGroupList == nullptr || field->wdGroupIsScripture) continue;
    const int16_t kind = field->wdGroupLanguage;
    if (kind != 2 && kind != 3) continue;
    const TProtoWordList& list = *field->wdGroupList;
    std::vector<std::pair<std::string, int32_t>> keys;
    keys.reserve(static_cast<size_t>(std::max(list.GetCount(), 0)));
    for (int32_t w = 1; w <= list.GetCount(); ++w) {
      std::string key;
      list.ReadWord(w, key);
      for (char& c : key) {
        auto ch = static_cast<uint8_t>(c);
        ConvertCharForLanguage(kind, ch, false, false);
        c = static_cast<char>(ch);
      }
      keys.emplace_back(std::move(key), w);
    }
    // Bytes compare unsigned; of equal keys the first word stands.
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) {
      return std::lexicographical_compare(a.first.begin(), a.first.end(), b.first.begin(), b.first.end(),
                                          [](char x, char y) { return static_cast<uint8_t>(x) < static_cast<uint8_t>(y); });
    });
    std::vector<int32_t> order;
    for (size_t i = 0; i < keys.size(); ++i)
      if (i == 0 || keys[i].first != keys[i - 1].first) order.push_back(keys[i].second);
    info.sortOrders[&list] = std::move(order);
  }
}

void WriteToolFieldData(TUserToolBytes& out, const TWdListArray& fields, const TConcordUnits& units, bool unicode,
                        bool& err, const FieldInfoRec* info) {
  if (err) return;
  out.Int32(fields.Count());
  for (int32_t n = 1; n <= fields.Count(); ++n) {
    const THelpWdListInfo* field = fields.GetInfo(n);
    const int32_t kind = StoredKind(field);
    std::string name = field->wdGroupName;
    if (name.empty()) DefaultUserToolFieldName(n, kind, name);
    out.PString(name, kFieldNameSize);
    out.Int32(kind);
    if (field->wdGroupList != nullptr) {
      const std::vector<int32_t>* order = nullptr;
      if (info != nullptr) {
        auto it = info->sortOrders.find(field->wdGroupList);
        if (it != info->sortOrders.end()) order = &it->second;
      }
      WriteWordList(out, *field->wdGroupList, kind, unicode, order);
    } else {
      out.Int32(0);
    }
    const THelpsConcordUnit* unit = n <= kUserToolBuildFields ? units[static_cast<size_t>(n - 1)] : nullptr;
    if (unit != nullptr) {
      out.CountedInt32s(unit->Starts());
      out.CountedInt32s(unit->Positions());
    } else {
      out.Zeros32(2);
    }
  }
}

void WriteToolBody(TUserToolBytes& out, const FieldInfoRec& info, const UserToolBuildRec& build, int16_t titleLang) {
  // Titles: the title of each article, the title list (a Unicode word list).
  std::vector<int32_t> articleTitle = info.articleTitle;
  articleTitle.resize(static_cast<size_t>(build.articles), 0);
  out.CountedInt32s(articleTitle);
  if (info.titleList) {
    const TProtoWordList& titles = *info.titleList;
    out.Int32(titles.fCount);
    for (int32_t n = 1; n <= titles.fCount; ++n) out.Int32(titles.fOffsets.Get(n));
    if (titles.fCount > 0) {
      const int32_t length = std::min(titles.fTextLength, titles.fChars.GetSize());
      out.Int32(length);
      if (length > 0) out.Bytes(titles.fChars.Data(), static_cast<size_t>(length));
    }
  } else {
    out.Int32(0);
  }
  if (titleLang == 3) out.Int32(0);
  out.CountedInt32s(build.articleFirstPara);
  out.CountedInt16s(build.articleLevel);
  // The display list.
  out.CountedInt32s(build.paraWordStartEnd);
  out.CountedInt16s(build.wordStarts);
  out.CountedInt32s(build.paraCharEnd);
  out.Int32(static_cast<int32_t>(build.text.size()));
  out.Bytes(build.text);
  out.CountedInt16s(build.paraAttr);
  out.Int32(0);
  out.CountedInt32s(build.paraFirstStyle);
  TByteBuffer records;
  const int32_t styleCount = build.styles.GetCount();
  out.Int32(styleCount);
  if (styleCount > 0) {
    const int32_t size = build.styles.EncodeRecords(styleCount, records, out.IsBigEndian());
    out.Bytes(records.GetData(), static_cast<size_t>(size));
  }
  // The link starts carry one more element, the total, so the tools' reader
  // finds the last paragraph's links.
  std::vector<int32_t> hyperStarts = build.paraFirstHyper;
  hyperStarts.push_back(build.hypers.GetCount());
  out.CountedInt32s(hyperStarts);
  const int32_t hyperCount = build.hypers.GetCount();
  out.Int32(hyperCount);
  if (hyperCount > 0) {
    records.Clear();
    const int32_t size = build.hypers.EncodeShortRecords(hyperCount, records, out.IsBigEndian());
    out.Bytes(records.GetData(), static_cast<size_t>(size));
  }
  if (build.PictureCount() > 0) {
    out.CountedInt32s(build.pictureOffsetsOne);
    out.Int32(static_cast<int32_t>(build.pictureBlockOne.size()));
    out.Bytes(build.pictureBlockOne);
    out.CountedInt32s(build.pictureOffsetsTwo);
    out.Int32(static_cast<int32_t>(build.pictureBlockTwo.size()));
    out.Bytes(build.pictureBlockTwo);
  }
  if (!build.urls.empty()) {
    out.Int32(static_cast<int32_t>(build.urls.size()));
    for (const std::string& url : build.urls) out.PString(url, kURLRecordSize);
  }
}

void WriteUserToolFile(TUserVersion* tool, TWdListArray& fields, UserToolBuildRec& build, bool& err,
                       TFile*& newFile, FieldInfoRec& info, TConcordUnits& units) {
  newFile = nullptr;
  if (err) return;
  if (tool == nullptr || tool->fFromFile == nullptr) {
    err = true;
    return;
  }
  TFile* toolFile = tool->fFromFile;
  // The new file: in the temporary folder on the tool's drive, else beside the tool.
  TFile* folder = nullptr;
  bool folderErr = false;
  GetDomainTypeFolder(toolFile, true, kTempFolderType, folder, folderErr);
  if (folderErr || folder == nullptr) {
    DisposeTFile(folder);
    folderErr = false;
    GetParentFolder(toolFile, folder, folderErr);
  }
  if (folderErr || folder == nullptr) {
    DisposeTFile(folder);
    err = true;
    return;
  }
  newFile = MakeNewToolFile(folder, GetTFileNameNoExtMac(toolFile), GetTFileExtMac(toolFile));
  DisposeTFile(folder);
  if (newFile == nullptr) {
    err = true;
    return;
  }

  const int16_t titleLang = tool->fLang;
  TUserToolBytes out(true);
  if (!err) {
    RemoveEmptyFields(fields, units, build, titleLang);
    TUserToolHeaderFacts facts;
    facts.titleLang = titleLang;
    facts.pictures = build.PictureCount() > 0;
    facts.urls = !build.urls.empty();
    facts.unicode = build.unicode;
    WriteUserToolHeader(out, GetTFileNameNoExtMac(toolFile), facts, &fields);
    WriteUserToolBookTable(out, err);
    WriteToolFieldData(out, fields, units, build.unicode, err, &info);
    if (!err) WriteToolBody(out, info, build, titleLang);
  }
  if (!err) {
    SetFileSize(newFile, false, err, 0);
    if (!err) SetTFilePos(newFile, 0, err, 0);
    out.WriteTo(newFile, err);
  }
  if (!err) {
    tool->fFileSize = static_cast<int64_t>(out.Size());
    tool->fBuildFieldCount = static_cast<int16_t>(fields.Count());
  }
  CloseTFile(toolFile, true);
  if (newFile != nullptr) CloseTFile(newFile, true);
  if (!err && !ExchangeFilesOK(toolFile, newFile)) err = true;
  if (err) {
    // Nothing was exchanged: the half-written file is of no use to anyone.
    WriteDebugLog("The user tool \"" + tool->GetModuleName() + "\" could not be written");
    if (newFile != nullptr) DeleteTFileQuietOK(newFile);
    DisposeTFile(newFile);
  }
}
