// ElementIDReceiver: where elements announce their ids while a document is being built.
#pragma once

class SVGElement;

// The parser implements it and keeps the map from id to element; the map does not own.
class ElementIDReceiver {
public:
    virtual ~ElementIDReceiver() = default;

    // An element took the id `id` ("id" or "android:name"); called once per announcement.
    virtual void notifyID(const char* id, SVGElement* element) = 0;

    // An element that announced ids was left out of the tree (a child of a shape, a non-stop
    // child of a gradient, anything below them) and dies with the parse: every id that maps to
    // `element` must go, so that lookups never reach a released element. Called once per
    // dropped element that announced an id, while it is still alive; an element dropped this
    // way announces nothing afterwards. The default keeps no map and has nothing to do.
    virtual void forgetElement(SVGElement*) {}
};
