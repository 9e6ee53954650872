// The web window through a fake web view: the address a link becomes, the
// typed address, what the page's reports change, and the session record.

#include "panes/web/web_doc.h"

#include <gtest/gtest.h>

#include "foundation/text_convert.h"
#include "../core/pane_test_support.h"
#include "app/sessions/session_records.h"
#include "platform/data/byte_buffer.h"
#include "platform/data/dictionary.h"
#include "platform/files/file_fields.h"
#include "platform/services/alerts.h"
#include "platform/text/string_lists.h"
#include "support/recording_alert_sink.h"
#include "support/string_list_fakes.h"
#include "web_test_support.h"

namespace {

TEST(WebDoc, LoadURLTurnsLinksIntoAddresses) {
  TLinkWorld world;
  TProtoModule* tool = world.MakeModule();
  const std::u16string intro = AnsiToUStr("file://" + world.ToolPath("pages/intro.html"));
  struct Case {
    const char16_t* link;
    bool withModule;
    std::u16string want;
  };
  const Case cases[] = {
      {u"https://example.com/x", true, u"https://example.com/x"},
      {u"HTTP://EXAMPLE.COM", false, u"HTTP://EXAMPLE.COM"},
      {u"C:\\pages\\a.html", true, u"C:\\pages\\a.html"},
      {u"C:\\pages\\a.html", false, u"C:\\pages\\a.html"},
      {u"pages/intro.html", true, intro},
      {u"pages/a b#1.html", true, intro.substr(0, intro.size() - 10) + u"a%20b%231.html"},
      {u"pages/intro.html", false, u"http://pages/intro.html"},
      {u"pages/none.html", true, u"http://pages/none.html"},
      {u"../secret.html", true, u""},
      {u"/etc/passwd", true, u""},
      {u"ab:\\x", false, u"http://ab:\\x"},
      {kMakerShortRoot, false, kMakerMainRoot},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(UStrToAnsi(c.link));
    TFakeWebDoc doc(true);
    doc.LoadURL(c.link, c.withModule ? tool : nullptr, false);
    EXPECT_EQ(doc.fAddress, c.want);
    EXPECT_EQ(doc.fPage.fNavigated.size(), c.want.empty() ? 0u : 1u);
  }
  // An empty link becomes "http://", which the view is never asked to show;
  // with no-navigate nothing is shown at all.
  TFakeWebDoc doc(true);
  doc.LoadURL(u"", nullptr, false);
  EXPECT_EQ(doc.fAddress, u"http://");
  doc.LoadURL(u"https://example.com", nullptr, true);
  EXPECT_EQ(doc.fAddress, u"https://example.com");
  EXPECT_TRUE(doc.fPage.fNavigated.empty());
}

TEST(WebDoc, TypedAddressesAndSearches) {
  struct Case {
    const char16_t* typed;
    std::u16string want;
  };
  const std::u16string search = kWebSearchPrefix;
  const std::u16string tail = kWebSearchSuffix;
  const Case cases[] = {
      {u"grace", search + u"grace" + tail},
      // The search text is one query value: blanks, ampersands and hashes
      // cannot add parameters or cut it short.
      {u"faith & works #1", search + u"faith%20%26%20works%20%231" + tail},
      {u"a=b?c", search + u"a%3Db%3Fc" + tail},
      {u"\u00e9glise", search + u"%C3%A9glise" + tail},
      {u"example.com/page", u"https://example.com/page"},
      {u"ftp://files.example.com", u"ftp://files.example.com"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(UStrToAnsi(c.typed));
    EXPECT_EQ(TWebDoc::TypedAddressToURL(c.typed), c.want);
  }
  TFakeWebDoc doc(true);
  doc.DoDefaultButton();
  EXPECT_TRUE(doc.fPage.fNavigated.empty());
  doc.SetAddressText(u"example.org");
  doc.DoTyping(13, u"", false, false);
  EXPECT_EQ(doc.fAddress, u"https://example.org");
  EXPECT_EQ(doc.fPage.fNavigated, std::vector<std::u16string>{u"https://example.org"});
}

TEST(WebDoc, PageReportsInBrowserAndPlainMode) {
  TLinkWorld world;
  for (bool browser : {true, false}) {
    SCOPED_TRACE(browser);
    TFakeWebDoc doc(browser);
    doc.LoadURL(u"https://example.com", nullptr, true);
    doc.HandleActionResponse(kWebViewNewPageLoad, {std::u16string(u"https://example.com/next")});
    EXPECT_EQ(doc.fAddress, browser ? u"https://example.com/next" : u"https://example.com");
    EXPECT_EQ(doc.GetAddressText(), browser ? u"https://example.com/next" : u"");

    TDictionary* dict = nullptr;
    NewDictionary(dict);
    SetDictionaryLongInt(dict, u"webview.hyper.versionNum LONGINT", 2);
    SetDictionaryLongInt(dict, u"webview.hyper.firstVerse LONGINT", 5);
    doc.HandleActionResponseWithObject(kWebViewSetVerseUnderMouse, dict);
    FreeDictionary(dict);
    EXPECT_EQ(doc.VersionNumber(), browser ? 2 : 0);
    EXPECT_EQ(doc.fFirstVerse, browser ? 5 : 0);

    // A click on a verse link does not navigate while one is under the pointer.
    NewDictionary(dict);
    SetDictionaryBoolean(dict, u"generic.exists BOOLEAN", false);
    doc.HandleActionResponseWithObject(kWebViewPreventNavigation, dict);
    bool prevented = false;
    GetDictionaryBooleanOK(dict, u"generic.exists BOOLEAN", prevented);
    FreeDictionary(dict);
    EXPECT_EQ(prevented, browser);

    doc.HandleActionResponseNoArgs(kWebViewClearVerseUnderMouse);
    EXPECT_EQ(doc.VersionNumber(), 0);
    // A missing or mistyped argument does nothing.
    doc.HandleActionResponse(kWebViewNewPageLoad, {int32_t{7}});
    doc.HandleActionResponseWithObject(kWebViewSetVerseUnderMouse, nullptr);
  }
}

TEST(WebDoc, APageArrivingAtAProgramLinkNeverRunsIt) {
  TLinkWorld world;
  TFakeWebDoc doc(true);
  doc.LoadURL(u"https://example.com", nullptr, true);
  for (const char16_t* link : {u"quorva://filer/", u"QUORVA://debug/on", u"https://brackwyn.com/link/filer/"}) {
    doc.HandleActionResponse(kWebViewNewPageLoad, {std::u16string(link)});
  }
  TDictionary* dict = nullptr;
  NewDictionary(dict);
  SetDictionaryUnicodeString(dict, u"url.query UStr", u"quorva://debug/on");
  doc.HandleActionResponseWithObject(kWebViewNewPageLoad, dict);
  FreeDictionary(dict);
  // Nor does a page's request to load one or to open a window onto one.
  doc.HandleActionResponse(kWebViewLoadURL, {std::u16string(u"quorva://filer/")});
  EXPECT_EQ(doc.HandleActionResponse(kWebViewOpenNewBrowsingWindow, {std::u16string(u"quorva://debug/on")}), 0);
  EXPECT_TRUE(world.fProgramLinks.empty());
  EXPECT_TRUE(doc.fPage.fNavigated.empty());
  EXPECT_EQ(doc.fAddress, u"https://example.com");
}

TEST(WebDoc, ToolbarButtonsReachThePage) {
  TFakeWebDoc doc(true);
  const QuorvaEvent event{};
  doc.DoItemHit(kWebBackItem, event);
  doc.DoItemHit(kWebForwardItem, event);
  doc.DoItemHit(kWebLargerItem, event);
  doc.DoItemHit(kWebSmallerItem, event);
  doc.DoItemHit(kWebRefreshItem, event);
  EXPECT_EQ(doc.fPage.fBacks, 1);
  EXPECT_EQ(doc.fPage.fForwards, 1);
  EXPECT_EQ(doc.fPage.fZooms, (std::vector<bool>{true, false}));
  EXPECT_EQ(doc.fPage.fReloads, 1);
  EXPECT_EQ(doc.GetDocKind(), kWebBrowserDocKind);
  EXPECT_EQ(TFakeWebDoc(false).GetDocKind(), kWebPlainDocKind);
  EXPECT_TRUE(doc.IsRecycling());
  EXPECT_EQ(doc.GetMinWindowExtent(true), 300);
}

// Converts a page selection the way the application's text layer would:
// the language and 8-bit text the test sets.
class TWebSelectionApp : public panetest::TRecordingPaneApp {
 public:
  TActionResult HandleActionResponse(EActionType kind, const TActionArgs& args) override {
    if (kind != knSimpleUnicodeToText || !fAnswer) return 0;
    TDictionary* dict = nullptr;
    NewDictionary(dict);
    SetDictionaryString(dict, u"utf.string Str", fText);
    SetDictionaryLongInt(dict, u"utf.language LONGINT", fLanguage);
    return reinterpret_cast<TActionResult>(static_cast<TObj*>(dict));
  }
  std::string fText;
  int32_t fLanguage = 1;
  bool fAnswer = true;
};

TEST(WebDoc, SelectionsInTheProgramsText) {
  TWebSelectionApp app;
  TEntryApplication* saved = gApplication;
  gApplication = &app;
  struct Case {
    const char16_t* selected;
    const char* converted;
    int32_t language;
    bool answer;
    const char* want;
    int16_t wantLanguage;
    bool needsUnicode;
  };
  const Case cases[] = {
      {u"grace", "grace", 1, true, "grace", 1, false},
      {u"caf\u00e9", "caf\x8E", 1, true, "caf\x8E", 1, false},
      {u"\u014bga", "?ga", 1, true, "?ga", 1, true},      // a character MacRoman lacks
      {u"\u03bb\u03bf\u03b3\u03bf\u03c2", "logos", 2, true, "\"logos\"", 2, false},  // Greek is quoted
      {u"\"logos\"", "\"logos\"", 2, true, "\"logos\"", 2, false},  // once
      {u"grace", "", 1, false, "", 0, false},          // no answer
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.converted);
    app.fText = c.converted;
    app.fLanguage = c.language;
    app.fAnswer = c.answer;
    TFakeWebDoc doc(true);
    doc.fPage.fSelection = c.selected;
    std::string text;
    int16_t language = -1;
    bool needsUnicode = false;
    ASSERT_TRUE(GetWebSelection(&doc, text, language, needsUnicode));
    EXPECT_EQ(text, c.want);
    EXPECT_EQ(language, c.wantLanguage);
    EXPECT_EQ(needsUnicode, c.needsUnicode);
  }
  TFakeWebDoc empty(true);
  EXPECT_FALSE(empty.HasSelection());
  gApplication = saved;
}

class WebDocStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fLists.fTexts[{7500, 117}] = "The window in %@ was saved by a newer version.";
    fLists.fTexts[{7500, 118}] = "Update the program to open it.";
    gLocalizableStrResource = &fLists;
    gInternalStrResource = &fLists;
    SetAlertSink(&fAlerts);
  }
  void TearDown() override {
    SetAlertSink(nullptr);
    gLocalizableStrResource = nullptr;
    gInternalStrResource = nullptr;
    for (TFile*& f : fFiles) DisposeTFile(f);
  }
  TFile* Open(const std::string& bytes) {
    fDir.Write("session.bin", bytes);
    auto* file = new TFile();
    file->fFolderPath = fDir.UPath();
    file->fName = u"session.bin";
    file->fBaseFolderPath = file->fFolderPath;
    bool error = false;
    OpenTFile(file, error);
    EXPECT_FALSE(error);
    fFiles.push_back(file);
    return file;
  }
  std::string Saved(TWebDoc& doc) {
    TFile* file = Open("");
    bool error = false;
    doc.SaveToWorkspace(file, error);
    EXPECT_FALSE(error);
    FlushTFile(file);
    return fDir.Read("session.bin");
  }
  static std::string Header(int32_t version, const std::string& record) {
    std::string bytes{0, 0, 0, static_cast<char>(version)};
    return bytes + record;
  }
  static std::string CurrentRecord(uint16_t length) {
    std::string record(72, '\0');
    record[0] = static_cast<char>(length >> 8);
    record[1] = static_cast<char>(length & 0xFF);
    return record;
  }

  TTempDir fDir;
  std::vector<TFile*> fFiles;
  TMapStrResource fLists;
  TRecordingAlertSink fAlerts;
};

