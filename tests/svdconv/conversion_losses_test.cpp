// The warning text of what a conversion lost: kinds in the order first met, counts and remarks.
#include <gtest/gtest.h>

#include "values/conversion_losses.h"

TEST(ConversionLosses, CountsKindsInTheOrderFirstMetWithTheirRemarks) {
    ConversionLosses losses;
    EXPECT_TRUE(losses.empty());
    EXPECT_EQ(losses.summary(), "");
    losses.add("<text>");
    losses.add("<radialGradient>", 2);
    losses.add("<text>", 2);
    losses.remark("<radialGradient>", "4 shapes drawn with a solid colour instead");
    losses.add("stroke-dasharray");
    losses.remark("gradient reference cycle", "stops taken from none");
    EXPECT_FALSE(losses.empty());
    EXPECT_EQ(losses.summary(),
              "<text> x3, <radialGradient> x2 (4 shapes drawn with a solid colour instead), stroke-dasharray x1, "
              "gradient reference cycle (stops taken from none)");
    losses.clear();
    EXPECT_TRUE(losses.empty());
}
