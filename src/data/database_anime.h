#pragma once
// Animations of the database: Anime.dat holds single animations, AnimeSet.dat
// the sets a character definition names, each set a list of animation slots.
#include "core/record.h"
#include "data/entry_list.h"

#include <cstdint>
#include <string>
#include <vector>

// One frame of an animation.
class cEdAnimeFrame : public cRecord {
public:
    void DeclareFields(cFields& fields, uint32_t nVersion) override;

    int32_t m_nCell = 0;
    // Tenths of a second.
    int32_t m_nDuration = 1;
    // From this frame on the animation cannot be interrupted by a change of animation.
    int32_t m_bUninterruptible = 0;
};

// One animation: an element of Anime.dat and of an animation set's slots.
class cEdAnime : public cRecord {
public:
    cEdAnime();
    void DeclareFields(cFields& fields, uint32_t nVersion) override;
    void Load(cRecordReader& file) override;
    void Save(cRecordWriter& file) override;

    // A blank animation of one frame (cell 0, 1/10 s).
    void Reset();
    void LoadFrames(cRecordReader& file);

    // Kept and saved as stored; the player gives them no meaning.
    uint16_t m_wOption1 = 0;
    uint8_t m_byOption2 = 1;
    uint16_t m_wOption3 = 0;
    std::string m_strName;
    std::vector<cEdAnimeFrame> m_vecFrame;
};

// The names of the four basic motion slots every animation set starts with.
constexpr int ANIME_SET_BASIC_SLOTS = 4;
extern const char* const g_AnimeSetSlotNames[ANIME_SET_BASIC_SLOTS];

// One animation set: the element of AnimeSet.dat. Slot i becomes pattern i
// of a character that uses the set.
class cEdAnimeSet : public cRecord {
public:
    void DeclareFields(cFields& fields, uint32_t nVersion) override;
    void Load(cRecordReader& file) override;
    void Save(cRecordWriter& file) override;

    // Offsets 4, 8, 0 and exactly the four named basic slots.
    void Reset();

    // Picture-cell offsets the character drawing adds in three of its states:
    // invincible (A), block character (B) and flying (C).
    int32_t m_nCellOffsetA = 0;
    int32_t m_nCellOffsetB = 0;
    int32_t m_nCellOffsetC = 0;
    std::string m_strName;
    std::vector<cEdAnime> m_vecAnime;
};
