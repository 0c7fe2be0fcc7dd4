// Entry records of the database: their stored layout per version, the
// upgrades of older files and the defaults of new entries.
#include "core/data_version.h"
#include "core/record_file.h"
#include "data/database_anime.h"
#include "data/database_effect.h"
#include "data/database_media.h"
#include "data/database_sword.h"
#include "data/effect_defs.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using testenv::cBytes;

// The declared members of a version written as element widths ("4x5" for an
// array), then "|" and the number of strings.
std::string Layout(cRecord& record, uint32_t nVersion)
{
    // Declare returns the members the record stores at nVersion. Each becomes its byte width, with
    // "x" and the element count for arrays, and the string count follows "|". For example,
    // cEdCharaEffect gives "4,4x5|1".
    cFields fields = record.Declare(nVersion);
    std::string s;
    for (const RECORDFIELD& f : fields.m_vecField) {
        if (!s.empty()) s += ",";
        s += std::to_string(f.cbSize);
        if (f.nCount != 1) s += "x" + std::to_string(f.nCount);
    }
    return s + "|" + std::to_string(fields.m_vecString.size());
}

// The version the record-file layer would have read from a file's head.
[[gnu::noinline]] void SetFileVersion(int32_t nVersion)
{
    // Tests set the version here instead of reading a file header, since Load takes its layout
    // from g_nFileVersion.
    g_nFileVersion = nVersion;
}

// Reads one body as if it came from a file of the given version.
template <class T>
void LoadBody(T& record, int32_t nVersion, const cBytes& bytes)
{
    // The version must be set before Load, because Load picks its layout from it.
    SetFileVersion(nVersion);
    cRecordReader reader(bytes.Data());
    record.Load(reader);
    // A fatal failure here returns from this helper only; the calling test goes on with a record
    // that may be half read.
    ASSERT_FALSE(reader.Failed());
    // Leftover bytes mean the body holds more than the layout of that version reads.
    EXPECT_EQ(reader.Remaining(), 0u);
}

template <class T>
std::string SaveBody(T& record)
{
    // Only the body is written, without a leading version, so the result compares directly with
    // cBytes bodies.
    cRecordWriter writer;
    record.Save(writer);
    return writer.Data();
}

struct LayoutCase {
    const char* szClass;
    // A factory, so every case works on a fresh record of its class.
    std::function<std::unique_ptr<cRecord>()> make;
    uint32_t nVersion;
    const char* szLayout;
};

template <class T>
std::unique_ptr<cRecord> Make()
{
    // Returned as cRecord, so Layout can call Declare through the base.
    return std::make_unique<T>();
}

// Each gate at the last version without the member and the first with it.
const LayoutCase c_Layouts[] = {
    {"cEdAnimeFrame", Make<cEdAnimeFrame>, 0, "4,4,4|0"},
    {"cEdAnime", Make<cEdAnime>, 54, "|1"},
    {"cEdAnime", Make<cEdAnime>, 55, "2,1,2|1"},
    {"cEdAnimeSet", Make<cEdAnimeSet>, 118, "4,4|1"},
    {"cEdAnimeSet", Make<cEdAnimeSet>, 119, "4,4,4|1"},
    {"cEdBmpCharaExc", Make<cEdBmpCharaExc>, 151, "|2"},
    {"cEdBmpCharaExc", Make<cEdBmpCharaExc>, 152, "4|2"},
    {"cEdBmpCharaExc", Make<cEdBmpCharaExc>, 171, "4|2"},
    {"cEdBmpCharaExc", Make<cEdBmpCharaExc>, 172, "4,4,4|2"},
    {"cEdSwordType", Make<cEdSwordType>, 150, "|3"},
    {"cEdSwordType", Make<cEdSwordType>, 151, "4|3"},
    {"cEdSwordPart", Make<cEdSwordPart>, 137, "4,4,4,4,4,4,4,4|0"},
    {"cEdSwordPart", Make<cEdSwordPart>, 138, "4,4,4,4,4,4,4,4,4,4|0"},
    {"cEdEffect", Make<cEdEffect>, 150, "4,4,4|2"},
    {"cEdEffect", Make<cEdEffect>, 151, "4,4,4,4|2"},
    {"cEdEffectFrame", Make<cEdEffectFrame>, 0, "4,4|0"},
    {"cEdPicture", Make<cEdPicture>, 150, "|2"},
    {"cEdPicture", Make<cEdPicture>, 151, "4|2"},
    {"cEdSound", Make<cEdSound>, 150, "|2"},
    {"cEdSound", Make<cEdSound>, 844, "4|2"},
    {"cEdBgm", Make<cEdBgm>, 150, "|2"},
    {"cEdBgm", Make<cEdBgm>, 813, "4|2"},
    {"cEdBgm", Make<cEdBgm>, 814, "4,4|2"},
    {"cEdCharaEffect", Make<cEdCharaEffect>, 0, "4,4x5|1"},
    {"cEdScrEffect", Make<cEdScrEffect>, 844, "4,4x5|1"},
};

