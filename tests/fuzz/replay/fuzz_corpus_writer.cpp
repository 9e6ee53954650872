// Writes the seed files of the fuzz targets with the program's and the
// tests' own writers, each a few KB at most:
//   fuzz_corpus_writer <source>/tests/fuzz/corpus

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "foundation/data_folders.h"
#include "foundation/settings_cache.h"
#include "foundation/text_convert.h"
#include "highlights/color_hilite.h"
#include "platform/files/file.h"
#include "modules/notes/notes_file.h"
#include "modules/tools/tool_file_writer.h"
#include "settings/files/settings_folders.h"
#include "support/old_notes_writer.h"
#include "support/word_map_writer.h"
#include "platform/data/byte_buffer.h"
#include "platform/files/scratch_file.h"
#include "search/analytics/graph/graph_points.h"
#include "search/analytics/graph/graph_window_record.h"
#include "search/analytics/linked_analyses.h"
#include "documents/zones/workspace_records.h"
#include "platform/files/file_fields.h"
#include "search/analytics/parse_doc_rec.h"
#include "settings/records/analysis_display_rec.h"

namespace fs = std::filesystem;

namespace {

void Put(const fs::path& path, const std::vector<uint8_t>& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  std::printf("%s: %zu bytes\n", path.string().c_str(), bytes.size());
}

void PutText(const fs::path& path, const std::string& text) { Put(path, std::vector<uint8_t>(text.begin(), text.end())); }

std::vector<uint8_t> Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void NoSync() {}

// Highlight files: the new file, one with Bible and tool groups, and one with
// pen strokes (the newest format).
void WriteHiliteSeeds(const fs::path& out, const std::string& scratch) {
  gHighlightFilesFolder = UStrFromNativePath(scratch);
  SetHiliteSyncHook(&NoSync);
  for (int kind = 0; kind < 3; ++kind) {
    std::string path;
    {
      TColorHilite hl(UStrFromNativePath("Seed" + std::to_string(kind)));
      path = hl.GetPath();
      if (kind >= 1) {
        auto corpus = std::make_unique<THiliteVerseInfoRec>();
        corpus->fHiliteInfo.corpus = 2;
        corpus->fTheTexts.Add("KJV");
        corpus->fTheTexts.Add("NA28");
        int32_t r = 1;
        const int16_t verses[][2] = {{1, 1}, {1, 3}, {40, 7}};
        for (const auto& v : verses) {
          corpus->fAbsRefList.InsertAt(corpus->fAbsRefList.fCount + 1, TRefListInfoRec(v[0], v[1]));
          corpus->fVersePtrs.Add(r);
          corpus->fVerseTimeStamps.Add(100.5 + r);
          corpus->fVerseHiliteInfo.SetHilite(1, 0, 5, 1, r++);
          corpus->fVerseHiliteInfo.SetHilite(2, 3, 9, 1, r++);
        }
        corpus->fVerseHiliteInfo.SetHilite(0, 0, 0, 1, r++);  // whole verse
        corpus->SyncCounts();
        hl.fCorpusInfo.push_back(std::move(corpus));
        auto tool = std::make_unique<THiliteToolInfoRec>();
        tool->fHiliteInfo.toolName = "BDAG";
        for (int32_t p : {40, 41}) {
          tool->fParagraphs.Add(p);
          tool->fToolPtrs.Add(p - 39);
          tool->fTimeStamps.Add(3.0);
          tool->fToolHiliteInfo.SetHilite(p, 2, 9, 1, 7, 3, p - 39);
        }
        tool->SyncCounts();
        hl.fToolInfo.push_back(std::move(tool));
      }
      if (kind == 2) {
        auto pen = std::make_unique<THilitePenInfoRec>();
        pen->fPenHeader.moduleName = "KJV";
        pen->fPenRefs.InsertPair(1, 2, 1);
        pen->fPenRefs.InsertPair(1, 5, 2);
        pen->fPenPtrs.Add(1);
        pen->fPenPtrs.Add(2);
        pen->fPenTimeStamps.Add(4.0);
        pen->fPenTimeStamps.Add(5.0);
        TPenHiliteData stroke;
        stroke.startChar = 3;
        stroke.endVOffset = 0.25f;
        pen->fPenHiliteInfo.SetPenHilite(stroke, 1);
        stroke.startChar = 8;
        pen->fPenHiliteInfo.SetPenHilite(stroke, 2);
        hl.fPenInfo = std::make_unique<std::vector<std::unique_ptr<THilitePenInfoRec>>>();
        hl.fPenInfo->push_back(std::move(pen));
        hl.fHasPenHiliting = true;
      }
      bool error = false;
      hl.WriteFile(error);
      if (error) std::fprintf(stderr, "highlight seed %d not written\n", kind);
    }
    Put(out / "hilite_file_fuzz" / ("seed" + std::to_string(kind) + ".hl"), Slurp(path));
  }
}

// Tool files: a lexicon with fields and titles; one with entry texts, styles
// and hyperlinks; one with tab tables, diagrams and extra data.
void WriteToolSeeds(const fs::path& out) {
  TToolFileSpec lexicon;
  lexicon.fields = {{"Greek", 2, {"agape", "logos", "pneuma"}, {}, {{1001}, {2002, 2005}}},
                    {"Scripture", -1, {}, {{1, 3}, {2, 5}}, {{1003}}},
                    {"English", 1, {"love", "word"}, {}, {}}};
  lexicon.articleTitle = {1, 2, 1};
  lexicon.titles = {"Alpha", "Beta", "Gamma"};
  lexicon.articleStart = {1, 3, 4};
  lexicon.entryWordTotals = {2, 5, 6, 9};
  lexicon.linkTargets = {"[Lexicon, Greek, logos]"};
  Put(out / "tool_module_fuzz" / "lexicon.tool", WriteToolFile(lexicon).Data());

  TToolFileSpec texts = lexicon;
  texts.entryTexts = {"In the beginning", "was the word", "and the word", "was with God"};
  texts.entryWordEnds = {{2, 6, 16}, {3, 7, 12}, {3, 7, 12}, {3, 8, 12}};
  texts.entryStyles = {{{0, 1, 12, 0, 0, 1, 0}}, {}, {{4, 2, 10, 2, 3, 0, 1}}, {}};
  texts.hypers = {{{0, 4, 2, 7, 11}, {6, 9, 3, 0, 12}}, {}, {{1, 2, 5, 1, 13}}};
  Put(out / "tool_module_fuzz" / "entries.tool", WriteToolFile(texts).Data());

  TToolFileSpec tables = texts;
  tables.flags |= (1 << 2) | (1 << 10);
  tables.paragraphCodes = {1, 2, 1, 3};
  tables.tabTables = {{36, 72}, {18}};
  tables.display = 1 << 4;
  tables.diagramNumbers = {0, 1, 0, 2};
  tables.diagrams = {{1, 2}, {3, 4}};
  tables.extraItems = {"first", "second item"};
  Put(out / "tool_module_fuzz" / "tables.tool", WriteToolFile(tables).Data());
}

// Word maps: two texts; and a group of texts with an at sign in their names.
void WriteWordMapSeeds(const fs::path& out) {
  TWordMapSpec pair;
  pair.texts = {{"KJV", {{5, {1, 2, 3}, {1, 2, 3}}, {9, {4, 0}, {1, 2}}}, {{2, "Ex"}}},
                {"LXX", {{5, {3, 1}, {2, 1}}, {9, {4}, {1}}}, {{2, "Exod"}}}};
  Put(out / "word_map_fuzz" / "pair.awmap", WriteWordMapFile(pair).Data());
  TWordMapSpec group = pair;
  group.group = "NA28";
  group.texts.push_back({"NA28@a", {{5, {1, 2}, {1, 2}}}, {}});
  group.texts.push_back({"NA28@b", {{5, {3}, {1}}}, {}});
  Put(out / "word_map_fuzz" / "group.awmap", WriteWordMapFile(group).Data());
}

TNoteTextInfoRec Note(const std::string& text, int32_t book, int32_t verse, int32_t at) {
  TNoteTextInfoRec note;
  note.chars.assign(text.begin(), text.end());
  note.bkNum = book;
  note.vsNum = verse;
  note.charNum = at;
  note.modTime = 700000000.0 + verse;
  TNewNotesStyleRec style;
  style.startChar = 1;
  style.size = 12;
  style.fontName = "Corvessa";
  note.styles = {style};
  return note;
}

// Notes files: the current format with a text and a tool group (one note
// with a link, a URL and a picture), and two files of the older format.
void WriteNotesSeeds(const fs::path& out) {
  NotesFileImage image;
  TNewUserNoteInfo text;
  text.fCorpus = 2;
  std::vector<TNoteTextInfoRec> notes = {Note("first", 1, 1, 0), Note("second", 1, 1, 4), Note("third", 40, 7, 0)};
  notes[1].hyperlinks = {NoteHyperRec{0, 3, 1, 998}};
  for (const TNoteTextInfoRec& n : notes)
    if (text.fVerseList.empty() || text.fVerseList.back() != NoteBookVerse{static_cast<int16_t>(n.bkNum),
                                                                            static_cast<int16_t>(n.vsNum)})
      text.fVerseList.push_back(NoteBookVerse{static_cast<int16_t>(n.bkNum), static_cast<int16_t>(n.vsNum)});
  BuildNotesGroup(text, notes);
  image.fTextGroups.push_back(text);
  TNewUserNoteInfo tool;
  tool.fIsTool = true;
  tool.fToolName = "Lexicon";
  TNoteTextInfoRec linked = Note("see the site", 0, 12, 0);
  linked.urlOffsets = {0};
  linked.urlChars = {'a', '.', 'e', 'x'};
  linked.pictOffsets = {0};
  linked.pictBytes = {1, 2, 3, 4};
  BuildNotesGroup(tool, {linked});
  image.fToolGroups.push_back(tool);
  Put(out / "notes_file_fuzz" / "current.notes", WriteNotesImage(image));

  TOldFileSpec old;
  old.corpus = 2;
  old.notes = {{1, 1, "In the beginning", 300.0, -1}, {1, 3, "Light", 301.0, 3}};
  old.fonts = {{3, "Corvessa"}};
  Put(out / "notes_file_fuzz" / "old.notes", OldNotesBytes(old));
  TOldFileSpec bare = old;
  bare.hasFonts = false;
  bare.hasDates = false;
  Put(out / "notes_file_fuzz" / "old_bare.notes", OldNotesBytes(bare));
}

// Settings: a preferences file as the program writes it, a top-level array,
// and text with MacRoman bytes and deep nesting.
void WriteSettingsSeeds(const fs::path& out) {
  TJsonValue prefs = TJsonValue::object();
  prefs["kWindowLeft"] = 120;
  prefs["kFontSize"] = 12.5;
  prefs["kShowToolbar"] = true;
  prefs["kLastSearch"] = "\xE1\xBC\x80\xCE\xB3\xCE\xAC\xCF\x80\xCE\xB7";
  prefs["kRecentFiles"] = TJsonValue::array({"a.qvn", "b.qvn"});
  prefs["kPane"] = {{"width", 300}, {"modules", {"KJV", "NA28"}}, {"none", nullptr}};
  PutText(out / "settings_file_fuzz" / "prefs.apref", FormatSettingsJSON(prefs));
  PutText(out / "settings_file_fuzz" / "array.apref", FormatSettingsJSON(TJsonValue::array({1, "two", 3.5, false})));
  PutText(out / "settings_file_fuzz" / "macroman.apref",
          "{\"name\": \"Caf\x8E\", \"deep\": [[[[{\"a\": [1, {\"b\": -2e3}]}]]]], \"big\": 18446744073709551615}\n");
}

}  // namespace

