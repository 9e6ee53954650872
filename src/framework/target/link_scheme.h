#pragma once
// The program as the desktop's handler of its link scheme ("quorva://..."):
// a desktop entry in the user's applications folder names the program for
// the scheme, and the desktop's own tool makes it the default handler. A link
// opened while the program runs reaches the running instance through the
// single-instance hand-over.

#include <string>
#include <vector>

inline constexpr char kLinkScheme[] = "quorva";
inline constexpr char kLinkSchemeTitle[] = "URL:Quorva Protocol";

// The user's data folder of the desktop's base-directory rules
// ($XDG_DATA_HOME, else ~/.local/share); under the path override the override
// itself. Ends with "/".
std::string UserDataHomeFolder();

// The folder the desktop entry goes into: $XDG_DATA_HOME/applications (else
// ~/.local/share/applications); under the path override its "applications"
// folder. Ends with "/".
std::string LinkSchemeApplicationsFolder();
// File name of the scheme's desktop entry.
std::string LinkSchemeDesktopFileName(const std::string& scheme);

// The desktop entry's text for a program path; empty when the path cannot be
// written into one (control characters, not absolute).
std::string LinkSchemeDesktopEntry(const std::string& programPath, const std::string& scheme);

// Runs a program found on the search path with its arguments as given (no
// shell) and waits for it; false when it is not on the path or failed.
// environment holds "NAME=value" entries that replace the program's own.
bool RunToolOnPath(const std::string& tool, const std::vector<std::string>& arguments,
                   const std::vector<std::string>& environment = {});
// The tool's full path on $PATH; empty when it is not there.
std::string FindToolOnPath(const std::string& tool);

// Writes the desktop entry (through a temporary file) and, where "xdg-mime"
// is installed, makes it the scheme's default handler. Failures are logged,
// not reported.
void RegisterUrlScheme(const std::string& programPath, const std::string& scheme);
// The running program's file for the scheme "quorva"; nothing when the
// program's own path cannot be had.
void RegisterLinkScheme();

// Makes texts handed over by a second start open in this instance
// (TTargetApplication::OpenStartupArgument); kept for start-up while the
// program has not begun.
void InstallLinkHandOverReceiver();
