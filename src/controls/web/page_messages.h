#pragma once
// What the pages shown in a web view may tell the program, and what the
// program writes back into them. Nothing here touches the browser engine.

#include <cstdint>
#include <map>
#include <string>

// One page message: a JSON object with a "name"; its other members split by type.
struct TPageMessage {
  std::string name;
  std::map<std::string, std::string> texts;
  std::map<std::string, int32_t> numbers;
};

// True when the text is exactly one JSON object with a text "name".
bool ParsePageMessageOK(const std::string& json, TPageMessage& message);

// The call that writes tagged text back into the page. Every value goes in as
// a JSON string literal, so nothing in the page text can end the literal and
// run as script.
std::string ReplaceNodeScript(const std::string& frame, const std::string& index, const std::string& html);

// The first "%@" of text after from becomes name; false when none is left.
bool ReplaceNextPlaceholder(std::string& text, const std::string& name);
// The page scripts, with their placeholders filled by the message names.
std::string PrepareScriptureLinkingScript(std::string text);
std::string PrepareWindowScript(std::string text);

// A program link's verb, lower case ("" when the text is no program link).
std::string ProgramLinkVerb(const std::string& link);
// Verbs that only show something (read, search, open, study, research,
// locate, tutorials) need no confirmation; any other verb changes the program.
bool ProgramLinkHasEffects(const std::string& link);

// The string list of the web view's own texts.
enum : int16_t { kWebViewStringsList = 9310, kPageLinkQuestionIndex = 1 };
// The question asked before a page may run a program link that changes
// something; empty when the string list lacks it (then the link is refused).
std::u16string PageLinkQuestion();
