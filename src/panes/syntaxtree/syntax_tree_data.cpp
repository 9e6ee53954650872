#include "panes/syntaxtree/syntax_tree_data.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace {

constexpr size_t kMaxTokenLength = 255;

bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
bool IsCapital(char c) { return c >= 'A' && c <= 'Z'; }

// Steps through the syntax characters of the loaded run, word chunk by word
// chunk, and attaches each word's leaf once the markup written before the
// word has been read.
class TStreamParser {
 public:
  TStreamParser(TSyntaxTreeData& tree, TSyntaxTreeSource& source) : fTree(tree), fSource(source) {}

  void Run() {
    fTree.fNodes.FreeAll();
    if (fTree.fVerseCount <= 0) {
      fTree.fHasSyntax = false;
      return;
    }
    fVerse = fTree.fFirstVerse - 1;
    fLastVerse = fTree.fFirstVerse + fTree.fVerseCount - 1;
    while (true) {
      const char c = Next(nullptr);
      if (fEnded) break;
      if (c == '[') ParseNode(nullptr, 0);
    }
    fTree.fHasSyntax = fAnyMarkup;
  }

 private:
  // ---- reading ----

  // The first leaf of every verse of the run, so that a verse whose syntax
  // has fewer or more words than its text cannot shift the words of the
  // next verse.
  void IndexVerseStarts() {
    for (int32_t n = 1; n <= fTree.fWordNodes.Count(); ++n) {
      TSyntaxNode* leaf = fTree.fWordNodes.Get(n);
      if (leaf->fVerse != 0) fVerseStarts.push_back(leaf);
    }
  }

  bool LoadNextVerse() {
    while (fVerse < fLastVerse) {
      ++fVerse;
      fData = TSyntaxVerse{};
      fSource.ReadVerseSyntax(fVerse, fData);
      // The run has syntax when any of its verses has markup, not only
      // the last one read (often a verse with none).
      fAnyMarkup = fAnyMarkup ||
                        (!fData.wordEnds.empty() && fData.chars.find_first_not_of(' ') != std::string::npos);
      // Damaged tables: ends run forwards and stay inside the characters.
      int32_t prev = 0;
      for (int32_t& end : fData.wordEnds)
        end = prev = std::clamp(end, prev, static_cast<int32_t>(fData.chars.size()));
      const bool first = fVerse == fTree.fFirstVerse;
      int32_t startChar = 0;
      int32_t skipped = 0;
      if (first) {
        const size_t open = fData.chars.find("[N");
        if (fTree.fStartFound && open != std::string::npos) startChar = static_cast<int32_t>(open);
        for (int32_t end : fData.wordEnds)
          if (end <= startChar) ++skipped;
        DropLeavesBefore(skipped);
        IndexVerseStarts();
      } else if (fVerse == fLastVerse) {
        // The last verse holds the next sentence's start: only what comes
        // before it belongs to the run.
        const size_t open = fData.chars.find("[N");
        if (open != std::string::npos) CutAt(static_cast<int32_t>(open));
      }
      SyncToVerse();
      if (skipped < static_cast<int32_t>(fData.wordEnds.size())) {
        LoadChunk(skipped + 1);
        fCursor = std::max(0, startChar - ChunkStart(skipped + 1));
        return true;
      }
    }
    fEnded = true;
    return false;
  }

  void CutAt(int32_t pos) {
    fData.chars.resize(static_cast<size_t>(pos));
    while (!fData.wordEnds.empty() && fData.wordEnds.back() > pos) fData.wordEnds.pop_back();
  }

  // The sentence begins inside the run's first verse: the leaves of its
  // words before the start leave the run, and the first one left takes the
  // verse mark.
  void DropLeavesBefore(int32_t words) {
    TSyntaxNode* first = fTree.fWordNodes.Get(1);
    if (words <= 0 || first == nullptr || first->fVerse != fTree.fFirstVerse) return;
    int32_t own = 1;
    while (own < words && own < fTree.fWordNodes.Count() && fTree.fWordNodes.Get(own + 1)->fVerse == 0) ++own;
    const int32_t verse = first->fVerse;
    fTree.fWordNodes.DeleteAndFreeRange(1, own);
    TSyntaxNode* next = fTree.fWordNodes.Get(1);
    if (next != nullptr && next->fVerse == 0) next->fVerse = verse;
  }