TEST(DatabaseRecords, DeclaredLayoutAtEachGate)
{
    for (const LayoutCase& c : c_Layouts) {
        std::unique_ptr<cRecord> record = c.make();
        // Failures print the class and version, since the table holds several entries per class.
        EXPECT_EQ(Layout(*record, c.nVersion), c.szLayout) << c.szClass << " at " << c.nVersion;
    }
}

TEST(DatabaseRecords, NewEntriesHoldTheirDefaults)
{
    // A new animation holds one frame of duration 1.
    cEdAnime anime;
    ASSERT_EQ(anime.m_vecFrame.size(), 1u);
    EXPECT_EQ(anime.m_vecFrame[0].m_nDuration, 1);
    EXPECT_EQ(anime.m_byOption2, 1);

    cEdSwordType sword;
    // A new sword type holds one step, flipped on X, with duration 1.
    ASSERT_EQ(sword.m_vecPart.size(), 1u);
    EXPECT_EQ(sword.m_vecPart[0].m_bFlipX, 1);
    EXPECT_EQ(sword.m_vecPart[0].m_nDuration, 1);

    cEdEffect effect;
    // A new effect is 32 by 32 with one frame.
    EXPECT_EQ(effect.m_nWidth, 32);
    EXPECT_EQ(effect.m_nHeight, 32);
    ASSERT_EQ(effect.m_vecFrame.size(), 1u);

    // A new character bitmap spans two cell blocks, and new music plays at 100.
    EXPECT_EQ(cEdBmpCharaExc().m_nCellBlocks, 2);
    EXPECT_EQ(cEdBgm().m_nVolume, 100);

    // The table defaults are not applied to a new effect.
    cEdCharaEffect chara;
    // A new character effect is kind 1 with all five parameters at 0.
    EXPECT_EQ(chara.m_nKind, 1);
    for (int32_t p : chara.m_anParam) EXPECT_EQ(p, 0);

    cEdAnimeSet set;
    // Reset fills the set with offsets 4 and 8 and the four basic animations.
    set.Reset();
    EXPECT_EQ(set.m_nCellOffsetA, 4);
    EXPECT_EQ(set.m_nCellOffsetB, 8);
    ASSERT_EQ(set.m_vecAnime.size(), 4u);
    EXPECT_EQ(set.m_vecAnime[0].m_strName, "立ち");
    EXPECT_EQ(set.m_vecAnime[1].m_strName, "立ち移動");
    EXPECT_EQ(set.m_vecAnime[2].m_strName, "飛行");
    EXPECT_EQ(set.m_vecAnime[3].m_strName, "飛行移動");
}

