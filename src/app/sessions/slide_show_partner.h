#pragma once
// During a slide show, a search and the analyses in its link zone are
// partners: the show moves from one to the other.

class TDocument;

// From a search or tool search in an ordinary zone to the front document of
// its link zone, or from a document in a link zone to its search. The
// partner's window is shown full screen with the partner in front, and the
// slide-show palette names it. False when there is no partner.
bool ShowSlideShowPartner(TDocument* document);
