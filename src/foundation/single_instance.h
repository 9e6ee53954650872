#pragma once
// One running instance per user: a second start hands its document or program
// link to the running instance over a per-user local socket and ends. The
// running instance keeps what it receives until its main window takes it.

#include <atomic>
#include <cstdint>
#include <string>

#include "foundation/obj.h"

// The program's own message that says "a hand-over text is waiting".
constexpr int32_t kHandOverMessage = 47539;  // 0xB9B3

// ---- Texts waiting for the main window ----------------------------------------------------

// The texts handed over (by a second instance, or by the program itself for a link
// a web page opened) are kept in memory in arrival order; no shared file is used.
void WriteHandOverFile(const std::string& text);
// The oldest kept text, removed; empty when none is kept.
std::string ReadHandOverFile();
size_t KeptHandOverCount();

// Receiver of the hand-over message: the main window installs it once it exists and
// reads the texts with ReadHandOverFile. Installing it delivers what is already kept;
// nullptr (no main window) keeps texts until one is installed.
using THandOverHook = void (*)();
void SetHandOverMessageHook(THandOverHook hook);
// Main thread: sends the hand-over message when a receiver is installed.
void PostHandOverMessage();
// Shows and raises the front workspace window; the window layer installs it.
extern std::atomic<THandOverHook> gBringToFrontHook;

// ---- The per-user channel ---------------------------------------------------------------

// A socket in the user's runtime folder ($XDG_RUNTIME_DIR), else in a folder of the
// system's temporary folder that only the user may enter; the name has the user id.
std::string HandOverSocketPath();

// The running instance's end of the channel.
class THandOverServer : public TObj {
 public:
  THandOverServer() = default;
  ~THandOverServer() override;

  // Starts listening at path. False when another instance already listens there
  // (a socket left behind by an instance that ended is replaced) or the socket
  // cannot be made; error then says why.
  bool Listen(const std::string& path, std::string& error);
  bool IsListening() const { return fSocket >= 0; }
  // Descriptor to watch for readiness (-1 when not listening).
  int Handle() const { return fSocket; }
  // Takes every waiting connection: reads its text (only from the same user, at
  // most kMaxHandOverBytes), keeps it, answers, and sends the hand-over message
  // and brings the window forward. Answers the number of texts taken.
  int AcceptPending();
  // Stops listening and removes the socket.
  void Close();

  static constexpr uint32_t kMaxHandOverBytes = 64 * 1024;

 private:
  int fSocket = -1;
  std::string fPath;
};

// True when an instance listens at path.
bool IsInstanceListening(const std::string& path);
// The second instance's side: passes text (may be empty: just bring the running
// instance forward) and waits at most timeoutMs for its answer. False when no
// instance took it.
bool SendHandOver(const std::string& path, const std::string& text, int timeoutMs);

// The entry's steps. FindRunningInstance answers true when another instance runs
// (this one then hands over and ends); otherwise this instance listens through
// server, unless "-n" was given: such an instance neither hands over nor listens.
bool FindRunningInstance(THandOverServer& server, const std::string& path);
// Logs the hand-over and passes the command-line argument on.
bool HandOverToRunningInstance(const std::string& path, const std::string& argument);
