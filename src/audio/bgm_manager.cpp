/*
 * Keeps one kind per slot, which says which back end the slot's file is for, and one state per
 * channel. Init builds both under the lock. SetSlotFile sorts a path by its extension and writes
 * it into the Ogg row, the MIDI row or both rows of the same index. Play then sends that row to
 * the Ogg players or to a MIDI back end and stops the other one. Every public method takes m_Lock;
 * PlayOgg, PlayMidi, StopMidi and ReleaseLocked expect it held. Before Init, SetSlotFile and Play
 * return 1 and do nothing.
 */
#include "audio/bgm_manager.h"

#include "core/checked_access.h"
#include "core/message_box.h"

#include <cstdio>
#include <cstring>

namespace {

// The kind decides what Play tries: OGG only the Ogg row, MIDI only the MIDI row, OTHER the Ogg
// row first and then the MIDI row.
enum : int32_t { KIND_OTHER = 0, KIND_OGG = 1, KIND_MIDI = 2 };
enum : int32_t { CHANNEL_SILENT = 0, CHANNEL_OGG = 1, CHANNEL_MIDI = 2 };

// snprintf cuts the path to MAX_PATH - 1 characters and always ends it with a terminator; both
// slot rows hold MAX_PATH bytes.
void CopyPath(char* szDst, const char* szSrc)
{
    std::snprintf(szDst, MAX_PATH, "%s", szSrc);
}

}  // namespace

cBgmManager g_BgmManager;

cBgmManager::~cBgmManager()
{
    Release();
}

// Calling this again releases first. It returns 0 when the Ogg library cannot load, otherwise
// whether every Ogg player could be made.
int cBgmManager::Init(int nChannels, BGMSLOT* pOggSlots, BGMMIDISLOT* pMidSlots, int nSlots, int bDirectMusic)
{
    int bOgg;
    int bPlayers = 1;
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        if (m_bInit) ReleaseLocked();
        m_bInit = 1;
        // The MIDI back end chosen here holds for every Play until the next Init.
        m_bGgs4 = m_Ggs4.Open(bDirectMusic) ? 1 : 0;
        m_Midi.m_vecPlayers.clear();
        m_Midi.m_vecVolumes.clear();
        bOgg = m_Vox.Load();
        // Without the Ogg library the slots are still set up: Ogg music is
        // silent and MIDI music plays on.
        if (!m_bGgs4) {
            m_Midi.m_vecPlayers.resize(static_cast<size_t>(nChannels));
            m_Midi.m_vecVolumes.assign(static_cast<size_t>(nChannels), 0);
        }
        // bPlayers stays 1 without the Ogg library, so that failure is reported through bOgg
        // alone.
        if (bOgg) bPlayers = m_Vox.CreatePlayers(nChannels);
        m_vChannelState.assign(static_cast<size_t>(nChannels), CHANNEL_SILENT);
        m_pOggSlots = pOggSlots;
        m_pMidSlots = pMidSlots;
        // Every slot starts as OTHER, so the first Play of slot 0 tries "bgm\Title.ogg" and then
        // "bgm\Title.mid".
        m_vSlotKind.assign(static_cast<size_t>(nSlots), KIND_OTHER);
    }
    // The boxes wait for the window thread, which may itself wait for the
    // lock: they come after it is let go of.
    if (!bOgg) {
        ShowErrorBox("oggの初期化に失敗！");
        return 0;
    }
    if (!bPlayers) ReportOutOfMemory();
    return bPlayers;
}

