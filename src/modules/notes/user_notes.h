#pragma once
// The notes modules: the interface through which panes, the note editor and
// the sync reach a notes file whatever its format, and the module of the
// current format. A note is keyed by its group (a corpus, or a tool by name)
// and its place in it. Every change writes the whole file anew through a
// temporary file; after a failed write the file and the groups in memory stay
// as they were.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/modules/proto_module.h"
#include "modules/notes/notes_file.h"

// Places in a tool: the article that holds a paragraph position and that
// article's first paragraph, and an article's first paragraph. They answer
// for reference tools (THelpsVersion) and can be replaced for other kinds.
using TNoteToolArticleProc = bool (*)(const TProtoModule* tool, int32_t place, int32_t& article,
                                      int32_t& firstParagraph);
using TNoteToolFirstParagraphProc = bool (*)(const TProtoModule* tool, int32_t article, int32_t& firstParagraph);
extern TNoteToolArticleProc gNoteToolArticleHook;
bool HelpsToolArticle(const TProtoModule* tool, int32_t place, int32_t& article, int32_t& firstParagraph);
bool HelpsToolFirstParagraph(const TProtoModule* tool, int32_t article, int32_t& firstParagraph);
extern TNoteToolFirstParagraphProc gNoteToolFirstParagraphHook;

// Asks the application for a cloud sync after a notes file was written (the
// application core installs it; kinds 4 = notes).
using TNotesSyncNeededProc = void (*)(int32_t kinds);
extern TNotesSyncNeededProc gNotesSyncNeededHook;
constexpr int32_t kSyncNeededNotes = 4;

// The clock of note times: seconds since 1 January 2001 UTC.
using TNotesClockProc = double (*)();
extern TNotesClockProc gNotesClock;

// The group key of a module: a tool's name, or a text's corpus number.
void GetModuleNotesKey(const TProtoModule* module, int32_t& key, std::string& name, bool& isTool);

// A text module's place (its verse index) as (book, verse in book), and back;
// false for another module or a place outside the text.
bool NoteTextPlace(const TProtoModule* module, int32_t place, NoteBookVerse& verse);
bool NoteVersePlace(const TProtoModule* module, int32_t corpus, NoteBookVerse verse, int32_t& place);

class TNotesDisplayRec;

class TProtoUserNotes : public TProtoModule {
 public:
  TProtoUserNotes();
  ~TProtoUserNotes() override;
  bool IsUserModule() const override { return true; }
  std::string ClassName() const override { return "TProtoUserNotes"; }

  virtual bool AcceptsModule(const TProtoModule* module) const;
  // Whether the file takes notes for a text of the corpus.
  virtual bool FitsText(int32_t corpus) const { return false; }
  virtual bool FindGroup(int32_t corpus, const std::string& toolName, int32_t& group, bool isTool) const;
  // nil: the number of groups; otherwise the notes of the module's group.
  virtual int32_t GetNoteCount(const TProtoModule* module) const;
  virtual double GetNoteDate(int32_t group, int32_t note, bool isTool) const;
  virtual bool FindNoteIndex(const TProtoModule* module, int32_t place, int32_t& note, bool anyChar,
                             int32_t charNum) const;
  virtual bool GetNotePosition(const TProtoModule* module, int32_t note, int32_t& charNum, int32_t& place) const;
  virtual void GetGroupKey(int32_t group, bool isTool, std::string& toolName, int16_t& corpus) const;
  // The verses with notes of a text's group; nil for a tool or without a group.
  virtual const std::vector<NoteBookVerse>* GetVerseList(const TProtoModule* module) const;
  virtual void LoadNotes() {}
  // Stores the note's content (chars, styles, hyperlinks, URLs, pictures) at a place.
  virtual void StoreNote(int32_t place, int32_t charNum, bool& error, bool& isNew, const TNoteTextInfoRec& content,
                         const TProtoModule* module);
  virtual void DeleteNote(int32_t place, int32_t charNum, bool& error, bool& deleted, bool& found,
                          const TProtoModule* module);
  // Note n of a group, read whole; false when there is none or it cannot be read.
  virtual bool ReadNote(int32_t group, int32_t note, bool isTool, TNoteTextInfoRec& content) const;

  // The file's display settings from the notes settings file: the entry of
  // "notes.display" under the file's name without its extension (the
  // defaults while the application has not installed its lists).
  void LoadDisplaySettings(const std::string& path);

