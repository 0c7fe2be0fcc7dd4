#pragma once
// MIDI files played whole by a library, as the game expects of its outside
// MIDI player: a device is opened, files are listed under music ids, one of
// them plays (looping or once) at a master volume, and it is paused or
// stopped. Results are 0 for success as that library gives them.
#include "platform/snd/mixer.h"

#include <memory>
#include <string>

namespace platform::snd {

class MidiFileLibrary {
public:
    virtual ~MidiFileLibrary() = default;
    // 0 when the device opens.
    virtual int OpenDevice(int nDeviceId) = 0;
    virtual void CloseDevice() = 0;
    // A game path (Shift-JIS, backslashes); 0 when the file is a standard
    // MIDI file and is listed under the id.
    virtual int AddListFromFile(const std::string& strPath, int nMusicId) = 0;
    // 0 is full volume, -127 silence.
    virtual void SetMasterVolume(int nVolume) = 0;
    virtual void Play(bool bLoop, int nMusicId) = 0;
    virtual void Pause() = 0;
    virtual void Stop() = 0;
    // 1 while a tune plays, 2 paused, 0 otherwise.
    virtual int PlayerStatus() = 0;
};

// FluidSynth's own file player on the General MIDI synthesizer; its device
// does not open without a sound font.
std::unique_ptr<MidiFileLibrary> LoadMidiFileLibrary(StreamAttacher attach);

}  // namespace platform::snd