// Parsing window records (after their kind): a whole report in both byte
// orders, one without its column table, and one of the older kind 18.
void WriteParseWindowSeeds(const fs::path& out) {
  TParseWindowBody body;
  body.columnWidths = {20, 20, 30, 30};
  body.verses = {-32766, -32765};
  body.hits = {3, 8};
  body.textStarts = {1, 10};
  body.styleStarts = {1, 2};
  body.chars = "Matt 1:1\r logos\tlogos\tN-NSM\r";
  body.runs = {0, 0, 14, 0, 1, 1, 0, 1, 2, 18, 0, 1, 0, 0};
  TParseDocRec rec;
  rec.fModuleName = "GNT";
  rec.fName = "Parsing: GNT";
  rec.fHasTabTable = true;
  rec.fVerseCount = 2;
  rec.fHitCount = 2;
  rec.fParagraphCount = 2;
  rec.fCharCount = static_cast<int32_t>(body.chars.size());
  rec.fStyleCount = 2;
  auto put = [&](const char* name, bool swap, const TParseDocRec& r, const TParseWindowBody& b) {
    TByteBuffer buffer;
    int32_t end = 0;
    WriteParseWindowRecord(buffer, end, swap, r, b);
    // The seed starts after the kind, where the reader starts.
    std::vector<uint8_t> bytes(buffer.GetData() + 4, buffer.GetData() + end);
    Put(out / "parse_window_record_fuzz" / name, bytes);
  };
  put("report_big_endian", false, rec, body);
  put("report_little_endian", true, rec, body);
  TParseWindowBody plain = body;
  plain.columnWidths.clear();
  rec.fHasTabTable = false;
  put("no_column_table", false, rec, plain);
  // Kind 18 is two bytes shorter in its settings: cut them from the middle.
  TByteBuffer buffer;
  int32_t end = 0;
  WriteParseWindowRecord(buffer, end, false, rec, plain);
  std::vector<uint8_t> old(buffer.GetData() + 4, buffer.GetData() + end);
  old.erase(old.begin() + 324 + 58, old.begin() + 324 + 60);
  Put(out / "parse_window_record_fuzz" / "older_kind", old);
}

