// The results of a run: best values of stages, the total, rounds, the
// ranking kind shown and the attempt snapshot.
#include "data/game_link.h"
#include "data/play_record.h"
#include "data/system_record.h"
#include "data/world_map.h"

#include <algorithm>
#include <limits>

namespace {

// Totals of values read from files stay inside the stored width.
int32_t AddClamped(int32_t a, int64_t b)
{
    // The sum is taken in 64 bits, so it cannot overflow before the clamp; e.g. INT32_MAX plus 1
    // stays INT32_MAX.
    const int64_t n = static_cast<int64_t>(a) + b;
    return static_cast<int32_t>(
        std::clamp<int64_t>(n, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

void cPlayRecord::RecordStageResult(const std::string& strName, const std::string& strKey, int32_t bCourse,
                                    int32_t nCourseA, int32_t nCourseB, int32_t nValue)
{
    // The first result with the key decides. An equal or lower value changes nothing; a higher one
    // raises the total by the difference, e.g. best 300 and new 450 adds 150.
    for (cStageResult& r : m_vecStageResult) {
        if (r.m_strKey != strKey) continue;
        if (r.m_nBest >= nValue) return;
        m_nTotal = AddClamped(m_nTotal, static_cast<int64_t>(nValue) - r.m_nBest);
        r.m_nBest = nValue;
        return;
    }
    // A new key is appended and its whole value added to the total.
    cStageResult& r = m_vecStageResult.emplace_back();
    r.m_strName = strName;
    r.m_strKey = strKey;
    r.m_bCourse = bCourse;
    r.m_nCourseA = nCourseA;
    r.m_nCourseB = nCourseB;
    r.m_nBest = nValue;
    m_nTotal = AddClamped(m_nTotal, nValue);
}

int32_t cPlayRecord::GetStageBest(const std::string& strKey) const
{
    for (const cStageResult& r : m_vecStageResult)
        if (r.m_strKey == strKey) return r.m_nBest;
    // An unknown key and a stored best of 0 both give 0.
    return 0;
}

void cPlayRecord::RecountTotal()
{
    int32_t nTotal = 0;
    // Rebuilt from zero: results whose stage no longer has a world-map entry stay stored but drop
    // out of the total.
    for (const cStageResult& r : m_vecStageResult)
        if (g_WorldMap.HasStageEntry(r.m_strName, r.m_bCourse, r.m_nCourseA, r.m_nCourseB))
            nTotal = AddClamped(nTotal, r.m_nBest);
    m_nTotal = nTotal;
}

void cPlayRecord::BeginNextRound()
{
    ++m_nRound;
    std::fill(m_vecWorldClear.begin(), m_vecWorldClear.end(), 0);
    // An empty list is grown to full size so index 0 exists; world 0 then starts cleared.
    if (m_vecWorldClear.empty()) m_vecWorldClear.resize(WORLD_CLEAR_FLAGS, 0);
    m_vecWorldClear[0] = 1;
    m_nMapX = g_WorldMap.m_nStartX;
    m_nMapY = g_WorldMap.m_nStartY;
}

void cPlayRecord::StepRankingKind(int nMode, int nStep)
{
    // A mode without ranking settings leaves the kind unchanged.
    if (nMode < 0 || static_cast<size_t>(nMode) >= g_System.m_vecRankingSetting.size()) return;
    const std::vector<uint8_t>& vecKind = g_System.m_vecRankingSetting[static_cast<size_t>(nMode)].m_vecKind;
    auto flagged = [&vecKind](int k) { return static_cast<size_t>(k) < vecKind.size() && vecKind[static_cast<size_t>(k)] != 0; };
    int nFlagged = 0;
    for (int k = 0; k < RANKING_KINDS; ++k) nFlagged += flagged(k) ? 1 : 0;
    // With no kind flagged the loops below would never end, so nothing changes.
    if (nFlagged == 0) return;

    int k = std::clamp(m_nRankKind, 0, RANKING_KINDS - 1);
    auto move = [&k](int nDir) { k = (k + nDir + RANKING_KINDS) % RANKING_KINDS; };
    // Step 0 moves forward to the first flagged kind at or after the current one.
    if (nStep == 0) {
        while (!flagged(k)) move(1);
    } else {
        const int nDir = nStep > 0 ? 1 : -1;
        // After the first move the flagged kinds repeat with their count.
        int64_t nMoves = nStep > 0 ? nStep : -static_cast<int64_t>(nStep);
        // E.g. 3 flagged kinds and step 7 give 1 + 6 % 3 = 1 move.
        if (nMoves > nFlagged) nMoves = 1 + (nMoves - 1) % nFlagged;
        // Each move goes to the next flagged kind in that direction, wrapping; with kinds 0, 2 and
        // 4 flagged, one step forward from 4 lands on 0.
        for (int64_t i = 0; i < nMoves; ++i) {
            do move(nDir);
            while (!flagged(k));
        }
    }
    m_nRankKind = k;
}

void cPlayRecord::SaveSnapshot()
{
    m_vecVarSnapshot = m_vecVar;
    m_nLivesSnapshot = m_nLives;
    m_nScoreSnapshot = m_nScore;
}

int32_t cPlayRecord::RestoreSnapshot(int bForce)
{
    // Lives come back only when forced.
    if (bForce) {
        m_vecVar = m_vecVarSnapshot;
        m_nLives = m_nLivesSnapshot;
    } else {
        cGameLink& game = GetGameLink();
        int32_t bVars = 1;
        // A free stage start takes its own setting whatever the mode; unlisted modes keep
        // restoring the variables.
        if (game.IsFreeStageStart()) {
            bVars = g_System.m_bStartStageRetryVars;
        } else {
            switch (game.GetGameMode()) {
            case MODE_STORY: bVars = g_System.m_bStoryRetryVars; break;
            case MODE_CHALLENGE: bVars = g_System.m_bChallengeRetryVars; break;
            case MODE_FREE: bVars = g_System.m_bFreeRetryVars; break;
            default: break;
            }
        }
        if (bVars) m_vecVar = m_vecVarSnapshot;
    }
    // The score is restored in every case.
    m_nScore = m_nScoreSnapshot;
    return m_nScore;
}
