/*
 * Serves a request by writing a Bgm.dat entry's file and volume into a slot and then forcing Play
 * on channel 0. Scene slots take their entry and loop flag from the system record, and the stage
 * slot takes the entry from the request and its loop flag from the play record.
 */
#include "audio/bgm_request.h"

#include "audio/bgm_manager.h"
#include "core/checked_access.h"
#include "data/database.h"
#include "data/play_record.h"
#include "data/system_record.h"

namespace {

// Play is forced, so the tune restarts even when this slot is already current.
void PlayEntry(int nSlot, int nEntry, int bLoop)
{
    const cEdBgm& Bgm = CheckedAt(g_Database.m_vecBgm, nEntry);
    g_BgmManager.SetSlotFile(nSlot, Bgm.m_strFile.c_str(), Bgm.m_nVolume);
    g_BgmManager.Play(0, nSlot, bLoop, 0, 1);
}

}  // namespace

void ServeBgmRequest(uintptr_t nSlot, intptr_t nEntry)
{
    if (nSlot < BGMSLOT_STAGE) {
        const int nSceneSlot = static_cast<int>(nSlot);
        const int nBgm = CheckedAt(g_System.m_vecSceneBgm, nSceneSlot);
        if (nBgm == 0) {
            g_BgmManager.Stop();
            return;
        }
        PlayEntry(nSceneSlot, nBgm, CheckedAt(g_System.m_vecSceneBgmLoop, nSceneSlot));
        return;
    }
    // Slot numbers above the stage slot are ignored.
    if (nSlot != BGMSLOT_STAGE) return;
    const int nIndex = static_cast<int>(nEntry);
    g_PlayRecord.m_nCurBgm = nIndex;
    const cEdBgm& Bgm = CheckedAt(g_Database.m_vecBgm, nIndex);
    // The slot is rewritten even for entry 0, which then stops instead of playing.
    g_BgmManager.SetSlotFile(BGMSLOT_STAGE, Bgm.m_strFile.c_str(), Bgm.m_nVolume);
    if (nIndex == 0)
        g_BgmManager.Stop();
    else
        g_BgmManager.Play(0, BGMSLOT_STAGE, g_PlayRecord.m_bCurBgmLoop, 0, 1);
}
