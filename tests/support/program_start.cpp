#include "support/program_start.h"

#include <cctype>

#include <dlfcn.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>
#include <vector>

#include "foundation/data_folders.h"
#include "support/bible_text_writer.h"

extern char** environ;

bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  if (path == nullptr) return false;
  std::stringstream all(path);
  std::string folder;
  while (std::getline(all, folder, ':')) {
    if (!folder.empty() && ::access((folder + "/" + program).c_str(), X_OK) == 0) return true;
  }
  return false;
}

std::string WhyNoDisplayRun() {
  if (!std::filesystem::exists(GetProgramFolderPath() + "QuorvandelZelka")) return "program not built";
  if (!OnPath("xvfb-run")) return "no X server: install the xvfb package for xvfb-run";
  return "";
}

std::string WhyNoDisplayRunFrom(const char* variable) {
  if (std::getenv(variable) != nullptr) return "the display side runs the other test";
  return WhyNoDisplayRun();
}

std::string PicturesFolder(const std::string& fallback) {
  const char* keep = std::getenv("QVN_KEEP_PICTURES");
  return keep != nullptr ? std::string(keep) + "/" : fallback;
}

void WriteHomeText(const std::string& home, int verseCount) {
  std::filesystem::create_directories(home + "Quorvandel/Modules/Texts");
  WriteBibleSizedText(home + "Quorvandel/Modules/Texts/", "KJVB", verseCount);
  std::filesystem::create_directories(home + "Quorvandel Preferences");
  std::ofstream(home + "Quorvandel Preferences/Text Library.apref")
      << "[{\"com.brackwyn.settings.numDataTypes\":1,\"com.brackwyn.settings.library.folder\":"
      << "[{\"folderrec.name\":\"KJVB\",\"folderrec.path\":\"Quorvandel\\\\Modules\\\\Texts\\\\KJVB.qvt\"}]}]";
}

std::string ReadDebugLog(const std::string& home) {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::string text;
  for (const auto& e : fs::directory_iterator(home + "Quorvandel Logs/", ec)) {
    if (e.path().filename().string().rfind("Debug-Log-", 0) == 0) {
      std::ifstream in(e.path());
      std::stringstream s;
      s << in.rdbuf();
      text = s.str();
    }
  }
  return text;
}

// ---- starting the program ----

namespace {
using Clock = std::chrono::steady_clock;
// A bound, not a wait: a loaded two-core machine under the sanitizers has
// been seen taking over 20 seconds to open its first window.
constexpr auto kBound = std::chrono::seconds(60);
constexpr auto kPoll = std::chrono::milliseconds(50);
}  // namespace

// The home each started program runs on, for the quit's question.
std::map<pid_t, std::string>& StartedHomes() {
  static std::map<pid_t, std::string> homes;
  return homes;
}

