#pragma once
// The two text exports of a graph along the text: the word number of every
// hit in the verses of the search, and the first and last word number of
// every verse of the text. Word numbers count from the first word of the
// verse's book; lines end with a carriage return; plain 8-bit text.

class TFile;
class TSearchResults;
class TVersion;

// A line per verse of the results' verse list that holds hits: its
// reference, then a blank and the word number of each hit in it.
void WriteGraphHitWords(TFile* file, TVersion* text, const TSearchResults& results, bool& error);
// A line per verse of the text: its reference, its first and its last word.
void WriteGraphVerseWords(TFile* file, TVersion* text, bool& error);
