#pragma once
// Ogg Vorbis music: a player object that loads one file, plays it a given
// number of extra times and at a volume, decoded while it plays and mixed
// into the sound output. Players come from a library object, as the game
// expects of its outside Ogg player.
#include "platform/snd/mixer.h"

#include <memory>
#include <string>

namespace platform::snd {

class OggMusicPlayer {
public:
    virtual ~OggMusicPlayer() = default;
    // Loads a game path (Shift-JIS, backslashes); false, with the reason in
    // strWhy, when it is no readable Ogg Vorbis file the player can play.
    virtual bool Load(const std::string& strPath, std::string& strWhy) = 0;
    // From the start after a load, otherwise from where it stopped.
    virtual void Play() = 0;
    virtual void Stop() = 0;
    // Lets go of the loaded file; called before every load.
    virtual void Unload() = 0;
    // How many times the tune starts again at its end.
    virtual void SetLoopCount(int nCount) = 0;
    // 1.0 plays the file as recorded, 0.0 is silence.
    virtual void SetVolume(float fVolume) = 0;
};

class OggMusicLibrary {
public:
    virtual ~OggMusicLibrary() = default;
    // Null when no player can be made.
    virtual std::unique_ptr<OggMusicPlayer> CreatePlayer() = 0;
};

// Players on libvorbisfile whose sound goes where `attach` puts it.
std::shared_ptr<OggMusicLibrary> OpenOggMusicLibrary(StreamAttacher attach);

}  // namespace platform::snd