TEST(DatabaseRecords, BodiesWrittenForTheCurrentVersion)
{
    cEdBgm bgm;
    bgm.m_nTag = 7;
    bgm.m_strName = "bgm";
    bgm.m_strFile = "bgm\\a.ogg";
    // Music: two members (tag 7 and volume 100), then two strings.
    EXPECT_EQ(SaveBody(bgm), cBytes().I32(2).I32(7).I32(100).I32(2).Str("bgm").Str("bgm\\a.ogg").Data());

    cEdSound sound;
    sound.m_strName = "se";
    // Sound: one member, the tag, then the name and an empty file.
    EXPECT_EQ(SaveBody(sound), cBytes().I32(1).I32(0).I32(2).Str("se").Str("").Data());

    cEdScrEffect scr;
    scr.m_nKind = 3;
    scr.m_anParam[4] = -5;
    // Screen effect: kind 3, then five parameters with -5 last, then one empty string.
    EXPECT_EQ(SaveBody(scr), cBytes().I32(2).I32(3).I32(0).I32(0).I32(0).I32(0).I32(-5).I32(1).Str("").Data());

    cEdAnime anime;
    anime.m_vecFrame[0].m_nCell = 9;
    // Animation: three members, one empty name and a frame count of 1. The frame follows with
    // member count 3, cell 9, duration 1, a third member of 0 and no strings.
    EXPECT_EQ(SaveBody(anime), cBytes()
                                   .I32(3).I16(0).U8(1).I16(0).I32(1).Str("")
                                   .I32(1)
                                   .I32(3).I32(9).I32(1).I32(0).I32(0)
                                   .Data());
}

cBytes AnimeBody(const std::string& strName)
{
    // Version 120: options stored, no frames.
    return cBytes().I32(3).I16(0).U8(1).I16(0).I32(1).Str(strName).I32(0);
}

cBytes AnimeSetBody(int nSlots)
{
    // Three members 1, 2 and 3, the name "set", then nSlots animations in the form of AnimeBody.
    cBytes b;
    b.I32(3).I32(1).I32(2).I32(3).I32(1).Str("set").I32(nSlots);
    for (int i = 0; i < nSlots; ++i) {
        const std::string body = AnimeBody(std::string("s") + std::to_string(i)).Data();
        b.Raw(body.data(), body.size());
    }
    return b;
}

TEST(DatabaseRecords, AnimeSetsBefore128GetTheFourBasicSlots)
{
    // At 120, two stored slots are padded to four, with the basic animations in places 2 and 3.
    cEdAnimeSet two;
    LoadBody(two, 120, AnimeSetBody(2));
    ASSERT_EQ(two.m_vecAnime.size(), 4u);
    EXPECT_EQ(two.m_vecAnime[0].m_strName, "s0");
    EXPECT_EQ(two.m_vecAnime[1].m_strName, "s1");
    EXPECT_EQ(two.m_vecAnime[2].m_strName, "飛行");
    EXPECT_EQ(two.m_vecAnime[3].m_strName, "飛行移動");
    // The padding slots are blank animations of one frame.
    EXPECT_EQ(two.m_vecAnime[3].m_vecFrame.size(), 1u);
    // The third stored member lands in m_nCellOffsetC.
    EXPECT_EQ(two.m_nCellOffsetC, 3);

    cEdAnimeSet six;
    // At 127, six stored slots leave four: places 2 and 3 hold the basic animations, not s2 and
    // s3.
    LoadBody(six, 127, AnimeSetBody(6));
    ASSERT_EQ(six.m_vecAnime.size(), 4u);
    EXPECT_EQ(six.m_vecAnime[1].m_strName, "s1");
    EXPECT_EQ(six.m_vecAnime[2].m_strName, "飛行");
    EXPECT_EQ(six.m_vecAnime[3].m_strName, "飛行移動");
    // Slots read from the file have no frames; the list reader keeps none.
    EXPECT_TRUE(six.m_vecAnime[0].m_vecFrame.empty());
}

