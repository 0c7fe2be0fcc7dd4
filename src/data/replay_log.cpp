/*
 * Records and plays back the first player's input as two run-length coded streams, with the seed
 * as the only declared field. Record appends one frame's direction word and button word to their
 * own streams. Playback reads them back in step with a position and a count per stream. Load and
 * Save write the seed, then the four lists in a fixed order. ReadReplay copies a loaded log in
 * with CopyFrom and must then call RewindPlayback, because the copy leaves the playback counters
 * untouched.
 */
#include "data/replay_log.h"

#include "core/checked_access.h"
#include "core/data_version.h"
#include "data/value_list.h"

cReplayLog g_ReplayLog;
cReplayLog g_PrevReplayLog;

namespace {

// Appends one frame's word to a stream: the last run grows while the word
// stays the same.
void RecordWord(std::vector<uint16_t>& vecWord, std::vector<int32_t>& vecRun, uint16_t wWord)
{
    // Checking the run list as well keeps one run per word. For example, the words 5, 5, 7 become
    // words {5, 7} with runs {2, 1}.
    if (!vecWord.empty() && !vecRun.empty() && vecWord.back() == wWord) {
        ++vecRun.back();
        return;
    }
    vecWord.push_back(wWord);
    vecRun.push_back(1);
}

void PlayWord(const std::vector<uint16_t>& vecWord, const std::vector<int32_t>& vecRun, int32_t& nPos, int32_t& nCount,
              uint16_t& wOut)
{
    // With runs {2, 1}, frames one and two give 5 and move to position 1 when the count reaches 2;
    // frame three gives 7 and moves to position 2.
    wOut = vecWord[static_cast<size_t>(nPos)];
    ++nCount;
    // CheckedAt guards a run list shorter than the word list.
    if (nCount >= CheckedAt(vecRun, nPos)) {
        nCount = 0;
        ++nPos;
    }
}

}  // namespace

void cReplayLog::DeclareFields(cFields& fields, uint32_t) { fields.AddField4(&m_nSeed); }

void cReplayLog::Load(cRecordReader& file)
{
    // The version is taken before reading, so HoldsStartRecord reflects the file even when reading
    // stops early.
    m_nFileVersion = g_nFileVersion;
    cRecord::Load(file);
    // The first list that fails to read stops the rest.
    if (!ReadValueList(file, m_vecDir) || !ReadValueList(file, m_vecButton) || !ReadValueList(file, m_vecDirRun))
        return;
    ReadValueList(file, m_vecButtonRun);
}

void cReplayLog::Save(cRecordWriter& file)
{
    cRecord::Save(file);
    WriteValueList(file, m_vecDir);
    WriteValueList(file, m_vecButton);
    WriteValueList(file, m_vecDirRun);
    WriteValueList(file, m_vecButtonRun);
}

void cReplayLog::Clear()
{
    cRecord::Clear();
    m_vecDir.clear();
    m_vecButton.clear();
    m_vecDirRun.clear();
    m_vecButtonRun.clear();
    m_nFileVersion = DATA_VERSION_CURRENT;
    RewindPlayback();
}

void cReplayLog::CopyFrom(const cReplayLog& source)
{
    // Copying a log onto itself is skipped.
    if (&source == this) return;
    m_nSeed = source.m_nSeed;
    m_nFileVersion = source.m_nFileVersion;
    m_vecDir = source.m_vecDir;
    m_vecButton = source.m_vecButton;
    m_vecDirRun = source.m_vecDirRun;
    m_vecButtonRun = source.m_vecButtonRun;
}

void cReplayLog::Record(const uint16_t awWords[2])
{
    RecordWord(m_vecDir, m_vecDirRun, awWords[0]);
    RecordWord(m_vecButton, m_vecButtonRun, awWords[1]);
}

int cReplayLog::Playback(uint16_t awWords[2])
{
    // Playback ends as soon as either stream is used up.
    if (static_cast<uint32_t>(m_nDirPos) >= m_vecDir.size() || static_cast<uint32_t>(m_nButtonPos) >= m_vecButton.size())
        return 1;
    PlayWord(m_vecDir, m_vecDirRun, m_nDirPos, m_nDirCount, awWords[0]);
    PlayWord(m_vecButton, m_vecButtonRun, m_nButtonPos, m_nButtonCount, awWords[1]);
    return 0;
}

void cReplayLog::RewindPlayback()
{
    m_nDirPos = m_nButtonPos = 0;
    m_nDirCount = m_nButtonCount = 0;
}

int cReplayLog::StreamsMatch() const
{
    return m_vecDir.size() == m_vecDirRun.size() && m_vecButton.size() == m_vecButtonRun.size() ? 1 : 0;
}