  // Puts the attach place before the loaded verse's first leaf and bounds
  // attaching to its own leaves.
  void SyncToVerse() {
    TSyntaxNode* start = nullptr;
    while (fNextStart < fVerseStarts.size() && fVerseStarts[fNextStart]->fVerse <= fVerse) {
      if (fVerseStarts[fNextStart]->fVerse == fVerse) start = fVerseStarts[fNextStart];
      ++fNextStart;
    }
    fLimit = fNextStart < fVerseStarts.size() ? fVerseStarts[fNextStart] : nullptr;
    fLimitHere = start == nullptr;
    if (start != nullptr) fAttached = IndexOf(start, fAttached) - 1;
  }

  // The 1-based place of the leaf at or after from + 1 (the list's end + 1
  // for nil or a leaf not found).
  int32_t IndexOf(const TSyntaxNode* leaf, int32_t from) const {
    const int32_t count = fTree.fWordNodes.Count();
    for (int32_t n = std::max(1, from + 1); n <= count; ++n)
      if (fTree.fWordNodes.Get(n) == leaf) return n;
    return count + 1;
  }

  int32_t ChunkStart(int32_t word) const { return word > 1 ? fData.wordEnds[static_cast<size_t>(word - 2)] : 0; }

  void LoadChunk(int32_t word) {
    fWord = word;
    const int32_t start = ChunkStart(word);
    const int32_t end = fData.wordEnds[static_cast<size_t>(word - 1)];
    fChunk.assign(fData.chars, static_cast<size_t>(start), static_cast<size_t>(end - start));
    fCursor = 0;
    fChunkLoaded = true;
  }

  // The word whose chunk was read follows its markup: its leaf joins the
  // open node. A leaf read outside every node stays unattached.
  void AttachLeaf(TSyntaxNode* open) {
    if (fLimitHere) return;
    TSyntaxNode* leaf = fTree.fWordNodes.Get(fAttached + 1);
    if (leaf == nullptr || leaf == fLimit) return;
    ++fAttached;
    if (open == nullptr) return;
    open->AddChild(leaf);
    if (open->fIndex != 0) {
      leaf->fIndex = open->fIndex;
      open->fIndex = 0;
    }
  }

  char Next(TSyntaxNode* open) {
    while (!fEnded) {
      if (fChunkLoaded) {
        if (fCursor < static_cast<int32_t>(fChunk.size())) return fChunk[static_cast<size_t>(fCursor++)];
        AttachLeaf(open);
        fChunkLoaded = false;
        if (fWord < static_cast<int32_t>(fData.wordEnds.size())) {
          LoadChunk(fWord + 1);
          continue;
        }
      }
      if (!LoadNextVerse()) break;
    }
    return ' ';
  }

  void PutBack() {
    if (fChunkLoaded && fCursor > 0) --fCursor;
  }

  // A character ahead within the chunk (0: the next one); nul past it.
  char Peek(int32_t ahead) const {
    if (!fChunkLoaded) return '\0';
    const size_t at = static_cast<size_t>(fCursor + ahead);
    return at < fChunk.size() ? fChunk[at] : '\0';
  }

  // ---- nodes ----

  void ParseNode(TSyntaxNode* parent, int32_t depth) {
    auto* node = new TSyntaxNode();
    fTree.fNodes.Add(node);
    if (parent != nullptr) parent->AddChild(node);
    const char after = Peek(0);
    node->fOpenMark = after == ' ' || (after >= '1' && after <= '9');
    while (true) {
      const char c = Next(node);
      if (fEnded || c == ']') return;
      if (c == '[') {
        ParseChild(node, depth);
      } else if (fTree.fKind == kSyntaxKindPlain) {
        ReadPlainLabel(node, c);
      } else if (IsCapital(c)) {
        ReadToken(node, c);
      }
    }
  }

  void ParseChild(TSyntaxNode* node, int32_t depth) {
    if (depth + 1 < kMaxSyntaxDepth) ParseNode(node, depth + 1);
  }

