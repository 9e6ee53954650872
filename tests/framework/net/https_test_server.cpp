#include "framework/net/https_test_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>

namespace {

bool AddExtension(X509* cert, int nid, const char* value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
  if (ext == nullptr) return false;
  const bool ok = X509_add_ext(cert, ext, -1) == 1;
  X509_EXTENSION_free(ext);
  return ok;
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string Trim(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

TTestCertificate::TTestCertificate() {
  fKey = EVP_EC_gen("P-256");
  fCert = X509_new();
  if (fKey == nullptr || fCert == nullptr) return;
  X509_set_version(fCert, 2);
  static long serial = 1;
  ASN1_INTEGER_set(X509_get_serialNumber(fCert), serial++);
  X509_gmtime_adj(X509_getm_notBefore(fCert), -3600);
  X509_gmtime_adj(X509_getm_notAfter(fCert), 24 * 3600);
  X509_set_pubkey(fCert, fKey);
  X509_NAME* name = X509_get_subject_name(fCert);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                             0);
  X509_set_issuer_name(fCert, name);
  AddExtension(fCert, NID_basic_constraints, "critical,CA:TRUE");
  AddExtension(fCert, NID_subject_alt_name, "IP:127.0.0.1");
  AddExtension(fCert, NID_subject_key_identifier, "hash");
  X509_sign(fCert, fKey, EVP_sha256());
}

TTestCertificate::~TTestCertificate() {
  X509_free(fCert);
  EVP_PKEY_free(fKey);
}

bool TTestCertificate::WritePem(const std::string& path) const {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  const bool ok = PEM_write_X509(file, fCert) == 1;
  return std::fclose(file) == 0 && ok;
}

THttpsTestServer::THttpsTestServer(const TTestCertificate& certificate, THandler handler)
    : fHandler(std::move(handler)) {
  ::signal(SIGPIPE, SIG_IGN);  // a client that hangs up must not end the test
  fContext = SSL_CTX_new(TLS_server_method());
  if (fContext == nullptr || SSL_CTX_use_certificate(fContext, certificate.fCert) != 1 ||
      SSL_CTX_use_PrivateKey(fContext, certificate.fKey) != 1) {
    return;
  }
  fListen = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof(address);
  if (fListen < 0 || ::bind(fListen, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
      ::listen(fListen, 8) != 0 || ::getsockname(fListen, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    if (fListen >= 0) ::close(fListen);
    fListen = -1;
    return;
  }
  fPort = ntohs(address.sin_port);
  fThread = std::thread([this] { Serve(); });
}

THttpsTestServer::~THttpsTestServer() {
  fStop = true;
  if (fThread.joinable()) fThread.join();
  if (fListen >= 0) ::close(fListen);
  SSL_CTX_free(fContext);
}

std::string THttpsTestServer::Url(const std::string& path) const {
  return "https://127.0.0.1:" + std::to_string(fPort) + path;
}

std::vector<TSeenRequest> THttpsTestServer::Requests() const {
  std::lock_guard<std::mutex> lock(fLock);
  return fRequests;
}

void THttpsTestServer::Serve() {
  while (!fStop) {
    pollfd waiting{fListen, POLLIN, 0};
    if (::poll(&waiting, 1, 50) <= 0) continue;  // wakes to see the stop flag
    const int socket = ::accept(fListen, nullptr, nullptr);
    if (socket < 0) continue;
    timeval limit{5, 0};  // a silent client cannot hold the server
    ::setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof(limit));
    ::setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof(limit));
    HandleConnection(socket);
    ::close(socket);
  }
}

void THttpsTestServer::HandleConnection(int socket) {
  SSL* ssl = SSL_new(fContext);
  SSL_set_fd(ssl, socket);
  if (SSL_accept(ssl) != 1) {
    SSL_free(ssl);
    return;
  }
  std::string data;
  char buffer[4096];
  size_t headEnd = std::string::npos;
  while (headEnd == std::string::npos && data.size() < 65536) {
    const int got = SSL_read(ssl, buffer, sizeof(buffer));
    if (got <= 0) break;
    data.append(buffer, static_cast<size_t>(got));
    headEnd = data.find("\r\n\r\n");
  }
  if (headEnd == std::string::npos) {
    SSL_free(ssl);
    return;
  }
  TSeenRequest request;
  const std::string head = data.substr(0, headEnd);
  size_t lineEnd = head.find("\r\n");
  const std::string first = head.substr(0, lineEnd);
  const size_t space1 = first.find(' ');
  const size_t space2 = first.find(' ', space1 + 1);
  request.method = first.substr(0, space1);
  request.path = first.substr(space1 + 1, space2 - space1 - 1);
  while (lineEnd != std::string::npos) {
    const size_t start = lineEnd + 2;
    lineEnd = head.find("\r\n", start);
    const std::string line = head.substr(start, lineEnd == std::string::npos ? std::string::npos : lineEnd - start);
    const size_t colon = line.find(':');
    if (colon != std::string::npos) request.headers[Lower(Trim(line.substr(0, colon)))] = Trim(line.substr(colon + 1));
  }
  request.body = data.substr(headEnd + 4);
  const auto length = request.headers.find("content-length");
  const size_t wanted = length == request.headers.end() ? 0 : std::stoul(length->second);
  while (request.body.size() < wanted) {
    const int got = SSL_read(ssl, buffer, sizeof(buffer));
    if (got <= 0) break;
    request.body.append(buffer, static_cast<size_t>(got));
  }
  {
    std::lock_guard<std::mutex> lock(fLock);
    fRequests.push_back(request);
  }
  const TTestAnswer answer = fHandler(request);
  std::string out = "HTTP/1.1 " + answer.status + "\r\n";
  bool hasLength = false;
  for (const auto& [name, value] : answer.headers) {
    out += name + ": " + value + "\r\n";
    hasLength = hasLength || Lower(name) == "content-length";
  }
  if (!hasLength) out += "Content-Length: " + std::to_string(answer.body.size()) + "\r\n";
  out += "Connection: close\r\n\r\n";
  const bool cut = answer.cutAfter >= 0 && static_cast<size_t>(answer.cutAfter) < answer.body.size();
  out += cut ? answer.body.substr(0, static_cast<size_t>(answer.cutAfter)) : answer.body;
  size_t sent = 0;
  while (sent < out.size()) {
    const int put = SSL_write(ssl, out.data() + sent, static_cast<int>(std::min<size_t>(out.size() - sent, 16384)));
    if (put <= 0) break;
    sent += static_cast<size_t>(put);
  }
  if (!cut) SSL_shutdown(ssl);  // a cut answer ends without the closing alert
  SSL_free(ssl);
}
