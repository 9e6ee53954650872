#pragma once
// What the details ask of the tool and text modules themselves: a word's
// hits in a text counted through its word index, the entries of a tool
// field that hold a word, an entry's paragraph range and text, the best
// entry of several for a word (by its gloss first), the Aramaic field,
// and the outline tool behind the marked words of a text.
//
// Tool entries are article numbers (a tool position divided by the tool's
// positions per article); paragraphs are display units less 32767.

#include <cstdint>
#include <string>
#include <vector>

class THelpsVersion;
class TProtoVersion;
class TVersion;

// Kinds of CountWordHits: inflected forms, lexical forms, key numbers.
inline constexpr int32_t kHitsInflected = 0;
inline constexpr int32_t kHitsLexical = 1;
inline constexpr int32_t kHitsKeyNumber = 2;

// The hits of a word in a text: every word of the kind's list that the word
// matches is looked up in the text's word index, and only the verses the
// index names are read; a position counts once however many of its codes
// match. target is the first matching word of the list (what a search link
// opens). False when the word matches nothing or a read fails.
// versesRead, when given, receives the number of verses read.
bool CountWordHits(const std::string& word, int32_t kind, TProtoVersion* module, int32_t& target, int32_t& count,
                   int32_t* versesRead = nullptr);

// The tool's field n (1-based) is a Scripture field / its language code.
bool IsToolScriptureField(const THelpsVersion* tool, int32_t field);
int16_t ToolFieldLanguage(const THelpsVersion* tool, int32_t field);
std::string ToolFieldName(const THelpsVersion* tool, int32_t field);

// The entries that index entry n of a field points to, in order, each once.
bool ToolIndexEntries(THelpsVersion* tool, int32_t field, int32_t index, std::vector<int32_t>& entries);
// The entries that hold the text in a word field (found through the
// field's word list and its index map); false when the field lacks it.
bool FindToolFieldEntries(THelpsVersion* tool, int32_t field, const std::string& text,
                          std::vector<int32_t>& entries);
// The entries of a Scripture field for a typed reference ("Gen 1:1").
bool FindToolReferenceEntries(THelpsVersion* tool, int32_t field, const std::string& reference,
                              std::vector<int32_t>& entries);
// The first Scripture field of the tool (0 when none).
int32_t FirstScriptureField(const THelpsVersion* tool);

// An entry's first paragraph and the last of its article. byLevel: the
// article runs to the next entry of the same or a higher outline level
// (deeper entries belong to it); otherwise to the next entry. The last
// entry runs to the end of the tool. False outside the tool's entries.
bool ToolEntryParagraphs(const THelpsVersion* tool, int32_t entry, bool byLevel, int32_t& start, int32_t& end);
// The text of an entry: its first paragraph's bytes (wholeParagraph) or
// its title. False on a read error.
bool GetToolEntryText(THelpsVersion* tool, int32_t entry, std::string& text, bool wholeParagraph);

// Hebrew (language 3) lookup texts with "_0" may be Aramaic: field becomes
// the tool's first Hebrew field whose name holds "ARAMAIC" (any case), and
// stays as it was when the tool has none.
void FindAramaicField(const THelpsVersion* tool, int16_t language, int32_t& field, const std::string& entryText);
// The candidate (1-based index into entries) that best fits the word and
// its lexical form; 1 when none fits better; 0 only for no candidates.
int32_t ChooseBestEntry(THelpsVersion* tool, const std::string& word, const std::string& lexical, TVersion* text,
                        const std::vector<int32_t>& entries);

// The tools type of a tool: 0 a Greek lexicon, 1 a Hebrew lexicon, 2 a
// dictionary searched in its first field only, 3 and up other tools (the
// kind its module record gives).
int16_t ToolsTypeOf(const THelpsVersion* tool);
// The tool's first (n = 1, its first Greek field) or second (n = 2, its
// first Hebrew field) preferred field, as its field layout names them; 1
// when the layout names none.
int32_t ToolPreferredField(const THelpsVersion* tool, int32_t n);

// ---- the outline tool of marked words ----
// The name of the program's outline tool.
inline constexpr const char* kOutlineToolName = "Outlines";
// The outline tool of a text and how its entry is found: a tool keyed by
// Scripture (its first field) is searched by the verse (direction 0), with
// the mark as the outline point; a tool keyed by words by the word after
// the mark (1) or, for a mark that closes a bracket, the word before it (2).
// Nil when the tool is not installed or does not open.
TProtoVersion* GetOutlineTool(TProtoVersion* text, const std::string& mark, int16_t& direction);
// The index entry of a word in the tool's first word field (reference
// empty; a final "s" is not dropped here) or of a Scripture reference in its
// first Scripture field; 0 when absent.
int32_t FindOutlineEntry(TProtoVersion* tool, const std::string& word, const std::string& reference);
// The paragraphs of the first entry of a word's index entry (first set) or
// of the last entry of a reference's (first clear): to the next entry.
bool OutlineParagraphs(TProtoVersion* tool, int32_t index, bool first, int32_t& start, int32_t& end);

// Sets the manager's outline-tool services and the tool entry writer's
// tools type to these.
void InstallOutlineToolServices();
