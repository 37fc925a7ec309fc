// The id index: first announcement wins, withdrawals in and out of the usual order.
#include <gtest/gtest.h>

#include "svg/svg_element_factory.h"
#include "svg/svg_id_index.h"

namespace {

TEST(SVGIDIndexTest, FirstAnnouncementWinsAndWithdrawalsFreeTheIds) {
    std::shared_ptr<SVGElement> a = SVGElementFactory::createSVGNode(3);
    std::shared_ptr<SVGElement> b = SVGElementFactory::createSVGNode(3);
    std::shared_ptr<SVGElement> c = SVGElementFactory::createSVGNode(3);

    // Withdrawn right after its announcements, as the parser drops an element.
    SVGIDIndex index;
    index.announce("x", a.get());
    index.announce("y", b.get());
    index.announce("x", b.get());
    index.withdraw(b.get(), 2);
    EXPECT_EQ(index.find("x"), a.get());
    EXPECT_EQ(index.find("y"), nullptr);

    // Withdrawn after later announcements and after a lookup: the same result.
    index.clear();
    index.announce("x", a.get());
    index.announce("z", a.get());
    index.announce("x", b.get());
    index.announce("y", c.get());
    EXPECT_EQ(index.find("y"), c.get());
    index.announce("w", a.get());
    index.withdraw(a.get(), 3);
    EXPECT_EQ(index.find("x"), nullptr);  // b's "x" came second and never counted
    EXPECT_EQ(index.find("z"), nullptr);
    EXPECT_EQ(index.find("w"), nullptr);
    EXPECT_EQ(index.find("y"), c.get());
    EXPECT_EQ(index.map().size(), 1u);
}

}  // namespace
