/*
 * Builds both sound tables, sized for the system sounds and the sound file entries. Names are
 * copied into fixed source rows; a name too long for its row is logged and that row is marked
 * unloadable.
 */
#include "audio/sound_sources.h"

#include "core/report_log.h"
#include "data/database.h"
#include "data/system_record.h"

#include <algorithm>
#include <cstring>

namespace {

void SetSourceName(DSSOUNDSOURCE& Source, const std::string& strName)
{
    // The copy includes the terminator, so the name must be at least one byte shorter than szName.
    if (strName.size() < sizeof(Source.szName)) {
        std::memcpy(Source.szName, strName.c_str(), strName.size() + 1);
        return;
    }
    Source.bLoad = 0;
    WriteReportLog("%s の読み込みに失敗しました…\nファイル名が長すぎます。", strName.c_str());
}

}  // namespace

void BuildSoundSources(std::vector<DSSOUNDDATA>& SoundList, std::vector<DSSOUNDSOURCE>& SoundSources,
                       const std::vector<std::string>& vecSystemSound, const std::vector<std::string>& vecSoundFile)
{
    // For example, 5 sound file entries give max(17, 21) = 21 rows, while none gives 17.
    size_t nSize = std::max<size_t>(SYSTEM_SOUND_COUNT, DATA_SOUND_BASE + vecSoundFile.size());
    SoundList.clear();
    SoundList.resize(nSize);
    SoundSources.assign(nSize, DSSOUNDSOURCE{});
    for (size_t i = 0; i < SYSTEM_SOUND_COUNT && i < vecSystemSound.size(); ++i)
        SetSourceName(SoundSources[i], vecSystemSound[i]);
    // Entry 0 is skipped. Entry 1 lands in row 17, just after the last system sound in row 16.
    for (size_t k = 1; k < vecSoundFile.size(); ++k) SetSourceName(SoundSources[DATA_SOUND_BASE + k], vecSoundFile[k]);
}

void BuildSoundSources(std::vector<DSSOUNDDATA>& SoundList, std::vector<DSSOUNDSOURCE>& SoundSources,
                       const cEdSystem& System, const cEdDatabase& Database)
{
    std::vector<std::string> vecSoundFile;
    vecSoundFile.reserve(Database.m_vecSound.size());
    for (const cEdSound& Sound : Database.m_vecSound) vecSoundFile.push_back(Sound.m_strFile);
    BuildSoundSources(SoundList, SoundSources, System.m_vecSystemSound, vecSoundFile);
}
