/*
 * Maps story save slots to files and keeps g_SaveSlots in step with them. MakeStoryPathStr turns a
 * slot into its file name. ScanSaveSlots loads each slot's file to set its existence, readability
 * and save time. SaveToSlot stamps the time, writes the file and updates the slot entry.
 * LoadFromSlot reads a slot and applies the story lives rule.
 */
#include "data/save_slots.h"

#include "core/checked_access.h"
#include "core/format.h"
#include "core/path_util.h"
#include "core/report_log.h"
#include "data/game_modes.h"
#include "data/path_table.h"
#include "data/play_record.h"

#include <cstring>

std::vector<cSaveSlot> g_SaveSlots(SAVE_SLOTS);

void cSaveSlot::DeclareFields(cFields& fields, uint32_t) { fields.AddField4(&m_bExists); }

void cSaveSlot::SetFrom(const cPlayRecord& rec)
{
    m_bExists = 1;
    m_bReadable = 1;
    m_stSaveTime = rec.m_stSaveTime;
}

std::string MakeStoryPathStr(int nSlot)
{
    std::string strNumber;
    // The number is the slot plus one, so slot 0 names file 01 and slot 98 names file 99.
    FormatNumber(strNumber, nSlot + 1, 2, 1, 0);
    std::string strPath;
    Format(strPath, "%s%s.dat", g_PathTable[PATH_STORY_PREFIX].c_str(), strNumber.c_str());
    return strPath;
}

void MakeStoryPath(char* szOut, int nSlot)
{
    if (!szOut) return;
    const std::string strPath = MakeStoryPathStr(nSlot);
    // The name is cut to MAX_PATH - 1 bytes so the terminator fits.
    const size_t n = std::min(strPath.size(), static_cast<size_t>(MAX_PATH - 1));
    std::memcpy(szOut, strPath.data(), n);
    szOut[n] = '\0';
}

void ScanSaveSlots(std::vector<cSaveSlot>& vecSlots)
{
    for (size_t s = 0; s < vecSlots.size(); ++s) {
        cSaveSlot& slot = vecSlots[s];
        const std::string strPath = MakeStoryPathStr(static_cast<int>(s));
        cPlayRecord rec;
        if (rec.LoadProgressFile(strPath.c_str(), 0)) {
            slot.SetFrom(rec);
        } else if (GamePathExists(strPath.c_str())) {
            slot.m_bExists = 1;
            slot.m_bReadable = 0;
            slot.m_stSaveTime = SYSTEMTIME{};
        } else {
            slot.m_bExists = 0;
            slot.m_bReadable = 0;
        }
    }
}

int cPlayRecord::SaveToSlot(int nSlot)
{
    if (nSlot < 0 || nSlot >= SAVE_SLOTS) {
        WriteReportLog("SaveToSlot : スロット %d はありません", nSlot);
        return 0;
    }
    // The time is set before writing so the file and the slot entry hold the same time. It stays
    // set even when the write fails.
    GetLocalTime(&m_stSaveTime);
    const std::string strPath = MakeStoryPathStr(nSlot);
    if (!SaveToFile(strPath.c_str())) {
        WriteReportLog("%s の保存に失敗しました", strPath.c_str());
        return 0;
    }
    // The slot entry changes only after a successful write.
    CheckedAt(g_SaveSlots, nSlot).SetFrom(*this);
    return 1;
}

int cPlayRecord::LoadFromSlot(int nSlot)
{
    if (nSlot < 0 || nSlot >= SAVE_SLOTS) return 0;
    if (!LoadProgressFile(MakeStoryPathStr(nSlot).c_str(), 1)) return 0;
    // The lives rule is applied only after the file loaded.
    ApplyLivesRule(MODE_STORY);
    return 1;
}
