#pragma once
// The layer under every HTTPS request of the program: each started web task
// runs one request on a thread of its own, as a stream request, a file
// download that resumes an interrupted one, or a file upload, and reports the
// outcome back through the task's own operations.

#include <atomic>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "foundation/obj.h"

// Error kinds a failed request leaves in its task.
enum : int64_t {
  kWebErrorStream = 1,  // any other failure of a stream request
  kWebErrorSocket = 2,  // the connection failed or broke
  kWebErrorFile = 9,    // any other failure of a download or upload
};

// What the transport needs of a web task; the networking layer's tasks
// derive from it. The task outlives its request.
class TWebTransferTask : public TObj {
 public:
  std::string fMethod = "GET";
  std::string fBaseURL;
  std::string fQueryText;
  std::string fLocalPath;  // downloads and uploads
  std::istream* fRequestBody = nullptr;     // borrowed; nil sends none
  std::ostream* fResponseStream = nullptr;  // borrowed; nil drops the answer
  std::vector<std::pair<std::string, std::string>> fRequestHeaders;
  std::atomic<int64_t> fErrorKind{0};

  std::string Address() const { return fQueryText.empty() ? fBaseURL : fBaseURL + fQueryText; }

  // Called on the request thread.
  virtual void StoreResponseHeader(const std::string& name, const std::string& value) {}
  // False ends the request; the task reports that itself.
  virtual bool ResponseHeadersValid() { return true; }
  virtual void Progress(int64_t contentLength, int64_t position) {}
  virtual void NotifyFinished() = 0;
  virtual void NotifyError(const std::string& text) = 0;

  // Cancelling runs the action the running request installed; safe from any
  // thread, and a no-op when no request runs.
  void SetCancelAction(std::function<void()> action);
  void Cancel();

 private:
  std::mutex fCancelLock;
  std::function<void()> fCancelAction;
};

// Text of the error a cancelled request reports.
inline constexpr const char* kWebCancelledText = "cancelled";

// Certificates trusted for HTTPS peers: the system's unless a file of PEM
// certificates is set here (empty: the system's again).
void SetWebCertificateAuthorityFile(const std::string& path);

// One request each, on the calling thread.
void DoStartStream(TWebTransferTask& task);
void DoStartFileDown(TWebTransferTask& task);
void DoStartFileUp(TWebTransferTask& task);

// Thread bodies: 1 without a task, else 0 after the request.
int32_t StreamThreadProc(void* task);
int32_t DownloadThreadProc(void* task);
int32_t UploadThreadProc(void* task);

// Start a request on a new thread and return at once.
void StartStreamTask(TWebTransferTask* task);
void StartDownloadTask(TWebTransferTask* task);
void StartUploadTask(TWebTransferTask* task);

// The start operations of the networking layer's task classes call these.
using TStartWebTaskProc = void (*)(TWebTransferTask* task);
extern TStartWebTaskProc gStartStreamTaskProc;
extern TStartWebTaskProc gStartDownloadTaskProc;
extern TStartWebTaskProc gStartUploadTaskProc;

// Waits for every request thread started above to end (shut-down, tests).
void JoinWebRequests();