TEST(DatabaseRecords, AnimeSetsFrom128KeepTheirSlots)
{
    cEdAnimeSet set;
    // From 128, every stored slot is kept.
    LoadBody(set, 128, AnimeSetBody(6));
    ASSERT_EQ(set.m_vecAnime.size(), 6u);
    EXPECT_EQ(set.m_vecAnime[2].m_strName, "s2");
    EXPECT_EQ(set.m_vecAnime[5].m_strName, "s5");
}

TEST(DatabaseRecords, TagsOfFilesBefore153AreForgotten)
{
    struct TagCase {
        int32_t nVersion;
        int32_t nExpected;
    };
    // At 152 a stored tag of 5 becomes 0; at 153 it is kept.
    for (TagCase c : {TagCase{152, 0}, TagCase{153, 5}}) {
        cEdBgm bgm;
        bgm.m_nVolume = 40;
        // One member (the tag 5), then two strings. There is no volume, which versions from 814
        // store.
        LoadBody(bgm, c.nVersion, cBytes().I32(1).I32(5).I32(2).Str("n").Str("f"));
        EXPECT_EQ(bgm.m_nTag, c.nExpected) << c.nVersion;
        // The volume joined in 814 and keeps the entry's value.
        EXPECT_EQ(bgm.m_nVolume, 40);

        cEdPicture picture;
        LoadBody(picture, c.nVersion, cBytes().I32(1).I32(5).I32(2).Str("n").Str("f"));
        EXPECT_EQ(picture.m_nTag, c.nExpected) << c.nVersion;

        cEdSwordType sword;
        // A sword type body at the same versions: the tag, three strings, and no steps.
        LoadBody(sword, c.nVersion, cBytes().I32(1).I32(5).I32(3).Str("n").Str("a").Str("b").I32(0));
        EXPECT_EQ(sword.m_nTag, c.nExpected) << c.nVersion;
    }
}

TEST(DatabaseRecords, SwordPartsBefore138KeepTheirFlipDefaults)
{
    cBytes b;
    // A sword type at 137: no members, three strings, then one step.
    b.I32(0).I32(3).Str("sword").Str("a").Str("b").I32(1);
    // The step stores eight members: 3 and 4 are the offsets, 40 is the height and 2 is the
    // duration. The two members added at 138 are absent, so a new step's flip defaults remain.
    b.I32(8).I32(3).I32(4).I32(1).I32(10).I32(20).I32(30).I32(40).I32(2).I32(0);
    cEdSwordType sword;
    LoadBody(sword, 137, b);
    ASSERT_EQ(sword.m_vecPart.size(), 1u);
    const cEdSwordPart& part = sword.m_vecPart[0];
    EXPECT_EQ(part.m_nOffsetX, 3);
    EXPECT_EQ(part.m_nOffsetY, 4);
    // The X flip keeps the default of 1 from a new step; Y keeps 0.
    EXPECT_EQ(part.m_bFlipX, 1);
    EXPECT_EQ(part.m_bFlipY, 0);
    EXPECT_EQ(part.m_nAnchor, SWORDANCHOR_BACK);
    EXPECT_EQ(part.m_nHeight, 40);
    EXPECT_EQ(part.m_nDuration, 2);
}

TEST(DatabaseRecords, EmptyFrameListsStayEmpty)
{
    cEdEffect effect;
    // An effect with a frame count of 0.
    LoadBody(effect, 844, cBytes().I32(4).I32(0).I32(16).I32(16).I32(1).I32(2).Str("e").Str("f").I32(0));
    // Loading keeps zero frames instead of the one frame a new effect has.
    EXPECT_TRUE(effect.m_vecFrame.empty());
    EXPECT_EQ(effect.m_nWidth, 16);

    cEdAnime anime;
    // An animation with a frame count of 0; its third option, 3, is still read.
    LoadBody(anime, 844, cBytes().I32(3).I16(1).U8(2).I16(3).I32(1).Str("a").I32(0));
    EXPECT_TRUE(anime.m_vecFrame.empty());
    EXPECT_EQ(anime.m_wOption3, 3);
}

