#include "modules/tools/tool_json.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/settings_cache.h"
#include "foundation/string_edit.h"
#include "foundation/text_convert.h"
#include "foundation/typed_arrays.h"
#include "foundation/utf8_chars.h"
#include "framework/modules/module_icons.h"
#include "modules/text/words/verse_json.h"
#include "modules/tools/article_paragraphs.h"
#include "modules/tools/helps_display_list.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/tool_fields.h"
#include "modules/tools/tool_fragments.h"
#include "modules/tools/tool_json_parts.h"
#include "modules/tools/tool_records.h"
#include "modules/tools/tool_refs.h"
#include "text/conversion/legacy_convert.h"
#include "text/records/text_records.h"

namespace {

constexpr int32_t kToolLinkKind = 999;

// Consistency reports of the export go to the system's debugger stream.
void DebuggerLine(const std::string& text, int32_t number) { std::cerr << text << number << '\n'; }

// Texts read from the file become valid UTF-8: a damaged tool must not make
// JSON that no reader (nor the serialiser) takes.
std::string FileTextToUTF8(const std::string& bytes, bool utf8) {
  if (!utf8) return MacRomanToUTF8(bytes);
  return IsValidUTF8(bytes) ? bytes : RepairUTF8(bytes);
}

bool IsChunkBlank(char c) { return c == 0 || c == 9 || c == 10 || c == 12 || c == 13 || c == ' '; }

std::string TrimChunk(const std::string& text) {
  size_t a = 0, b = text.size();
  while (a < b && IsChunkBlank(text[a])) ++a;
  while (b > a && IsChunkBlank(text[b - 1])) --b;
  return text.substr(a, b - a);
}

bool EqualOverCommonLength(const std::string& a, const std::string& b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

// One paragraph being cut into chunks.
class TParagraphBuilder {
 public:
  TParagraphBuilder(THelpsVersion& tool, int32_t entry) : fTool(tool), fEntry(entry) {}

  nlohmann::json Build();

 private:
  void AddChunks(nlohmann::json& words, int32_t from, int32_t to);
  int32_t FieldAt(int32_t position) const;
  int32_t NextBoundary(int32_t position, int32_t to) const;
  std::string ChunkText(int32_t from, int32_t to, int32_t fontCode) const;
  void MakeChunk(nlohmann::json& words, int32_t from, int32_t to, int32_t hyper);

  THelpsVersion& fTool;
  int32_t fEntry;
  TToolEntry fRead;
  std::unique_ptr<THyperArray> fHypers;
  const std::vector<uint8_t>* fMap = nullptr;
  std::vector<bool> fHyperUsed;
  nlohmann::json fLookup;
  std::string fKey;  // the member being written, for the error object
  int32_t fCharPos = 0;

 public:
  const std::string& Key() const { return fKey; }
  int32_t CharPos() const { return fCharPos; }
};

int32_t TParagraphBuilder::FieldAt(int32_t position) const {
  if (fMap == nullptr || fMap->empty()) return 0;
  const auto ends = fRead.wordStarts;
  const auto k = static_cast<int32_t>(std::count_if(ends.begin(), ends.end(), [&](int32_t e) { return e <= position; })) + 1;
  return (*fMap)[static_cast<size_t>(std::clamp<int32_t>(k, 0, static_cast<int32_t>(fMap->size()) - 1))];
}

int32_t TParagraphBuilder::NextBoundary(int32_t position, int32_t to) const {
  int32_t next = to;
  for (int32_t r = 1; r <= fRead.styles.GetCount(); ++r) {
    const int32_t s = fRead.styles.GetField(r, 1);
    if (s > position) next = std::min(next, s);
  }
  for (int32_t h = 1; h <= fHypers->GetCount(); ++h) {
    const int32_t s = fHypers->GetStartChar(h);
    if (s > position) next = std::min(next, s);
  }
  return next;
}

std::string TParagraphBuilder::ChunkText(int32_t from, int32_t to, int32_t fontCode) const {
  std::string bytes = fRead.chars.substr(static_cast<size_t>(from), static_cast<size_t>(to - from));
  std::string text;
  if (fTool.fUnicodeWords) {
    text = FileTextToUTF8(bytes, true);
  } else {
    LegacyTextToUnicode(bytes, FontCodeToLanguage(fontCode, 1), text);
  }
  std::replace(text.begin(), text.end(), '\r', '\n');
  return text;
}

void TParagraphBuilder::MakeChunk(nlohmann::json& words, int32_t from, int32_t to, int32_t hyper) {
  fCharPos = from;
  THelpStyleRec run;
  for (int32_t r = fRead.styles.GetCount(); r >= 1; --r) {
    if (r == 1 || fRead.styles.GetField(r, 1) <= from) {
      fRead.styles.GetRecord(r, run);
      break;
    }
  }
  nlohmann::json chunk = nlohmann::json::object();
  fKey = "wrd";
  const int32_t hyperType = hyper > 0 ? fHypers->GetHyperType(hyper) : 0;
  const bool picture = hyper > 0 && IsRangeHyperKind(hyperType);
  const std::string text =
      picture ? PictureChunkName(fHypers->GetNumRange(hyper), fTool.fDisplayList->fPictureCount)
              : ChunkText(from, to, run.fontCode);
  chunk["wrd"] = text;
  const std::string trimmed = TrimChunk(text);
  if (!trimmed.empty()) {
    fKey = "stl";
    std::string style;
    if (picture) {
      style = "i";
    } else {
      FormatStyleCode(run, style, 12);
    }
    chunk["stl"] = style;
    std::string link;
    if (hyper > 0 && !picture) {
      fKey = "link";
      std::string linkType;
      MakeLinkKind(&fTool, hyperType, fHypers->GetNumRange(hyper), link, linkType, fHypers->GetTypeIndex(hyper));
      chunk["linktype"] = linkType;
      chunk["link"] = link;
    }
    const int32_t f = FieldAt(from);
    THelpWdListInfo* field = f > 0 ? fTool.fFields->GetInfo(f) : nullptr;
    if (field != nullptr) {
      fKey = "tag";
      if (!field->wdGroupIsScripture) chunk["tag"] = MacRomanToUTF8(field->wdGroupName);
      if (fLookup.is_null()) {
        if (field->wdGroupIsScripture) {
          fLookup = link;
        } else if (field->wdGroupName.find("Entry") != std::string::npos) {
          fLookup = trimmed;
        }
      }
    }
  }
  words.push_back(std::move(chunk));
}

void TParagraphBuilder::AddChunks(nlohmann::json& words, int32_t from, int32_t to) {
  int32_t position = from;
  while (position < to) {
    int32_t hyper = 0;
    for (int32_t h = 1; h <= fHypers->GetCount() && hyper == 0; ++h) {
      if (!fHyperUsed[static_cast<size_t>(h)] && fHypers->GetStartChar(h) == position) hyper = h;
    }
    int32_t end = NextBoundary(position, to);
    if (hyper > 0) {
      fHyperUsed[static_cast<size_t>(hyper)] = true;
      end = std::clamp(fHypers->GetStopChar(hyper), position + 1, to);
    }
    for (int32_t h = 1; h <= fHypers->GetCount(); ++h) {
      const int32_t s = fHypers->GetStartChar(h);
      if (h != hyper && !fHyperUsed[static_cast<size_t>(h)] && s > position && s < end) {
        fHyperUsed[static_cast<size_t>(h)] = true;
        DebuggerLine("skipped a position at para ", fEntry);
      }
    }
    MakeChunk(words, position, end, hyper);
    position = end;
  }
}

nlohmann::json TParagraphBuilder::Build() {
  THelpsDisplayList& list = *fTool.fDisplayList;
  fKey = "chars";
  if (!ReadToolEntry(&fTool, fEntry, fRead, true)) throw std::runtime_error("unreadable paragraph");
  bool err = false;
  THyperArray* hypers = nullptr;
  list.ReadEntryHypers(hypers, fEntry - kRelativeEntryBase, err);
  fHypers.reset(hypers);
  if (err) throw std::runtime_error("unreadable hyperlinks");
  fHyperUsed.assign(static_cast<size_t>(fHypers->GetCount()) + 1, false);
  int32_t stored = 0;
  list.GetEntryTextLength(fEntry - kRelativeEntryBase, stored, err);
  if (stored != static_cast<int32_t>(fRead.chars.size())) DebuggerLine("wrong char count at para ", fEntry);
  fMap = fTool.GetFieldWordMap(fEntry);
  if (fMap != nullptr && fMap->size() != fRead.wordStarts.size() + 1)
    DebuggerLine("wrong word count at para ", fEntry);

  const int32_t code = list.GetParagraphCode(fEntry);
  const bool leadingTab = !fRead.chars.empty() && fRead.chars[0] == '\t';
  std::vector<int16_t> stops;
  const int32_t table = code < -1 || code > 5000 ? TabTableOfCode(code) : 0;
  if (table >= 1 && list.fTabTables && table <= list.fTabTables->TableCount()) {
    int16_t values[kTabTableValues] = {};
    list.fTabTables->GetTable(table, values);
    for (int32_t n = 1; n <= std::clamp<int32_t>(values[0], 0, kMaxTabs); ++n) stops.push_back(values[n]);
  }
  const TParagraphLayout layout = ParagraphLayout(code, leadingTab, stops);
  nlohmann::json paragraph = nlohmann::json::object();
  fKey = "aln";
  if (!layout.aln.empty()) paragraph["aln"] = layout.aln;
  const auto length = static_cast<int32_t>(fRead.chars.size());
  const int32_t start = layout.skipTab ? 1 : 0;
  if (layout.tableRow) {
    paragraph["type"] = "tablerow";
    nlohmann::json cells = nlohmann::json::array();
    int32_t position = start;
    for (size_t s = 0; s < stops.size() && position < length; ++s) {
      const TTableCell cell = TableCellOfStop(stops[s]);
      nlohmann::json object = {{"width", cell.width}};
      if (!cell.aln.empty()) object["aln"] = cell.aln;
      if (!cell.fill.empty()) object["fill"] = cell.fill;
      if (!cell.edges.empty()) object["edges"] = cell.edges;
      int32_t end = position;
      while (end < length && fRead.chars[static_cast<size_t>(end)] != '\t' &&
             fRead.chars[static_cast<size_t>(end)] != '\n' && fRead.chars[static_cast<size_t>(end)] != '\r')
        ++end;
      nlohmann::json words = nlohmann::json::array();
      fKey = "words";
      AddChunks(words, position, end);
      object["words"] = std::move(words);
      cells.push_back(std::move(object));
      position = end;
      while (position < length && (fRead.chars[static_cast<size_t>(position)] == '\t' ||
                                   fRead.chars[static_cast<size_t>(position)] == '\n' ||
                                   fRead.chars[static_cast<size_t>(position)] == '\r'))
        ++position;
    }
    paragraph["cells"] = std::move(cells);
  } else {
    nlohmann::json words = nlohmann::json::array();
    fKey = "words";
    AddChunks(words, start, length);
    paragraph["words"] = std::move(words);
  }
  if (!fLookup.is_null()) paragraph["lookup"] = fLookup;
  return paragraph;
}

}  // namespace

void MakeLinkKind(THelpsVersion* tool, int32_t hyperType, int32_t numRange, std::string& link, std::string& linkType,
                  int32_t typeIndex) {
  link.clear();
  linkType.clear();
  if (tool == nullptr) return;
  const int32_t kind = std::abs(hyperType);
  if (hyperType == 0 || (hyperType < 0 && kind <= 997 && !IsRangeHyperKind(hyperType))) {
    linkType = "para";
    link = std::to_string(std::abs(typeIndex));
    return;
  }
  if (hyperType > 0 && hyperType <= tool->fStoredFieldCount) {
    THelpWdListInfo* field = tool->fFields->GetInfo(hyperType);
    auto* verses = field != nullptr && field->wdGroupIsScripture ? dynamic_cast<TScriptureList*>(field->wdGroupList)
                                                                 : nullptr;
    if (verses != nullptr) {
      GetCorpusName(verses->fScriptureKind, linkType);
      bool err = false;
      verses->EnsureLoaded(err);
      int16_t verse = 0;
      if (!err && verses->GetVerseOfEntry(typeIndex, verse)) tool->GetVerseRefText(verse, link);
      link = MacRomanToUTF8(link);
      return;
    }
  }
  std::string target;
  if (tool->fDisplayList) tool->fDisplayList->GetLinkTarget(numRange, target);
  link = FileTextToUTF8(target, tool->fUnicodeWords);
  linkType = TargetLinkKind(hyperType);
  if (kind != kToolLinkKind) return;
  std::string toolName, field, rest;
  ReadToolLinkTarget(target, tool->fUnicodeWords, toolName, field, rest);
  linkType = EqualOverCommonLength(field, tool->GetPageFieldName()) ? "toolpage" : "search";
  std::string key;
  MakeIdentifier(toolName, key);
  link = key + " " + MacRomanToUTF8(rest);
}

const std::vector<uint8_t>* THelpsVersion::GetFieldWordMap(int32_t entry) {
  if (!fDisplayList || entry < 1 || entry > fDisplayList->GetEntryCount()) return nullptr;
  if (!fFieldWordMaps) BuildFieldWordMaps();
  return &(*fFieldWordMaps)[static_cast<size_t>(entry - 1)];
}

void THelpsVersion::BuildFieldWordMaps() {
  THelpsDisplayList& list = *fDisplayList;
  const int32_t entries = list.GetEntryCount();
  auto maps = std::make_unique<std::vector<std::vector<uint8_t>>>(static_cast<size_t>(entries));
  // Words before each entry (1-based; before[entries + 1] is the total).
  std::vector<int64_t> before(static_cast<size_t>(entries) + 2, 0);
  bool err = false;
  for (int32_t e = 1; e <= entries; ++e) {
    int32_t words = 0, start = 0;
    list.GetEntryWordStart(e - 1, start, err);
    list.GetEntryLength(e - 1, words, err);
    if (err) break;
    before[static_cast<size_t>(e)] = start;
    (*maps)[static_cast<size_t>(e - 1)].assign(static_cast<size_t>(words) + 1, 0);
  }
  before[static_cast<size_t>(entries) + 1] = list.fWordPosCount;
  for (int32_t f = 1; f <= fStoredFieldCount && !err; ++f) {
    THelpWdListInfo* field = fFields->GetInfo(f);
    if (field == nullptr || field->wdGroupIndex == nullptr) continue;
    bool readErr = false;
    const TLongIntArray* positions = field->wdGroupIndex->GetAllPositions(readErr);
    if (readErr || positions == nullptr) continue;
    for (int32_t n = 1; n <= positions->Count(); ++n) {
      const int64_t position = positions->Get(n);
      const auto article = static_cast<int32_t>(position / fPositionsPerArticle);
      int32_t first = 0, last = 0;
      GetArticleParagraphRange(this, article, first, last);
      first = std::clamp(first, 1, std::max(entries, 1));
      const int64_t global = before[static_cast<size_t>(first)] + position % fPositionsPerArticle;
      // The entry whose words reach the global word, from the article's first.
      auto at = std::lower_bound(before.begin() + first + 1, before.end(), global);
      const auto e = static_cast<int32_t>(at - before.begin()) - 1;
      if (e < 1 || e > entries) {
        DebuggerLine("iPara: ", e);
        continue;
      }
      std::vector<uint8_t>& map = (*maps)[static_cast<size_t>(e - 1)];
      const int64_t k = global - before[static_cast<size_t>(e)];
      if (k >= 0 && k < static_cast<int64_t>(map.size())) map[static_cast<size_t>(k)] = static_cast<uint8_t>(f);
    }
  }
  fFieldWordMaps = std::move(maps);
}

nlohmann::json* CreateToolJsonRep(THelpsVersion& tool, int32_t first, int32_t count) {
  auto* result = new nlohmann::json(nlohmann::json::array());
  const int32_t last = tool.fDisplayList ? tool.fDisplayList->GetEntryCount() : 0;
  if (count < 1 || first > last) return result;
  const int32_t end = std::min(last, first + count - 1);
  for (int32_t entry = std::max(first, 1); entry <= end; ++entry) {
    TParagraphBuilder builder(tool, entry);
    try {
      result->push_back(builder.Build());
    } catch (const std::exception& e) {
      // One paragraph that cannot be described does not lose the others.
      result->push_back({{"error", e.what()}, {"charpos", builder.CharPos()}, {"sKey", builder.Key()}});
    }
  }
  return result;
}

TActionResult ToolJsonActionResponse(THelpsVersion& tool, const TActionArgs& args) {
  if (args.size() != 2 || !std::holds_alternative<int32_t>(args[0]) || !std::holds_alternative<int32_t>(args[1]))
    return 0;
  return reinterpret_cast<TActionResult>(
      CreateToolJsonRep(tool, std::get<int32_t>(args[0]), std::get<int32_t>(args[1])));
}