int cBgmManager::SetSlotFile(int nSlot, const char* szPath, int nVolume)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    if (!m_bInit || m_vSlotKind.empty()) return 1;
    // The row is worked out from the element's place in m_vSlotKind, so both tables are indexed by
    // what CheckedAt gave back.
    int32_t& nKind = CheckedAt(m_vSlotKind, nSlot);
    const size_t nRow = static_cast<size_t>(&nKind - m_vSlotKind.data());
    BGMSLOT& Ogg = m_pOggSlots[nRow];
    BGMMIDISLOT& Mid = m_pMidSlots[nRow];
    char szExt[MAX_PATH];
    // For example, a null path leaves szExt empty and falls through to the last branch: both rows
    // become "" with volume 0 and the result is 0. A later Play of this slot then fails in both
    // back ends and goes silent.
    if (!szPath || !GetExtension(szExt, szPath)) {
        szPath = "";
        nVolume = 0;
        szExt[0] = '\0';
    }
    // Only the all-lowercase and all-uppercase spellings count; "Mid" is treated as OTHER.
    if (std::strcmp(szExt, "mid") == 0 || std::strcmp(szExt, "MID") == 0) {
        // HasMidExtension in the players accepts only lowercase "mid", so the stored path must end
        // that way. If the change fails, the row is emptied so that it cannot play.
        if (!ChangeExtension(Mid.szPath, szPath, "mid")) Mid.szPath[0] = '\0';
        Mid.nVolume = nVolume;
        nKind = KIND_MIDI;
        return 1;
    }
    if (std::strcmp(szExt, "ogg") == 0 || std::strcmp(szExt, "OGG") == 0) {
        CopyPath(Ogg.szPath, szPath);
        Ogg.nVolume = nVolume;
        nKind = KIND_OGG;
        return 1;
    }
    // Both MIDI back ends refuse a path that does not end in ".mid", so only the Ogg player can
    // take an unknown extension.
    CopyPath(Ogg.szPath, szPath);
    CopyPath(Mid.szPath, szPath);
    Ogg.nVolume = nVolume;
    Mid.nVolume = nVolume;
    nKind = KIND_OTHER;
    return 0;
}

int cBgmManager::PlayOgg(int nChannel, int nSlot, int bLoop, int bPauseOther)
{
    const BGMSLOT& Row = m_pOggSlots[nSlot];
    if (!m_Vox.Play(nChannel, Row, bLoop, Row.nVolume)) return 0;
    CheckedAt(m_vChannelState, nChannel) = CHANNEL_OGG;
    // Only the OTHER case passes bPauseOther through, and then MIDI is paused rather than stopped.
    StopMidi(bPauseOther ? 1 : 0);
    return 1;
}

int cBgmManager::PlayMidi(int nChannel, int nSlot, int bLoop)
{
    const BGMMIDISLOT& Row = m_pMidSlots[nSlot];
    // m_bGgs4 chooses between the MIDI file library and the program's own stream players.
    const int bPlayed = m_bGgs4 ? m_Ggs4.Play(nChannel, Row, bLoop, Row.nVolume) : m_Midi.Play(nChannel, Row, bLoop);
    if (!bPlayed) return 0;
    CheckedAt(m_vChannelState, nChannel) = CHANNEL_MIDI;
    m_Vox.Stop();
    return 1;
}

void cBgmManager::StopMidi(int bPause)
{
    if (m_bGgs4)
        m_Ggs4.Stop(bPause);
    else
        m_Midi.Stop(bPause);
}

int cBgmManager::Play(int nChannel, int nSlot, int bLoop, int bPauseOther, int bForce)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    if (!m_bInit || m_vSlotKind.empty() || m_vChannelState.empty()) return 1;
    // Asking again for the slot that is already current changes nothing unless bForce is set.
    if (nSlot == m_nCurSlot && !bForce) return 1;
    m_nCurSlot = nSlot;
    int32_t& nKind = CheckedAt(m_vSlotKind, nSlot);
    const int nRow = static_cast<int>(&nKind - m_vSlotKind.data());
    if (nKind == KIND_OGG && PlayOgg(nChannel, nRow, bLoop, 0)) return 1;
    if (nKind == KIND_MIDI && PlayMidi(nChannel, nRow, bLoop)) return 1;
    if (nKind == KIND_OTHER && (PlayOgg(nChannel, nRow, bLoop, bPauseOther) || PlayMidi(nChannel, nRow, bLoop)))
        return 1;
    CheckedAt(m_vChannelState, nChannel) = CHANNEL_SILENT;
    // Resetting the slot to -1 means a later request for the same slot tries again even without
    // bForce.
    m_nCurSlot = -1;
    m_Vox.Stop();
    StopMidi(0);
    return 0;
}

// m_nCurSlot is left as it is here, so a later unforced Play of the same slot still does nothing.
void cBgmManager::Stop()
{
    std::lock_guard<std::mutex> lock(m_Lock);
    if (!m_bInit) return;
    m_Vox.Stop();
    StopMidi(0);
}

int cBgmManager::Release()
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return ReleaseLocked();
}

// Safe to call twice, because a second call finds m_bInit at 0. The slot table pointers and kinds
// are kept; the next Init reassigns them.
int cBgmManager::ReleaseLocked()
{
    if (!m_bInit) return 1;
    m_Vox.Release();
    if (m_bGgs4) {
        Ggs4Release();
    } else {
        m_Midi.DeleteAll();
        m_Midi.m_vecPlayers.clear();
        m_Midi.m_vecVolumes.clear();
    }
    m_bInit = 0;
    return 1;
}