// A hit graph's kept plots: three plots in each byte order, and one cut
// inside the second plot's points.
void WriteGraphBlockSeeds(const fs::path& out) {
  TGraphPoints points(kGraphAlongText, nullptr);
  points.fNumPlots = 3;
  points.fRangeStart = 1;
  points.fRangeEnd = 31102;
  points.fRangeCount = 1;
  points.fModuleName = "KJV";
  points.fRangeName = "Whole Bible";
  for (int32_t i = 1; i <= 3; ++i) {
    TPtsGroupRec* plot = points.Plot(i);
    plot->fTitle = "plot " + std::to_string(i);
    plot->fBarWidth = static_cast<int16_t>(10 * i);
    plot->fNumPoints = i + 1;
    plot->fPoints->SetCount(i + 1);
    for (int32_t p = 1; p <= i + 1; ++p) {
      plot->fPoints->SetValue(p * i, p);
      plot->fPoints->SetX(p, static_cast<float>(p));
      plot->fPoints->SetY(p, static_cast<float>(i));
    }
  }
  auto bytesOf = [&](bool swap) {
    TByteBuffer buffer;
    int32_t end = 0;
    bool error = false;
    WriteScratchRecord("graph-seed", swap, buffer, end, error,
                       [&](TFile* file, bool& failed) { points.WriteSuperimposed(file, failed); });
    return std::vector<uint8_t>(buffer.GetData(), buffer.GetData() + end);
  };
  Put(out / "graph_block_fuzz" / "three_plots_little_endian", bytesOf(false));
  const std::vector<uint8_t> big = bytesOf(true);
  Put(out / "graph_block_fuzz" / "three_plots_big_endian", big);
  const size_t cut = TSuperimposeGraphRec::kStoredSize + 2 * TPtsGroupRec::kStoredSize + 2 * 12 + 18;
  Put(out / "graph_block_fuzz" / "cut_in_plot_two", std::vector<uint8_t>(big.begin(), big.begin() + cut));
}