TEST_F(WebDocStateTest, SavedStateIsKindVersionRecordAndAddress) {
  TFakeWebDoc doc(true);
  doc.LoadURL(u"https://example.com/\u00e9", nullptr, true);
  const std::string address = "https://example.com/\xC3\xA9";
  const std::string want =
      std::string{0, 0, 0, 25} + std::string{0, 0, 0, 1} + CurrentRecord(static_cast<uint16_t>(address.size())) + address;
  EXPECT_EQ(Saved(doc), want);
}

TEST_F(WebDocStateTest, ALongAddressIsRestoredWholeInBrowserMode) {
  const std::string address = "https://example.com/" + std::string(280, 'p');
  ASSERT_EQ(address.size(), 300u);
  TFakeWebDoc saved(false);
  saved.LoadURL(AnsiToUStr(address), nullptr, true);
  const std::string bytes = Saved(saved);

  TFakeWebDoc restored(true);
  TFile* file = Open(bytes.substr(4));  // the record kind is read by the session
  ASSERT_TRUE(restored.ReadState(file, "Session"));
  EXPECT_EQ(UStrToAnsi(restored.fAddress), address);
  EXPECT_EQ(restored.fPage.fNavigated, std::vector<std::u16string>{AnsiToUStr(address)});
  EXPECT_TRUE(restored.IsBrowserMode());
  EXPECT_TRUE(fAlerts.fShown.empty());
}

