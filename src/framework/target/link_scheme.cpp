#include "framework/target/link_scheme.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "foundation/data_folders.h"
#include "foundation/debug_log.h"
#include "foundation/single_instance.h"
#include "foundation/text_convert.h"
#include "framework/target/target_application.h"

extern char** environ;  // handed on to the tools this layer runs

namespace {

bool HasControlCharacter(const std::string& text) {
  for (unsigned char c : text) {
    if (c < 0x20 || c == 0x7F) return true;
  }
  return false;
}

// An argument of the entry's command: quoted, with the characters the quoting
// reserves escaped, "%" doubled; then the backslashes of the string value.
std::string DesktopExecArgument(const std::string& argument) {
  std::string quoted = "\"";
  for (char c : argument) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    if (c == '%') quoted += '%';
    quoted += c;
  }
  quoted += '"';
  std::string value;
  for (char c : quoted) {
    if (c == '\\') value += '\\';
    value += c;
  }
  return value;
}

bool WriteFileReplacing(const std::string& path, const std::string& bytes) {
  const std::string temp = path + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << bytes;
    out.flush();
    if (!out) {
      std::error_code ec;
      std::filesystem::remove(temp, ec);
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) std::filesystem::remove(temp, ec);
  return !ec;
}

std::string ProgramFilePath() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : self.string();
}

void TakeHandedOverText() {
  const std::string text = ReadHandOverFile();
  if (text.empty()) return;
  TTargetApplication* app = TheTargetApplication();
  if (app == nullptr) {
    WriteDebugLog("A handed-over link arrived without an application: " + text);
    return;
  }
  const std::u16string argument = AnsiToUStr(text);
  if (!app->fBeginProgramDone) {
    app->fStartupArgument = argument;
    return;
  }
  app->OpenStartupArgument(argument);
}

}  // namespace

std::string UserDataHomeFolder() {
  if (!gPathOverride.empty()) return gPathOverride;
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (dataHome != nullptr && dataHome[0] == '/') return std::string(dataHome) + "/";
  return GetHomeFolderPath() + ".local/share/";
}

std::string LinkSchemeApplicationsFolder() { return UserDataHomeFolder() + "applications/"; }

std::string LinkSchemeDesktopFileName(const std::string& scheme) {
  return "quorvandel-" + scheme + "-handler.desktop";
}

std::string LinkSchemeDesktopEntry(const std::string& programPath, const std::string& scheme) {
  if (programPath.empty() || programPath[0] != '/' || HasControlCharacter(programPath)) return "";
  if (scheme.empty() || HasControlCharacter(scheme)) return "";
  std::string entry = "[Desktop Entry]\n";
  entry += "Type=Application\n";
  entry += "Name=Quorvandel\n";
  entry += std::string("Comment=") + kLinkSchemeTitle + "\n";
  entry += "Exec=" + DesktopExecArgument(programPath) + " %u\n";
  entry += "Terminal=false\n";
  entry += "NoDisplay=true\n";
  entry += "MimeType=x-scheme-handler/" + scheme + ";\n";
  return entry;
}

std::string FindToolOnPath(const std::string& tool) {
  const char* path = std::getenv("PATH");
  if (path == nullptr || tool.empty() || tool.find('/') != std::string::npos) return "";
  std::string folders = path;
  size_t start = 0;
  while (start <= folders.size()) {
    size_t end = folders.find(':', start);
    if (end == std::string::npos) end = folders.size();
    const std::string folder = folders.substr(start, end - start);
    // An empty or relative entry would search the working folder.
    if (!folder.empty() && folder[0] == '/') {
      const std::string candidate = folder + "/" + tool;
      struct stat info {};
      if (::stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
          ::access(candidate.c_str(), X_OK) == 0) {
        return candidate;
      }
    }
    start = end + 1;
  }
  return "";
}

bool RunToolOnPath(const std::string& tool, const std::vector<std::string>& arguments,
                   const std::vector<std::string>& environment) {
  const std::string toolPath = FindToolOnPath(tool);
  if (toolPath.empty()) return false;
  std::vector<char*> argv;
  std::string name = tool;
  argv.push_back(name.data());
  std::vector<std::string> copies = arguments;
  for (std::string& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> entries = environment;
  for (char** e = environ; e != nullptr && *e != nullptr; ++e) {
    const std::string entry = *e;
    const std::string name = entry.substr(0, entry.find('=') + 1);
    bool replaced = false;
    for (const std::string& own : environment) replaced = replaced || own.compare(0, name.size(), name) == 0;
    if (!replaced) entries.push_back(entry);
  }
  std::vector<char*> envp;
  for (std::string& entry : entries) envp.push_back(entry.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  const int failed = posix_spawn(&child, toolPath.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) {
    WriteDebugLog("Could not start " + toolPath);
    return false;
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void RegisterUrlScheme(const std::string& programPath, const std::string& scheme) {
  const std::string entry = LinkSchemeDesktopEntry(programPath, scheme);
  if (entry.empty()) {
    WriteDebugLog("RegisterUrlScheme: the program path cannot name a handler");
    return;
  }
  const std::string folder = LinkSchemeApplicationsFolder();
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const std::string fileName = LinkSchemeDesktopFileName(scheme);
  if (!WriteFileReplacing(folder + fileName, entry)) {
    WriteDebugLog("RegisterUrlScheme: could not write " + folder + fileName);
    return;
  }
  // Under the path override the desktop's own settings stay inside it too.
  std::vector<std::string> environment;
  if (!gPathOverride.empty()) {
    environment = {"XDG_DATA_HOME=" + UserDataHomeFolder(), "XDG_CONFIG_HOME=" + gPathOverride + "config"};
  }
  if (!FindToolOnPath("xdg-mime").empty() &&
      !RunToolOnPath("xdg-mime", {"default", fileName, "x-scheme-handler/" + scheme}, environment)) {
    WriteDebugLog("RegisterUrlScheme: xdg-mime did not take " + fileName);
  }
}

void RegisterLinkScheme() {
  const std::string program = ProgramFilePath();
  if (program.empty()) return;
  RegisterUrlScheme(program, kLinkScheme);
}

void InstallLinkHandOverReceiver() { SetHandOverMessageHook(&TakeHandedOverText); }