  void AddImplied(TSyntaxNode* open, const char* label) {
    auto* node = new TSyntaxNode();
    node->fLabel = label;
    node->fImplied = true;
    fTree.fWordNodes.Insert(node, fAttached + 1);
    ++fAttached;
    open->AddChild(node);
  }

  // The grammar of the ordinary databases, one character at a time.
  void ReadPlainLabel(TSyntaxNode* node, char c) {
    if (c == '-') {
      AddImplied(node, ":");
    } else if (c == '0') {
      if (Peek(0) == '9' && Peek(1) == '9') {
        fCursor += 2;
        AddImplied(node, "*");
      } else {
        AddImplied(node, "-");
        const char d = Peek(0);
        if (d >= '1' && d <= '9') {
          node->fIndex = static_cast<int16_t>(d - '0');
          ++fCursor;
        }
      }
    } else if (c >= '1' && c <= '9') {
      const char before = fCursor >= 2 ? fChunk[static_cast<size_t>(fCursor - 2)] : '\0';
      if (before == ' ') {
        node->fIndex = static_cast<int16_t>(c - '0');
      } else {
        int32_t value = c - '0';
        while (IsAsciiDigit(Peek(0))) {
          value = std::min(32767, value * 10 + (Peek(0) - '0'));
          ++fCursor;
        }
        node->fNumber = static_cast<int16_t>(value);
      }
    } else if (IsCapital(c)) {
      if (node->fLabel.empty()) {
        node->fLabel = c == 'E' ? "(E)" : c == 'F' ? "(F)" : std::string(1, c);
      } else {
        node->fSubLetter = static_cast<int16_t>(c - 'A' + 1);
        if (node->fLabel == "L") node->fLabel = "N";
      }
    }
  }

  // The Hebrew grammars: a token from a capital to the next blank or
  // bracket.
  void ReadToken(TSyntaxNode* node, char c) {
    std::string token(1, c);
    while (true) {
      const char d = Next(node);
      if (fEnded || d == ' ') break;
      if (d == '[' || d == ']') {
        PutBack();
        break;
      }
      if (token.size() < kMaxTokenLength) token += d;
    }
    if (fTree.fKind == kSyntaxKindFirstHebrew)
      ApplyFirstHebrewToken(node, token);
    else
      ApplySecondHebrewToken(node, token);
  }

  static void ApplyFirstHebrewToken(TSyntaxNode* node, std::string token) {
    if (token.size() > 1 && token[token.size() - 2] == '-') {
      node->fNumber = static_cast<int16_t>(token.back() - '0');
      token.resize(token.size() - 2);
    }
    if (token.empty()) return;
    node->fLabel = token.substr(0, 1);
    if (token[0] == 'N') node->fFunction = "S";
    if (token.size() > 1 && token[1] != ' ') node->fFunction = token[1] == '0' ? "I" : token.substr(1, 1);
    if (token.size() > 7) {
      node->fDetail = token.substr(2, 4);
      if (token[6] != ' ') node->fSubDigit = static_cast<int16_t>(token[6] - '0');
      if (token[7] != ' ') node->fSubLetter = static_cast<int16_t>(token[7] - '0');
    }
  }

  static void ApplySecondHebrewToken(TSyntaxNode* node, std::string token) {
    if (!token.empty() && token[0] == 'N') {
      node->fPrefixed = true;
      token.erase(0, 1);
    }
    if (token.empty()) return;
    node->fLabel = token.substr(0, 1);
    node->fFunction = token.size() > 1 ? token.substr(1, 1) : std::string();
    const size_t part = token[0] == 'D' ? 4 : token[0] == 'S' ? 11 : token[0] == 'T' ? 9 : 7;
    if (token.size() > part) {
      node->fLinkCode = token.substr(part);
      token.resize(part);
    }
    const size_t from = token[0] == 'T' ? 4 : 3;
    node->fDetail = token.size() > from ? token.substr(from) : std::string();
  }

