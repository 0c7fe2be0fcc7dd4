// The title's menu as presented, compared pixel for pixel with a stored
// picture on the device and the 8-bit blitter: the title picture, the
// picture menu of four shown commands with the cursor on the second.
#include "frontend_fixture.h"

namespace {

class TitleGolden : public fetest::cFrontEndTest, public ::testing::WithParamInterface<TestMode> {
protected:
    TitleGolden() : cFrontEndTest(GetParam()) {}
};

}  // namespace

TEST_P(TitleGolden, MenuWithTheCursorMatchesItsPicture)
{
    ShowCommands({TITLECMD_NEWGAME, TITLECMD_CONTINUE, TITLECMD_OPTION, TITLECMD_QUIT});
    RunToMenu();
    Press({VK_DOWN});
    ExpectGoldenFrame("Title", 224, 224, 160, 160);
}

INSTANTIATE_TEST_SUITE_P(BackEnds, TitleGolden, ::testing::Values(TestMode{1, 32, 1}, TestMode{0, 8, 0}),
                         [](const ::testing::TestParamInfo<TestMode>& info) { return ModeName(info.param); });
