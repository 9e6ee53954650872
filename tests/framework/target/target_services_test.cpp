// Paste into other programs, video playback, print setup, control texts and
// message pumping.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>
#include <unicode/locid.h>

#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "framework/documents/control.h"
#include "framework/target/control_texts.h"
#include "framework/jobs/thread_jobs.h"
#include "framework/target/message_pump.h"
#include "framework/target/message_pump_progress.h"
#include "framework/target/paste_out.h"
#include "framework/target/print_setup.h"
#include "framework/target/video.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "platform/services/alerts.h"
#include "platform/services/clipboard.h"
#include "platform/text/string_lists.h"
#include "support/recording_alert_sink.h"
#include "support/string_list_fakes.h"
#include "support/temp_path_override.h"

namespace {

// ---- Paste into other programs ------------------------------------------------------------

std::vector<TRunningProcess> gProcesses;
bool gProcessTableReadable = true;
std::u16string gSelection;

class PasteOutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gProcesses.clear();
    gProcessTableReadable = true;
    gProcessListHook = [](std::vector<TRunningProcess>& out) {
      out = gProcesses;
      return gProcessTableReadable;
    };
    gPrimarySelectionHook = [] { return gSelection; };
    fLists.fTexts[{140, 1}] = "OK";
    fLists.fTexts[{7500, 193}] = "Switch to %@ and paste.";
    gLocalizableStrResource = &fLists;
    gInternalStrResource = &fLists;
    SetAlertSink(&fAlerts);
  }
  void TearDown() override {
    gProcessListHook = nullptr;
    gPrimarySelectionHook = nullptr;
    SetAlertSink(nullptr);
    gLocalizableStrResource = nullptr;
    gInternalStrResource = nullptr;
  }
  TMapStrResource fLists;
  TRecordingAlertSink fAlerts;
};

