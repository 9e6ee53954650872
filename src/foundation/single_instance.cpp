#include "foundation/single_instance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>

#include "foundation/data_folders.h"
#include "foundation/debug_log.h"

std::atomic<THandOverHook> gBringToFrontHook{nullptr};

// ---- Texts waiting for the main window ----------------------------------------------------

namespace {

struct TKeptTexts {
  std::mutex fLock;
  std::deque<std::string> fTexts;
  THandOverHook fHook = nullptr;
};

TKeptTexts& Kept() {
  static TKeptTexts* kept = new TKeptTexts;  // used until the very end of the process
  return *kept;
}

}  // namespace

void WriteHandOverFile(const std::string& text) {
  std::lock_guard<std::mutex> lock(Kept().fLock);
  Kept().fTexts.push_back(text);
}

std::string ReadHandOverFile() {
  std::lock_guard<std::mutex> lock(Kept().fLock);
  if (Kept().fTexts.empty()) return "";
  std::string text = std::move(Kept().fTexts.front());
  Kept().fTexts.pop_front();
  return text;
}

size_t KeptHandOverCount() {
  std::lock_guard<std::mutex> lock(Kept().fLock);
  return Kept().fTexts.size();
}

void PostHandOverMessage() {
  THandOverHook hook = nullptr;
  {
    std::lock_guard<std::mutex> lock(Kept().fLock);
    hook = Kept().fHook;
  }
  // One message per kept text: the receiver reads one text per message.
  while (hook != nullptr && KeptHandOverCount() > 0) {
    const size_t before = KeptHandOverCount();
    hook();
    if (KeptHandOverCount() >= before) break;  // the receiver did not read: keep the rest
  }
}

void SetHandOverMessageHook(THandOverHook hook) {
  {
    std::lock_guard<std::mutex> lock(Kept().fLock);
    Kept().fHook = hook;
  }
  PostHandOverMessage();
}

// ---- The per-user channel ---------------------------------------------------------------

namespace {

constexpr char kMagic[4] = {'Q', 'V', 'N', 'H'};
constexpr char kAccepted = 'A';
constexpr int kServerReadTimeoutMs = 1000;

// A folder only this user may use: created 0700, refused when it is a link, belongs
// to someone else or others may write in it.
bool PrivateFolderOK(const std::string& folder) {
  ::mkdir(folder.c_str(), 0700);
  struct stat st {};
  if (::lstat(folder.c_str(), &st) != 0) return false;
  return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 0077) == 0;
}

bool FillAddress(const std::string& path, sockaddr_un& addr) {
  std::memset(&addr, 0, sizeof addr);
  addr.sun_family = AF_UNIX;
  if (path.empty() || path.size() >= sizeof addr.sun_path) return false;
  std::memcpy(addr.sun_path, path.data(), path.size());
  return true;
}

// Waits for the descriptor; false on time-out or error.
bool WaitFor(int fd, short events, int timeoutMs) {
  pollfd p{fd, events, 0};
  int r;
  do {
    r = ::poll(&p, 1, timeoutMs);
  } while (r < 0 && errno == EINTR);
  return r > 0 && (p.revents & (events | POLLHUP)) != 0;
}

// got: how many bytes arrived (0 with an immediate end: a client that only looked).
bool ReadExactly(int fd, char* buffer, size_t count, int timeoutMs, size_t* got = nullptr) {
  size_t done = 0;
  if (got != nullptr) *got = 0;
  while (done < count) {
    if (!WaitFor(fd, POLLIN, timeoutMs)) return false;
    const ssize_t n = ::read(fd, buffer + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
    if (got != nullptr) *got = done;
  }
  return true;
}

bool WriteAll(int fd, const char* data, size_t count, int timeoutMs) {
  size_t sent = 0;
  while (sent < count) {
    if (!WaitFor(fd, POLLOUT, timeoutMs)) return false;
    const ssize_t n = ::send(fd, data + sent, count - sent, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    sent += static_cast<size_t>(n);
  }
  return true;
}

int ConnectTo(const std::string& path) {
  sockaddr_un addr{};
  if (!FillAddress(path, addr)) return -1;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

bool SameUser(int fd) {
  ucred cred{};
  socklen_t len = sizeof cred;
  return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 &&
         cred.uid == ::geteuid();
}

}  // namespace

std::string HandOverSocketPath() {
  const std::string uid = std::to_string(::geteuid());
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && *runtime) {
    struct stat st {};
    if (::stat(runtime, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid()) {
      std::string folder = runtime;
      if (folder.back() != '/') folder += '/';
      return folder + "quorvandel-" + uid + ".sock";
    }
  }
  // The system's temporary folder, never the override's: every start of this user
  // must find the same socket.
  const std::string folder = GetTempDir(true) + "quorvandel-" + uid;
  if (!PrivateFolderOK(folder)) return "";
  return folder + "/handover.sock";
}

THandOverServer::~THandOverServer() { Close(); }

bool THandOverServer::Listen(const std::string& path, std::string& error) {
  Close();
  sockaddr_un addr{};
  if (!FillAddress(path, addr)) {
    error = "unusable socket path \"" + path + "\"";
    return false;
  }
  for (int attempt = 0; attempt < 2; ++attempt) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
      error = std::string("socket: ") + std::strerror(errno);
      return false;
    }
    const mode_t oldMask = ::umask(0077);  // the socket itself: this user only
    const int bound = ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    const int bindErrno = errno;
    ::umask(oldMask);
    if (bound == 0 && ::listen(fd, 8) == 0) {
      fSocket = fd;
      fPath = path;
      return true;
    }
    ::close(fd);
    if (bound == 0 || bindErrno != EADDRINUSE) {
      error = std::string("bind/listen: ") + std::strerror(bound == 0 ? errno : bindErrno);
      return false;
    }
    if (IsInstanceListening(path)) {
      error = "another instance is running";
      return false;
    }
    // Left behind by an instance that ended without removing it.
    ::unlink(path.c_str());
  }
  error = "socket path stays in use";
  return false;
}

