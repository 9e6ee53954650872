// The panes of a text window written into a session and rebuilt from it:
// the stored record in every layout, the substitutes and drops of missing
// modules, and damaged or newer data.

#include "panes/document/saved_panes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "panes/core/pane_test_support.h"
#include "platform/data/byte_buffer.h"
#include "platform/files/file.h"
#include "settings/lists/interlinear_sets.h"
#include "settings/records/pane_display_rec.h"
#include "settings/texts/notes_display_rec.h"
#include "settings/texts/syntax_records.h"
#include "settings/texts/tool_display_rec.h"
#include "support/temp_path_override.h"

namespace {

using panetest::TTestPaneDoc;

// A pane that keeps what the kinds keep for themselves.
class TSavedPane : public panetest::TTestPane {
 public:
  TSavedPane(TProtoPaneDoc* doc, int32_t kind, std::string module) : TTestPane(doc, kind), fModuleName(module) {
    fDisplay.SetDefaults();
    delete fDisplayRec;  // the one the pane made for its kind
    fDisplayRec = &fDisplay;
  }
  ~TSavedPane() override { fDisplayRec = nullptr; }
  void GetModuleName(std::string& name) override { name = fModuleName; }
  std::string fModuleName;
  TPaneDisplayRec fDisplay;
  std::vector<std::string> fExtras;
  int16_t fZoom = 0;
  int16_t fScroll = 0;
  int16_t fInfo[5] = {};  // open sections, first, second, 511, 512
};

TSavedPane* Saved(TProtoPane* pane) { return dynamic_cast<TSavedPane*>(pane); }

class TFakeServices : public TSavedPaneServices {
 public:
  void CaptureState(TProtoPane* pane, TPaneInfoRec& rec) override {
    TSavedPane* p = Saved(pane);
    rec.zoomStep = p->fZoom;
    rec.scrollOffset = p->fScroll;
    rec.openSections = p->fInfo[0];
    rec.infoFirstValue = p->fInfo[1];
    rec.infoSecondValue = p->fInfo[2];
    rec.item511Value = p->fInfo[3];
    rec.item512Value = p->fInfo[4];
  }
  std::vector<std::string> ExtraVersionNames(TProtoPane* pane) override { return Saved(pane)->fExtras; }
  std::string CombinedTextNameOf(TProtoPane* pane) override { return fCombinedName; }
  bool OpenModule(const std::string& name, int32_t kind, std::string& found, TProtoVersion*& module) override {
    module = nullptr;
    const auto& installed = kind == 1 ? fTexts : fTools;
    auto it = installed.find(name);
    if (it == installed.end()) return false;
    found = it->second;
    return true;
  }
  bool OpenNotesFile(const std::string& name) override { return fNotes.count(name) != 0; }
  void GetMainModule(std::string& name, TProtoVersion*& module) override {
    name = "MAIN";
    module = nullptr;
  }
  bool UsesLegacyFonts(TProtoVersion* module, int16_t& language, int16_t& displayLanguage) override {
    language = fLegacyLanguage;
    displayLanguage = 0;
    return fLegacyLanguage != 0;
  }
  TProtoPane* MakeSavedPane(int32_t kind) override {
    fKinds.push_back(kind);
    return new TSavedPane(fDoc, kind, "");
  }
  void RestorePane(TProtoPane* made, const TPaneInfoRec& rec, TProtoVersion* module, double start) override {
    fStarts.push_back(start);
    auto* pane = Saved(made);
    const int32_t kind = pane->GetPaneKind();
    pane->fModuleName = rec.moduleName;
    pane->fDisplay.Assign(kind == kHorizToolPane || kind == kInfoPane ? static_cast<TPaneDisplayRec&>(*rec.toolDisplay)
                          : kind == kHorizNotesPane ? static_cast<TPaneDisplayRec&>(*rec.notesDisplay)
                                                    : static_cast<TPaneDisplayRec&>(*rec.verseDisplay));
    pane->fZoom = rec.zoomStep;
    pane->fScroll = rec.scrollOffset;
    pane->fInfo[0] = rec.openSections;
    pane->fInfo[1] = rec.infoFirstValue;
    pane->fInfo[2] = rec.infoSecondValue;
    pane->fInfo[3] = rec.item511Value;
    pane->fInfo[4] = rec.item512Value;
  }
  void AddExtraVersion(TProtoPane* pane, const std::string& name, bool asTool) override {
    Saved(pane)->fExtras.push_back(name + (asTool ? "/tool" : ""));
  }
  std::vector<std::string> CombinedTextVersions(const std::string& name, TProtoPane* pane) override {
    return name == "Big Set" ? std::vector<std::string>{"A", "B", "C", "D"} : std::vector<std::string>{};
  }

