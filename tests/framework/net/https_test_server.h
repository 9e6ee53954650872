#pragma once
// A small HTTPS server on 127.0.0.1 for the transport tests: a self-signed
// certificate made on the spot, one connection at a time, answers chosen by
// the test (including answers cut short), and a record of the requests seen.

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct evp_pkey_st;
struct x509_st;
struct ssl_ctx_st;

// A key and a self-signed certificate for 127.0.0.1.
class TTestCertificate {
 public:
  TTestCertificate();
  ~TTestCertificate();
  TTestCertificate(const TTestCertificate&) = delete;
  TTestCertificate& operator=(const TTestCertificate&) = delete;
  // Writes the certificate as PEM; false on failure.
  bool WritePem(const std::string& path) const;

  evp_pkey_st* fKey = nullptr;
  x509_st* fCert = nullptr;
};

struct TSeenRequest {
  std::string method;
  std::string path;
  std::map<std::string, std::string> headers;  // names lower-cased
  std::string body;
};

struct TTestAnswer {
  std::string status = "200 OK";
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  // Bytes of the body sent before the connection is dropped; -1 sends all.
  long cutAfter = -1;
};

class THttpsTestServer {
 public:
  using THandler = std::function<TTestAnswer(const TSeenRequest&)>;
  THttpsTestServer(const TTestCertificate& certificate, THandler handler);
  ~THttpsTestServer();
  THttpsTestServer(const THttpsTestServer&) = delete;
  THttpsTestServer& operator=(const THttpsTestServer&) = delete;

  bool Running() const { return fListen >= 0; }
  std::string Url(const std::string& path) const;
  std::vector<TSeenRequest> Requests() const;

 private:
  void Serve();
  void HandleConnection(int socket);

  THandler fHandler;
  ssl_ctx_st* fContext = nullptr;
  int fListen = -1;
  int fPort = 0;
  std::atomic<bool> fStop{false};
  mutable std::mutex fLock;
  std::vector<TSeenRequest> fRequests;
  std::thread fThread;
};
