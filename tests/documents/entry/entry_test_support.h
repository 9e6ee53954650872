#pragma once
// An entry document for tests: its kind, name and language are set by the
// test, it records its runs and the conditions asked of it, and it names
// the windows a test says its entry refers to. Its entry text lays out
// with fixed metrics.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../../text/layout/fixed_metrics_render.h"
#include "../../platform/files/file_test_temp.h"
#include "documents/entry/entry_doc.h"
#include "foundation/threads.h"
#include "text/layout/text_object.h"
#include "text/user/user_text.h"

namespace entrytest {

struct Recorder {
  std::vector<std::string> runs;
  std::vector<std::pair<std::string, std::string>> alerts;
};

class TTestEntryDoc : public TEntryDoc {
 public:
  TTestEntryDoc(int16_t kind, const std::u16string& name, Recorder* recorder, textlay::TFixedMetricsRender* render)
      : TEntryDoc(nullptr, kind, "Test", 12, 0, false), fRecorder(recorder) {
    SetName(name);
    if (fEntryText != nullptr && fEntryText->fText) fEntryText->fText->fRender = render;
  }

  void GetLanguage(int16_t& language) override { language = fLanguage; }
  bool UsesModuleLanguage() override { return fUsesModuleLanguage; }
  bool RunEntry(bool linked) override {
    if (fRecorder != nullptr) fRecorder->runs.push_back(UStrName() + (linked ? "(linked)" : ""));
    return fRunSucceeds;
  }
  bool EntryRefersToDoc(const std::u16string& name, TWindow* window, bool& found, bool flag) override {
    found = fRefersTo.count(name) > 0;
    return found;
  }
  void AddOrRemoveCondition(int16_t row, bool add, bool flag, bool relayout) override {
    fConditionCalls.push_back((add ? "+" : "-") + std::to_string(row));
    fConditionCount = static_cast<int16_t>(fConditionCount + (add ? 1 : -1));
  }
  void AllowEntryFocus(bool flag, bool& allow) override { allow = fAllowFocus; }
  void GetHistorySettings(int16_t& setting1, int16_t& setting2, bool& alternative) override {
    setting1 = fSetting1;
    setting2 = fSetting2;
    alternative = fAlternative;
  }
  void ApplyHistorySettings(int16_t setting1, int16_t setting2, bool moduleLanguage, bool alternative,
                            bool flag) override {
    fApplied = {setting1, setting2};
  }
  bool GetItemValues(int16_t item, int32_t& value, int32_t& maximum) override {
    auto it = fItemValues.find(item);
    if (it == fItemValues.end()) return false;
    value = it->second.first;
    maximum = it->second.second;
    return true;
  }
  void SetItemValue(int16_t item, int32_t value) override { fItemValues[item].first = value; }
  void FollowLinkedDoc(TEntryDoc* source, int32_t position) override { ++fFollowed; }
  void FocusItem(int16_t item, int16_t reason) override { fFocused.push_back(item); }

  std::string UStrName() const {
    std::string s;
    for (char16_t c : GetName()) s.push_back(static_cast<char>(c));
    return s;
  }
  // The bytes keep the text's encoding (legacy unless a test says UTF-8).
  void SetEntry(const std::string& bytes) { SetEntryBytes(bytes, false); }
  TText& Text() { return *fEntryText->fText; }

  Recorder* fRecorder = nullptr;
  int16_t fLanguage = 1;
  bool fUsesModuleLanguage = false;
  bool fRunSucceeds = true;
  bool fAllowFocus = true;
  std::set<std::u16string> fRefersTo;
  std::vector<std::string> fConditionCalls;
  int16_t fSetting1 = 1;
  int16_t fSetting2 = 1;
  bool fAlternative = false;
  std::pair<int16_t, int16_t> fApplied{0, 0};
  std::map<int16_t, std::pair<int32_t, int32_t>> fItemValues;
  int32_t fFollowed = 0;
  std::vector<int16_t> fFocused;
};

// Installs hooks for a test and puts back what was there. The test runs as
// the program's main thread (the run chain's second pass needs it).
class HooksScope {
 public:
  HooksScope() : fDoc(gEntryDocHooks), fCommands(gEntryCommandHooks) {
    if (!IsMainThread()) RegisterThreadName("main");
  }
  ~HooksScope() {
    gEntryDocHooks = fDoc;
    gEntryCommandHooks = fCommands;
  }

 private:
  TEntryDocHooks fDoc;
  TEntryCommandHooks fCommands;
};

// Entry documents of one test, with fixed metrics and hooks put back.
template <class Doc = TTestEntryDoc>
struct DocsFixture {
  Doc& Add(int16_t kind, const std::u16string& name) {
    docs.push_back(std::make_unique<Doc>(kind, name, &recorder, &render));
    return *docs.back();
  }
  textlay::FixedMetricsScope metrics;
  textlay::TFixedMetricsRender render;
  Recorder recorder;
  HooksScope hooks;
  std::vector<std::unique_ptr<Doc>> docs;
};

// A file in a fresh folder, big-endian like the program's files.
class FileFixture {
 public:
  FileFixture() { fDir.Write("entry.bin", std::string()); }
  ~FileFixture() { Close(); }
  TFile* Open() {
    Close();
    fFile = MakeTestFile(fDir, "entry.bin");
    bool error = false;
    OpenTFile(fFile, error);
    SetTFileSwap(fFile, true);
    return error ? nullptr : fFile;
  }
  // A new, empty file for writing.
  TFile* OpenEmpty() {
    Put(std::string());
    return Open();
  }
  void Close() {
    if (fFile != nullptr) {
      CloseTFile(fFile, true);
      DisposeTFile(fFile);
      fFile = nullptr;
    }
  }
  std::string Bytes() {
    Close();
    return fDir.Read("entry.bin");
  }
  void Put(const std::string& bytes) {
    Close();
    fDir.Write("entry.bin", bytes);
  }

  TTempDir fDir;
  TFile* fFile = nullptr;
};

inline std::string Be16(int v) { return {static_cast<char>((v >> 8) & 0xFF), static_cast<char>(v & 0xFF)}; }
inline std::string Be32(int32_t v) {
  return {static_cast<char>((v >> 24) & 0xFF), static_cast<char>((v >> 16) & 0xFF), static_cast<char>((v >> 8) & 0xFF),
          static_cast<char>(v & 0xFF)};
}

}  // namespace entrytest