TEST_F(WebDocStateTest, OldAndNewerVersionsAndCutRecords) {
  // Version 0: a counted address in a 256-byte field and 40 reserved bytes.
  std::string old(296, '\0');
  const std::string oldAddress = "https://example.com/old";
  old[0] = static_cast<char>(oldAddress.size());
  old.replace(1, oldAddress.size(), oldAddress);
  {
    TFakeWebDoc doc(true);
    ASSERT_TRUE(doc.ReadState(Open(Header(0, old)), "Session"));
    EXPECT_EQ(UStrToAnsi(doc.fAddress), oldAddress);
  }
  // A newer version shows alert 7500/117 and applies nothing.
  {
    TFakeWebDoc doc(true);
    EXPECT_FALSE(doc.ReadState(Open(Header(2, CurrentRecord(5) + "https")), "Session"));
    EXPECT_TRUE(doc.fAddress.empty());
    ASSERT_EQ(fAlerts.fShown.size(), 1u);
    EXPECT_NE(fAlerts.fShown[0].fText.find(u"newer version"), std::u16string::npos);
  }
  // Records and addresses cut short by the file's end fail without a crash.
  for (const std::string& bytes : {std::string{0, 0}, Header(1, CurrentRecord(20).substr(0, 30)),
                                   Header(1, CurrentRecord(20) + "https://short")}) {
    TFakeWebDoc doc(true);
    EXPECT_FALSE(doc.ReadState(Open(bytes), "Session"));
    EXPECT_TRUE(doc.fAddress.empty());
  }
}

