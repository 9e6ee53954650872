#pragma once
// A text picture of a library tree for golden comparisons: one line per row,
// indented by depth, with the row's kind, section and sub-kind, name, second
// line and payload.

#include <string>

#include "foundation/text_convert.h"
#include "library/library_nodes.h"
#include "library/library_sections.h"
#include "settings/records/folder_rec.h"

inline void DumpLibraryNode(const TOrganizeNode* node, int depth, std::string& out) {
  out += std::string(static_cast<size_t>(depth) * 2, ' ');
  if (node->IsFolder()) {
    out += node->fFolderRec->isOpen ? "+ " : "> ";
  } else if (node->IsDivider()) {
    out += "= ";
  } else {
    out += "- ";
  }
  out += std::to_string(node->fSection) + "/" + std::to_string(node->fSubKind) + " ";
  out += node->fTheName.empty() ? "(no name)" : UStrToAnsi(node->fTheName);
  if (node->fIsSystemFolder) out += " [fixed]";
  if (node->fTwoLine) out += " | " + UStrToAnsi(node->fSubtitle);
  if (node->fPayload != nullptr) out += " {" + node->fPayload->ClassName() + "}";
  out += "\n";
  for (int32_t i = 1; i <= node->Count(); ++i) DumpLibraryNode(node->Get(i), depth + 1, out);
}

inline std::string DumpLibraryTree(const TLibraryTree& tree) {
  std::string out;
  for (const TOrganizeNode* root : tree.fSections) {
    if (root != nullptr) DumpLibraryNode(root, 0, out);
  }
  return out;
}

inline std::string DumpLibrarySection(const TLibraryTree& tree, int32_t section) {
  std::string out;
  if (const TOrganizeNode* root = tree.SectionRoot(section)) DumpLibraryNode(root, 0, out);
  return out;
}

inline std::string DumpLibraryNode(const TOrganizeNode* node) {
  std::string out;
  if (node != nullptr) DumpLibraryNode(node, 0, out);
  return out;
}
