#pragma once
// Links in typed text: web and mail addresses, drive paths and bracketed
// module references ("[" tool "," part "," part "]" naming an installed
// module). Texts are byte strings, 0-based, in the program's 8-bit set or in
// UTF-8.

#include <cstdint>
#include <string>

// plain: tab, return, blank, straight double quote; opening: the opening
// curly quotes (210, 212); closing: the closing ones (211, 213).
bool IsLinkDelimiter(uint8_t ch, bool plain, bool opening, bool closing);

// The ":" at p begins a drive path ("\"), an address ("//") or a mail
// address ("mailto:" with an "@" before any delimiter).
bool IsURLColonAt(const std::string& text, int32_t p);
// The link around the ":" at p; p becomes its first byte.
bool ExtractLinkAround(bool utf8, const std::string& text, std::string& link, int32_t& p, int32_t end,
                       int32_t start);
// The bracketed reference opening at p, when its module is installed.
bool ExtractBracketRef(const std::string& text, int32_t end, int32_t& p, std::string& link);

// atPosition: the link holding p; otherwise the nearest link before p (walk a
// text from its end by calling again with the returned position).
bool FindLinkAt(const std::string& text, int32_t start, int32_t end, std::string& link, int32_t& p,
                bool atPosition, bool utf8);