  std::unique_ptr<TNotesDisplayRec> fDisplayRec;
  // Offered for every window, tool windows included.
  bool fAlwaysListed = false;
  bool fIsNewFormat = false;
  bool fIsUTF8 = false;
};

class TNewUserNotes : public TProtoUserNotes {
 public:
  // Reads the file's index; a newer format version shows alert 7500/204 and
  // sets error, a damaged file sets error.
  TNewUserNotes(const std::string& path, bool& error);
  std::string ClassName() const override { return "TNewUserNotes"; }

  bool AcceptsModule(const TProtoModule* module) const override;
  // Files of this format keep groups for any text.
  bool FitsText(int32_t) const override { return true; }
  bool FindGroup(int32_t corpus, const std::string& toolName, int32_t& group, bool isTool) const override;
  int32_t GetNoteCount(const TProtoModule* module) const override;
  double GetNoteDate(int32_t group, int32_t note, bool isTool) const override;
  bool FindNoteIndex(const TProtoModule* module, int32_t place, int32_t& note, bool anyChar,
                     int32_t charNum) const override;
  bool GetNotePosition(const TProtoModule* module, int32_t note, int32_t& charNum, int32_t& place) const override;
  void GetGroupKey(int32_t group, bool isTool, std::string& toolName, int16_t& corpus) const override;
  const std::vector<NoteBookVerse>* GetVerseList(const TProtoModule* module) const override;
  void StoreNote(int32_t place, int32_t charNum, bool& error, bool& isNew, const TNoteTextInfoRec& content,
                 const TProtoModule* module) override;
  void DeleteNote(int32_t place, int32_t charNum, bool& error, bool& deleted, bool& found,
                  const TProtoModule* module) override;
  bool ReadNote(int32_t group, int32_t note, bool isTool, TNoteTextInfoRec& content) const override;

  // Groups by 1-based number; nil outside.
  const TNewUserNoteInfo* GetGroup(int32_t group, bool isTool) const;
  int32_t GroupCount(bool isTool) const { return static_cast<int32_t>(fImage.Groups(isTool).size()); }
  bool FindCorpusGroup(int32_t corpus, int32_t& index) const;
  bool FindToolGroup(const std::string& name, int32_t& index) const;
  // The module's group; false (index 0) when the file has none.
  bool FindNoteForVerse(const TProtoModule* module, int32_t& index, bool& isTool) const;
  // An empty group appended in memory (written with the first note stored in it).
  int32_t AddCorpusGroup(int32_t corpus);
  int32_t AddToolGroup(const std::string& name);

  // The single-note rewrite: the request's isNew adds it at noteIndex, isDelete
  // deletes the note there, neither replaces it. A text note's verse comes from
  // the request's bkNum and vsNum. The new or changed note gets the time now.
  void WriteNoteChange(int32_t noteIndex, int32_t groupIndex, const TNoteTextInfoRec& request, bool& error,
                       bool isTool);
  // Writes groups as they are in memory (after merges that change many notes at once).
  void WriteAll(bool& error);
  // Replaces the whole content (the old one stays when the write fails).
  void ReplaceImage(NotesFileImage image, bool& error);

  const std::string& GetPath() const { return fPath; }
  // While set, groups that lose their last note stay (a sync keeps its group
  // numbers steady and drops empty groups when it ends).
  bool fKeepEmptyGroups = false;
  const NotesFileImage& GetImage() const { return fImage; }

 private:
  bool CommitImage(NotesFileImage& image);
  bool TextPlace(const TProtoModule* module, int32_t place, NoteBookVerse& verse) const;
  bool ToolPlace(const TProtoModule* module, int32_t place, int32_t& article, int32_t& paragraph) const;

  std::string fPath;
  NotesFileImage fImage;
};

// Adds note fromNote of a group of one notes file to another file's group at
// insertPos (a text note at its verse's place); the copy gets the time now.
void AddEntireNewNote(const TNewUserNotes& from, TNewUserNotes& to, int32_t fromGroup, bool& error, bool isTool,
                      int32_t insertPos, int32_t fromNote, int32_t toGroup);
void DeleteEntireNewNote(TNewUserNotes& notes, int32_t group, int32_t note, bool& error, bool keepEmptyGroups,
                         bool isTool);
// The from-note takes the place of the to-note.
void ReplaceNewNote(const TNewUserNotes& from, TNewUserNotes& to, int32_t fromGroup, bool& error, bool isTool,
                    int32_t toNote, int32_t fromNote, int32_t toGroup);
