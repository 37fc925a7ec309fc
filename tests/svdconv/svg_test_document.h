// Builds SVG element trees from document text for the element tests: the XML builder creates
// elements through the factory, keeps the first "svg" as root and an id map that forgets
// dropped elements, as the document parser does.
#pragma once

#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>

#include "svg/svg_dom.h"
#include "svg/svg_element_factory.h"
#include "svg/svg_element_id_receiver.h"
#include "xml/xml_dom_builder.h"

class SVGTestDocument : public XMLDOMBuilder, public ElementIDReceiver {
public:
    // The document of `text`, root and ids moved out; the root is empty when no "svg" was built.
    std::unique_ptr<SVGDOM> read(std::string text) {
        parser(text.data(), text.size());
        return std::make_unique<SVGDOM>(std::move(root_), std::move(ids_));
    }

    void notifyID(const char* id, SVGElement* element) override { ids_.emplace(id, element); }
    void forgetElement(SVGElement* element) override {
        for (auto it = ids_.begin(); it != ids_.end();) {
            it = it->second == element ? ids_.erase(it) : std::next(it);
        }
    }

protected:
    std::shared_ptr<XMLNode> onCreateXMLNode(XMLNode::Type type, const char* name, size_t length) override {
        if (type == XMLNode::Type::Text) {
            return nullptr;
        }
        std::shared_ptr<SVGElement> element = SVGElementFactory::createSVGNode(name, length);
        if (element) {
            if (!root_ && std::strncmp(name, "svg", 3) == 0) {
                root_ = element;
            }
            element->setIDReceiver(this);
        }
        return element;
    }

private:
    std::shared_ptr<SVGElement> root_;
    std::unordered_map<std::string, SVGElement*> ids_;
};

// The element a test expects under `id`, as its class.
template <typename Element>
Element& elementById(const SVGDOM& dom, const char* id) {
    SVGElement* element = dom.findElementById(id);
    if (!element) {
        throw std::runtime_error(std::string("no element with id ") + id);
    }
    return dynamic_cast<Element&>(*element);
}
