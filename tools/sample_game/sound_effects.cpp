/*
 * Describes each sound as a list of tone segments and writes it as a WAV file. The name tables and
 * the tone tables are parallel arrays: entry i of g_aSystemSoundFiles is rendered from
 * c_aSystemTones[i], and the same holds for the data sounds. WriteSoundEffects walks both pairs in
 * step. RenderTones turns each list into samples, and EncodeWav16 stores them as 16-bit mono at
 * SYNTH_RATE. Reordering one table without the other gives a file the wrong sound.
 */
#include "sound_effects.h"

#include "game_files.h"
#include "synth.h"

#include <vector>

// File path and display name of each system sound, indexed by system sound number.
const cSoundFile g_aSystemSoundFiles[SYSTEM_SOUNDS] = {
    {"wave\\Cursor.wav", "カーソル"},         {"wave\\Decide.wav", "決定"},
    {"wave\\Cancel.wav", "キャンセル"},       {"wave\\Buzzer.wav", "ブザー"},
    {"wave\\Pause.wav", "ポーズ"},            {"wave\\Save.wav", "セーブ"},
    {"wave\\Switch.wav", "切り替え"},         {"wave\\Hit.wav", "ヒット"},
    {"wave\\Miss.wav", "ミス"},               {"wave\\Defeat.wav", "撃破"},
    {"wave\\Spring.wav", "ばね"},             {"wave\\Message.wav", "メッセージ"},
    {"wave\\MessageEnd.wav", "メッセージ終了"}, {"wave\\TimeWarning.wav", "時間切れ間近"},
    {"wave\\StageClear.wav", "ステージクリア"}, {"wave\\ExtraLife.wav", "1UP"},
    {"wave\\Ranking.wav", "ランキング登録"},
};

const cSoundFile g_aDataSoundFiles[DATA_SOUND_COUNT] = {
    {"wave\\Jump.wav", "ジャンプ"}, {"wave\\Coin.wav", "コイン"},   {"wave\\Goal.wav", "ゴール"},
    {"wave\\Sword.wav", "ソード"},  {"wave\\Heart.wav", "ハート"},
};

namespace {

using cTones = std::vector<cToneSegment>;

// Notes of the jingles, in Hz.
constexpr double C5 = 523.25, E5 = 659.26, G5 = 783.99, A5 = 880.0, C6 = 1046.5, E6 = 1318.5, G6 = 1568.0;

// The sounds, in the order of the name tables above.
const cTones c_aSystemTones[SYSTEM_SOUNDS] = {
    {{WAVE_SQUARE, 1200, 1200, 35, 0.35, 0.6}},
    {{WAVE_SQUARE, 880, 880, 60, 0.35, 0.8}, {WAVE_SQUARE, 1320, 1320, 90, 0.35, 0.2}},
    {{WAVE_SQUARE, 880, 880, 60, 0.35, 0.8}, {WAVE_SQUARE, 587, 587, 90, 0.35, 0.2}},
    {{WAVE_SQUARE, 150, 140, 220, 0.4, 0.3}},
    {{WAVE_TRIANGLE, G5, G5, 70, 0.5, 0.8}, {WAVE_TRIANGLE, E5, E5, 70, 0.5, 0.8}, {WAVE_TRIANGLE, C6, C6, 140, 0.5, 0.1}},
    {{WAVE_TRIANGLE, C5, C5, 60, 0.5, 0.8}, {WAVE_TRIANGLE, E5, E5, 60, 0.5, 0.8}, {WAVE_TRIANGLE, G5, G5, 60, 0.5, 0.8},
     {WAVE_TRIANGLE, C6, C6, 160, 0.5, 0.1}},
    {{WAVE_SQUARE, 700, 1400, 60, 0.3, 0.5}},
    {{WAVE_NOISE, 6000, 1500, 90, 0.5, 0.1}},
    {{WAVE_SQUARE, 800, 90, 650, 0.4, 0.2}},
    {{WAVE_NOISE, 9000, 800, 120, 0.5, 0.6}, {WAVE_SQUARE, 600, 120, 180, 0.3, 0.1}},
    {{WAVE_TRIANGLE, 300, 1200, 220, 0.5, 0.3}},
    {{WAVE_SINE, A5, A5, 50, 0.4, 0.5}},
    {{WAVE_SINE, A5, A5, 40, 0.4, 0.8}, {WAVE_SINE, E6, E6, 60, 0.4, 0.1}},
    {{WAVE_SQUARE, 1000, 1000, 100, 0.3, 0.8}},
    {{WAVE_SQUARE, C5, C5, 110, 0.3, 0.8}, {WAVE_SQUARE, E5, E5, 110, 0.3, 0.8}, {WAVE_SQUARE, G5, G5, 110, 0.3, 0.8},
     {WAVE_SQUARE, C6, C6, 450, 0.3, 0.1}},
    {{WAVE_TRIANGLE, E6, E6, 70, 0.5, 0.9}, {WAVE_TRIANGLE, G6, G6, 70, 0.5, 0.9}, {WAVE_TRIANGLE, E6, E6, 70, 0.5, 0.9},
     {WAVE_TRIANGLE, 2 * C6, 2 * C6, 200, 0.5, 0.1}},
    {{WAVE_SINE, C6, C6, 90, 0.4, 0.8}, {WAVE_SINE, G6, G6, 260, 0.4, 0.1}},
};

// Same segment layout, in the order of g_aDataSoundFiles. The jump sound sweeps upward from 350 to
// 900 Hz over 140 ms.
const cTones c_aDataTones[DATA_SOUND_COUNT] = {
    {{WAVE_SQUARE, 350, 900, 140, 0.3, 0.3}},
    {{WAVE_SQUARE, 1976, 1976, 60, 0.3, 0.9}, {WAVE_SQUARE, 2637, 2637, 220, 0.3, 0.1}},
    {{WAVE_TRIANGLE, G5, G5, 90, 0.5, 0.9}, {WAVE_TRIANGLE, C6, C6, 90, 0.5, 0.9}, {WAVE_TRIANGLE, E6, E6, 90, 0.5, 0.9},
     {WAVE_TRIANGLE, G6, G6, 300, 0.5, 0.1}},
    {{WAVE_NOISE, 12000, 3000, 120, 0.35, 0.1}},
    {{WAVE_SINE, 660, 990, 120, 0.45, 0.8}, {WAVE_SINE, 990, 1320, 160, 0.45, 0.1}},
};

// Writes the file at the path named in the table; the display name is not used here.
void WriteSound(const cSoundFile& file, const cTones& tones)
{
    WriteGameFile(file.szFile, EncodeWav16(RenderTones(tones), SYNTH_RATE));
}

}  // namespace

void WriteSoundEffects()
{
    // Both loops rely on the tone tables having exactly SYSTEM_SOUNDS and DATA_SOUND_COUNT
    // entries.
    for (int i = 0; i < SYSTEM_SOUNDS; ++i) WriteSound(g_aSystemSoundFiles[i], c_aSystemTones[i]);
    for (int i = 0; i < DATA_SOUND_COUNT; ++i) WriteSound(g_aDataSoundFiles[i], c_aDataTones[i]);
}
