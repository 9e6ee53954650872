#pragma once
// Scripture references in imported files are found and checked with a text's
// book names and versification (the default text at run time).
#include <memory>

class TImportReferenceFinder;
class TProtoVersion;

// A finder over the text; a continuation takes the book and chapter of the
// reference parsed before it.
std::unique_ptr<TImportReferenceFinder> MakeTextReferenceFinder(const TProtoVersion* text);