void WriteGraphWindowSeeds(const fs::path& out) {
  TGraphPoints points(kGraphAlongText, nullptr);
  points.fNumPlots = 2;
  points.fModuleName = "KJV";
  for (int32_t i = 1; i <= 2; ++i) {
    TPtsGroupRec* plot = points.Plot(i);
    plot->fTitle = "plot " + std::to_string(i);
    plot->fNumPoints = 3;
    plot->fPoints->SetCount(3);
    for (int32_t p = 1; p <= 3; ++p) plot->fPoints->SetValue(p + i, p);
  }
  TGraphicsDisplayRec display;
  display.thetype = kGraphAlongText;
  display.zoomnumber = 4;
  display.offseth = 120;
  auto bytesOf = [&](bool swap, bool kept) {
    display.hassuperimposedplots = kept;
    TByteBuffer buffer;
    int32_t end = 0;
    bool error = false;
    WriteScratchRecord("graph-window-seed", swap, buffer, end, error,
                       [&](TFile* file, bool& failed) { WriteGraphWindowRecord(file, display, &points, failed); });
    return std::vector<uint8_t>(buffer.GetData(), buffer.GetData() + end);
  };
  Put(out / "graph_window_record_fuzz" / "two_plots_little_endian", bytesOf(false, true));
  const std::vector<uint8_t> big = bytesOf(true, true);
  Put(out / "graph_window_record_fuzz" / "two_plots_big_endian", big);
  Put(out / "graph_window_record_fuzz" / "settings_only", bytesOf(true, false));
  Put(out / "graph_window_record_fuzz" / "cut_in_the_plots", std::vector<uint8_t>(big.begin(), big.begin() + 400));
}

