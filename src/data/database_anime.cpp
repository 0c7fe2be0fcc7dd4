/*
 * Reads and writes the animations and animation sets of the database. An animation stores three
 * option values (from version 55) and its name, then its frame list. A set stores its cell offsets
 * (C from 119) and name, then its animations, each read through cEdAnime::Load so that the frames
 * nest inside the set. Reset builds the entries the database copies into new list elements.
 */
#include "data/database_anime.h"

#include "core/data_version.h"

const char* const g_AnimeSetSlotNames[ANIME_SET_BASIC_SLOTS] = {"立ち", "立ち移動", "飛行", "飛行移動"};

void cEdAnimeFrame::DeclareFields(cFields& fields, uint32_t)
{
    fields.AddField4(&m_nCell);
    fields.AddField4(&m_nDuration);
    fields.AddField4(&m_bUninterruptible);
}

cEdAnime::cEdAnime()
{
    // A new animation starts with one default frame, so its frame list is never empty before a
    // load.
    m_vecFrame.resize(1);
}

void cEdAnime::DeclareFields(cFields& fields, uint32_t nVersion)
{
    if (nVersion >= 55) {
        fields.AddField2(&m_wOption1);
        fields.AddField1(&m_byOption2);
        fields.AddField2(&m_wOption3);
    }
    fields.AddStrings(&m_strName);
}

void cEdAnime::Reset()
{
    Clear();
    // After Clear, the single frame and option value 1 of a new animation are set again.
    m_vecFrame.assign(1, cEdAnimeFrame());
    m_byOption2 = 1;
}

void cEdAnime::LoadFrames(cRecordReader& file)
{
    LoadEntryList(file, m_vecFrame, cEdAnimeFrame());
}

void cEdAnime::Load(cRecordReader& file)
{
    cRecord::Load(file);
    LoadFrames(file);
}

void cEdAnime::Save(cRecordWriter& file)
{
    cRecord::Save(file);
    SaveRecordList(file, m_vecFrame);
}

void cEdAnimeSet::DeclareFields(cFields& fields, uint32_t nVersion)
{
    fields.AddField4(&m_nCellOffsetA);
    fields.AddField4(&m_nCellOffsetB);
    if (nVersion >= 119) fields.AddField4(&m_nCellOffsetC);
    fields.AddStrings(&m_strName);
}

namespace {

cEdAnime ResetAnime()
{
    cEdAnime anime;
    anime.Reset();
    return anime;
}

}  // namespace

void cEdAnimeSet::Reset()
{
    Clear();
    m_nCellOffsetA = 4;
    m_nCellOffsetB = 8;
    m_nCellOffsetC = 0;
    // resize gives exactly four slots whatever the list held, so all four names can be set by
    // index.
    m_vecAnime.resize(ANIME_SET_BASIC_SLOTS, ResetAnime());
    for (int i = 0; i < ANIME_SET_BASIC_SLOTS; ++i) m_vecAnime[static_cast<size_t>(i)].m_strName = g_AnimeSetSlotNames[i];
}

void cEdAnimeSet::Load(cRecordReader& file)
{
    cRecord::Load(file);
    LoadEntryList(file, m_vecAnime, cEdAnime());
    // Sets before version 128 had only the two ground motions named; the two
    // flying slots joined then.
    if (static_cast<uint32_t>(g_nFileVersion) < 128) {
        // A set with two animations gets blank one-frame animations in slots 2 and 3; more than
        // four are cut to four. Slots 2 and 3 then take the flying names, replacing the names they
        // had.
        m_vecAnime.resize(ANIME_SET_BASIC_SLOTS, ResetAnime());
        m_vecAnime[2].m_strName = g_AnimeSetSlotNames[2];
        m_vecAnime[3].m_strName = g_AnimeSetSlotNames[3];
    }
}

void cEdAnimeSet::Save(cRecordWriter& file)
{
    cRecord::Save(file);
    SaveRecordList(file, m_vecAnime);
}
