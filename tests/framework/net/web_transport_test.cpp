#include "framework/net/web_transport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "framework/net/https_test_server.h"
#include "platform/services/alerts.h"
#include "support/temp_path_override.h"

namespace {

class TFakeTask : public TWebTransferTask {
 public:
  void StoreResponseHeader(const std::string& name, const std::string& value) override {
    fHeaders.emplace_back(name, value);
  }
  bool ResponseHeadersValid() override { return fValid; }
  void Progress(int64_t contentLength, int64_t position) override {
    fLastPosition = position;
    if (fCancelAfter >= 0 && position > fCancelAfter) Cancel();
  }
  void NotifyFinished() override { ++fFinished; }
  void NotifyError(const std::string& text) override { fErrors.push_back(text); }

  std::vector<std::pair<std::string, std::string>> fHeaders;
  bool fValid = true;
  int64_t fCancelAfter = -1;
  int64_t fLastPosition = 0;
  int fFinished = 0;
  std::vector<std::string> fErrors;
};

class WebTransportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fTrusted.WritePem(fTemp.Path() + "trusted.pem"));
    SetWebCertificateAuthorityFile(fTemp.Path() + "trusted.pem");
    SetLastHTTPErrorText(u"");
  }
  void TearDown() override { SetWebCertificateAuthorityFile(""); }

  std::string Path(const std::string& name) const { return fTemp.Path() + name; }
  static void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static std::string Read(const std::string& path) { return ReadWholeFile(path); }
  static bool Exists(const std::string& path) { return std::filesystem::exists(path); }

  // A download task of the server's path into "file".
  void Aim(TFakeTask& task, const THttpsTestServer& server, const std::string& path) {
    task.fBaseURL = server.Url(path);
    task.fLocalPath = Path("file");
  }

  TTempFolder fTemp;
  TTestCertificate fTrusted;
};

TTestAnswer Answer(const std::string& status, const std::string& body,
                   std::vector<std::pair<std::string, std::string>> headers = {}) {
  TTestAnswer answer;
  answer.status = status;
  answer.body = body;
  answer.headers = std::move(headers);
  return answer;
}

TEST_F(WebTransportTest, DownloadReplacesTheFileOnlyWhenItArrivedWhole) {
  bool missing = true;
  THttpsTestServer server(fTrusted, [&](const TSeenRequest&) {
    return missing ? Answer("404 Not Found", "no such file") : Answer("200 OK", "new contents");
  });
  ASSERT_TRUE(server.Running());
  Write(Path("file"), "old contents");

  TFakeTask failed;
  Aim(failed, server, "/module.qvn");
  DoStartFileDown(failed);
  EXPECT_EQ(failed.fErrors, std::vector<std::string>{"HTTP/1.1 404 Not Found"});
  EXPECT_EQ(Read(Path("file")), "old contents");  // kept through the failure
  EXPECT_FALSE(Exists(Path("file.part")));

  missing = false;
  TFakeTask done;
  Aim(done, server, "/module.qvn");
  DoStartFileDown(done);
  EXPECT_TRUE(done.fErrors.empty());
  EXPECT_EQ(done.fFinished, 1);
  EXPECT_EQ(Read(Path("file")), "new contents");
  EXPECT_FALSE(Exists(Path("file.part")));
  ASSERT_EQ(server.Requests().size(), 2u);
  EXPECT_EQ(server.Requests()[1].headers.count("range"), 0u);
}

