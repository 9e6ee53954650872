#pragma once
// The targets of links in a user tool's edited or imported text: checked,
// classified and, for addresses, told whether they may become clickable.

#include <cstdint>
#include <string>

enum class ELinkTarget : int8_t {
  kReference,  // a scripture reference, parsed against the tool
  kAddress,    // a program link or a web, mail, FTP or file address (hyperlink 998)
  kBracketed,  // a target written in square brackets (hyperlink 999)
};

// Error codes of link targets (messages of list 7011).
inline constexpr int16_t kLinkNoTitle = 9;
inline constexpr int16_t kLinkBadBrackets = 11;
inline constexpr int16_t kLinkBadBracketsDetail = 12;
inline constexpr int16_t kLinkTooLong = 13;
inline constexpr int16_t kLinkOneComma = 14;
inline constexpr int16_t kLinkBlankInAddress = 15;

// Longest address or bracketed target the URL table holds (128-byte records).
inline constexpr size_t kMaxLinkTargetLength = 127;

// Trims the target (tabs, carriage returns and blanks at both ends, keeping
// one character), classifies it and, for a bracketed target, drops the
// brackets. 0 when usable, else the error code.
int16_t ClassifyLinkTarget(std::string& target, ELinkTarget& kind);

// Only the program's own links and web and mail addresses (http, https,
// mailto) become clickable links; other addresses (ftp, file, paths) stay
// plain text, since a tool from elsewhere must not open local files or
// other programs' handlers.
bool IsClickableAddress(const std::string& target);