  TProtoPaneDoc* fDoc = nullptr;
  // Stored name -> name of the module opened.
  std::map<std::string, std::string> fTexts{{"KJV", "KJV"}, {"NASB", "NASB"}, {"ESV", "ESV"}, {"BHS", "BHS"}};
  std::map<std::string, std::string> fTools{{"BDAG", "BDAG"}, {"TDNT", "TDNT"}};
  std::set<std::string> fNotes{"My Notes"};
  std::string fCombinedName;
  int16_t fLegacyLanguage = 0;
  std::vector<int32_t> fKinds;
  std::vector<double> fStarts;
};

class SavedPanesTest : public panetest::PaneTest {
 protected:
  void SetUp() override {
    PaneTest::SetUp();
    SetText(7500, 117, "This window was saved by a newer version.");
    SetText(7500, 118, "Detail ^0");
    fServices.fDoc = &fReadDoc;
    fPath = fOverride.Path() + "window.qvw";
  }

  TSavedPane* AddPane(int32_t kind, const std::string& module, double rowShare, double share, bool second = false) {
    auto* pane = new TSavedPane(&fWriteDoc, kind, module);
    pane->fRowShare = rowShare;
    pane->fWidthShare = share;
    pane->fInSecondGroup = second;
    pane->fFollowsPosition = true;
    AppendSubModel(&fWriteDoc, pane);
    return pane;
  }

  TFile* Open(bool bigEndian) {
    auto* file = new TFile();
    file->fFolderPath = UStrFromNativePath(std::filesystem::path(fPath).parent_path().string());
    file->fName = UStrFromNativePath("window.qvw");
    bool error = false;
    OpenTFile(file, error);
    EXPECT_FALSE(error);
    SetTFileSwap(file, bigEndian);
    return file;
  }
  static void Close(TFile*& file) {
    CloseTFile(file, true);
    DisposeTFile(file);
  }

  std::string Write(bool bigEndian = true) {
    std::ofstream(fPath, std::ios::binary | std::ios::trunc);
    TFile* file = Open(bigEndian);
    bool error = false;
    WritePaneInfo(&fWriteDoc, fServices, file, error);
    EXPECT_FALSE(error);
    Close(file);
    return ReadWholeFile(fPath);
  }

  // Reads bytes back into the read document; answers the error flag.
  bool Read(const std::string& bytes, int32_t count, int32_t version = 0x8000, bool bigEndian = true,
            bool* keepGoing = nullptr) {
    std::ofstream(fPath, std::ios::binary | std::ios::trunc) << bytes;
    TFile* file = Open(bigEndian);
    bool error = false;
    bool goOn = true;
    ReadPaneInfo(&fReadDoc, fServices, count, 0, error, goOn, file, version);
    Close(file);
    if (keepGoing != nullptr) *keepGoing = goOn;
    return error;
  }

  std::string Log() {
    std::ifstream in(GetDebugLogPath());
    return std::string((std::istreambuf_iterator<char>(in)), {});
  }

