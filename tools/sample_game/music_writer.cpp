#include "music_files.h"

#include "game_files.h"

#include <numeric>
#include <string>

namespace {

int Eighths(const std::vector<cNote>& vecNote)
{
    return std::accumulate(vecNote.begin(), vecNote.end(), 0, [](int n, const cNote& note) { return n + note.nEighths; });
}

}  // namespace

void WriteMusicFiles()
{
    for (const cTune& tune : SampleTunes()) {
        // A melody that does not fill its bars would put the loop out of step.
        if (Eighths(tune.vecMelody) != EIGHTHS_PER_BAR * static_cast<int>(tune.vecBarRoot.size()))
            throw cGenerateError(std::string("the melody of ") + tune.szName + " does not fill its bars");
        const std::string strBase = std::string("bgm\\") + tune.szName;
        WriteGameFile(strBase + ".mid", EncodeMidiFile(tune));
        WriteGameFile(strBase + ".ogg", EncodeOggFile(tune));
    }
}
