/*
 * Keeps one replaceable set of music back ends behind a lock. Callers get a copy, and any member a
 * caller leaves empty falls back to the real one. Music streams are attached to the shared sound
 * device under its own lock.
 */
#include "audio/music_back_ends.h"

#include "audio/ds_state.h"
#include "core/path_util.h"
#include "core/report_log.h"
#include "platform/snd/midi_synth.h"

#include <mutex>

namespace {

std::mutex s_BackEndLock;
cMusicBackEnds s_BackEnds = RealMusicBackEnds();

}  // namespace

cMusicBackEnds RealMusicBackEnds()
{
    cMusicBackEnds real;
    real.LoadOgg = [] { return platform::snd::OpenOggMusicLibrary(AttachMusicStream); };
    // FluidSynth's file player stands in for the library, so it plays only
    // for a game that ships the library's file; the file itself is never read.
    real.LoadMidi = [](const std::string& strLibraryPath) -> std::shared_ptr<platform::snd::MidiFileLibrary> {
        // A missing path or a directory gives null, so no MIDI file library is loaded.
        if (!GamePathExists(strLibraryPath.c_str()) || GamePathIsDirectory(strLibraryPath.c_str())) return nullptr;
        return platform::snd::LoadMidiFileLibrary(AttachMusicStream);
    };
    real.CreateMidiSink = [](int nSampleRate) -> std::unique_ptr<platform::snd::MidiEventSink> {
        std::string strWhy;
        auto synth = platform::snd::AcquireMidiSynth(nSampleRate, &strWhy);
        // The reason from AcquireMidiSynth goes to the report log. The null result then leaves the
        // stream device unopened.
        if (!synth) {
            WriteReportLog("Midi : %s", strWhy.c_str());
            return nullptr;
        }
        return std::make_unique<platform::snd::SynthMidiSink>(std::move(synth));
    };
    return real;
}

cMusicBackEnds GetMusicBackEnds()
{
    std::lock_guard<std::mutex> lock(s_BackEndLock);
    // Returned by copy, so callers use it without holding the lock.
    return s_BackEnds;
}

void SetMusicBackEnds(cMusicBackEnds BackEnds)
{
    // The real set is built before the lock is taken.
    cMusicBackEnds real = RealMusicBackEnds();
    if (!BackEnds.LoadOgg) BackEnds.LoadOgg = real.LoadOgg;
    if (!BackEnds.LoadMidi) BackEnds.LoadMidi = real.LoadMidi;
    if (!BackEnds.CreateMidiSink) BackEnds.CreateMidiSink = real.CreateMidiSink;
    std::lock_guard<std::mutex> lock(s_BackEndLock);
    s_BackEnds = std::move(BackEnds);
}

std::unique_ptr<platform::snd::StreamAttachment> AttachMusicStream(std::shared_ptr<platform::snd::StreamSource> source)
{
    std::lock_guard<std::mutex> lock(DSLock());
    // With no sound device there is nothing to attach to, so the result is null.
    if (!g_lpDirectSound) return nullptr;
    return g_lpDirectSound->AttachStream(std::move(source));
}

int MusicOutputRate()
{
    std::lock_guard<std::mutex> lock(DSLock());
    return g_lpDirectSound ? g_lpDirectSound->SampleRate() : platform::snd::USUAL_OUTPUT_RATE;
}
