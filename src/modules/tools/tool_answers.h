#pragma once
// The user's answers to the fill-in blanks of a tool, kept as a JSON object
// (group number -> blank number -> answer text) in an answers file in a folder
// named after the tool. Tool and answer names come from module files, so the
// path made of them is cleaned and must stay inside the answers folder.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "foundation/record.h"

// The user's answers folder (UTF-8 path); installed by the application core.
// Without it answers are kept in memory only.
using TAnswersFolderProc = std::string (*)();
void SetAnswersFolderProc(TAnswersFolderProc proc);

// A name from a module made fit to be one path component: separators, colons
// and control characters become "_", leading dots and blanks are dropped.
// Empty when nothing usable is left.
std::string SafeAnswersComponent(const std::string& name);

// folder/tool/name.answers, or empty when either name is unusable or the
// result would leave the folder.
std::string AnswersFilePath(const std::string& folder, const std::string& toolName, const std::string& name);

class TToolBlanks : public TObj {
 public:
  // Reads the user's answers file; when there is none, the copy delivered in
  // the "Resources" folder beside the tool (toolFolder, may be empty) is taken
  // and written to the user's file.
  TToolBlanks(const std::string& toolName, const std::string& name, const std::string& toolFolder);
  ~TToolBlanks() override;

  bool GetAnswer(int32_t group, int32_t blank, std::string& text) const;
  // An empty text removes the answer.
  void SetAnswer(int32_t group, int32_t blank, bool save, const std::string& text);
  // Removes one answer; a group left without answers goes too.
  void RemoveAnswer(int32_t group, int32_t blank, bool save);
  // The groups whose names are decimal numbers and whose values hold
  // answers, in ascending order.
  std::vector<int32_t> GetGroups() const;
  // The group's members in the order of their numbers; a member that is no
  // text is kept as nullopt (it still counts in the order).
  std::vector<std::optional<std::string>> GetGroupAnswers(int32_t group) const;
  // Written when there are answers or the file already exists; through a
  // temporary file, so a failed write keeps the answers file as it was.
  void Save();
  const std::string& GetPath() const { return fPath; }

  std::string ClassName() const override { return "TToolBlanks"; }

 private:
  std::unique_ptr<nlohmann::json> fAnswers;
  std::string fPath;
};
