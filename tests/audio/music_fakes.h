/*
 * Test doubles for the Ogg and MIDI file libraries that log into a shared Calls object. A library
 * and every player it creates share one Calls through shared_ptr, so a test reads all their calls
 * in order with Take, which also empties the list. Outcomes depend only on the path's extension
 * and, for the MIDI device, on the open code given to the constructor.
 */
#pragma once
// Recording stand-ins of the two music libraries: every call is written to
// one shared list of lines, and a call that comes while another is still
// inside a player is counted as a clash.
#include "platform/snd/midi_file_library.h"
#include "platform/snd/ogg_music.h"

#include <atomic>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace musictest {

struct Calls {
    std::mutex mutex;
    std::vector<std::string> lines;
    std::atomic<int> inside{0};
    std::atomic<int> clashes{0};

    void Add(std::string s)
    {
        // inside counts Adds in progress over the whole call, so two overlapping Adds count as a
        // clash even though the mutex keeps the list itself intact.
        if (inside.fetch_add(1) != 0) ++clashes;
        {
            std::lock_guard<std::mutex> lock(mutex);
            lines.push_back(std::move(s));
        }
        inside.fetch_sub(1);
    }
    std::vector<std::string> Take()
    {
        std::lock_guard<std::mutex> lock(mutex);
        // The lines are returned and the list is left empty for the next batch.
        return std::exchange(lines, {});
    }
};

inline bool EndsWith(const std::string& s, const char* szTail)
{
    std::string t(szTail);
    // The size check comes first so the compare's start position cannot go below zero.
    return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

// Loads only names ending in ".ogg".
class FakeOggPlayer : public platform::snd::OggMusicPlayer {
public:
    explicit FakeOggPlayer(std::shared_ptr<Calls> calls) : m_calls(std::move(calls)) {}
    bool Load(const std::string& strPath, std::string& strWhy) override
    {
        m_calls->Add("ogg load " + strPath);
        if (EndsWith(strPath, ".ogg")) return true;
        // strWhy is set only on failure.
        strWhy = "not an Ogg Vorbis stream";
        return false;
    }
    void Play() override { m_calls->Add("ogg play"); }
    void Stop() override { m_calls->Add("ogg stop"); }
    void Unload() override { m_calls->Add("ogg unload"); }
    void SetLoopCount(int n) override { m_calls->Add("ogg loop " + std::to_string(n)); }
    void SetVolume(float f) override
    {
        char sz[32];
        // %g keeps short forms, so 0.5 is logged as "ogg volume 0.5".
        std::snprintf(sz, sizeof sz, "ogg volume %g", f);
        m_calls->Add(sz);
    }

private:
    std::shared_ptr<Calls> m_calls;
};

class FakeOggLibrary : public platform::snd::OggMusicLibrary {
public:
    explicit FakeOggLibrary(std::shared_ptr<Calls> calls) : m_calls(std::move(calls)) {}
    std::unique_ptr<platform::snd::OggMusicPlayer> CreatePlayer() override
    {
        return std::make_unique<FakeOggPlayer>(m_calls);
    }

private:
    std::shared_ptr<Calls> m_calls;
};

// Accepts only names ending in ".mid"; its device opens when m_nOpen is 0.
class FakeMidiLibrary : public platform::snd::MidiFileLibrary {
public:
    FakeMidiLibrary(std::shared_ptr<Calls> calls, int nOpen) : m_calls(std::move(calls)), m_nOpen(nOpen) {}
    int OpenDevice(int nId) override
    {
        m_calls->Add("midi open " + std::to_string(nId));
        // Returns whatever code the test chose; 0 means the device opened.
        return m_nOpen;
    }
    void CloseDevice() override { m_calls->Add("midi close"); }
    int AddListFromFile(const std::string& strPath, int nId) override
    {
        m_calls->Add("midi add " + strPath + " " + std::to_string(nId));
        // 0 means the file was added, 1 that it was refused.
        return EndsWith(strPath, ".mid") ? 0 : 1;
    }
    void SetMasterVolume(int n) override { m_calls->Add("midi volume " + std::to_string(n)); }
    void Play(bool bLoop, int nId) override
    {
        // bLoop is logged as 1 or 0.
        m_calls->Add("midi play " + std::to_string(bLoop) + " " + std::to_string(nId));
    }
    void Pause() override { m_calls->Add("midi pause"); }
    void Stop() override { m_calls->Add("midi stop"); }
    int PlayerStatus() override
    {
        m_calls->Add("midi status");
        // The status is always 0.
        return 0;
    }

private:
    std::shared_ptr<Calls> m_calls;
    int m_nOpen;
};

}  // namespace musictest
