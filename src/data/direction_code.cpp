#include "data/direction_code.h"

#include "data/replay_log.h"

#include <array>
#include <atomic>

namespace {

int LivePlay()
{
    return 0;
}

std::atomic<cReplayPlaybackQuery> s_pfnReplayPlayback{LivePlay};

// Input direction -> direction code: none, 左, 右, 上, 下, 左上, 左下, 右上, 右下, 前.
constexpr std::array<int, 10> DIRECTION_CODES = {0, 2, 3, 6, 7, 8, 9, 10, 11, 0};
constexpr int DIRECTION_LEFT = 2;
constexpr int DIRECTION_RIGHT = 3;

// The flag counts as this in replays recorded by older versions; -1 keeps
// the caller's flag.
int RecordedFlag()
{
    if (!s_pfnReplayPlayback.load()()) return -1;
    // The version the replay being played was read with, on whichever
    // thread read it.
    const uint32_t nVersion = static_cast<uint32_t>(g_ReplayLog.m_nFileVersion);
    if (nVersion <= 777) return 1;
    if (nVersion <= 779) return 0;
    return -1;
}

}  // namespace

void SetReplayPlaybackQuery(cReplayPlaybackQuery pfnQuery)
{
    s_pfnReplayPlayback.store(pfnQuery != nullptr ? pfnQuery : LivePlay);
}

int GetDirectionCode(int nChoice, int bFlag, int bAlt)
{
    const int nRecorded = RecordedFlag();
    const int bEffective = nRecorded >= 0 ? nRecorded : (bFlag != 0 ? 1 : 0);
    const int nSide = bAlt == 0 ? DIRECTION_LEFT : DIRECTION_RIGHT;
    if (nChoice == 0) return nSide;
    if (nChoice == 9 && !bEffective) return nSide;
    if (nChoice < 0 || nChoice >= static_cast<int>(DIRECTION_CODES.size())) return DIRECTION_CODES[0];
    return DIRECTION_CODES[static_cast<size_t>(nChoice)];
}
