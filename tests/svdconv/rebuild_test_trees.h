// Shared by the rebuild suites: a package written and read back as an element tree, and a walk
// that compares a rebuilt tree with the tree it was written from.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "package/svd_package.h"
#include "svg/svg_dom.h"
#include "svg/svg_gradient.h"
#include "svg/svg_group.h"
#include "svg/svg_svg.h"
#include "vector/xml_animator.h"
#include "vector/xml_default_element.h"
#include "vector/xml_group.h"
#include "vector/xml_vector.h"

// The children that write records, in order: wrappers are looked through, and children of a
// vector drawing that write no drawing record (animations, empty wrappers) are left out.
inline std::vector<SVGElement*> storedChildren(const SVGElement& element) {
    const std::vector<std::shared_ptr<SVGElement>>* list = nullptr;
    switch (element.getType()) {
    case SVGElement::Type::SVG:
        list = &static_cast<const SVGSVG&>(element).children.list();
        break;
    case SVGElement::Type::G:
    case SVGElement::Type::Defs:
        list = &static_cast<const SVGGroup&>(element).children.list();
        break;
    case SVGElement::Type::LinearGradient:
        list = &static_cast<const SVGGradient&>(element).stops.list();
        break;
    case SVGElement::Type::Vector:
        list = &static_cast<const XMLVector&>(element).children.list();
        break;
    case SVGElement::Type::Group:
        list = &static_cast<const XMLGroup&>(element).children.list();
        break;
    default:
        return {};
    }
    std::vector<SVGElement*> children;
    for (const std::shared_ptr<SVGElement>& child : *list) {
        SVGElement* stored = XMLDefaultElement::resolve(child.get());
        if (stored &&
            (stored->getType() <= SVGElement::Type::SVG || stored->getType() == SVGElement::Type::Vector ||
             stored->getType() == SVGElement::Type::Group || stored->getType() == SVGElement::Type::VectorPath)) {
            children.push_back(stored);
        }
    }
    return children;
}

inline void collectPreOrder(SVGElement* element, std::vector<SVGElement*>& order) {
    order.push_back(element);
    for (SVGElement* child : storedChildren(*element)) {
        collectPreOrder(child, order);
    }
}

// The element's own record, as it writes it.
inline SVDElement ownRecord(SVGElement& element) {
    SVDPackage package;
    element.onDump(&package);
    return package.elements.front();
}

// Same class, type, id, child count, own record (geometry, transform, stored style) and every
// style property with its state, except "color" (not stored), and "fill-rule" outside paths.
inline void expectSameElement(SVGElement& written, SVGElement& rebuilt) {
    ASSERT_EQ(typeid(written), typeid(rebuilt));
    EXPECT_EQ(written.getType(), rebuilt.getType());
    EXPECT_EQ(written.getID(), rebuilt.getID());
    EXPECT_EQ(storedChildren(written).size(), storedChildren(rebuilt).size());
    EXPECT_EQ(ownRecord(written), ownRecord(rebuilt));
    const SVGStyleProperties& a = written.style;
    const SVGStyleProperties& b = rebuilt.style;
    EXPECT_TRUE(a.fill == b.fill && a.fillOpacity == b.fillOpacity && a.stroke == b.stroke &&
                a.strokeLineCap == b.strokeLineCap && a.strokeLineJoin == b.strokeLineJoin &&
                a.strokeMiterLimit == b.strokeMiterLimit && a.strokeOpacity == b.strokeOpacity &&
                a.strokeWidth == b.strokeWidth && a.opacity == b.opacity && a.stopColor == b.stopColor &&
                a.stopOpacity == b.stopOpacity);
    if (written.getType() == SVGElement::Type::Path) {
        EXPECT_EQ(a.fillRule, b.fillRule);
    }
}

// Both trees in pre-order, element by element, and every id of the written tree found at the
// same place in both.
template <class Document>
void expectSameTree(const Document& written, const Document& rebuilt) {
    ASSERT_EQ(written.getRoot() == nullptr, rebuilt.getRoot() == nullptr);
    if (!written.getRoot()) {
        return;
    }
    std::vector<SVGElement*> a;
    std::vector<SVGElement*> b;
    collectPreOrder(written.getRoot().get(), a);
    collectPreOrder(rebuilt.getRoot().get(), b);
    ASSERT_EQ(a.size(), b.size());
    const auto indexOf = [](const std::vector<SVGElement*>& order, SVGElement* element) {
        for (size_t i = 0; i < order.size(); ++i) {
            if (order[i] == element) {
                return static_cast<long>(i);
            }
        }
        return -1L;
    };
    for (size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE("element " + std::to_string(i));
        expectSameElement(*a[i], *b[i]);
        const std::string& id = a[i]->getID();
        if (!id.empty()) {
            EXPECT_EQ(indexOf(a, written.findElementById(id.c_str())), indexOf(b, rebuilt.findElementById(id.c_str())))
                << "id " << id;
        }
    }
}