  TSavedPane* ReadPane(int32_t n) { return Saved(fReadDoc.GetPane(n)); }
  void ClearReadDoc() {
    while (fReadDoc.GetPaneCount() > 0) {
      TProtoPane* p = fReadDoc.GetPane(1);
      RemoveSubModel(&fReadDoc, p);
      delete p;
    }
    fReadDoc.fCurrentPane = nullptr;
    fReadDoc.fSplitIndex = 0;
  }

  TTempPathOverride fOverride;
  std::string fPath;
  TTestPaneDoc fWriteDoc;
  TTestPaneDoc fReadDoc;
  TFakeServices fServices;
};

std::string NameField(const std::string& name) {
  std::string field(32, '\0');
  field[0] = static_cast<char>(name.size());
  field.replace(1, name.size(), name);
  return field;
}

template <class R>
std::string Stored(const R& rec, bool swap) {
  TByteBuffer buffer(4096);
  int32_t pos = 0;
  rec.WriteToBuffer(&buffer, pos, swap);
  return std::string(reinterpret_cast<const char*>(buffer.GetData()), pos);
}

TEST(PaneInfoRecord, StoredSizesOfEveryLayout) {
  TPaneInfoRec rec;
  EXPECT_EQ(rec.GetFlattenedSize(), 1396);
  const std::pair<int32_t, int32_t> sizes[] = {{0, 204}, {1, 204}, {2, 608}, {3, 1208}, {4, 1396}};
  for (const auto& [layout, size] : sizes) EXPECT_EQ(rec.GetFlattenedSizeForVersion(layout), size) << layout;
}

TEST_F(SavedPanesTest, TextPaneRecordGoldenBytesInBothByteOrders) {
  TSavedPane* pane = AddPane(kTextPane, "KJV", 0.5, 0.25);
  pane->fExtras = {"NASB", "ESV"};
  pane->fFollowsPosition = false;
  pane->fReuseFromInfo = true;
  pane->fDisplay.font = "Segoe";
  pane->fDisplay.size = 9;
  for (bool big : {true, false}) {
    SCOPED_TRACE(big);
    const std::string bytes = Write(big);
    std::string want;
    want += big ? std::string("\0\x04\0\x01", 4) : std::string("\x04\0\x01\0", 4);
    want += NameField("KJV") + NameField("NASB") + NameField("ESV") + NameField("");
    want += std::string("\0\x01\x01\0", 4);  // combined, unlinked, reuse, phrasing off
    want += std::string(8, '\0');            // syntax database, zoom, scroll, info value
    want += std::string("\x01\0\0\0", 4);    // saved, notes, second group, tool
    want += big ? std::string("\x3f\0\0\0\x3e\x80\0\0", 8) : std::string("\0\0\0\x3f\0\0\x80\x3e", 8);
    TVerseDisplayRec verse;
    verse.Assign(pane->fDisplay);
    THelpsDisplayRec tool;
    tool.Assign(pane->fDisplay);
    TNotesDisplayRec notes;
    notes.Assign(pane->fDisplay);
    want += Stored(verse, big) + Stored(tool, big) + Stored(notes, big) + Stored(TInterlinearSaveRec(), big);
    want += std::string(12 + 32, '\0');
    want += Stored(TSyntaxStyleRec(), big) + std::string(132, '\0');
    ASSERT_EQ(bytes.size(), want.size());
    EXPECT_EQ(bytes, want);
  }
}

TEST_F(SavedPanesTest, TextToolNotesInfoAndDiagramPanesRoundTrip) {
  for (bool big : {true, false}) {
    SCOPED_TRACE(big);
    while (fWriteDoc.GetPaneCount() > 0) {
      TProtoPane* p = fWriteDoc.GetPane(1);
      RemoveSubModel(&fWriteDoc, p);
      delete p;
    }
    ClearReadDoc();
    TSavedPane* text = AddPane(kTextPane, "KJV", 0.4, 0.5);
    text->fExtras = {"NASB"};
    text->fDisplay.size = 11;
    TSavedPane* tool = AddPane(kHorizToolPane, "BDAG", 0.2, 0.5);
    tool->fExtras = {"TDNT"};
    tool->fFollowsPosition = false;
    AddPane(kHorizNotesPane, "My Notes", 0.1, 0.3, true);
    TSavedPane* info = AddPane(kInfoPane, "", 0.1, 0.3, true);
    info->fZoom = 5;
    info->fInfo[0] = 3;
    info->fInfo[1] = 2;
    info->fInfo[2] = 7;
    info->fInfo[3] = 1;
    info->fInfo[4] = 4;
    TSavedPane* diagram = AddPane(kDiagramPane, "BHS", 0.2, 0.4, true);
    diagram->fZoom = 12;
    diagram->fScroll = -40;

    const std::string bytes = Write(big);
    ASSERT_EQ(bytes.size(), 5u * 1396);
    EXPECT_FALSE(Read(bytes, 5, 0x8000, big));
    ASSERT_EQ(fReadDoc.GetPaneCount(), 5);
    EXPECT_EQ(fReadDoc.fSplitIndex, 3);
    EXPECT_EQ(fReadDoc.fCurrentPane, fReadDoc.GetPane(1));
    const int32_t kinds[] = {kTextPane, kHorizToolPane, kHorizNotesPane, kInfoPane, kDiagramPane};
    const char* names[] = {"KJV", "BDAG", "My Notes", "", "BHS"};
    for (int32_t n = 1; n <= 5; ++n) {
      SCOPED_TRACE(n);
      TSavedPane* written = Saved(fWriteDoc.GetPane(n));
      TSavedPane* read = ReadPane(n);
      EXPECT_EQ(read->GetPaneKind(), kinds[n - 1]);
      EXPECT_EQ(read->fModuleName, names[n - 1]);
      EXPECT_FLOAT_EQ(read->fRowShare, written->fRowShare);
      EXPECT_FLOAT_EQ(read->fWidthShare, written->fWidthShare);
      EXPECT_EQ(read->fInSecondGroup, written->fInSecondGroup);
      EXPECT_EQ(read->fFollowsPosition, written->fFollowsPosition);
      EXPECT_EQ(read->fDisplay.size, written->fDisplay.size);
    }
    EXPECT_EQ(ReadPane(1)->fExtras, std::vector<std::string>{"NASB"});
    EXPECT_EQ(ReadPane(2)->fExtras, std::vector<std::string>{"TDNT/tool"});
    EXPECT_EQ(ReadPane(4)->fZoom, 5);
    EXPECT_EQ(std::vector<int16_t>(ReadPane(4)->fInfo, ReadPane(4)->fInfo + 5),
              (std::vector<int16_t>{3, 2, 7, 1, 4}));
    EXPECT_EQ(ReadPane(5)->fZoom, 12);
    EXPECT_EQ(ReadPane(5)->fScroll, -40);
    // Text and tool panes carry no graphic values.
    EXPECT_EQ(ReadPane(1)->fZoom, 0);
  }
  // The running start position begins again at the second group.
  EXPECT_NEAR(fServices.fStarts.back(), 0.6, 1e-6);
}

TEST_F(SavedPanesTest, FourOrMoreExtrasStoreTheCombinedTextName) {
  TSavedPane* text = AddPane(kTextPane, "KJV", 1, 1);
  text->fExtras = {"A", "B", "C", "D"};
  fServices.fCombinedName = "Big Set";
  const std::string bytes = Write();
  EXPECT_EQ(bytes.substr(4 + 32, 32), NameField("Big Set"));
  EXPECT_EQ(bytes[4 + 128], '\x01');
  EXPECT_FALSE(Read(bytes, 1));
  EXPECT_EQ(ReadPane(1)->fExtras, (std::vector<std::string>{"A", "B", "C", "D"}));
}

// Older layouts, written by hand, big-endian.
std::string VerseV1(const std::string& font, int16_t size) {
  TVerseDisplayRec rec;
  rec.font = font;
  rec.size = size;
  TByteBuffer buffer(128);
  int32_t pos = 0;
  rec.WriteVersion1(&buffer, pos, true);
  return std::string(reinterpret_cast<const char*>(buffer.GetData()), 128);
}

std::string Int16(int16_t v) { return std::string{static_cast<char>(v >> 8), static_cast<char>(v & 0xff)}; }
std::string Float(float f) {
  TByteBuffer b(4);
  b.PutSingle(0, f, true);
  return std::string(reinterpret_cast<const char*>(b.GetData()), 4);
}

TEST_F(SavedPanesTest, OlderLayoutsAreRead) {
  // Layout 0: text panes only, each with an even share.
  std::string layout0;
  for (const char* name : {"KJV", "ESV", "NASB"})
    layout0 += std::string(40, '\0') + NameField(name) + Float(0.7f) + std::string(128, '\0');
  EXPECT_FALSE(Read(layout0, 3, 0));
  ASSERT_EQ(fReadDoc.GetPaneCount(), 3);
  for (int32_t n = 1; n <= 3; ++n) {
    EXPECT_EQ(ReadPane(n)->GetPaneKind(), kTextPane);
    EXPECT_FLOAT_EQ(ReadPane(n)->fRowShare, 1.0f / 3);
    // Laying the panes out spreads their stored shares over the row.
    EXPECT_FLOAT_EQ(ReadPane(n)->fWidthShare, 1.0f / 3);
  }
  EXPECT_EQ(ReadPane(3)->fModuleName, "NASB");
  EXPECT_EQ(fReadDoc.fSplitIndex, 0);
}

TEST_F(SavedPanesTest, LayoutsOneToThreeKeepTheirFields) {
  // Layout 1: a diagram pane with zoom and offset, in the second group.
  const std::string layout1 = std::string(24, '\0') + Int16(6) + Int16(33) + Int16(0) + Int16(kDiagramPane) +
                              Float(0.0f) + std::string("\x01\0\x01\0", 4) + NameField("BHS") + Float(0.5f) +
                              VerseV1("Segoe", 8);
  // Layout 2: a tool pane with one extra version.
  const std::string layout2 = std::string(40 + 8 + 2 + 6 + 32, '\0') + NameField("TDNT") + Int16(2) + Int16(0) +
                              Int16(0) + Int16(0) + Int16(0) + Int16(0) + Float(0.25f) +
                              std::string("\x01\0\0\x01", 4) + NameField("BDAG") + Float(0.5f) +
                              VerseV1("Segoe", 8) + Stored(TInterlinearSaveRec(), true);
  // Layout 3: layout 4 with the older verse and syntax style records.
  TPaneInfoRec four;
  four.version = 3;
  four.paneKind = kTextPane;
  four.moduleName = "ESV";
  four.phrasingOff = true;
  four.firstShare = 0.5f;
  four.secondShare = 1;
  const std::string full = Stored(four, true);
  const std::string layout3 = full.substr(0, 156) + VerseV1("Segoe", 10) + full.substr(156 + 312, 152 + 268 + 304 + 44) +
                              std::string(24, '\0') + std::string(132, '\0');
  struct Case {
    std::string bytes;
    int32_t version;
    int32_t kind;
    std::string module;
    float rowShare;
  };
  const Case cases[] = {{layout1, 1, kDiagramPane, "BHS", 1.0f},
                        {layout2, 2, kHorizToolPane, "BDAG", 0.25f},
                        {layout3, 0x8000, kTextPane, "ESV", 0.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.module);
    ClearReadDoc();
    EXPECT_FALSE(Read(c.bytes, 1, c.version));
    ASSERT_EQ(fReadDoc.GetPaneCount(), 1);
    EXPECT_EQ(ReadPane(1)->GetPaneKind(), c.kind);
    EXPECT_EQ(ReadPane(1)->fModuleName, c.module);
    EXPECT_FLOAT_EQ(ReadPane(1)->fRowShare, c.rowShare);
  }
  // The fields that tell the layouts apart.
  TPaneInfoRec rec;
  TByteBuffer buffer(1400);
  buffer.data.assign(layout1.begin(), layout1.end());
  int32_t pos = 0;
  rec.ReadFromBufferVersion(&buffer, 1, pos, true);
  EXPECT_EQ(rec.zoomStep, 6);
  EXPECT_EQ(rec.scrollOffset, 33);
  EXPECT_TRUE(rec.secondGroup);
  EXPECT_EQ(rec.interlinear->GetFlag(3), 1);  // layout 1 turns the rows on
  buffer.data.assign(layout3.begin(), layout3.end());
  pos = 0;
  rec.Clear();
  rec.ReadFromBufferVersion(&buffer, 3, pos, true);
  EXPECT_FALSE(rec.phrasingOff);  // not in layout 3
  EXPECT_EQ(rec.verseDisplay->size, 10);
  EXPECT_EQ(pos, 1208);
  EXPECT_EQ(ReadPane(1)->fDisplay.size, 10);
}

TEST_F(SavedPanesTest, ANewerVersionAlertsAndReadsNothing) {
  AddPane(kTextPane, "KJV", 1, 1);
  std::string bytes = Write();
  bytes[1] = 5;
  bool keepGoing = true;
  EXPECT_FALSE(Read(bytes, 1, 0x8000, true, &keepGoing));
  EXPECT_FALSE(keepGoing);
  EXPECT_EQ(fReadDoc.GetPaneCount(), 0);
  ASSERT_EQ(fAlerts.fShown.size(), 1u);
  EXPECT_NE(fAlerts.fShown[0].fText.find(u"newer version"), std::u16string::npos);
}

TEST_F(SavedPanesTest, MissingModulesAreSubstitutedOrDroppedAndSharesSpread) {
  TurnOnOptionalDebugInfo();
  AddPane(kTextPane, "GONE", 0.5, 1);
  AddPane(kHorizToolPane, "TDNT", 0.1, 0.5, true);
  AddPane(kHorizToolPane, "OLDTOOL", 0.1, 0.3, true);
  AddPane(kHorizToolPane, "BDAG", 0.1, 0.2, true);
  const std::string bytes = Write();
  fServices.fTools = {{"TDNT", "TDNT"}, {"BDAG", "BDAG 2"}};
  EXPECT_FALSE(Read(bytes, 4));
  ASSERT_EQ(fReadDoc.GetPaneCount(), 3);
  EXPECT_EQ(ReadPane(1)->fModuleName, "GONE");  // the pane asks for it; the module is the main one
  EXPECT_EQ(fReadDoc.fSplitIndex, 2);
  // The second group lost a pane: its shares add up to 1 again.
  EXPECT_NEAR(ReadPane(2)->fWidthShare + ReadPane(3)->fWidthShare, 1.0, 1e-9);
  EXPECT_NEAR(ReadPane(2)->fWidthShare, 0.5 / 0.7, 1e-6);
  EXPECT_DOUBLE_EQ(ReadPane(1)->fWidthShare, 1.0);
  const std::string log = Log();
  EXPECT_NE(log.find("ReadPaneInfo substitute:GONE --> MAIN"), std::string::npos) << log;
  EXPECT_NE(log.find("ReadPaneInfo NOT Found:OLDTOOL"), std::string::npos);
  EXPECT_NE(log.find("ReadPaneInfo substitute:BDAG --> BDAG 2"), std::string::npos);
  EXPECT_EQ(log.find("substitute:TDNT"), std::string::npos);
}

TEST_F(SavedPanesTest, ASecondGroupThatLosesEveryPaneLeavesNoSplit) {
  AddPane(kTextPane, "KJV", 0.5, 1);
  AddPane(kHorizNotesPane, "Old Notes", 0.5, 1, true);
  EXPECT_FALSE(Read(Write(), 2));
  EXPECT_EQ(fReadDoc.GetPaneCount(), 1);
  EXPECT_EQ(fReadDoc.fSplitIndex, 0);
}

TEST(LegacyDisplayFont, CorrectedByLanguage) {
  struct Case {
    int16_t language;
    int16_t displayLanguage;
    const char* font;
    int16_t size;
    const char* wantFont;
    int16_t wantSize;
  };
  const Case cases[] = {
      {7, 0, "Segoe", 12, "Fennari", 17},  {7, 0, "Segoe", 16, "Fennari", 19},
      {7, 0, "Fennari", 12, "Fennari", 12}, {3, 0, "Segoe", 8, "Tamberin", 12},
      {8, 0, "Segoe", 8, "Tobrenn", 12},   {2, 10, "Segoe", 8, "Orthane", 8},
      {2, 0, "Segoe", 8, "Corvessa", 8},   {1, 0, "Fennari", 17, "QuorvandelPS-400/FMT", 12},
      {1, 0, "Tamberin", 3, "QuorvandelPS-400/FMT", 1}, {1, 0, "Corvessa", 9, "QuorvandelPS-400/FMT", 9},
      {1, 0, "Segoe", 9, "Segoe", 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.font) + " " + std::to_string(c.language));
    TVerseDisplayRec rec;
    rec.font = c.font;
    rec.size = c.size;
    CorrectLegacyDisplayFont(rec, c.language, c.displayLanguage);
    EXPECT_EQ(rec.font, c.wantFont);
    EXPECT_EQ(rec.size, c.wantSize);
  }
}

