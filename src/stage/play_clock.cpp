// The clocks of stage play: the play time shown in results and rankings,
// and the stage's time limit counted down once a second.
#include "core/timing.h"
#include "stage/play_scene.h"

#include <algorithm>
#include <cstdint>

namespace {

// 99:59.99 in hundredths of a second.
constexpr int32_t PLAY_TIME_MAX = 599999;
constexpr int32_t TIME_LEFT_MAX = 999;
constexpr unsigned FRAMES_PER_SECOND = 60;

}  // namespace

void cPlayScene::CountPlayTime()
{
    if (m_nPlayTime >= PLAY_TIME_MAX) return;
    ++m_nPlayFrames;
    m_nPlayTime = static_cast<int32_t>(std::min<int64_t>(int64_t{m_nPlayFrames} * 100 / 60, PLAY_TIME_MAX));
}

int cPlayScene::CountDownTime(int nDelta)
{
    if (m_bNoTimeLimit) return 0;
    if (!CountEveryN(1, FRAMES_PER_SECOND)) return 0;
    const int64_t n = int64_t{m_nTimeLeft} + nDelta;
    if (n > TIME_LEFT_MAX) {
        m_nTimeLeft = TIME_LEFT_MAX;
        return 0;
    }
    if (n <= 0) {
        m_nTimeLeft = 0;
        return 1;
    }
    m_nTimeLeft = static_cast<int32_t>(n);
    return 0;
}