  TSyntaxTreeData& fTree;
  TSyntaxTreeSource& fSource;
  TSyntaxVerse fData;
  std::string fChunk;
  std::vector<TSyntaxNode*> fVerseStarts;
  size_t fNextStart = 0;
  TSyntaxNode* fLimit = nullptr;
  int32_t fCursor = 0;
  int32_t fAttached = 0;
  int32_t fVerse = 0;
  int32_t fLastVerse = 0;
  int32_t fWord = 0;
  bool fChunkLoaded = false;
  bool fEnded = false;
  bool fLimitHere = false;
  bool fAnyMarkup = false;
};

}  // namespace

int32_t RoundSyntax(double x) { return static_cast<int32_t>(x >= 0 ? x + 0.5 : x - 0.5); }

TSyntaxTreeData::~TSyntaxTreeData() { Clear(); }

void TSyntaxTreeData::Clear() {
  fNodes.FreeAll();
  fWordNodes.FreeAll();
  fTreeHeight = 0;
}

std::string SyntaxHebrewWordText(const std::string& word, bool lastWord, bool verseEndsInColon) {
  size_t first = word.find_first_not_of(' ');
  size_t last = word.find_last_not_of(' ');
  std::string text;
  if (first != std::string::npos) {
    for (size_t n = first; n <= last; ++n) {
      const auto c = static_cast<unsigned char>(word[n]);
      if (c == '?' || c == '^' || c == '{' || c == '}' || c == 178 || c == 179 || c == 192 || c == 248 ||
          c == 249 || IsAsciiDigit(static_cast<char>(c)))
        continue;
      text += static_cast<char>(c);
    }
  }
  if (text == "[" || text == "]" || text == "][" || text == ")(") {
    text.clear();
  } else if (text == "kk" || text == "]qq[") {
    text = std::string(1, static_cast<char>(202));
  } else if (lastWord && verseEndsInColon) {
    text += ':';
  }
  std::reverse(text.begin(), text.end());
  return text;
}

void MakeWordNodes(TSyntaxTreeData& tree, int32_t verse, const TSyntaxVerse& words) {
  for (size_t j = 0; j < words.words.size(); ++j) {
    auto* node = new TSyntaxNode();
    node->fLabel = words.words[j];
    node->fWordNumber = static_cast<int32_t>(j + 1);
    if (j == 0) node->fVerse = verse;
    if (j < words.glosses.size() && !words.glosses[j].empty()) {
      node->fGloss[0] = words.glosses[j];
      node->fGlossLineCount = 1;
    }
    tree.fWordNodes.Add(node);
  }
}

void LoadSyntaxWords(TSyntaxTreeData& tree, TSyntaxTreeSource& source, int32_t currentVerse, int32_t endVerse,
                     int32_t wantedWords) {
  tree.fWordNodes.FreeAll();
  int32_t back = 0;
  const bool found = source.FindSentenceStart(currentVerse, false, back) && back >= 0;
  if (!found) back = 0;
  const int32_t first = currentVerse - back;
  int32_t verse = first;
  int32_t count = 0;
  int32_t words = 0;
  bool failed = false;
  while (verse <= endVerse) {
    TSyntaxVerse v;
    if (!source.ReadVerseWords(verse, v)) {
      failed = true;
      break;
    }
    MakeWordNodes(tree, verse, v);
    ++count;
    if (verse >= currentVerse)
      words += static_cast<int32_t>(std::count_if(v.words.begin(), v.words.end(), [](const std::string& w) { return !w.empty(); }));
    ++verse;
    if (verse > currentVerse && words > wantedWords) break;
  }
  int32_t steps = 0;
  if (!failed && count > 0 && source.FindSentenceStart(verse - 1, true, steps)) {
    for (int32_t k = 0; k < steps && verse <= endVerse; ++k, ++verse) {
      TSyntaxVerse v;
      if (!source.ReadVerseWords(verse, v)) break;
      MakeWordNodes(tree, verse, v);
      ++count;
    }
  }
  tree.fFirstVerse = first;
  tree.fVerseCount = count;
  tree.fVersesBefore = std::min(back, count);
  tree.fStartFound = found;
}

void ParseSyntaxStream(TSyntaxTreeData& tree, TSyntaxTreeSource& source) {
  TStreamParser parser(tree, source);
  parser.Run();
}