TEST(DatabaseRecords, AnimationsBefore55KeepTheirOptions)
{
    cEdAnime anime;
    anime.m_wOption1 = 11;
    // At 54 an animation stores no members, only the name and its frames: here one frame with cell
    // 5, duration 2 and a third member of 1.
    LoadBody(anime, 54, cBytes().I32(0).I32(1).Str("a").I32(1).I32(3).I32(5).I32(2).I32(1).I32(0));
    // Options set before loading survive, and option 2 keeps its default of 1.
    EXPECT_EQ(anime.m_wOption1, 11);
    EXPECT_EQ(anime.m_byOption2, 1);
    ASSERT_EQ(anime.m_vecFrame.size(), 1u);
    EXPECT_EQ(anime.m_vecFrame[0].m_nCell, 5);
    EXPECT_EQ(anime.m_vecFrame[0].m_bUninterruptible, 1);
}

TEST(DatabaseRecords, DamagedNestedCountsFailTheRead)
{
    // A negative count, a count beyond any file size, and a count of 3 with no frames after it
    // must each fail the reader.
    for (int32_t nCount : {-1, 0x7FFFFFFF, 3}) {
        cEdEffect effect;
        // Set before the reader is built, as in LoadBody, which cannot be used here because it
        // asserts success.
        SetFileVersion(844);
        cRecordReader reader(cBytes().I32(4).I32(0).I32(16).I32(16).I32(1).I32(2).Str("e").Str("f").I32(nCount).Data());
        effect.Load(reader);
        EXPECT_TRUE(reader.Failed()) << nCount;
    }
}

TEST(DatabaseRecords, LargeCellMultipleIsKeptInRange)
{
    struct CellCase {
        int32_t bLarge;
        int32_t nBlocks;
        int32_t nExpected;
    };
    // Without large cells the result is 1, whatever the blocks. With large cells the blocks are
    // held to 1..16, so 0 and -3 give 1 and 17 gives 16.
    const CellCase cases[] = {{0, 4, 1}, {1, 2, 2}, {1, 16, 16}, {1, 0, 1}, {1, -3, 1}, {1, 17, 16}};
    for (const CellCase& c : cases) {
        cEdBmpCharaExc pic;
        pic.m_bLargeCell = c.bLarge;
        pic.m_nCellBlocks = c.nBlocks;
        EXPECT_EQ(pic.GetCellBlocks(), c.nExpected) << c.bLarge << " " << c.nBlocks;
        // The cell size is 32 times the block count, so 16 blocks give 512.
        EXPECT_EQ(pic.GetCellSize(), c.nExpected * 32);
    }
}

TEST(DatabaseRecords, SwordSwingLengthIsCappedAfterEachPart)
{
    struct SwingCase {
        std::vector<int32_t> vecPart;
        int32_t nTotal;
    };
    // The running total is capped at 9999 after each step, with no lower bound. So 5, -20, 7 goes
    // -15 then -8; 9995 plus 10 is capped at 9999, then -5 gives 9994; no steps give 0.
    const SwingCase cases[] = {
        {{5, -20, 7}, -8},
        {{9995, 10, -5}, 9994},
        {{9999, 1}, 9999},
        {{4000, 4000}, 8000},
        {{}, 0},
    };
    for (const SwingCase& c : cases) {
        cEdSwordType sword;
        // Cleared first, because a new sword type holds one step.
        sword.m_vecPart.clear();
        for (int32_t nDuration : c.vecPart) {
            sword.m_vecPart.emplace_back();
            sword.m_vecPart.back().m_nDuration = nDuration;
        }
        EXPECT_EQ(sword.GetTotalDuration(), c.nTotal) << ::testing::PrintToString(c.vecPart);
    }
}

}  // namespace
