#include <gtest/gtest.h>

#include "convert/ConversionChoices.hpp"
#include "draw/ReferencePicture.hpp"

namespace varnel {
namespace {

TEST(ReferencePictureTest, OpensWholeAndCentredAsTheConversionFitsIt) {
    struct Case {
        int width, height;
        DoodleArea area;
    };
    const Case cases[] = {
        {384, 128, {0, 0, 192, 64}},   // the doodle's shape: half size
        {64, 64, {64, 0, 64, 64}},     // square: in the middle, as high as the doodle
        {768, 128, {0, 16, 192, 32}},  // wide: across, in the middle
    };
    for (const Case& c : cases) {
        const ReferencePicture picture(c.width, c.height);
        EXPECT_EQ(picture.area(), c.area) << c.width << " x " << c.height;
        EXPECT_TRUE(picture.shown());
        EXPECT_EQ(picture.opacity(), ReferencePicture::kDefaultOpacity);
        ConversionChoices fitted;
        fitted.fit(c.width, c.height);
        EXPECT_EQ(picture.placement().scale, fitted.options().scale);
        EXPECT_EQ(picture.zoomPosition(), fitted.zoomPosition());
    }
}

TEST(ReferencePictureTest, MovesWithTheDragAndZoomsOnTheConversionsSlider) {
    ReferencePicture picture(192, 64);
    picture.moveBy(10, -5);  // right and up, as the pointer went
    EXPECT_EQ(picture.area(), (DoodleArea{10, -5, 192, 64}));
    picture.setZoomPosition(kZoomPositionOne + 100);  // 10 x, about the doodle's top left as the slider zooms
    EXPECT_EQ(picture.zoomLabel(), "1000.00%");
    EXPECT_DOUBLE_EQ(picture.area().width, 1920);
    EXPECT_EQ(picture.area().x, 10);
    picture.resetMove();
    picture.resetZoom();
    EXPECT_EQ(picture.area(), (DoodleArea{0, 0, 192, 64}));
    picture.moveBy(3, 3);
    picture.fit();
    EXPECT_EQ(picture.area(), (DoodleArea{0, 0, 192, 64}));
}

TEST(ReferencePictureTest, OpacityIsHeldToPercent) {
    ReferencePicture picture(10, 10);
    for (const auto& [set, held] : {std::pair{-5, 0}, {0, 0}, {65, 65}, {100, 100}, {250, 100}}) {
        picture.setOpacity(set);
        EXPECT_EQ(picture.opacity(), held) << set;
    }
}

}  // namespace
}  // namespace varnel