int THandOverServer::AcceptPending() {
  int taken = 0;
  while (fSocket >= 0) {
    const int fd = ::accept4(fSocket, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) {
      if (errno == EINTR) continue;
      break;  // EAGAIN: nothing more waiting
    }
    // The listening socket is non-blocking; the accepted one is read with time-outs.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    char header[8];
    size_t headerBytes = 0;
    const bool sameUser = SameUser(fd);
    bool ok = sameUser && ReadExactly(fd, header, sizeof header, kServerReadTimeoutMs, &headerBytes) &&
              std::memcmp(header, kMagic, 4) == 0;
    uint32_t length = 0;
    if (ok) {
      length = uint32_t(uint8_t(header[4])) | uint32_t(uint8_t(header[5])) << 8 |
               uint32_t(uint8_t(header[6])) << 16 | uint32_t(uint8_t(header[7])) << 24;
      ok = length <= kMaxHandOverBytes;
    }
    std::string text(ok ? length : 0, '\0');
    if (ok && length > 0) ok = ReadExactly(fd, text.data(), length, kServerReadTimeoutMs);
    if (ok) {
      WriteAll(fd, &kAccepted, 1, kServerReadTimeoutMs);
    }
    ::close(fd);
    if (!ok) {
      // A start that only looked whether this instance runs sends nothing.
      if (!sameUser || headerBytes > 0) {
        WriteDebugLog("Hand-over refused: not from this user or not a hand-over");
      }
      continue;
    }
    ++taken;
    WriteDebugLog("Hand-over received: \"" + text + "\"");
    if (THandOverHook front = gBringToFrontHook.load()) front();
    if (!text.empty()) {
      WriteHandOverFile(text);
      PostHandOverMessage();
    }
  }
  return taken;
}

void THandOverServer::Close() {
  if (fSocket < 0) return;
  ::close(fSocket);
  fSocket = -1;
  ::unlink(fPath.c_str());
  fPath.clear();
}

bool IsInstanceListening(const std::string& path) {
  const int fd = ConnectTo(path);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

bool SendHandOver(const std::string& path, const std::string& text, int timeoutMs) {
  if (text.size() > THandOverServer::kMaxHandOverBytes) return false;
  const int fd = ConnectTo(path);
  if (fd < 0) return false;
  std::string message(kMagic, 4);
  const uint32_t length = static_cast<uint32_t>(text.size());
  for (int i = 0; i < 4; ++i) message += static_cast<char>((length >> (8 * i)) & 0xFF);
  message += text;
  char answer = 0;
  const bool ok = WriteAll(fd, message.data(), message.size(), timeoutMs) &&
                  ReadExactly(fd, &answer, 1, timeoutMs) && answer == kAccepted;
  ::close(fd);
  return ok;
}

bool FindRunningInstance(THandOverServer& server, const std::string& path) {
  std::string error;
  if (!gCheckSingleInstance) {
    // "-n": a side instance (often on a folder of its own) that never listens,
    // so the links of other starts never reach it.
    WriteDebugLog("Single-instance check off (-n): this instance takes no hand-overs");
    return false;
  }
  if (path.empty()) {
    WriteDebugLog("Single-instance check skipped: no private folder for the hand-over socket");
    return false;
  }
  if (server.Listen(path, error)) return false;
  if (IsInstanceListening(path)) return true;
  WriteDebugLog("Single-instance check failed, running anyway: " + error);
  return false;
}

bool HandOverToRunningInstance(const std::string& path, const std::string& argument) {
  WriteDebugLog(
      "Quorvandel was found to be already running.  Bringing other instance to front and ending "
      "this instance.");
  const bool ok = SendHandOver(path, argument, 5000);
  if (!ok) WriteDebugLog("The running instance did not take the hand-over.");
  return ok;
}
