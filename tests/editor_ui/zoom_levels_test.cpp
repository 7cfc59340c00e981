// The zoom levels of fonts met in practice: from the font's own cell down to one pixel, each
// level smaller than the one before, letters only where the cell is tall enough to read them.
#include "zoom_levels.h"

#include <gtest/gtest.h>

namespace {

TEST(ZoomLevels, StepFromTheFontsCellDownToOnePixel)
{
    struct Case {
        const char* what;
        int fontHeight, cellWidth, cellHeight;
    };
    const Case cases[] = {
        {"DejaVu Sans Mono at 16 px", 16, 10, 21}, {"Courier at 12 px", 12, 7, 14},
        {"a large print font", 40, 24, 47},        {"a tiny font", 6, 4, 7},
        {"the default height (0)", 0, 8, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        qv::FontDesc font;
        font.height = c.fontHeight;
        const auto levels = qv::ZoomLevels(font, c.cellWidth, c.cellHeight);
        ASSERT_GE(levels.size(), 2u);
        EXPECT_EQ(levels.front().cellWidth, c.cellWidth);
        EXPECT_EQ(levels.front().cellHeight, c.cellHeight);
        EXPECT_EQ(levels.front().label, "1:1");
        EXPECT_GT(levels.front().fontHeight, 0);  // the font's own size always shows letters
        EXPECT_EQ(levels.back().cellWidth, 1);
        EXPECT_EQ(levels.back().cellHeight, 1);
        EXPECT_EQ(levels.back().label, "1 px");
        for (size_t i = 1; i < levels.size(); ++i) {
            const qv::ZoomLevel& a = levels[i - 1];
            const qv::ZoomLevel& b = levels[i];
            EXPECT_TRUE(b.cellWidth <= a.cellWidth && b.cellHeight <= a.cellHeight &&
                        (b.cellWidth < a.cellWidth || b.cellHeight < a.cellHeight))
                << "level " << i;
            EXPECT_EQ(b.fontHeight > 0, b.cellHeight >= qv::kReadableCellHeight) << "level " << i;
            if (b.fontHeight > 0)
                EXPECT_LT(b.fontHeight, a.fontHeight) << "level " << i;
        }
    }
}

TEST(ZoomLevels, AQuarterOfTheCellIsOneOfTheLevels)
{
    qv::FontDesc font;
    font.height = 16;
    bool found = false;
    for (const qv::ZoomLevel& z : qv::ZoomLevels(font, 10, 21))
        if (z.label == "1:4") {
            found = true;
            EXPECT_EQ(z.cellWidth, 3);  // 2.5 rounded
            EXPECT_EQ(z.cellHeight, 5);
            EXPECT_EQ(z.fontHeight, 0);
        }
    EXPECT_TRUE(found);
}

}  // namespace
