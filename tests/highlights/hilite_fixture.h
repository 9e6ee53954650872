#pragma once
// A fresh highlight folder with a default file name and style name, a
// counting sync hook, and small builders of corpus and tool groups.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

#include "highlights/color_hilite.h"
#include "platform/files/file.h"
#include "settings/files/settings_files_fixture.h"
#include "settings/records/golden_bytes.h"

inline Bytes FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

inline void PutBytes(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline int gSyncCalls = 0;
inline void CountSync() { ++gSyncCalls; }

class ColorHiliteTest : public SettingsFilesTest {
 protected:
  void SetUp() override {
    SettingsFilesTest::SetUp();
    NameFile(19, "Mine");
    fLocal.fTexts[{400, 187}] = "Yellow";
    fSavedFolder = gHighlightFilesFolder;
    std::filesystem::create_directories(Path("Highlights"));
    gHighlightFilesFolder = UStrFromNativePath(Path("Highlights"));
    gSyncCalls = 0;
    SetHiliteSyncHook(&CountSync);
  }
  void TearDown() override {
    SetHiliteSyncHook(nullptr);
    gHighlightFilesFolder = fSavedFolder;
    SettingsFilesTest::TearDown();
  }

  // One corpus with one text, one verse (Genesis 1:1) and the given ranges.
  static void AddCorpus(TColorHilite& hl, const std::vector<std::pair<int32_t, int32_t>>& ranges) {
    auto rec = std::make_unique<THiliteVerseInfoRec>();
    rec->fHiliteInfo.corpus = 2;
    rec->fTheTexts.Add("KJV");
    TRefListInfoRec verse;
    verse.bkNum = 1;
    verse.bkVerse = 1;
    rec->fAbsRefList.InsertAt(1, verse);
    rec->fVersePtrs.Add(1);
    rec->fVerseTimeStamps.Add(12.5);
    int32_t n = 1;
    for (auto [start, stop] : ranges) rec->fVerseHiliteInfo.SetHilite(1, start, stop, 1, n++);
    hl.fCorpusInfo.push_back(std::move(rec));
  }


 public:
  // One verse entry: its (book, verse), stamp and records (text, start, stop, style).
  struct TVerseEntry {
    int16_t book, verse;
    double stamp;
    std::vector<std::array<int32_t, 4>> records;
  };
  static std::unique_ptr<THiliteVerseInfoRec> MakeCorpus(int16_t corpus, const std::vector<std::string>& texts,
                                                         const std::vector<TVerseEntry>& entries) {
    auto rec = std::make_unique<THiliteVerseInfoRec>();
    rec->fHiliteInfo.corpus = corpus;
    for (const std::string& t : texts) rec->fTheTexts.Add(t);
    int32_t r = 1;
    for (const TVerseEntry& e : entries) {
      rec->fAbsRefList.InsertAt(rec->fAbsRefList.fCount + 1, TRefListInfoRec(e.book, e.verse));
      rec->fVersePtrs.Add(r);
      rec->fVerseTimeStamps.Add(e.stamp);
      for (const auto& v : e.records) rec->fVerseHiliteInfo.SetHilite(v[0], v[1], v[2], v[3], r++);
    }
    rec->SyncCounts();
    return rec;
  }
  // One paragraph entry: its number, stamp and records (start, stop, style).
  struct TParaEntry {
    int32_t paragraph;
    double stamp;
    std::vector<std::array<int32_t, 3>> records;
  };
  static std::unique_ptr<THiliteToolInfoRec> MakeTool(const std::string& name, const std::vector<TParaEntry>& entries) {
    auto rec = std::make_unique<THiliteToolInfoRec>();
    rec->fHiliteInfo.toolName = name;
    int32_t r = 1;
    for (const TParaEntry& e : entries) {
      rec->fParagraphs.Add(e.paragraph);
      rec->fToolPtrs.Add(r);
      rec->fTimeStamps.Add(e.stamp);
      for (const auto& v : e.records) rec->fToolHiliteInfo.SetHilite(e.paragraph, v[0], v[1], v[2], 0, 0, r++);
    }
    rec->SyncCounts();
    return rec;
  }
  // The records of a corpus group, in order.
  static std::vector<std::array<int32_t, 4>> Records(const THiliteVerseInfoRec& rec) {
    std::vector<std::array<int32_t, 4>> out;
    for (int32_t r = 1; r <= rec.fVerseHiliteInfo.GetHiliteCount(); ++r) {
      std::array<int32_t, 4> v{};
      rec.fVerseHiliteInfo.GetHilite(r, v[0], v[1], v[2], v[3]);
      out.push_back(v);
    }
    return out;
  }
  static std::vector<int32_t> Values(const TLongIntArray& array) {
    std::vector<int32_t> out;
    for (int32_t i = 1; i <= array.Count(); ++i) out.push_back(array.Get(i));
    return out;
  }

  std::u16string fSavedFolder;
};

