#pragma once
// Scripture references inside HTML or plain text: each reference that one of
// up to three texts can parse is marked, with "<$>" ... "</$>" for a user-tool
// import, or with a hover span when a web window shows the page. The search
// runs backwards, so markup inserted after a place never moves what is still
// to be searched.

#include <cstdint>
#include <string>

#include "modules/text/word_group.h"

class TProtoVersion;

// A parsed reference: its verse ranges and what the parser leaves beside them.
struct ScriptureInfoRec {
  TVsGroupArray ranges;
  std::string text1;
  std::string text2;
  int32_t number = 0;
  void Clear();
};

// The next reference candidate scanning backwards from pos down to
// stretchStart: true with its start and text, pos moved to the start; false
// with pos at stretchStart when none is left. And the continuation reference
// after a list separator that follows a reference ending at pos (its start
// and text). The module text utilities install both; without them nothing is
// found.
using TReferenceCandidateProc = bool (*)(const std::string& buffer, int32_t stretchStart, int32_t& pos,
                                         bool utf8, int32_t& start, std::string& text);
using TContinuationProc = bool (*)(const TProtoVersion* module, const std::string& buffer, int32_t end,
                                   int32_t pos, int32_t& start, std::string& text);
void SetReferenceCandidateProc(TReferenceCandidateProc proc);
void SetContinuationProc(TContinuationProc proc);

// The web page's scripts run in the legacy browser control while set.
void SetLegacyBrowserMarkup(bool legacy);

// A one-letter first word, or one of "am be he hi is to gas let man", is a
// reference only when the text's first ":" has digits on both sides; true
// means "no reference". A text without a blank, or starting with one, is no
// such word.
bool IsNonReferenceWord(const std::string& text);

bool TryParseToolReference(const TProtoVersion* module, const std::string& text, bool web, ScriptureInfoRec& info);
// The first module, else the second; moduleUsed tells which parsed it.
bool TryParseReferenceEither(const TProtoVersion* first, const TProtoVersion* second, bool convert,
                             std::string& text, ScriptureInfoRec& info, const TProtoVersion*& moduleUsed);

// The stretch of text before pos that lies outside tags (and, with skipLinks,
// outside link elements): stretchStart and pos bound it.
void FindHTMLTagBoundary(const std::string& buffer, int32_t end, int32_t& pos, bool skipLinks, bool utf8,
                         int32_t& stretchStart);

// The opening markup of a reference.
std::string ReferenceOpening(bool web, int32_t moduleNumber, const ScriptureInfoRec& info);
// Wraps the reference at start (and each continuation after it); end grows by
// the markup.
void WrapReferenceInHTML(const TProtoVersion* module, std::string& buffer, int32_t& end, bool web,
                         const ScriptureInfoRec& info, int32_t moduleNumber, const std::string& text, int32_t& start);
// Marks every reference of buffer[0, end); found tells whether any was.
void MarkScriptureRefsInHTML(const TProtoVersion* first, const TProtoVersion* second, const TProtoVersion* third,
                             bool& found, bool web, int32_t& end, std::string& buffer);
