// SDL's controller readings turned into the game's: sticks up is positive, full scale is 1.

#include "platform/render/sdl_gamepad.h"

#include <gtest/gtest.h>

namespace holdout::test {
namespace {

TEST(SdlGamepadTest, AxisReadingsBecomeTheGamesRangeWithSticksUpPositive) {
    struct Case {
        PadAxis axis;
        int raw;
        float value;
    };
    const Case cases[] = {
        {PadAxis::LeftX, 32767, 1.f},    {PadAxis::LeftX, -32768, -1.f},
        {PadAxis::LeftX, 0, 0.f},        {PadAxis::RightX, 16384, 0.5f},
        {PadAxis::LeftY, -32768, 1.f},   {PadAxis::LeftY, 32767, -1.f},  // SDL's up is negative
        {PadAxis::RightY, -16384, 0.5f}, {PadAxis::LeftTrigger, 32767, 1.f},
        {PadAxis::RightTrigger, 0, 0.f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(pad_axis_value(c.axis, c.raw), c.value, 1e-4f)
            << static_cast<int>(c.axis) << " at " << c.raw;
}

}  // namespace
}  // namespace holdout::test