void WriteLinkedAnalysesSeeds(const fs::path& out) {
  // Statistics and a graph with kept plots outside a workspace, then a
  // workspace with a word-frequency and a concordance window.
  auto bytesOf = [](bool swap) {
    TByteBuffer buffer;
    int32_t end = 0;
    bool error = false;
    WriteScratchRecord("linked-seed", swap, buffer, end, error, [&](TFile* file, bool& failed) {
      auto put = [&](int32_t v) { WriteTFileInt32(file, v, -1, true, swap, failed); };
      auto rect = [&]() {
        for (int16_t v : {20, 30, 300, 500}) WriteTFileInt16(file, v, -1, true, swap, failed);
      };
      put(0);
      put(kLinkedEndCode);
      TStatisticsDisplayRec stat(0);
      put(kLinkedStatCode);
      WriteTFileObject(file, &stat, -1, true, failed);
      rect();
      TGraphicsDisplayRec graph;
      graph.hassuperimposedplots = true;
      put(kLinkedGraphCode);
      WriteTFileObject(file, &graph, -1, true, failed);
      TGraphPoints points(kGraphAlongText, nullptr);
      points.fNumPlots = 2;
      for (int32_t i = 1; i <= 2; ++i) {
        TPtsGroupRec* plot = points.Plot(i);
        plot->fNumPoints = 1;
        plot->fPoints->SetCount(1);
        plot->fPoints->SetValue(i, 1);
      }
      points.WriteSuperimposed(file, failed);
      TWorkspaceSaveRec window;
      window.tabWindowVersionNumber = 5;
      put(kLinkedWorkspaceCode);
      WriteTFileObject(file, &window, -1, true, failed);
      TWorkspaceExtraSaveRec extra;
      WriteTFileObject(file, &extra, -1, true, failed);
      TWdFreqDisplayRec wordFreq;
      put(kLinkedOldWordFreqCode);
      WriteTFileObject(file, &wordFreq, -1, true, failed);
      TConcordDisplayRec concord;
      put(kLinkedConcordCode);
      WriteTFileObject(file, &concord, -1, true, failed);
      put(kLinkedWorkspaceEndCode);
      put(kLinkedEndCode);
    });
    return std::vector<uint8_t>(buffer.GetData(), buffer.GetData() + end);
  };
  Put(out / "linked_analyses_fuzz" / "tagged_little_endian", bytesOf(false));
  const std::vector<uint8_t> big = bytesOf(true);
  Put(out / "linked_analyses_fuzz" / "tagged_big_endian", big);
  Put(out / "linked_analyses_fuzz" / "cut_in_the_workspace", std::vector<uint8_t>(big.begin(), big.end() - 40));
  // The older layout: L = 0 and every count 0.
  Put(out / "linked_analyses_fuzz" / "older_layout_empty", std::vector<uint8_t>(20, 0));
}

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fuzz_corpus_writer <corpus folder>\n");
    return 2;
  }
  const fs::path out = argv[1];
  char pattern[] = "/tmp/qvn-corpus-XXXXXX";
  const char* made = ::mkdtemp(pattern);
  if (made == nullptr) return 1;
  const std::string scratch = std::string(made) + "/";
  SetPathOverride(scratch);
  WriteHiliteSeeds(out, scratch);
  WriteToolSeeds(out);
  WriteWordMapSeeds(out);
  WriteNotesSeeds(out);
  WriteSettingsSeeds(out);
  WriteParseWindowSeeds(out);
  WriteGraphBlockSeeds(out);
  WriteGraphWindowSeeds(out);
  WriteLinkedAnalysesSeeds(out);
  std::error_code ec;
  fs::remove_all(scratch, ec);
  return 0;
}
