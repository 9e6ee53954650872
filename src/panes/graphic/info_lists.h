#pragma once
// The info pane's lists built from module contents: the labels of cross
// references, the topic data behind the topics section, and the parts of a
// parallel column's title. The fillers themselves run in the pane's job.

#include <cstdint>
#include <string>
#include <unordered_map>

// One reference as a cross-reference label needs it: the book's
// abbreviation, chapter (or chapter title) and verse; and where the range
// ends when it spans more than one verse.
struct TInfoRefParts {
  int32_t book = 0;
  std::string bookText;
  std::string chapter;
  int32_t verse = 0;
};

// The label of a cross reference: "book chapter:verse", "-verse" or
// "-chapter:verse" for a range; after a row of the same text (continuation)
// without the book when it is that row's book, and without the chapter too
// when it is that row's chapter. previousSuffix is what that row's label gets:
// ";" when the new label names a chapter, else ","; with European notation
// "," separates chapter and verse and "." the references of one chapter.
std::string MakeCrossRefLabel(const TInfoRefParts& previous, bool continuation, const TInfoRefParts& first,
                              const TInfoRefParts* last, bool european, std::string& previousSuffix);

// The topic data: the verse-to-topic index (the verse's number in the
// standard numbering plus 32767, as decimal text, to a comma-separated list
// of topic numbers) and the topic table.
struct TInfoTopic {
  std::string name;         // MacRoman
  std::string category;     // MacRoman, as stored
  std::string description;  // MacRoman
};
struct TInfoTopicData {
  std::unordered_map<std::string, std::string> verseIndex;
  std::unordered_map<int32_t, TInfoTopic> topics;
};
// Reads the topic data files; false when either is missing or damaged (the
// topics section then lists timeline items only). Runs once per loader, on
// whichever worker needs the data first; the others wait for it.
using TInfoTopicLoader = bool (*)(TInfoTopicData& data);
// Installs the reader (nil: no topic data) and forgets data read before.
void SetInfoTopicLoader(TInfoTopicLoader loader);

// A column title "12 The baptism": the leading number (0 without one) and
// the rest.
void SplitLeadingNumber(const std::string& text, int32_t& number, std::string& rest);
