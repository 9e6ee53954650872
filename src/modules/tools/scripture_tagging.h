#pragma once
// Scripture references in page text become verse links: "John 3:16" turns
// into an element whose id is "Quorva,n,first,last" (n: which of the three
// texts read it, first and last: its verse indexes), which the page's script
// reports back while the mouse is over it.

#include <cstdint>

class TCharArray;
class TProtoVersion;

// Rewrites the references among the first length bytes of chars, each read
// by the first of the three texts (any may be nil) that parses it. html: the
// bytes are markup, so tags and the text of existing links are left alone.
// chapters: a book and chapter without a verse is a reference too. length
// becomes the new byte length; the array grows as needed but never shrinks.
// changed tells whether anything was rewritten. The work is linear in length.
void TagScriptureReferences(TProtoVersion* first, TProtoVersion* second, TProtoVersion* third, bool& changed,
                            bool html, bool chapters, int32_t& length, TCharArray& chars);
