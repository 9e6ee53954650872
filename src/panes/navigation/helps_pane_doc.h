#pragma once
// THelpsPaneDoc: the navigation document of a window that shows one tool (a
// dictionary, a lexicon, another reference work): the tool, the list of its
// paragraphs the window walks, the window's own copy of the tool's display
// settings and the way its results are displayed. The tool window and the
// tool-search windows build on it.

#include <cstdint>
#include <memory>
#include <string>

#include "panes/navigation/goto_doc.h"

class THelpsRefList;
class THelpsVersion;
class TPaneDisplayRec;
class TProtoPane;
class TUserTextGrp;

// Makes a new text group for a pane (the caller owns it): the pane-text
// factory's further text. Tests may put their own in its place; nil makes
// nothing.
using TMakePaneTextHook = TUserTextGrp* (*)(TProtoPane* pane);
extern TMakePaneTextHook gMakePaneTextHook;

// Display modes of a tool window's results (entries 1 to 4 of list 9020).
inline constexpr int16_t kFirstDisplayMode = 1;
inline constexpr int16_t kLastDisplayMode = 4;

class THelpsPaneDoc : public TGoToDoc {
 public:
  // tool may be nil: the window then has no list and an empty name.
  THelpsPaneDoc(TQuorvaModel* owner, int16_t kind, const std::string& fontName, int16_t fontSize,
                uint8_t fieldOption, bool quiet, THelpsVersion* tool);
  ~THelpsPaneDoc() override;
  std::string ClassName() const override { return "THelpsPaneDoc"; }

  void SetDefaultDisplay() override;
  void GetModuleName(std::string& name) override;
  TObj* GetVersion() override;
  TObj* GetRefList() override;
  void GetRefCount(int32_t& count) override;
  TUserText* GetCurrentPaneText() override;
  void GetContentTopMargin(int16_t& margin) override { margin = 4; }
  void MakeGoToInfo(TObj* module, TProtoGoToInfo*& info) override;
  // The go-to box names the article that holds the entry, with the title of
  // the article it belongs to in front.
  void ShowRefIndex(int32_t position, bool flag) override;
  // The window's tool panes (kind 2); other kinds as the navigation document.
  void MakePane(int32_t kind, TProtoPane*& pane) override;

  // The tool windows redisplay their results in the current mode.
  virtual void DisplayResults(bool flag) {}
  // 0 steps to the next mode (4 wraps to 1); another mode is kept as given.
  void SetDisplayMode(int16_t mode);

  int16_t fDisplayMode = 0;
  THelpsVersion* fTool = nullptr;
  std::unique_ptr<THelpsRefList> fRefList;
  std::unique_ptr<TPaneDisplayRec> fDisplayRec;
};
