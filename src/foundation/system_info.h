#pragma once
// Version, system, memory and disc texts for crash logs and the about box.

#include <cstdint>
#include <string>

// "Quorvandel Zelka <product version> (<file version>)" + CR LF.
std::u16string GetProductVersionLine();
// The kernel's name and release, e.g. "Linux (6.1.0-18-amd64)".
std::u16string GetWindowsVersionText();
// The running system and processor as uname names them, e.g. "Linux x86_64".
std::string GetSystemAndProcessorText();
// "RAM: <avail>MB free of <total>MB total" + CR LF; empty when the query fails.
std::u16string GetMemoryText();
// Kilobytes of MemAvailable, read at most once a second (callers on hot
// paths pay one clock read); -1 when the system does not say.
int64_t GetAvailableMemoryKB();

// "Disc: <free>GB free of <size>GB total" + CR LF for the working directory's
// volume; empty when the query fails.
std::u16string GetDiscText();
// Four numbers joined by full stops.
std::u16string GetFileVersionText();
std::u16string GetProductVersionText();

// The formatting of the two texts above, from byte counts.
std::u16string FormatMemoryText(uint64_t availableBytes, uint64_t totalBytes);
std::u16string FormatDiscText(uint64_t freeBytes, uint64_t totalBytes);
