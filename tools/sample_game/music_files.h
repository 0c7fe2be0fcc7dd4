#pragma once
// The music files: each tune as a standard MIDI file (format 1: a tempo
// track, the melody and the bass) and as an Ogg Vorbis file rendered by the
// tone generator, both under "bgm\".
#include "tunes.h"

#include <string>

std::string EncodeMidiFile(const cTune& tune);
std::string EncodeOggFile(const cTune& tune);

void WriteMusicFiles();
