#pragma once
// What a document that hosts diagram objects answers for them: its drawing
// area below the format toolbar, its zoom, its scroll offsets, its render
// and redraws. InstallGraphicDocumentServices hands these to the diagram
// objects at start-up.

class TDocument;
struct Rect;

// Whether a document shows its format toolbar; the picture documents
// install it. Without it no document shows one.
using TFormatToolbarShownHook = bool (*)(TDocument* document);
extern TFormatToolbarShownHook gFormatToolbarShownHook;

// The local bounds of the document's main view, the top 27 lower while its
// format toolbar shows; empty without a view.
void GetDrawingArea(TDocument* document, Rect& r);

// Fills the document answers of the diagram objects that nobody installed
// yet (a diagram document may install its own first). Call once at start-up.
void InstallGraphicDocumentServices();