TEST_F(WebDocStateTest, SessionRecordsRestoreAPlainWindowAsABrowserWindow) {
  InstallWebWindowSessionRecords();
  static std::vector<TDocument*> placed;
  placed.clear();
  gWebDocHooks.make = [](bool browserMode, bool) -> TWebDoc* {
    auto* doc = new TFakeWebDoc(browserMode);
    placed.push_back(doc);
    return doc;
  };
  const TSessionDocumentOpener* opener = GetSessionDocumentOpener(kWebDocRecordKind);
  ASSERT_NE(opener, nullptr);

  TFakeWebDoc plain(false);
  plain.LoadURL(u"https://example.com/tool-page", nullptr, true);
  TByteBuffer buffer;
  int32_t end = 0;
  bool error = false;
  // An earlier record stands before it and other bytes follow: the reader
  // starts at the record's code and stops right after it.
  TFakeWebDoc(true).WriteState(buffer, end, true, error);
  const int32_t start = end;
  plain.WriteState(buffer, end, true, error);
  ASSERT_FALSE(error);
  buffer.SetSize(end + 4);
  buffer.PutStrBytes(end, "next");

  TSessionOpenRequest request;
  request.fMode = ESessionOpenMode::kOwnWindow;
  int32_t pos = start;
  bool ok = false;
  TDocument* made = nullptr;
  ASSERT_TRUE((*opener)(kWebDocRecordKind, buffer, pos, true, request, ok, made));
  EXPECT_TRUE(ok);
  EXPECT_EQ(pos, end);
  auto* web = dynamic_cast<TWebDoc*>(made);
  ASSERT_NE(web, nullptr);
  std::unique_ptr<TDocument> owned(made);
  EXPECT_TRUE(web->IsBrowserMode());
  EXPECT_EQ(web->fAddress, u"https://example.com/tool-page");
  EXPECT_EQ(placed, std::vector<TDocument*>{made});

  // Skipping reads past the record and makes nothing.
  request.fMode = ESessionOpenMode::kSkip;
  pos = start;
  ASSERT_TRUE((*opener)(kWebDocRecordKind, buffer, pos, true, request, ok, made));
  EXPECT_EQ(made, nullptr);
  EXPECT_EQ(pos, end);

  // A newer version is stepped over, refused and alerted; a cut one fails.
  buffer.PutInt32(start + 4, 2, true);
  pos = start;
  ASSERT_TRUE((*opener)(kWebDocRecordKind, buffer, pos, true, request, ok, made));
  EXPECT_FALSE(ok);
  EXPECT_EQ(pos, end);
  EXPECT_EQ(fAlerts.fShown.size(), 1u);
  buffer.PutInt32(start + 4, 1, true);
  buffer.SetSize(end - 3);
  pos = start;
  EXPECT_FALSE((*opener)(kWebDocRecordKind, buffer, pos, true, request, ok, made));
  gWebDocHooks = TWebDocHooks{};
  ClearSessionDocumentTables();
}

}  // namespace
