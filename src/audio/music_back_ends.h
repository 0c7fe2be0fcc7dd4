#pragma once
// Where music goes: the Ogg player library, the MIDI file library and the
// sink of the own MIDI stream players, and the sound output they play into.
// The real ones are on libvorbisfile and FluidSynth; tests put recording
// stand-ins in their place.
#include "platform/snd/midi_file_library.h"
#include "platform/snd/midi_sink.h"
#include "platform/snd/mixer.h"
#include "platform/snd/ogg_music.h"

#include <functional>
#include <memory>
#include <string>

struct cMusicBackEnds {
    // Each gives null when its library is not there. The MIDI file library
    // is loaded from the file of that game path, which must exist.
    std::function<std::shared_ptr<platform::snd::OggMusicLibrary>()> LoadOgg;
    std::function<std::shared_ptr<platform::snd::MidiFileLibrary>(const std::string& strLibraryPath)> LoadMidi;
    // The sink of a stream player at the output's rate; null when it
    // cannot be had (the stream device then does not open).
    std::function<std::unique_ptr<platform::snd::MidiEventSink>(int nSampleRate)> CreateMidiSink;
};

// The back ends in use.
cMusicBackEnds GetMusicBackEnds();
// Replaces them; an empty member keeps the real one.
void SetMusicBackEnds(cMusicBackEnds BackEnds);
// The real ones.
cMusicBackEnds RealMusicBackEnds();

// Mixes a music stream into the sound device; null while there is none.
std::unique_ptr<platform::snd::StreamAttachment> AttachMusicStream(std::shared_ptr<platform::snd::StreamSource> source);
// The sound device's rate, or a usual one while there is none.
int MusicOutputRate();