TEST_F(PasteOutTest, TargetIsTheFirstKnownProgramInTableOrder) {
  struct Case {
    const char* name;
    std::vector<TRunningProcess> processes;
    bool found;
    const char* program;
  };
  const Case cases[] = {
      {"none", {{1, "systemd"}, {40, "bash"}}, false, ""},
      {"word by any case, always Word", {{1, "init"}, {7, "WINWORD.EXE"}}, true, "Word"},
      {"first in the table decides", {{3, "wordpad.exe"}, {9, "WinWord.exe"}}, true, "WordPad"},
      {"office suite of this system", {{12, "soffice.bin"}, {30, "Evernote.exe"}}, true, "soffice"},
      {"identifier 0 is skipped", {{0, "powerpnt.exe"}, {5, "Evernote.exe"}}, true, "Evernote"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gProcesses = c.processes;
    std::string program = "stale";
    EXPECT_EQ(FindPasteTargetProgram(program), c.found);
    EXPECT_EQ(program, c.program);
  }
  gProcessTableReadable = false;
  std::string program;
  EXPECT_FALSE(FindPasteTargetProgram(program));
}

TEST_F(PasteOutTest, NoKeystrokesOnlyTheClipboardAndTheUsersSelection) {
  // Without a target nothing is read or said.
  gSelection = u"  John 3:16\n";
  std::string text = "stale";
  GetTargetProgramSelection(text);
  EXPECT_EQ(text, "");
  PasteClipboard(true);
  EXPECT_TRUE(fAlerts.fShown.empty());

  gProcesses = {{44, "soffice.bin"}};
  GetTargetProgramSelection(text);
  EXPECT_EQ(text, "John 3:16");
  PasteClipboard(false);
  ASSERT_EQ(fAlerts.fShown.size(), 1u);
  EXPECT_EQ(fAlerts.fShown[0].fText, u"Switch to soffice and paste.");
  EXPECT_EQ(VersesDialogOpenHook(), 0);
}

TEST(PasteOutProcessTable, OwnProcessIsListedByName) {
  std::vector<TRunningProcess> processes;
  ASSERT_TRUE(ListRunningProcesses(processes));
  const int32_t self = static_cast<int32_t>(::getpid());
  bool found = false;
  for (const TRunningProcess& p : processes) found = found || (p.fId == self && !p.fExecutable.empty());
  EXPECT_TRUE(found);
}

// A clipboard that holds one block per format.
class TPasteOutClipboard : public TClipboardAccess {
 public:
  bool Open() override { return true; }
  void Close() override {}
  int32_t LastError() override { return 0; }
  bool Empty() override {
    fBlocks.clear();
    return true;
  }
  std::vector<uint32_t> Formats() override {
    std::vector<uint32_t> formats;
    for (const auto& [format, block] : fBlocks) formats.push_back(format);
    return formats;
  }
  bool GetBlock(uint32_t format, std::string& block) override {
    auto it = fBlocks.find(format);
    if (it == fBlocks.end()) return false;
    block = it->second;
    return true;
  }
  bool SetBlock(uint32_t format, const std::string& block) override {
    fBlocks[format] = block;
    return true;
  }
  std::map<uint32_t, std::string> fBlocks;
};

// What a text field pastes: the Unicode text when the clipboard has one
// (the desktop's usual form), else its 8-bit text.
TEST(PasteOutClipboardText, UnicodeTextFirstThenEightBit) {
  TPasteOutClipboard clipboard;
  RegisterClipboardFormats();
  SetClipboardAccess(&clipboard);
  struct Case {
    const char* name;
    std::u16string unicode;  // empty: not on the clipboard
    std::string eightBit;    // empty: not on the clipboard
    std::string want;
  };
  const Case cases[] = {
      {"unicode only", u"grace", "", "grace"},
      {"both", u"peace", "other", "peace"},
      {"8-bit only", u"", std::string("love\0", 5), "love"},
      {"nothing", u"", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clipboard.Empty();
    if (!c.unicode.empty())
      clipboard.SetBlock(GetClipboardFormatID(kClipFormatUnicodeText), UTF16ToLEBytes(c.unicode) + std::string(2, '\0'));
    if (!c.eightBit.empty()) clipboard.SetBlock(GetClipboardFormatID(kClipFormatText), c.eightBit);
    std::string text = "left over";
    GetClipboardText(text);
    EXPECT_EQ(text, c.want);
  }
  SetClipboardAccess(nullptr);
}

// ---- Video --------------------------------------------------------------------------------

class TRecordingPlayer : public TVideoPlayer {
 public:
  bool Play(const std::u16string& path) override {
    fPlayed.push_back(path);
    return false;
  }
  std::vector<std::u16string> fPlayed;
};

TEST(VideoTest, ThePathGoesToThePlayerAsItIs) {
  TRecordingPlayer player;
  SetVideoPlayer(&player);
  TFile* file = nullptr;
  int16_t err = 0;
  // Quotes and blanks cannot change what is played.
  const std::u16string path = u"/tmp/a \" alias x/clip\" & rm.mpg";
  GetFileFromFullPathOK(path, err, file);
  PlayVideoFile(file);
  PlayVideoFile(nullptr);
  SetVideoPlayer(nullptr);
  PlayVideoFile(file);
  DisposeTFile(file);
  EXPECT_EQ(player.fPlayed, std::vector<std::u16string>{path});
}

// ---- Print setup -----------------------------------------------------------------------------

class TFakePrintHost : public TPrintSetupHost {
 public:
  bool DefaultPrinter(int32_t& w, int32_t& h, int16_t& dpi) override {
    w = fWidth;
    h = fHeight;
    dpi = 600;
    return fHasPrinter;
  }
  bool PageSetupDialog(TNativeWindow*, TPageMargins& margins, int32_t& w, int32_t& h) override {
    fShownWith = margins;
    if (!fOK) return false;
    margins = fAnswer;
    w = 8268;
    h = 11693;
    return true;
  }
  bool fHasPrinter = false;
  bool fOK = false;
  int32_t fWidth = 8500;
  int32_t fHeight = 14000;
  TPageMargins fShownWith;
  TPageMargins fAnswer{500, 750, 1250, 2000};
};

class PrintSetupTest : public ::testing::Test {
 protected:
  void SetUp() override { SetPrintSetupHost(&fHost); }
  void TearDown() override { SetPrintSetupHost(nullptr); }
  static void Margins(double m) {
    for (const SettingRec* rec : {&kSettingLeftMargin, &kSettingTopMargin, &kSettingRightMargin,
                                  &kSettingBottomMargin}) {
      SetDoubleSetting(*rec, m, true);
    }
  }
  TTempPathOverride fOverride;
  TFakePrintHost fHost;
};

TEST_F(PrintSetupTest, PageRectAndDialog) {
  Margins(1.0);
  // No default printer: letter paper at 96 dots per inch.
  TPrintManager letter(nullptr);
  EXPECT_EQ(letter.fResolution, 96);
  EXPECT_FLOAT_EQ(letter.fPrintScale, 100.0f);
  Rect r;
  letter.GetPageRect(r);
  EXPECT_EQ(std::make_tuple(r.top, r.left, r.bottom, r.right), std::make_tuple(72, 72, 720, 540));

  fHost.fHasPrinter = true;
  TPrintManager legal(nullptr);
  EXPECT_EQ(legal.fResolution, 600);
  EXPECT_FLOAT_EQ(legal.fPaperSize.v, 14.0f);

  // A cancelled dialog changes nothing; OK stores margins and paper.
  Margins(0.6666);
  EXPECT_FALSE(legal.PageSetup(nullptr));
  EXPECT_EQ(fHost.fShownWith.left, 667);
  EXPECT_DOUBLE_EQ(GetDoubleSetting(kSettingLeftMargin), 0.6666);
  fHost.fOK = true;
  EXPECT_TRUE(legal.PageSetup(nullptr));
  EXPECT_DOUBLE_EQ(GetDoubleSetting(kSettingLeftMargin), 0.5);
  EXPECT_DOUBLE_EQ(GetDoubleSetting(kSettingBottomMargin), 2.0);
  legal.GetPageRect(r);
  // A4: 8.268 x 11.693 inches.
  EXPECT_EQ(std::make_tuple(r.top, r.left, r.bottom, r.right), std::make_tuple(54, 36, 698, 505));
}

// ---- Control texts ------------------------------------------------------------------------------

class TTextControl : public TControl {
 public:
  TTextControl() : TControl(nullptr, 1, 1, Rect{}) {}
  void GetTextW(std::u16string& text) override { text = fShown; }
  void SetTextW(const std::u16string& text) override {
    fShown = text;
    ++fSets;
  }
  std::u16string fShown;
  int fSets = 0;
};

TEST(ControlTextsTest, TemplatesTakeTheirInserts) {
  struct Case {
    const char16_t* pattern;
    const char16_t* first;
    const char16_t* second;
    const char16_t* want;
  };
  const Case cases[] = {
      {u"^0 and ^0 and %@", u"A", u"B", u"A and ^0 and B"},
      {u"Open %@ in %@", u"%@", u"B", u"Open %@ in B"},
      {u"Page %@ of %@", u"3", u"", u"Page 3 of %@"},
      {u"No slots", u"A", u"B", u"No slots"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::string(c.pattern, c.pattern + std::char_traits<char16_t>::length(c.pattern)));
    EXPECT_EQ(MergeTemplateText(c.pattern, c.first, c.second), c.want);
  }
}

TEST(ControlTextsTest, ListTextsAndMonthCaptions) {
  TMapStrResource lists;
  lists.fTexts[{2000, 4}] = "Café";
  gLocalizableStrResource = &lists;
  gInternalStrResource = &lists;
  auto* control = new TTextControl();
  control->fShown = u"CAFE";
  SetControlTextFromList(control, 2000, 4);
  EXPECT_EQ(control->fSets, 0);  // differs only by case and accent
  control->fShown = u"Tea";
  SetControlTextFromList(control, 2000, 4);
  EXPECT_EQ(control->fShown, u"Café");

  UErrorCode status = U_ZERO_ERROR;
  const icu::Locale saved = icu::Locale::getDefault();
  icu::Locale::setDefault(icu::Locale("en", "US"), status);
  MergeControlTextWithMonthYear(control, "2", "2024");
  EXPECT_EQ(control->fShown, u"February 2024");
  icu::Locale::setDefault(icu::Locale("de", "DE"), status);
  EXPECT_EQ(MonthYearCaption(3, 2025), u"März 2025");
  icu::Locale::setDefault(saved, status);
  EXPECT_EQ(MonthYearCaption(13, 2024), u"");

  // No date: the English name (or "???") goes into the control's own template.
  control->TQuorvaView::SetTextW(u"^0 %@");
  MergeControlTextWithMonthYear(control, "13", "2024");
  EXPECT_EQ(control->TQuorvaView::GetTextW(), u"??? 2024");
  control->TQuorvaView::SetTextW(u"%@, %@");
  MergeControlTextWithMonthYear(control, "5", "x");
  EXPECT_EQ(control->TQuorvaView::GetTextW(), u"May, x");
  delete control;
  gLocalizableStrResource = nullptr;
  gInternalStrResource = nullptr;
}

// ---- Message pumping -------------------------------------------------------------------------------

class TRecordingPump : public TMessagePumpHost {
 public:
  TNativeWindow* CaptureWindow() override { return fCapture; }
  void Dispatch(TNativeWindow* target, bool all) override { fCalls.emplace_back(target, all); }
  TNativeWindow* fCapture = nullptr;
  std::vector<std::pair<TNativeWindow*, bool>> fCalls;
};

TEST(MessagePumpTest, TargetAndMode) {
  TRecordingPump pump;
  SetMessagePumpHost(&pump);
  gSmoothScrolling = false;
  EXPECT_EQ(PumpMessages(nullptr), kPumpPaintEvents);
  EXPECT_TRUE(pump.fCalls.empty());  // no window, no capture, no smooth scrolling

  auto* capture = reinterpret_cast<TNativeWindow*>(0x10);
  pump.fCapture = capture;
  EXPECT_EQ(PumpMessages(nullptr), kPumpPaintEvents);
  gSmoothScrolling = true;
  EXPECT_EQ(PumpMessages(nullptr), kPumpAllEvents);
  gSmoothScrolling = false;
  const std::vector<std::pair<TNativeWindow*, bool>> want = {{capture, false}, {capture, true}};
  EXPECT_EQ(pump.fCalls, want);
  SetMessagePumpHost(nullptr);
}

// ---- Progress timers ---------------------------------------------------------------------------------

class TFakeProgressHost : public TProgressTimerHost {
 public:
  intptr_t StartTimer(int32_t intervalMs, TProtoThreadManager* manager) override {
    fStarted.emplace_back(intervalMs, manager);
    return ++fLast;
  }
  void StopTimer(intptr_t id) override { fStopped.push_back(id); }
  std::vector<std::pair<int32_t, TProtoThreadManager*>> fStarted;
  std::vector<intptr_t> fStopped;
  intptr_t fLast = 40;
};

class TTickedManager : public TProtoThreadManager {
 public:
  void CheckProgress() override {
    ++fChecks;
    if (fOnCheck) fOnCheck();
  }
  int fChecks = 0;
  std::function<void()> fOnCheck;
};

TEST(ProgressTimerTest, KindThirtyPollsWithoutReentry) {
  TFakeProgressHost host;
  SetProgressTimerHost(&host);
  TTickedManager manager;
  StartProgressTimer(29, 100, &manager);
  EXPECT_TRUE(host.fStarted.empty());
  EXPECT_EQ(manager.fTimerID, 0);
  StartProgressTimer(kProgressTimerKind, 100, &manager);
  ASSERT_EQ(host.fStarted.size(), 1u);
  EXPECT_EQ(host.fStarted[0].first, 100);
  EXPECT_EQ(manager.fTimerID, 41);

  // A tick that arrives while a check runs is dropped.
  TTickedManager other;
  manager.fOnCheck = [&] { ProgressTimerProc(&other); };
  ProgressTimerProc(&manager);
  EXPECT_EQ(manager.fChecks, 1);
  EXPECT_EQ(other.fChecks, 0);
  ProgressTimerProc(&other);
  EXPECT_EQ(other.fChecks, 1);

  StopProgressTimer(29, &manager);
  EXPECT_TRUE(host.fStopped.empty());
  StopProgressTimer(kProgressTimerKind, &manager);
  EXPECT_EQ(host.fStopped, std::vector<intptr_t>{41});
  EXPECT_EQ(manager.fTimerID, 0);
  SetProgressTimerHost(nullptr);
}

}  // namespace
