#pragma once
// Background music: five slots (title, world map, challenge, options,
// stage), each holding one file, played on a channel by the back end its
// extension picks: Ogg files through the Ogg player library, MIDI files
// through the MIDI file library when its device opens, otherwise through
// the program's own MIDI stream players. The window thread plays music on
// the game thread's requests; the options screen releases and initialises
// it from the game thread, so every operation holds the manager's lock.
#include "audio/midi_stream.h"
#include "core/path_util.h"
#include "platform/snd/midi_file_library.h"
#include "platform/snd/ogg_music.h"

#include <memory>
#include <mutex>
#include <vector>

// A row of the Ogg slot table.
struct BGMSLOT {
    char szPath[MAX_PATH];
    int32_t nVolume;  // 0..100
};

// A row of the MIDI slot table: one more word, which nothing reads.
struct BGMMIDISLOT {
    char szPath[MAX_PATH];
    uint32_t dwReserved;
    int32_t nVolume;
};

enum : int { BGMSLOT_COUNT = 5 };

// The two tables start-up hands to the manager: "bgm\Title.ogg" ... and
// "bgm\Title.mid" ..., all volumes 0.
extern BGMSLOT g_BgmOggSlots[BGMSLOT_COUNT];
extern BGMMIDISLOT g_BgmMidiSlots[BGMSLOT_COUNT];

// The Ogg back end: one player per channel from the library.
class cVoxPlayer {
public:
    // The library; 0 (after the "oggの初期化に失敗！" box) without it.
    int Load();
    int CreatePlayers(int nCount);
    int Play(int nChannel, const BGMSLOT& Row, int bLoop, int nVolume);
    void SetVolume(int nChannel, float fVolume);
    void Stop();
    void Release();

private:
    std::vector<std::unique_ptr<platform::snd::OggMusicPlayer>> m_vecPlayers;
    int m_nCount = 0;
    int m_nCurrent = -1;
    std::shared_ptr<platform::snd::OggMusicLibrary> m_hModule;
};

// The MIDI file library back end; the library itself is one per program.
class cGgs4Player {
public:
    int Open(int bDirectMusic);
    int Play(int nChannel, const BGMMIDISLOT& Row, int bLoop, int nVolume);
    void Stop(int bPause);

    int m_nMusicId = 0;
    int m_nVolume = 0;
};

// 0 when the MIDI file library is loaded (or was already), 1 when it is
// not there.
int Ggs4LoadLibrary();
platform::snd::MidiFileLibrary* Ggs4Instance();
void Ggs4Release();

// The own MIDI players, one per channel; a player lives for one tune.
class cMidiPlayerList {
public:
    int Play(int nChannel, const BGMMIDISLOT& Row, int bLoop);
    void Stop(int bPause);
    void DeleteAll();

    std::vector<std::unique_ptr<cMidiStream>> m_vecPlayers;
    std::vector<int32_t> m_vecVolumes;
};

class cBgmManager {
public:
    cBgmManager() = default;
    ~cBgmManager();
    cBgmManager(const cBgmManager&) = delete;
    cBgmManager& operator=(const cBgmManager&) = delete;

    int Init(int nChannels, BGMSLOT* pOggSlots, BGMMIDISLOT* pMidSlots, int nSlots, int bDirectMusic);
    // 1 when the extension was recognised.
    int SetSlotFile(int nSlot, const char* szPath, int nVolume);
    // 1 when something plays, or nothing had to be done.
    int Play(int nChannel, int nSlot, int bLoop, int bPauseOther, int bForce);
    void Stop();
    int Release();

    int m_bInit = 0;
    cVoxPlayer m_Vox;
    BGMSLOT* m_pOggSlots = nullptr;
    int m_bGgs4 = 0;
    cGgs4Player m_Ggs4;
    cMidiPlayerList m_Midi;
    BGMMIDISLOT* m_pMidSlots = nullptr;
    int m_nCurSlot = -1;
    std::vector<int32_t> m_vSlotKind;
    std::vector<int32_t> m_vChannelState;

private:
    int PlayOgg(int nChannel, int nSlot, int bLoop, int bPauseOther);
    int PlayMidi(int nChannel, int nSlot, int bLoop);
    void StopMidi(int bPause);
    int ReleaseLocked();

    std::mutex m_Lock;
};

extern cBgmManager g_BgmManager;

// Start-up's and the options screen's music switch-on: one channel, the two
// tables, five slots. DirectMusic is the System.ini choice.
int InitBgmManager(int bDirectMusic);
