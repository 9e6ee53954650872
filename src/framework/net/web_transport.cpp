#include "framework/net/web_transport.h"

#include <curl/curl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <istream>
#include <memory>
#include <ostream>

#include "foundation/debug_log.h"
#include "foundation/text_convert.h"
#include "foundation/threads.h"
#include "platform/services/alerts.h"

TStartWebTaskProc gStartStreamTaskProc = &StartStreamTask;
TStartWebTaskProc gStartDownloadTaskProc = &StartDownloadTask;
TStartWebTaskProc gStartUploadTaskProc = &StartUploadTask;

void TWebTransferTask::SetCancelAction(std::function<void()> action) {
  std::lock_guard<std::mutex> lock(fCancelLock);
  fCancelAction = std::move(action);
}

void TWebTransferTask::Cancel() {
  std::lock_guard<std::mutex> lock(fCancelLock);
  if (fCancelAction) fCancelAction();
}

namespace {

std::mutex gCertificateLock;
std::string gCertificateFile;

constexpr long kMaxRedirects = 10;
constexpr int64_t kMaxResponseHeaderBytes = 256 * 1024;

std::string Trim(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

bool EqualNoCase(const std::string& a, const char* b) {
  std::string lowered = a;
  for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lowered == b;
}

bool FileExists(const std::string& path, int64_t& size) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  size = info.st_size;
  return true;
}

// One request: its curl handle and what the callbacks share.
class TWebRequest {
 public:
  explicit TWebRequest(TWebTransferTask& task) : fTask(task), fCancelled(std::make_shared<std::atomic<bool>>()) {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    fCurl = curl_easy_init();
    // Cancelling from any thread only sets the flag; the transfer sees it at
    // its next callback, also after this request has gone.
    std::shared_ptr<std::atomic<bool>> flag = fCancelled;
    fTask.SetCancelAction([flag] { flag->store(true); });
  }
  ~TWebRequest() {
    fTask.SetCancelAction(nullptr);
    if (fHeaderList != nullptr) curl_slist_free_all(fHeaderList);
    if (fCurl != nullptr) curl_easy_cleanup(fCurl);
  }

  void AddHeader(const std::string& name, const std::string& value) { fExtraHeaders.emplace_back(name, value); }

  // Body sources: a stream or a file, with its size when known (-1 otherwise).
  void SetBodyStream(std::istream* body) { fBodyStream = body; }
  void SetBodyFile(std::FILE* file, int64_t size) {
    fBodyFile = file;
    fBodySize = size;
  }

  // Decides, once the final answer's headers are in, whether its body is
  // taken; false ends the transfer as failed with fFailure set.
  std::function<bool()> fOnHeaders;
  // Takes body bytes; false ends the transfer (fFailure set).
  std::function<bool(const char*, size_t)> fOnBody;
  int64_t fProgressOffset = 0;
  bool fUpload = false;

  // Runs the transfer; answers curl's result.
  CURLcode Perform() {
    if (fCurl == nullptr) {
      fFailure = "the HTTP client could not be created";
      return CURLE_FAILED_INIT;
    }
    Configure();
    return curl_easy_perform(fCurl);
  }

  bool Cancelled() const { return fCancelled->load(); }

  TWebTransferTask& fTask;
  long fStatus = 0;
  std::string fStatusText;
  bool fHeadersRejected = false;
  std::string fFailure;  // our own reason to stop, empty when none
  char fErrorText[CURL_ERROR_SIZE] = {};