TEST_F(WebTransportTest, ResumedDownloadAppendsOnlyAMatchingPartialAnswer) {
  struct Case {
    const char* name;
    std::string part;
    TTestAnswer answer;
    std::string wantRange;  // "" = none sent
    bool ok;
    std::string wantFile;   // the finished file, or the partial file after a failure
  };
  const Case cases[] = {
      {"206 continues the partial file", "hello ",
       Answer("206 Partial Content", "world", {{"Content-Range", "bytes 6-10/11"}}), "bytes=6-", true,
       "hello world"},
      {"200 to a range request starts over", "stale data",
       Answer("200 OK", "fresh and whole"), "bytes=10-", true, "fresh and whole"},
      {"206 at another position is refused", "hello ",
       Answer("206 Partial Content", "lo world", {{"Content-Range", "bytes 3-10/11"}}), "bytes=6-", false,
       "hello "},
      {"206 without Content-Range is refused", "hello ", Answer("206 Partial Content", "world"), "bytes=6-",
       false, "hello "},
      {"an empty partial file asks for everything", "", Answer("200 OK", "everything"), "", true, "everything"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(Path("file"));
    Write(Path("file.part"), c.part);
    THttpsTestServer server(fTrusted, [&](const TSeenRequest&) { return c.answer; });
    TFakeTask task;
    Aim(task, server, "/big.qvn");
    DoStartFileDown(task);
    ASSERT_EQ(server.Requests().size(), 1u);
    const auto headers = server.Requests()[0].headers;
    EXPECT_EQ(headers.count("range") ? headers.at("range") : "", c.wantRange);
    EXPECT_EQ(task.fFinished, c.ok ? 1 : 0);
    EXPECT_EQ(task.fErrors.size(), c.ok ? 0u : 1u);
    if (c.ok) {
      EXPECT_EQ(Read(Path("file")), c.wantFile);
      EXPECT_FALSE(Exists(Path("file.part")));
    } else {
      EXPECT_EQ(task.fErrorKind, kWebErrorFile);
      EXPECT_FALSE(Exists(Path("file")));
      EXPECT_EQ(Read(Path("file.part")), c.wantFile);
    }
  }
}

TEST_F(WebTransportTest, CutConnectionKeepsThePartForTheNextStart) {
  int calls = 0;
  THttpsTestServer server(fTrusted, [&](const TSeenRequest&) {
    ++calls;
    if (calls == 1) {
      TTestAnswer cut = Answer("200 OK", "0123456789");
      cut.cutAfter = 4;
      return cut;
    }
    return Answer("206 Partial Content", "456789", {{"Content-Range", "bytes 4-9/10"}});
  });
  TFakeTask first;
  Aim(first, server, "/m.qvn");
  DoStartFileDown(first);
  ASSERT_EQ(first.fErrors.size(), 1u);
  EXPECT_EQ(first.fErrorKind, kWebErrorSocket);
  EXPECT_FALSE(GetLastHTTPErrorText().empty());
  EXPECT_EQ(Read(Path("file.part")), "0123");
  EXPECT_FALSE(Exists(Path("file")));

  TFakeTask second;
  Aim(second, server, "/m.qvn");
  DoStartFileDown(second);
  EXPECT_EQ(second.fFinished, 1);
  EXPECT_EQ(server.Requests()[1].headers.at("range"), "bytes=4-");
  EXPECT_EQ(Read(Path("file")), "0123456789");
  EXPECT_EQ(second.fLastPosition, 10);  // progress counts the resumed part
}

TEST_F(WebTransportTest, RedirectsAreFollowedOnlyToHttps) {
  THttpsTestServer server(fTrusted, [&](const TSeenRequest& request) {
    if (request.path == "/old") return Answer("302 Found", "", {{"Location", "/new"}});
    if (request.path == "/plain") {
      return Answer("302 Found", "", {{"Location", "http://127.0.0.1:1/new"}});
    }
    return Answer("200 OK", "catalogue", {{"X-Catalogue", "3"}});
  });
  std::ostringstream response;
  TFakeTask task;
  task.fBaseURL = server.Url("/old");
  task.fResponseStream = &response;
  DoStartStream(task);
  EXPECT_EQ(task.fFinished, 1);
  EXPECT_EQ(response.str(), "catalogue");
  // Only the final answer's headers reach the task.
  bool sawLocation = false;
  for (const auto& h : task.fHeaders) sawLocation = sawLocation || h.first == "Location";
  EXPECT_FALSE(sawLocation);
  EXPECT_NE(std::find(task.fHeaders.begin(), task.fHeaders.end(), std::make_pair(std::string("X-Catalogue"), std::string("3"))),
            task.fHeaders.end());

  TFakeTask refused;
  std::ostringstream nothing;
  refused.fBaseURL = server.Url("/plain");
  refused.fResponseStream = &nothing;
  DoStartStream(refused);
  EXPECT_EQ(refused.fFinished, 0);
  ASSERT_EQ(refused.fErrors.size(), 1u);
  EXPECT_EQ(refused.fErrorKind, kWebErrorStream);
  EXPECT_EQ(server.Requests().size(), 3u);  // /old, /new, /plain: never the plain address
}

TEST_F(WebTransportTest, UntrustedCertificateEndsTheRequestBeforeAnythingIsSent) {
  TTestCertificate stranger;
  THttpsTestServer server(stranger, [&](const TSeenRequest&) { return Answer("200 OK", "secret"); });
  Write(Path("file"), "mine");
  TFakeTask task;
  Aim(task, server, "/m.qvn");
  DoStartFileDown(task);
  ASSERT_EQ(task.fErrors.size(), 1u);
  EXPECT_EQ(task.fErrorKind, kWebErrorFile);
  EXPECT_TRUE(server.Requests().empty());
  EXPECT_EQ(Read(Path("file")), "mine");
  EXPECT_FALSE(GetLastHTTPErrorText().empty());

  TFakeTask stream;
  stream.fBaseURL = server.Url("/s");
  DoStartStream(stream);
  EXPECT_EQ(stream.fErrorKind, kWebErrorStream);
  EXPECT_EQ(stream.fErrors.size(), 1u);
}

TEST_F(WebTransportTest, CancelledDownloadKeepsItsPartAndSaysSo) {
  const std::string big(1 << 22, 'x');
  THttpsTestServer server(fTrusted, [&](const TSeenRequest&) { return Answer("200 OK", big); });
  TFakeTask task;
  Aim(task, server, "/big.qvn");
  task.fCancelAfter = 0;
  DoStartFileDown(task);
  EXPECT_EQ(task.fFinished, 0);
  EXPECT_EQ(task.fErrors, std::vector<std::string>{kWebCancelledText});
  EXPECT_TRUE(Exists(Path("file.part")));
  EXPECT_FALSE(Exists(Path("file")));
  task.Cancel();  // after the request: nothing left to stop
}

TEST_F(WebTransportTest, RejectedHeadersEndTheRequestWithoutASecondReport) {
  THttpsTestServer server(fTrusted, [&](const TSeenRequest&) { return Answer("200 OK", "data"); });
  TFakeTask task;
  Aim(task, server, "/m.qvn");
  task.fValid = false;
  DoStartFileDown(task);
  EXPECT_EQ(task.fFinished, 0);
  EXPECT_TRUE(task.fErrors.empty());
  EXPECT_FALSE(Exists(Path("file")));
}

TEST_F(WebTransportTest, UploadSendsTheFileAndRefusesAMissingOne) {
  THttpsTestServer server(fTrusted, [&](const TSeenRequest& r) { return Answer("200 OK", "got " + r.body); });
  TFakeTask missing;
  missing.fMethod = "POST";
  missing.fBaseURL = server.Url("/up");
  missing.fLocalPath = Path("absent.txt");
  DoStartFileUp(missing);
  EXPECT_EQ(missing.fErrors, std::vector<std::string>{Path("absent.txt") + " is missing and cannot be uploaded"});
  EXPECT_TRUE(server.Requests().empty());

  Write(Path("notes.txt"), "my notes");
  std::ostringstream response;
  TFakeTask upload;
  upload.fMethod = "POST";
  upload.fBaseURL = server.Url("/up");
  upload.fQueryText = "?name=notes";
  upload.fLocalPath = Path("notes.txt");
  upload.fResponseStream = &response;
  upload.fRequestHeaders = {{"X-Token", "abc"}, {"Bad\r\nHeader", "x"}};
  DoStartFileUp(upload);
  EXPECT_EQ(upload.fFinished, 1);
  EXPECT_EQ(response.str(), "got my notes");
  ASSERT_EQ(server.Requests().size(), 1u);
  const TSeenRequest seen = server.Requests()[0];
  EXPECT_EQ(seen.method, "POST");
  EXPECT_EQ(seen.path, "/up?name=notes");
  EXPECT_EQ(seen.headers.at("x-token"), "abc");
  EXPECT_EQ(seen.headers.count("bad"), 0u);
}

TEST_F(WebTransportTest, StartedRequestsRunOnTheirOwnThreads) {
  THttpsTestServer server(fTrusted, [&](const TSeenRequest&) { return Answer("200 OK", "ok"); });
  std::ostringstream a;
  std::ostringstream b;
  TFakeTask first;
  TFakeTask second;
  first.fBaseURL = server.Url("/a");
  first.fResponseStream = &a;
  second.fBaseURL = server.Url("/b");
  second.fResponseStream = &b;
  gStartStreamTaskProc(&first);
  gStartStreamTaskProc(&second);
  JoinWebRequests();
  EXPECT_EQ(first.fFinished + second.fFinished, 2);
  EXPECT_EQ(a.str() + b.str(), "okok");
  EXPECT_EQ(StreamThreadProc(nullptr), 1);
}

}  // namespace
