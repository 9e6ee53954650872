#include "support/program_start.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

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
