#pragma once
// What tests that start the program for real share: finding a helper program
// on the PATH and reading the program's debug log.

#include <string>

// An executable of that name in a folder of PATH.
bool OnPath(const std::string& program);
// The text of the newest "Debug-Log-…" file in home's "Quorvandel Logs"
// folder; empty without one.
std::string ReadDebugLog(const std::string& home);
