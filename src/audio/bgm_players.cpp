/*
 * Holds the three back ends the manager calls: cVoxPlayer's Ogg players, the MIDI file library
 * kept in one file-wide pointer with cGgs4Player in front of it, and cMidiPlayerList's own
 * per-channel MIDI streams. Each Play stops or pauses what its back end was playing before it
 * loads the new tune. Each returns 0 without playing for an empty path or, on the MIDI side, for a
 * path not ending in lowercase ".mid". The library pointer is created through Open and dropped by
 * Ggs4Release or by a device that fails to open.
 */
#include "audio/bgm_manager.h"
#include "audio/music_back_ends.h"
#include "core/checked_access.h"
#include "core/report_log.h"

#include <climits>
#include <cstring>
#include <string>

namespace {

std::shared_ptr<platform::snd::MidiFileLibrary> s_pGgs4Library;

// The comparison is case-sensitive, so "x.MID" is refused.
bool HasMidExtension(const char* szPath)
{
    char szExt[MAX_PATH];
    return GetExtension(szExt, szPath) && std::strcmp(szExt, "mid") == 0;
}

}  // namespace

int cVoxPlayer::Load()
{
    // The library loads once; later calls reuse it until Release.
    if (!m_hModule) m_hModule = GetMusicBackEnds().LoadOgg();
    return m_hModule ? 1 : 0;
}

int cVoxPlayer::CreatePlayers(int nCount)
{
    m_vecPlayers.clear();
    m_nCurrent = -1;
    m_nCount = 0;
    if (!m_hModule) return 0;
    for (int i = 0; i < nCount; ++i) {
        auto pPlayer = m_hModule->CreatePlayer();
        if (!pPlayer) return 0;
        m_vecPlayers.push_back(std::move(pPlayer));
    }
    // The count is set only when every player was made.
    m_nCount = nCount;
    return 1;
}

void cVoxPlayer::SetVolume(int nChannel, float fVolume)
{
    CheckedAt(m_vecPlayers, nChannel)->SetVolume(fVolume);
}

int cVoxPlayer::Play(int nChannel, const BGMSLOT& Row, int bLoop, int nVolume)
{
    // An empty path returns before Stop, so the tune already playing goes on.
    if (Row.szPath[0] == '\0') return 0;
    Stop();
    // Without the library there are no players: Ogg music stays silent.
    if (m_vecPlayers.empty()) return 0;
    platform::snd::OggMusicPlayer& Player = *CheckedAt(m_vecPlayers, nChannel);
    Player.Unload();
    std::string strWhy;
    if (!Player.Load(Row.szPath, strWhy)) {
        WriteReportLog("%s の読み込みに失敗しました…(%s)", Row.szPath, strWhy.c_str());
        m_nCurrent = -1;
        return 0;
    }
    // Every tune sets its volume, so a full-volume tune never keeps the
    // volume of the one before it.
    SetVolume(nChannel, nVolume < 100 ? static_cast<float>(nVolume * 0.01) : 1.0f);
    // A looping tune gets INT_MAX as its loop count, any other tune 0.
    Player.SetLoopCount(bLoop ? INT_MAX : 0);
    Player.Play();
    m_nCurrent = nChannel;
    return 1;
}

void cVoxPlayer::Stop()
{
    if (m_nCurrent < 0) return;
    if (static_cast<size_t>(m_nCurrent) < m_vecPlayers.size()) m_vecPlayers[static_cast<size_t>(m_nCurrent)]->Stop();
    m_nCurrent = -1;
}

void cVoxPlayer::Release()
{
    m_vecPlayers.clear();
    m_nCount = 0;
    m_nCurrent = -1;
    // The players go before the library that made them.
    m_hModule.reset();
}

int Ggs4LoadLibrary()
{
    // Only the program's own folder, the game folder it starts in, counts.
    if (!s_pGgs4Library) s_pGgs4Library = GetMusicBackEnds().LoadMidi("GuruGuruSMF4.dll");
    // The return is inverted: 0 means the library is there.
    return s_pGgs4Library ? 0 : 1;
}

platform::snd::MidiFileLibrary* Ggs4Instance()
{
    return s_pGgs4Library.get();
}

void Ggs4Release()
{
    if (!s_pGgs4Library) return;
    s_pGgs4Library->CloseDevice();
    s_pGgs4Library.reset();
}

int cGgs4Player::Open(int bDirectMusic)
{
    if (Ggs4LoadLibrary() != 0) return 0;
    if (Ggs4Instance()->OpenDevice(bDirectMusic ? -1100 : -1) != 0) {
        // A library without a device is of no use; the next start tries anew.
        s_pGgs4Library.reset();
        return 0;
    }
    m_nMusicId = 0;
    m_nVolume = 0;
    return 1;
}

// The previous tune is paused before anything is checked, so a refused path leaves silence.
int cGgs4Player::Play(int nChannel, const BGMMIDISLOT& Row, int bLoop, int nVolume)
{
    Stop(1);
    platform::snd::MidiFileLibrary* pLibrary = Ggs4Instance();
    if (!pLibrary || !HasMidExtension(Row.szPath)) return 0;
    if (pLibrary->AddListFromFile(Row.szPath, nChannel) != 0) return 0;
    // Volume 0..100 maps to -127..0; for example 50 gives int(63.5) = 63, and 63 - 127 = -64.
    m_nVolume = static_cast<int>(1.27 * nVolume) - 127;
    pLibrary->SetMasterVolume(m_nVolume);
    pLibrary->Play(bLoop != 0, nChannel);
    m_nMusicId = nChannel;
    return 1;
}

void cGgs4Player::Stop(int bPause)
{
    platform::snd::MidiFileLibrary* pLibrary = Ggs4Instance();
    if (!pLibrary) return;
    pLibrary->PlayerStatus();
    // Only exactly 1 pauses; any other value stops.
    if (bPause == 1)
        pLibrary->Pause();
    else
        pLibrary->Stop();
}

int cMidiPlayerList::Play(int nChannel, const BGMMIDISLOT& Row, int bLoop)
{
    Stop(1);
    // Deleting every player after stopping them means at most one stream exists at a time.
    DeleteAll();
    // The vector is empty when Init chose the library back end, so this path then always returns
    // 0.
    if (!HasMidExtension(Row.szPath) || m_vecPlayers.empty()) return 0;
    std::unique_ptr<cMidiStream>& pPlayer = CheckedAt(m_vecPlayers, nChannel);
    pPlayer = std::make_unique<cMidiStream>(Row.szPath);
    // A stream that failed to load stays in its slot until the next Play or DeleteAll.
    if (!pPlayer->IsLoaded()) return 0;
    pPlayer->Restart(bLoop);
    return 1;
}

void cMidiPlayerList::Stop(int bPause)
{
    for (auto& pPlayer : m_vecPlayers)
        if (pPlayer) pPlayer->Stop(bPause);
}

void cMidiPlayerList::DeleteAll()
{
    // Resetting, rather than clearing, keeps one slot per channel for CheckedAt in Play.
    for (auto& pPlayer : m_vecPlayers) pPlayer.reset();
}
