#pragma once
// Links that drive the program from outside ("quorva://verb/..." and web links
// whose path holds "/link/"), taken apart into their five parts; and the small
// URL routines beside them: Internet and local-file tests, percent-encoding and
// the address of a help page.
//
// Links are outside input: they are split, never acted on here. Nothing in
// this unit builds a path or a command from a link's parts; the dispatch that
// gives the parts meaning checks them again for what it does with them.

#include <cstdint>
#include <string>

// The program's own scheme.
inline constexpr const char* kProgramLinkScheme = "quorva://";
// Host forms of web links ("/link/" is fixed, the hosts are ours): a web link
// is "http://" or "https://" (any case), an optional "www." and one of these
// forms exactly, so that no lookalike host ("evilbrackwyn.com",
// "brackwyn.com.example") passes.
inline constexpr const char* kMainWebLinkForm = "brackwyn.com/link/";
inline constexpr const char* kSecondWebLinkForm = "quorvandel.com/link/";
// Help pages are fetched over https from this host.
inline constexpr const char* kHelpHost = "www.brackwyn.com";
// String list of help page names; entry n names the page of help topic n.
inline constexpr int16_t kHelpPageList = 14000;

// Links longer than this are refused: no real link comes near it, and the
// parts of longer ones would only fill the debug log.
inline constexpr size_t kMaxProgramLinkLength = 8192;

// Splits a link into action, module (after "/"), params (after ";"), query
// (after "?") and scroll (after "#"). True when the link is one of the accepted
// forms with at least two characters after its prefix; the five parts are then
// set and two lines are written to the debug log. On false module, params, query and scroll are
// empty, the action is as passed in and nothing is logged.
// Refused (false): links over kMaxProgramLinkLength bytes, and links holding a
// control byte (0-31 or 127) either as it stands or once percent-decoded.
bool GetQuorvaLinkParamsOK(const std::string& link, std::string& query, std::string& action,
                           std::string& module, std::string& params, std::string& scroll);

// The text starts "https://", "http://", "mailto:" or "ftp://" (any case) and
// has something after it.
bool IsInternetURL(const std::string& text);
// A "file:" URL, a drive-letter path ("C:\...") or a network path ("\\...").
bool IsLocalFileURL(const std::string& text);

// Every byte except ASCII letters, digits and "-._~" as "%" and two lower-case
// hexadecimal digits.
std::string URLEncode(const std::string& text);
// "%%" gives "%", "%" with two characters one byte (non-hexadecimal characters
// count as 0), "%" with one final character that digit times 16; a "%" that
// ends the text is kept as it is.
std::string URLDecode(const std::string& text);

// The https address of the help page of a topic: the index page for topics up
// to 1, else the page named by entry topic of list 14000 (the index page when
// that entry is missing or not a plain page name).
std::u16string GetHelpURL(int16_t topic);