TEST_F(SavedPanesTest, AnArabicLegacyTextIsReadWithItsScriptFont) {
  TSavedPane* pane = AddPane(kTextPane, "KJV", 1, 1);
  pane->fDisplay.font = "Segoe";
  pane->fDisplay.size = 10;
  fServices.fLegacyLanguage = 7;
  EXPECT_FALSE(Read(Write(), 1));
  EXPECT_EQ(ReadPane(1)->fDisplay.font, "Fennari");
  EXPECT_EQ(ReadPane(1)->fDisplay.size, 15);
}

TEST_F(SavedPanesTest, DamagedDataSetsTheErrorAndKeepsThePanesRead) {
  AddPane(kTextPane, "KJV", 0.5, 0.5);
  AddPane(kTextPane, "ESV", 0.5, 0.5);
  const std::string bytes = Write();
  // Cut at every length: one open file, shortened step by step.
  std::ofstream(fPath, std::ios::binary | std::ios::trunc) << bytes;
  TFile* file = Open(true);
  for (size_t length = bytes.size(); length-- > 0;) {
    SCOPED_TRACE(length);
    std::filesystem::resize_file(fPath, length);
    ASSERT_TRUE(file->SetPositionOK(0));
    bool error = false;
    bool goOn = true;
    ReadPaneInfo(&fReadDoc, fServices, 2, 0, error, goOn, file, 0x8000);
    EXPECT_TRUE(error);
    EXPECT_EQ(fReadDoc.GetPaneCount(), length >= 1396 ? 1 : 0);
    ClearReadDoc();
  }
  Close(file);
  // More panes than the file holds.
  EXPECT_TRUE(Read(bytes, 1000));
  EXPECT_EQ(fReadDoc.GetPaneCount(), 2);
  // A record whose version differs from the first one's.
  ClearReadDoc();
  std::string mixed = bytes;
  mixed[1396 + 1] = 3;
  EXPECT_TRUE(Read(mixed, 2));
  EXPECT_EQ(fReadDoc.GetPaneCount(), 1);
  // A negative version is no layout at all.
  ClearReadDoc();
  std::string negative = bytes;
  negative[0] = '\xff';
  EXPECT_TRUE(Read(negative, 2));
  EXPECT_EQ(fReadDoc.GetPaneCount(), 0);
}

}  // namespace