 private:
  void Configure() {
    curl_easy_setopt(fCurl, CURLOPT_URL, fTask.Address().c_str());
    curl_easy_setopt(fCurl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(fCurl, CURLOPT_ERRORBUFFER, fErrorText);
    // HTTPS only, redirects included, with verified peers.
    curl_easy_setopt(fCurl, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(fCurl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(fCurl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(fCurl, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(fCurl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(fCurl, CURLOPT_SSL_VERIFYHOST, 2L);
    {
      std::lock_guard<std::mutex> lock(gCertificateLock);
      if (!gCertificateFile.empty()) curl_easy_setopt(fCurl, CURLOPT_CAINFO, gCertificateFile.c_str());
    }
    // A stalled peer ends the transfer instead of holding the thread forever.
    curl_easy_setopt(fCurl, CURLOPT_CONNECTTIMEOUT, 30L);
    curl_easy_setopt(fCurl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(fCurl, CURLOPT_LOW_SPEED_TIME, 120L);

    for (const auto& [name, value] : fTask.fRequestHeaders) AddListHeader(name, value);
    for (const auto& [name, value] : fExtraHeaders) AddListHeader(name, value);
    if (fHeaderList != nullptr) curl_easy_setopt(fCurl, CURLOPT_HTTPHEADER, fHeaderList);

    curl_easy_setopt(fCurl, CURLOPT_HEADERFUNCTION, &TWebRequest::HeaderCallback);
    curl_easy_setopt(fCurl, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(fCurl, CURLOPT_WRITEFUNCTION, &TWebRequest::WriteCallback);
    curl_easy_setopt(fCurl, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(fCurl, CURLOPT_XFERINFOFUNCTION, &TWebRequest::ProgressCallback);
    curl_easy_setopt(fCurl, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(fCurl, CURLOPT_NOPROGRESS, 0L);

    const bool hasBody = fBodyStream != nullptr || fBodyFile != nullptr;
    const std::string& method = fTask.fMethod;
    if (hasBody) {
      curl_easy_setopt(fCurl, CURLOPT_READFUNCTION, &TWebRequest::ReadCallback);
      curl_easy_setopt(fCurl, CURLOPT_READDATA, this);
      if (method == "POST") {
        curl_easy_setopt(fCurl, CURLOPT_POST, 1L);
        curl_easy_setopt(fCurl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(fBodySize));
      } else {
        curl_easy_setopt(fCurl, CURLOPT_UPLOAD, 1L);
        if (fBodySize >= 0) curl_easy_setopt(fCurl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(fBodySize));
        if (method != "PUT") curl_easy_setopt(fCurl, CURLOPT_CUSTOMREQUEST, method.c_str());
      }
    } else if (method == "HEAD") {
      curl_easy_setopt(fCurl, CURLOPT_NOBODY, 1L);
    } else if (method == "POST") {
      curl_easy_setopt(fCurl, CURLOPT_POSTFIELDSIZE, 0L);
      curl_easy_setopt(fCurl, CURLOPT_POSTFIELDS, "");
    } else if (method != "GET" && !method.empty()) {
      curl_easy_setopt(fCurl, CURLOPT_CUSTOMREQUEST, method.c_str());
    }
  }

  void AddListHeader(const std::string& name, const std::string& value) {
    // A header text must stay one line.
    if (name.find_first_of("\r\n:") != std::string::npos || value.find_first_of("\r\n") != std::string::npos) return;
    fHeaderList = curl_slist_append(fHeaderList, (name + ": " + value).c_str());
  }

  // Headers of each answer arrive line by line; only the final answer's
  // (not a followed redirect's or an interim 1xx's) reach the task.
  static size_t HeaderCallback(char* data, size_t size, size_t count, void* self) {
    auto* r = static_cast<TWebRequest*>(self);
    const size_t n = size * count;
    r->fHeaderBytes += static_cast<int64_t>(n);
    if (r->Cancelled() || r->fHeaderBytes > kMaxResponseHeaderBytes) return 0;
    const std::string line(data, n);
    if (line.rfind("HTTP/", 0) == 0) {
      r->fStatusText = Trim(line);
      const size_t blank = line.find(' ');
      r->fStatus = blank == std::string::npos ? 0 : std::strtol(line.c_str() + blank + 1, nullptr, 10);
      r->fPending.clear();
      return n;
    }
    const std::string trimmed = Trim(line);
    if (!trimmed.empty()) {
      const size_t colon = trimmed.find(':');
      if (colon != std::string::npos) {
        r->fPending.emplace_back(Trim(trimmed.substr(0, colon)), Trim(trimmed.substr(colon + 1)));
      }
      return n;
    }
    if (r->fStatus / 100 == 1) return n;
    if (r->fStatus / 100 == 3) {
      for (const auto& header : r->fPending) {
        if (EqualNoCase(header.first, "location")) return n;  // followed (or refused) by the client
      }
    }
    for (const auto& [name, value] : r->fPending) r->fTask.StoreResponseHeader(name, value);
    if (!r->fTask.ResponseHeadersValid()) {
      r->fHeadersRejected = true;
      return 0;
    }
    r->fFinalHeaders = r->fPending;
    if (r->fOnHeaders && !r->fOnHeaders()) return 0;
    return n;
  }

  static size_t WriteCallback(char* data, size_t size, size_t count, void* self) {
    auto* r = static_cast<TWebRequest*>(self);
    const size_t n = size * count;
    if (r->Cancelled()) return 0;
    if (r->fOnBody && !r->fOnBody(data, n)) return 0;
    return n;
  }

  static size_t ReadCallback(char* buffer, size_t size, size_t count, void* self) {
    auto* r = static_cast<TWebRequest*>(self);
    if (r->Cancelled()) return CURL_READFUNC_ABORT;
    const size_t n = size * count;
    if (r->fBodyFile != nullptr) {
      const size_t got = std::fread(buffer, 1, n, r->fBodyFile);
      if (got == 0 && std::ferror(r->fBodyFile)) return CURL_READFUNC_ABORT;
      return got;
    }
    r->fBodyStream->read(buffer, static_cast<std::streamsize>(n));
    return static_cast<size_t>(r->fBodyStream->gcount());
  }

  static int ProgressCallback(void* self, curl_off_t downTotal, curl_off_t downNow, curl_off_t upTotal,
                              curl_off_t upNow) {
    auto* r = static_cast<TWebRequest*>(self);
    if (r->Cancelled() || NamedThreadStopRequested()) {
      r->fCancelled->store(true);
      return 1;
    }
    if (r->fUpload) {
      r->fTask.Progress(upTotal, upNow);
    } else if (downTotal > 0 || downNow > 0) {
      r->fTask.Progress(downTotal + r->fProgressOffset, downNow + r->fProgressOffset);
    }
    return 0;
  }

 public:
  // The final answer's headers, for the caller's checks.
  std::vector<std::pair<std::string, std::string>> fFinalHeaders;
  std::string FinalHeader(const char* lowerName) const {
    for (const auto& [name, value] : fFinalHeaders) {
      if (EqualNoCase(name, lowerName)) return value;
    }
    return {};
  }

 private:
  CURL* fCurl = nullptr;
  curl_slist* fHeaderList = nullptr;
  std::shared_ptr<std::atomic<bool>> fCancelled;
  std::vector<std::pair<std::string, std::string>> fExtraHeaders;
  std::vector<std::pair<std::string, std::string>> fPending;
  int64_t fHeaderBytes = 0;
  std::istream* fBodyStream = nullptr;
  std::FILE* fBodyFile = nullptr;
  int64_t fBodySize = -1;
};

bool IsSocketError(CURLcode code) {
  switch (code) {
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_PARTIAL_FILE:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_GOT_NOTHING:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
      return true;
    default:
      return false;
  }
}

// A failed transfer: the error kind, the shared last-error text and the task.
void ReportFailure(TWebRequest& request, CURLcode code, int64_t otherKind) {
  std::string message = request.fFailure;
  if (message.empty()) {
    message = curl_easy_strerror(code);
    if (request.fErrorText[0] != '\0') message += ": " + std::string(request.fErrorText);
  }
  request.fTask.fErrorKind = request.fFailure.empty() && IsSocketError(code) ? kWebErrorSocket : otherKind;
  SetLastHTTPErrorText(AnsiToUStr(message));
  WriteDebugLog("HTTP transfer failed: " + request.fTask.fBaseURL + ": " + message);
  request.fTask.NotifyError(message);
}

// Common ending of a transfer; true when the answer itself is to be judged.
bool TransferEnded(TWebRequest& request, CURLcode code, const std::string& cancelLog, int64_t otherKind) {
  if (request.Cancelled()) {
    WriteDebugLog(cancelLog);
    request.fTask.NotifyError(kWebCancelledText);
    return false;
  }
  if (request.fHeadersRejected) return false;  // the task has reported it
  if (code != CURLE_OK) {
    ReportFailure(request, code, otherKind);
    return false;
  }
  return true;
}

std::string StatusText(const TWebRequest& request) {
  return request.fStatusText.empty() ? std::to_string(request.fStatus) : request.fStatusText;
}

// "bytes <first>-<last>/<total>": the first position, -1 when unreadable.
int64_t ContentRangeStart(const std::string& value) {
  if (value.rfind("bytes ", 0) != 0) return -1;
  char* end = nullptr;
  const long long first = std::strtoll(value.c_str() + 6, &end, 10);
  if (end == value.c_str() + 6 || *end != '-') return -1;
  return first;
}

struct TRunningRequest {
  std::unique_ptr<TNamedThread> thread;
  std::shared_ptr<std::atomic<bool>> done;
};
std::mutex gRunningLock;
std::vector<TRunningRequest> gRunning;

void StartRequestThread(TWebTransferTask* task, int32_t (*body)(void*), const std::string& name) {
  if (task == nullptr) return;
  auto done = std::make_shared<std::atomic<bool>>(false);
  std::lock_guard<std::mutex> lock(gRunningLock);
  std::erase_if(gRunning, [](const TRunningRequest& r) { return r.done->load(); });
  gRunning.push_back({BeginNamedThread(
                          [body, done](void* arg) {
                            const int32_t result = body(arg);
                            done->store(true);
                            return result;
                          },
                          task, name),
                      done});
}

}  // namespace

void SetWebCertificateAuthorityFile(const std::string& path) {
  std::lock_guard<std::mutex> lock(gCertificateLock);
  gCertificateFile = path;
}

void DoStartStream(TWebTransferTask& task) {
  WriteDebugLog("DoStartStream " + task.fMethod + " " + task.fBaseURL);
  TWebRequest request(task);
  request.SetBodyStream(task.fRequestBody);
  request.fOnBody = [&task](const char* data, size_t n) {
    if (task.fResponseStream != nullptr) task.fResponseStream->write(data, static_cast<std::streamsize>(n));
    return true;
  };
  const CURLcode code = request.Perform();
  if (!TransferEnded(request, code, "Stream cancelled: " + task.fBaseURL, kWebErrorStream)) return;
  if (request.fStatus == 200) {
    task.NotifyFinished();
  } else {
    task.NotifyError(StatusText(request));
  }
}

void DoStartFileDown(TWebTransferTask& task) {
  WriteDebugLog("DoStartFileDown " + task.fMethod + " " + task.fBaseURL);
  // The file already there stays until the new one replaces it whole.
  const std::string partPath = task.fLocalPath + ".part";
  int64_t partSize = 0;
  std::FILE* part = nullptr;
  if (FileExists(partPath, partSize)) {
    part = std::fopen(partPath.c_str(), "r+b");
    if (part != nullptr && std::fseek(part, 0, SEEK_END) != 0) {
      std::fclose(part);
      part = nullptr;
    }
  } else {
    partSize = 0;
    part = std::fopen(partPath.c_str(), "wb");
  }
  TWebRequest request(task);
  if (part == nullptr) {
    request.fFailure = "could not open temp file: " + partPath;
    ReportFailure(request, CURLE_WRITE_ERROR, kWebErrorFile);
    return;
  }
  if (partSize > 0) request.AddHeader("Range", "bytes=" + std::to_string(partSize) + "-");

  bool keepBody = false;
  request.fOnHeaders = [&]() {
    keepBody = false;
    if (request.fStatus == 206) {
      // Only the continuation of our own partial file may be appended.
      if (partSize == 0 || ContentRangeStart(request.FinalHeader("content-range")) != partSize) {
        request.fFailure = "the server resumed the download at another position";
        return false;
      }
      request.fProgressOffset = partSize;
      keepBody = true;
    } else if (request.fStatus == 200) {
      // The whole file again: what was there must not stay in front of it.
      if (partSize > 0 && (std::fflush(part) != 0 || ::ftruncate(::fileno(part), 0) != 0 ||
                           std::fseek(part, 0, SEEK_SET) != 0)) {
        request.fFailure = "could not restart temp file: " + partPath;
        return false;
      }
      partSize = 0;
      request.fProgressOffset = 0;
      keepBody = true;
    }
    return true;
  };
  request.fOnBody = [&](const char* data, size_t n) {
    if (!keepBody) return true;  // the body of an error answer
    if (std::fwrite(data, 1, n, part) != n) {
      request.fFailure = "could not write temp file: " + partPath;
      return false;
    }
    return true;
  };
  const CURLcode code = request.Perform();
  const bool closed = std::fclose(part) == 0;
  if (!TransferEnded(request, code, "Download cancelled: " + task.fBaseURL, kWebErrorFile)) return;
  if (request.fStatus != 200 && request.fStatus != 206) {
    std::remove(partPath.c_str());
    task.NotifyError(StatusText(request));
    return;
  }
  if (!closed) {
    request.fFailure = "could not write temp file: " + partPath;
    ReportFailure(request, CURLE_WRITE_ERROR, kWebErrorFile);
    return;
  }
  if (std::rename(partPath.c_str(), task.fLocalPath.c_str()) != 0) {
    task.fErrorKind = kWebErrorFile;
    task.NotifyError("could not rename temp file: " + partPath);
    return;
  }
  task.NotifyFinished();
}

void DoStartFileUp(TWebTransferTask& task) {
  WriteDebugLog("DoStartFileUp " + task.fMethod + " " + task.fBaseURL);
  int64_t size = 0;
  if (!FileExists(task.fLocalPath, size)) {
    task.NotifyError(task.fLocalPath + " is missing and cannot be uploaded");
    return;
  }
  TWebRequest request(task);
  std::FILE* file = std::fopen(task.fLocalPath.c_str(), "rb");
  if (file == nullptr) {
    request.fFailure = "could not open " + task.fLocalPath;
    ReportFailure(request, CURLE_READ_ERROR, kWebErrorFile);
    return;
  }
  request.SetBodyFile(file, size);
  request.fUpload = true;
  request.fOnBody = [&task](const char* data, size_t n) {
    if (task.fResponseStream != nullptr) task.fResponseStream->write(data, static_cast<std::streamsize>(n));
    return true;
  };
  const CURLcode code = request.Perform();
  std::fclose(file);
  if (!TransferEnded(request, code, "upload cancelled: " + task.fLocalPath, kWebErrorFile)) return;
  if (request.fStatus == 200) {
    task.NotifyFinished();
  } else {
    task.NotifyError(StatusText(request));
  }
}

int32_t StreamThreadProc(void* task) {
  if (task == nullptr) return 1;
  DoStartStream(*static_cast<TWebTransferTask*>(task));
  return 0;
}

int32_t DownloadThreadProc(void* task) {
  if (task == nullptr) return 1;
  DoStartFileDown(*static_cast<TWebTransferTask*>(task));
  return 0;
}

int32_t UploadThreadProc(void* task) {
  if (task == nullptr) return 1;
  DoStartFileUp(*static_cast<TWebTransferTask*>(task));
  return 0;
}

void StartStreamTask(TWebTransferTask* task) {
  if (task != nullptr) StartRequestThread(task, &StreamThreadProc, "stream " + task->fBaseURL);
}

void StartDownloadTask(TWebTransferTask* task) {
  if (task != nullptr) StartRequestThread(task, &DownloadThreadProc, "download " + task->fBaseURL);
}

void StartUploadTask(TWebTransferTask* task) {
  if (task != nullptr) StartRequestThread(task, &UploadThreadProc, "upload " + task->fLocalPath);
}

void JoinWebRequests() {
  std::vector<TRunningRequest> running;
  {
    std::lock_guard<std::mutex> lock(gRunningLock);
    running.swap(gRunning);
  }
  for (TRunningRequest& r : running) r.thread->Join();
}
