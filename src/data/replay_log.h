#pragma once
// The replay log: the random seed of an attempt and the first player's input
// of every frame, kept as two run-length coded streams of 16-bit words (the
// direction word and the button word change runs independently). Playing
// the log back feeds the same words, frame by frame, with the same seed.
//
// g_ReplayLog is the log of the current attempt (and the log being played in
// replay play); g_PrevReplayLog is the log of the previous attempt.
#include "core/data_version.h"
#include "core/record.h"

#include <cstdint>
#include <vector>

class cEdStage;
class cPlayRecord;

// Replay files from this version on hold the play record of the attempt.
constexpr uint32_t REPLAY_RECORD_VERSION = 173;

class cReplayLog : public cRecord {
public:
    void DeclareFields(cFields& fields, uint32_t nVersion) override;
    // The seed, then the four streams.
    void Load(cRecordReader& file) override;
    void Save(cRecordWriter& file) override;

    // No frames, seed 0, the current version, playback at the start.
    void Clear();
    // The streams, the seed and the version they were read with (not the
    // playback position).
    void CopyFrom(const cReplayLog& source);
    // Appends one frame: {direction word, button word}.
    void Record(const uint16_t awWords[2]);
    // The next frame into awWords: 0; 1 (awWords unchanged) once the log
    // has ended.
    int Playback(uint16_t awWords[2]);
    // Playback starts again from the first frame.
    void RewindPlayback();
    // 1 when every word has its run length in both streams.
    int StreamsMatch() const;
    // 1 when the log's file holds the play record of the attempt's start
    // (files from before such records were kept end after the log).
    int HoldsStartRecord() const { return m_nFileVersion >= static_cast<int32_t>(REPLAY_RECORD_VERSION) ? 1 : 0; }

    // Writes a replay file: the stage (its definitions, with the settings as
    // it was loaded), this log and the play record of the attempt's start.
    // 0 when the file could not be written.
    int WriteReplay(const char* szPath, cEdStage& stage, cEdStage& settings, cPlayRecord& startRecord);
    // Reads a replay file into this log, the stage, its settings part and
    // the play record; a file before play records were kept leaves the
    // record as it is. Everything is read aside first: a file that cannot be
    // read, is damaged, has no player character or whose streams do not
    // match is reported to the user and changes nothing (0).
    int ReadReplay(const char* szPath, cEdStage& stage, cEdStage& settings, cPlayRecord& record);

    std::vector<uint16_t> m_vecDir;
    std::vector<uint16_t> m_vecButton;
    std::vector<int32_t> m_vecDirRun;
    std::vector<int32_t> m_vecButtonRun;
    int32_t m_nSeed = 0;
    // The data version of the file the log was read from, whichever thread
    // read it; a log being recorded is of the current version.
    int32_t m_nFileVersion = DATA_VERSION_CURRENT;
    int32_t m_nDirPos = 0;
    int32_t m_nButtonPos = 0;
    int32_t m_nDirCount = 0;
    int32_t m_nButtonCount = 0;
};

extern cReplayLog g_ReplayLog;
extern cReplayLog g_PrevReplayLog;
