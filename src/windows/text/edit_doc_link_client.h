#pragma once
// What the link and picture-size dialogs ask of an editable text document,
// answered from its text, selection and side tables.

#include <string>

#include "windows/dialogs/link_dialog_client.h"

class TProtoEditDoc;

class TEditDocLinkClient : public TLinkDialogClient {
 public:
  explicit TEditDocLinkClient(TProtoEditDoc* doc) : fDoc(doc) {}
  TDocument* LinkDialogOwner() override;
  bool FindSelectedLink(std::u16string& target, std::u16string& shown) override;
  std::u16string SelectedText() override;
  void RecordUndoStep(char kind) override;
  void ReplaceSelection(const std::u16string& replacement) override;
  void ApplyLinkStyle() override;
  void AddLinkTarget(const std::u16string& target) override;
  void RemoveSelectedLink() override;
  void LinksChanged() override;
  void StorePicture(TQuorvaPic* picture, const std::string& data) override;

 private:
  TProtoEditDoc* fDoc;
};