pid_t SpawnProgram(const std::string& program, const std::string& home, const std::string& file) {
  std::vector<std::string> args = {program, "-n", "-log", "-p", home};
  if (!file.empty()) args.push_back(file);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  if (::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
  StartedHomes()[pid] = home;
  return pid;
}

namespace {

constexpr char kSaveSessionQuestion[] = "Save the current session before going on?";

size_t QuestionsAsked(const std::string& home) {
  const std::string log = ReadDebugLog(home);
  size_t count = 0;
  for (size_t at = log.find(kSaveSessionQuestion); at != std::string::npos;
       at = log.find(kSaveSessionQuestion, at + 1))
    ++count;
  return count;
}

}  // namespace

int FinishProgram(pid_t pid, std::chrono::seconds bound) {
  const auto known = StartedHomes().find(pid);
  const std::string home = known != StartedHomes().end() ? known->second : std::string();
  const size_t asked = home.empty() ? 0 : QuestionsAsked(home);
  ::kill(pid, SIGTERM);
  if (home.empty()) return WaitForProgramEnd(pid, bound);
  // Work left unsaved makes the quit ask whether to save the session first:
  // Yes (Return), and the session goes to a file in the program's home.
  const auto until = Clock::now() + bound;
  while (Clock::now() < until) {
    int status = 0;
    if (::waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (QuestionsAsked(home) > asked) {
      TFakeInput input;
      if (!input.Ready()) break;
      std::this_thread::sleep_for(std::chrono::seconds(1));
      input.Press(0xff0d);
      std::this_thread::sleep_for(std::chrono::seconds(2));
      input.Press('a', 0xffe3);
      input.Type(home + "Session at quit");
      input.Press(0xff0d);
      break;
    }
    std::this_thread::sleep_for(kPoll);
  }
  const auto left = std::chrono::duration_cast<std::chrono::seconds>(until - Clock::now());
  return WaitForProgramEnd(pid, std::max(left, std::chrono::seconds(5)));
}

int WaitForProgramEnd(pid_t pid, std::chrono::seconds bound) {
  const auto until = Clock::now() + bound;
  while (Clock::now() < until) {
    int status = 0;
    if (::waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::this_thread::sleep_for(kPoll);
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
  return -1;
}

std::string BuildPicturesFolder(const std::string& name) {
  if (const char* keep = std::getenv("QVN_KEEP_PICTURES")) return std::string(keep) + "/";
  const std::string folder = std::string(QVN_PICTURES_DIR) + "/" + name + "/";
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  return folder;
}

std::string FreshPicturesFolder(const std::string& name) {
  const std::string folder = BuildPicturesFolder(name);
  std::error_code ec;
  for (const auto& old : std::filesystem::directory_iterator(folder, ec)) std::filesystem::remove_all(old.path(), ec);
  return folder;
}

bool WaitForLog(const std::string& home, const std::string& text) {
  const auto until = Clock::now() + kBound;
  while (Clock::now() < until) {
    if (ReadDebugLog(home).find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(kPoll);
  }
  return false;
}

size_t LogCount(const std::string& home, const std::string& text) {
  const std::string log = ReadDebugLog(home);
  size_t count = 0;
  for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++count;
  return count;
}

bool WaitForMoreLog(const std::string& home, const std::string& text, size_t before, std::chrono::seconds bound) {
  for (auto until = Clock::now() + bound; Clock::now() < until; std::this_thread::sleep_for(kPoll))
    if (LogCount(home, text) > before) return true;
  return false;
}

std::string LastLogLine(const std::string& home, const std::string& text) {
  const std::string log = ReadDebugLog(home);
  const size_t at = log.rfind(text);
  if (at == std::string::npos) return {};
  return log.substr(at, log.find('\n', at) - at);
}

void WriteHomeWordsSearchText(const std::string& home, int verseCount) {
  WriteHomeText(home, verseCount);
  std::filesystem::create_directories(home + "Quorvandel Files/Preferences");
  std::ofstream(home + "Quorvandel Files/Preferences/searchtab.apref")
      << "{\"fieldtypenum\":1,\"defaultflexsearch\":false}";
}

// ---- keys and clicks ----

TFakeInput::TFakeInput() {
  fX11 = ::dlopen("libX11.so.6", RTLD_NOW);
  fXtst = ::dlopen("libXtst.so.6", RTLD_NOW);
  if (fX11 == nullptr || fXtst == nullptr) return;
  fOpen = reinterpret_cast<void* (*)(const char*)>(::dlsym(fX11, "XOpenDisplay"));
  fClose = reinterpret_cast<int (*)(void*)>(::dlsym(fX11, "XCloseDisplay"));
  fFlush = reinterpret_cast<int (*)(void*)>(::dlsym(fX11, "XFlush"));
  fKeycode = reinterpret_cast<unsigned char (*)(void*, unsigned long)>(::dlsym(fX11, "XKeysymToKeycode"));
  fFakeKey = reinterpret_cast<int (*)(void*, unsigned int, int, unsigned long)>(::dlsym(fXtst, "XTestFakeKeyEvent"));
  fFakeMotion =
      reinterpret_cast<int (*)(void*, int, int, int, unsigned long)>(::dlsym(fXtst, "XTestFakeMotionEvent"));
  fFakeButton =
      reinterpret_cast<int (*)(void*, unsigned int, int, unsigned long)>(::dlsym(fXtst, "XTestFakeButtonEvent"));
  fRootWindow = reinterpret_cast<unsigned long (*)(void*)>(::dlsym(fX11, "XDefaultRootWindow"));
  fTranslate = reinterpret_cast<int (*)(void*, unsigned long, unsigned long, int, int, int*, int*, unsigned long*)>(
      ::dlsym(fX11, "XTranslateCoordinates"));
  fResize = reinterpret_cast<int (*)(void*, unsigned long, unsigned int, unsigned int)>(::dlsym(fX11, "XResizeWindow"));
  fInternAtom = reinterpret_cast<unsigned long (*)(void*, const char*, int)>(::dlsym(fX11, "XInternAtom"));
  fSendEvent = reinterpret_cast<int (*)(void*, unsigned long, int, long, void*)>(::dlsym(fX11, "XSendEvent"));
  if (fOpen != nullptr && fClose != nullptr && fFlush != nullptr && fKeycode != nullptr && fFakeKey != nullptr &&
      fFakeMotion != nullptr && fFakeButton != nullptr)
    fDisplay = fOpen(nullptr);
}

TFakeInput::~TFakeInput() {
  if (fDisplay != nullptr) fClose(fDisplay);
  if (fXtst != nullptr) ::dlclose(fXtst);
  if (fX11 != nullptr) ::dlclose(fX11);
}

void TFakeInput::Press(unsigned long keysym, unsigned long modifier) {
  const unsigned char held = modifier != 0 ? fKeycode(fDisplay, modifier) : 0;
  const unsigned char code = fKeycode(fDisplay, keysym);
  if (held != 0) fFakeKey(fDisplay, held, 1, 0);
  fFakeKey(fDisplay, code, 1, 0);
  fFakeKey(fDisplay, code, 0, 0);
  if (held != 0) fFakeKey(fDisplay, held, 0, 0);
  fFlush(fDisplay);
}

void TFakeInput::PressWithTwo(unsigned long keysym, unsigned long first, unsigned long second) {
  const unsigned char a = fKeycode(fDisplay, first);
  const unsigned char b = fKeycode(fDisplay, second);
  const unsigned char code = fKeycode(fDisplay, keysym);
  fFakeKey(fDisplay, a, 1, 0);
  fFakeKey(fDisplay, b, 1, 0);
  fFakeKey(fDisplay, code, 1, 0);
  fFakeKey(fDisplay, code, 0, 0);
  fFakeKey(fDisplay, b, 0, 0);
  fFakeKey(fDisplay, a, 0, 0);
  fFlush(fDisplay);
}

void TFakeInput::Click(int x, int y) {
  // The pointer arrives first: a window just shown takes the press only
  // once the pointer has entered it.
  fFakeMotion(fDisplay, -1, x, y, 0);
  fFlush(fDisplay);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  fFakeButton(fDisplay, 1, 1, 0);
  fFlush(fDisplay);
  std::this_thread::sleep_for(std::chrono::milliseconds(120));
  fFakeButton(fDisplay, 1, 0, 0);
  fFlush(fDisplay);
}

void TFakeInput::RightClick(int x, int y) {
  fFakeMotion(fDisplay, -1, x, y, 0);
  fFlush(fDisplay);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  fFakeButton(fDisplay, 3, 1, 0);
  fFlush(fDisplay);
  std::this_thread::sleep_for(std::chrono::milliseconds(120));
  fFakeButton(fDisplay, 3, 0, 0);
  fFlush(fDisplay);
}

void TFakeInput::Clicks(int x, int y, int count) {
  fFakeMotion(fDisplay, -1, x, y, 0);
  fFlush(fDisplay);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  for (int n = 0; n < count; ++n) {
    fFakeButton(fDisplay, 1, 1, 0);
    fFlush(fDisplay);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    fFakeButton(fDisplay, 1, 0, 0);
    fFlush(fDisplay);
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
  }
}

void TFakeInput::MoveTo(int x, int y) {
  fFakeMotion(fDisplay, -1, x, y, 0);
  fFlush(fDisplay);
}

void TFakeInput::Drag(int fromX, int fromY, int toX, int toY, std::chrono::milliseconds hold) {
  constexpr int kSteps = 8;
  fFakeMotion(fDisplay, -1, fromX, fromY, 0);
  fFlush(fDisplay);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  fFakeButton(fDisplay, 1, 1, 0);
  fFlush(fDisplay);
  for (int step = 1; step <= kSteps; ++step) {
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    fFakeMotion(fDisplay, -1, fromX + (toX - fromX) * step / kSteps, fromY + (toY - fromY) * step / kSteps, 0);
    fFlush(fDisplay);
  }
  std::this_thread::sleep_for(hold);
  fFakeButton(fDisplay, 1, 0, 0);
  fFlush(fDisplay);
}

void TFakeInput::ButtonDown(int x, int y) {
  fFakeMotion(fDisplay, -1, x, y, 0);
  fFlush(fDisplay);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  fFakeButton(fDisplay, 1, 1, 0);
  fFlush(fDisplay);
}

void TFakeInput::MoveHeld(int fromX, int fromY, int toX, int toY) {
  constexpr int kSteps = 8;
  for (int step = 1; step <= kSteps; ++step) {
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    fFakeMotion(fDisplay, -1, fromX + (toX - fromX) * step / kSteps, fromY + (toY - fromY) * step / kSteps, 0);
    fFlush(fDisplay);
  }
}

void TFakeInput::ButtonUp() {
  fFakeButton(fDisplay, 1, 0, 0);
  fFlush(fDisplay);
}

void TFakeInput::HoldKey(unsigned long keysym, bool down) {
  fFakeKey(fDisplay, fKeycode(fDisplay, keysym), down ? 1 : 0, 0);
  fFlush(fDisplay);
}

void TFakeInput::Wheel(int x, int y, int notches) {
  // X reports a wheel as buttons 4 (away from the user) and 5 (towards).
  const unsigned int button = notches > 0 ? 5 : 4;
  fFakeMotion(fDisplay, -1, x, y, 0);
  fFlush(fDisplay);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  for (int n = 0; n < std::abs(notches); ++n) {
    fFakeButton(fDisplay, button, 1, 0);
    fFakeButton(fDisplay, button, 0, 0);
    fFlush(fDisplay);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
  }
}

bool TFakeInput::ResizeWindowAt(int x, int y, int width, int height) {
  if (fDisplay == nullptr || fRootWindow == nullptr || fTranslate == nullptr || fResize == nullptr) return false;
  const unsigned long root = fRootWindow(fDisplay);
  int localX = 0, localY = 0;
  unsigned long child = 0;
  // The root's child under the point is the program's top window.
  if (fTranslate(fDisplay, root, root, x, y, &localX, &localY, &child) == 0 || child == 0) return false;
  fResize(fDisplay, child, static_cast<unsigned int>(width), static_cast<unsigned int>(height));
  fFlush(fDisplay);
  return true;
}

bool TFakeInput::CloseWindowAt(int x, int y) {
  if (fDisplay == nullptr || fRootWindow == nullptr || fTranslate == nullptr || fInternAtom == nullptr ||
      fSendEvent == nullptr)
    return false;
  const unsigned long root = fRootWindow(fDisplay);
  int localX = 0, localY = 0;
  unsigned long child = 0;
  if (fTranslate(fDisplay, root, root, x, y, &localX, &localY, &child) == 0 || child == 0) return false;
  // The client message a window manager sends for its close button, laid
  // out as Xlib's XClientMessageEvent inside the 24 longs of an XEvent.
  struct {
    int type;
    unsigned long serial;
    int sendEvent;
    void* display;
    unsigned long window;
    unsigned long messageType;
    int format;
    long data[5];
    long pad[12];
  } message = {};
  static_assert(sizeof(message) == 24 * sizeof(long));
  constexpr int kClientMessage = 33;
  message.type = kClientMessage;
  message.display = fDisplay;
  message.window = child;
  message.messageType = fInternAtom(fDisplay, "WM_PROTOCOLS", 0);
  message.format = 32;
  message.data[0] = static_cast<long>(fInternAtom(fDisplay, "WM_DELETE_WINDOW", 0));
  message.data[1] = 0;  // CurrentTime
  fSendEvent(fDisplay, child, 0, 0, &message);
  fFlush(fDisplay);
  return true;
}

void TFakeInput::Type(const std::string& text) {
  constexpr unsigned long kShiftKeysym = 0xffe1;
  const std::string shifted = "~!@#$%^&*()_+{}|:\"<>?";
  for (const char c : text) {
    const auto keysym = static_cast<unsigned long>(static_cast<unsigned char>(c));
    const bool shift = std::isupper(static_cast<unsigned char>(c)) != 0 || shifted.find(c) != std::string::npos;
    Press(keysym, shift ? kShiftKeysym : 0);
  }
}

bool RunTestOnDisplay(const char* test, const char* variable, const std::string& folder) {
  char self[4096] = {};
  const ssize_t n = ::readlink("/proc/self/exe", self, sizeof(self) - 1);
  if (n <= 0) return false;
  std::vector<std::string> args = {"xvfb-run", "-a", "-s", "-screen 0 1280x800x24", std::string(self, size_t(n)),
                                    std::string("--gtest_filter=") + test};
  const std::string suppressions = folder + "leaks.supp";
  std::ofstream(suppressions) << "leak:libdbus-1.so\nleak:libfontconfig.so\n";
  const pid_t pid = ::fork();
  if (pid < 0) return false;
  if (pid == 0) {
    ::setenv("LSAN_OPTIONS", ("suppressions=" + suppressions).c_str(), 1);
    ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    ::setenv(variable, folder.c_str(), 1);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  return ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string PrintedPdfText(const std::string& pdf) {
  const std::string command = "pdftotext -layout '" + pdf + "' -";
  std::string text;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, n);
    ::pclose(pipe);
  }
  return text;
}
