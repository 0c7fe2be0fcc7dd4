// The replay log: run-length recording and playback, and its stored form.
#include "core/data_version.h"
#include "data/replay_log.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

namespace {

using testenv::cBytes;

// Each pair becomes one recorded frame, with the direction in element 0 and the button in element
// 1.
void RecordFrames(cReplayLog& log, const std::vector<std::pair<uint16_t, uint16_t>>& vecFrames)
{
    for (auto [wDir, wButton] : vecFrames) {
        const uint16_t aw[2] = {wDir, wButton};
        log.Record(aw);
    }
}

// PlayAll collects frames until Playback returns nonzero. The 10000 cap ends the loop even if a
// log never reports its end. The seed values are overwritten on every frame that plays.
std::vector<std::pair<uint16_t, uint16_t>> PlayAll(cReplayLog& log)
{
    std::vector<std::pair<uint16_t, uint16_t>> vec;
    uint16_t aw[2] = {0xAAAA, 0xBBBB};
    while (vec.size() < 10000 && log.Playback(aw) == 0) vec.emplace_back(aw[0], aw[1]);
    return vec;
}

TEST(ReplayLog, RecordsRunsAndPlaysThemBackFrameForFrame)
{
    const std::vector<std::pair<uint16_t, uint16_t>> c_aScripts[] = {
        {{0, 0}, {0, 0}, {2, 0}, {2, 0}, {2, 0}, {0, 0}},
        {{1, 0}, {1, 16}, {1, 16}},
        {{8, 1}},
        {{4, 3}, {4, 2}, {5, 2}, {5, 2}, {4, 3}, {4, 3}, {0, 0}},
    };
    // Every script must play back frame for frame, then report its end with 1 without touching the
    // output, and play the same frames again after RewindPlayback.
    for (const auto& vecFrames : c_aScripts) {
        cReplayLog log;
        RecordFrames(log, vecFrames);
        EXPECT_EQ(PlayAll(log), vecFrames);
        uint16_t aw[2] = {7, 7};
        EXPECT_EQ(log.Playback(aw), 1) << "the log has ended";
        EXPECT_EQ(aw[0], 7);
        log.RewindPlayback();
        EXPECT_EQ(PlayAll(log), vecFrames) << "a rewound log plays again";
    }

    // Directions and buttons are run-length coded apart. The directions 0,0,2,2,2,0 become the
    // values 0,2,0 with the runs 2,3,1, while six frames of button 0 become a single run of 6.
    cReplayLog dirs;
    RecordFrames(dirs, {{0, 0}, {0, 0}, {2, 0}, {2, 0}, {2, 0}, {0, 0}});
    EXPECT_EQ(dirs.m_vecDir, (std::vector<uint16_t>{0, 2, 0}));
    EXPECT_EQ(dirs.m_vecDirRun, (std::vector<int32_t>{2, 3, 1}));
    EXPECT_EQ(dirs.m_vecButton, (std::vector<uint16_t>{0}));
    EXPECT_EQ(dirs.m_vecButtonRun, (std::vector<int32_t>{6}));

    // Direction 1 held for three frames is one run of 3. The button changes after the first frame,
    // so it gives the runs 1 and 2 of the values 0 and 16.
    cReplayLog both;
    RecordFrames(both, {{1, 0}, {1, 16}, {1, 16}});
    EXPECT_EQ(both.m_vecDirRun, (std::vector<int32_t>{3}));
    EXPECT_EQ(both.m_vecButton, (std::vector<uint16_t>{0, 16}));
    EXPECT_EQ(both.m_vecButtonRun, (std::vector<int32_t>{1, 2}));
}

TEST(ReplayLog, AnEmptyLogEndsAtOnce)
{
    // An empty log reports its end on the first call and leaves both output words as they were.
    cReplayLog log;
    uint16_t aw[2] = {3, 4};
    EXPECT_EQ(log.Playback(aw), 1);
    EXPECT_EQ(aw[0], 3);
    EXPECT_EQ(aw[1], 4);
}

TEST(ReplayLog, CopyAndClear)
{
    cReplayLog log;
    log.m_nSeed = 77;
    RecordFrames(log, {{1, 2}, {1, 2}, {3, 2}});
    uint16_t aw[2];
    // One frame is played from the source first, so the zero count in the copy shows that the
    // playback position stays behind.
    log.Playback(aw);
    cReplayLog copy;
    copy.CopyFrom(log);
    EXPECT_EQ(copy.m_nSeed, 77);
    EXPECT_EQ(copy.m_vecDir, log.m_vecDir);
    EXPECT_EQ(copy.m_vecButtonRun, log.m_vecButtonRun);
    EXPECT_EQ(copy.m_nDirCount, 0) << "the playback position is not copied";
    // Clear resets the seed, the runs and both playback counters.
    log.Clear();
    EXPECT_EQ(log.m_nSeed, 0);
    EXPECT_TRUE(log.m_vecDir.empty());
    EXPECT_TRUE(log.m_vecButtonRun.empty());
    EXPECT_EQ(log.m_nDirCount, 0);
    EXPECT_EQ(log.m_nDirPos, 0);
}

TEST(ReplayLog, StoredForm)
{
    cReplayLog log;
    log.m_nSeed = 0x01020304;
    RecordFrames(log, {{1, 0}, {1, 16}, {1, 16}});
    cRecordWriter w;
    log.Save(w);
    // The seed is the second word. Each array is written as a 32-bit count followed by its
    // elements. The direction and button values come first as 16-bit words: 1 direction (1) and 2
    // buttons (0, 16). The runs follow as 32-bit words: 1 direction run (3) and 2 button runs (1,
    // 2).
    const cBytes expected = cBytes()
                                .I32(1)
                                .I32(0x01020304)
                                .I32(0)
                                .I32(1)
                                .I16(1)
                                .I32(2)
                                .I16(0)
                                .I16(16)
                                .I32(1)
                                .I32(3)
                                .I32(2)
                                .I32(1)
                                .I32(2);
    EXPECT_EQ(w.Data(), expected.Data());

    // Load reads according to g_nFileVersion, so the current version is set before reading. The
    // read must not fail and must give back the seed and all four arrays.
    g_nFileVersion = DATA_VERSION_CURRENT;
    cRecordReader r(w.Data());
    cReplayLog back;
    back.Load(r);
    EXPECT_FALSE(r.Failed());
    EXPECT_EQ(back.m_nSeed, 0x01020304);
    EXPECT_EQ(back.m_vecDir, log.m_vecDir);
    EXPECT_EQ(back.m_vecButton, log.m_vecButton);
    EXPECT_EQ(back.m_vecDirRun, log.m_vecDirRun);
    EXPECT_EQ(back.m_vecButtonRun, log.m_vecButtonRun);
}

}  // namespace
