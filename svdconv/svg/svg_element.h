// SVGElement: the base of every element of a document tree, its type codes and virtual operations.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "package/svd_record_layout.h"
#include "values/svg_anima_value.h"
#include "values/svg_length.h"
#include "values/svg_style_properties.h"
#include "xml/xml_node.h"

class ElementIDReceiver;
class SVGElementChildren;
class SVGMatrix;
class SVGDrawContext;
class SVDPackage;
struct SVDElement;
struct ASVDElement;

class SVGElement : public XMLNode {
public:
    // One byte, written into packages; a package reader re-creates elements by it.
    enum class Type : uint8_t {
        Circle = 0,
        Defs = 1,
        Ellipse = 2,
        G = 3,
        Line = 4,
        LinearGradient = 5,
        Path = 6,
        Polygon = 7,
        Polyline = 8,
        Rect = 9,
        Stop = 10,
        SVG = 11,
        // Vector-drawable and animation elements.
        Default = 12,
        Group = 13,
        ObjectAnimator = 14,
        VectorPath = 15,
        PathInterpolator = 16,
        Set = 17,
        Unnamed = 18,
        Vector = 19,
    };

    // `rootStyle`: the style starts from the initial values instead of waiting for a parent.
    explicit SVGElement(Type type, bool rootStyle = false);
    // Elements live in one tree, shared; containers keep a pointer to their own child list.
    SVGElement(const SVGElement&) = delete;
    SVGElement& operator=(const SVGElement&) = delete;

    // Virtual operations, in this order for every element family (XMLNode's two come first).

    // Applies each attribute through onSetAttribute, in document order.
    void onApplyAttributes(const Attribute* attributes, size_t count) override;
    // Hands the child to onAddElement. A child appended to a dropped element is dropped too.
    void onAppendChild(std::shared_ptr<XMLNode> child) override;
    virtual void onInheritProperties(const SVGStyleProperties& parent);
    // The default keeps nothing: the child is dropped (see dropFromTree).
    virtual void onAddElement(std::shared_ptr<SVGElement> child);
    // "id" and "android:name", then the presentation attributes; false for a name no level knows.
    virtual bool onSetAttribute(const char* name, const char* value);
    virtual bool onSetAttribute(SVGAnimaKey key, SVGAnimaValue& value);
    virtual void onPrepareFill(SVGDrawContext&) {}
    virtual void onPrepareStroke(SVGDrawContext&) {}
    virtual void onDraw(SVGDrawContext&) {}
    virtual void onReset() {}
    // Appends this element's record(s) to the package, in pre-order.
    virtual void onDump(SVDPackage*) {}
    virtual void onSerialize(SVDElement&) {}
    virtual void onSerialize(ASVDElement&) {}

    bool setAttribute(const char* name, const char* value) { return onSetAttribute(name, value); }
    bool setAttribute(SVGAnimaKey key, SVGAnimaValue& value) { return onSetAttribute(key, value); }
    // Announces `id` for this element to the id receiver, if one is set.
    void handleID(const char* id);
    // Takes the id a package record stores and announces it when it is not empty.
    void restoreID(const std::string& id);

    // Marks the element as left out of the tree: the id receiver forgets whatever it announced
    // (it is asked only when the element announced anything), it announces nothing more, and
    // children later appended to it are dropped as well. The parser may also call it on an
    // element it knows to be outside the document's root.
    void dropFromTree();
    // What onAppendChild does with a child already known to be an element.
    void appendElement(std::shared_ptr<SVGElement> child);

    Type getType() const { return type_; }
    // The children a container keeps (null for an element that keeps none), for walks over the
    // finished tree.
    const SVGElementChildren* getChildList() const { return childList_; }
    const std::string& getID() const { return id_; }
    // How many ids the element announced to its id receivers.
    size_t getAnnouncementCount() const { return announcements_; }
    void setIDReceiver(ElementIDReceiver* receiver) { receiver_ = receiver; }
    // The same for this element and every element below it: a finished document takes the
    // announcements over from the parser, which may not live as long as the tree.
    void setIDReceiverInTree(ElementIDReceiver* receiver);
    // For a tree dumped one last time: from now on the records of this element and every
    // element below it take the ids, styles and path commands over instead of copying them,
    // which leaves the elements spent once dumped.
    void releaseInTree();

    SVGStyleProperties style;

protected:
    // Stores the length when the value parses (lengths always do: no number reads as 0).
    static void storeLength(SVGLength& length, const char* value);
    // Replaces the matrix when the value is a well-formed transform list.
    static void storeMatrix(std::shared_ptr<SVGMatrix>& matrix, const char* value);
    // Appends this element's record with its type, id and style (given away after
    // releaseInTree); the caller fills its own slots. The reference is valid until the next
    // record is appended.
    SVDElement& appendRecord(SVDPackage* package);
    // The same with `style` in the record in place of the element's own.
    SVDElement& appendRecord(SVDPackage* package, SVGStyleProperties&& style);
    // How this element's dump hands its texts and command lists to records: moved after
    // releaseInTree, copied before.
    SlotHandOver recordHandOver() const { return released_ ? SlotHandOver::Move : SlotHandOver::Copy; }

    // Containers point it at their child list, so that tree walks reach the children.
    const SVGElementChildren* childList_ = nullptr;

private:
    // Calls `visit` on this element, then on the trees of its children in list order.
    template <typename Visit>
    void forEachInTree(const Visit& visit);

    Type type_;
    std::string id_;
    ElementIDReceiver* receiver_ = nullptr;
    bool dropped_ = false;
    uint32_t announcements_ = 0;  // ids handed to a receiver
    bool released_ = false;       // see releaseInTree
};
