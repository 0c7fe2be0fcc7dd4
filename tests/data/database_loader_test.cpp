// Loading the ten database files of a game folder.
#include "core/data_version.h"
#include "core/record_file.h"
#include "core/report_log.h"
#include "data/database.h"
#include "data/path_table.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

namespace {

using testenv::cBytes;

// Host names of the ten files, in the order the loader reads them.
const char* const c_Files[] = {
    "data/database/AnimeSet.dat", "data/database/Anime.dat",       "data/database/Bmp_CharaExc.dat",
    "data/database/SwordType.dat", "data/database/Effect.dat",     "data/database/CharaEffect.dat",
    "data/database/ScrEffect.dat", "data/database/Picture.dat",    "data/database/Sound.dat",
    "data/database/Bgm.dat",
};
// Indices into c_Files in the same order, so c_Files[F_SOUND] is the sound file.
enum { F_ANIMESET, F_ANIME, F_BMP, F_SWORD, F_EFFECT, F_CHARAEFFECT, F_SCREFFECT, F_PICTURE, F_SOUND, F_BGM };

// Every database file starts with the data version and then the number of entries.
cBytes DbHeader(int32_t nVersion, int32_t nCount)
{
    return cBytes().I32(nVersion).I32(nCount);
}

// b is taken by value, so callers must assign the result back, as in pics = Append(pics, ...).
cBytes Append(cBytes b, const cBytes& more)
{
    b.Raw(more.Data().data(), more.Data().size());
    return b;
}

// A picture, sound or music body of version 844.
cBytes NamedBody(const std::string& strName, const std::string& strFile)
{
    // Like the other bodies here, it stores the count of fixed members (1, the tag 0), then the
    // count of strings (2), then the strings.
    return cBytes().I32(1).I32(0).I32(2).Str(strName).Str(strFile);
}

cBytes BgmBody(int32_t nVolume, const std::string& strName)
{
    // Two members, tag 0 and the volume, come before the name and the file.
    return cBytes().I32(2).I32(0).I32(nVolume).I32(2).Str(strName).Str("bgm\\x.mid");
}

// A sword type of version 844 with nParts steps, each of ten numbers and no
// strings.
cBytes SwordBody(int nParts)
{
    // One member (the tag), three strings, then the step count. Each step writes its member count
    // 10, ten values chosen so that offset X is 4k+1, anchor k, source X 32k, width 16+k and
    // duration 1+k, and a string count of 0.
    cBytes b = cBytes().I32(1).I32(0).I32(3).Str("s").Str("a").Str("b").I32(nParts);
    for (int k = 0; k < nParts; ++k) {
        b.I32(10).I32(4 * k + 1).I32(-2).I32(1).I32(0).I32(k);
        b.I32(32 * k).I32(0).I32(16 + k).I32(8).I32(1 + k).I32(0);
    }
    return b;
}

cBytes EffectDefBody(int32_t nKind)
{
    // Two members, the kind and an array of five parameters 1 to 5, then one string.
    return cBytes().I32(2).I32(nKind).I32(1).I32(2).I32(3).I32(4).I32(5).I32(1).Str("fx");
}

template <class T>
std::string SaveList(std::vector<T>& vec)
{
    cRecordWriter writer;
    // The version leads, as in a real file. The byte comparisons with DbHeader(844, ...) hold only
    // while DATA_VERSION_CURRENT is 844.
    writer.WriteInt32(DATA_VERSION_CURRENT);
    SaveRecordList(writer, vec);
    return writer.Data();
}

class DatabaseLoader : public ::testing::Test {
protected:
    // Gives each of the ten files a valid header with no entries, so LoadFiles succeeds until a
    // test overwrites one file. FailuresAreReportedByKind calls SetUp again to restore that state.
    void SetUp() override
    {
        ASSERT_EQ(CreateReportLog("Report_Game.txt"), 1);
        for (const char* szFile : c_Files) m_Dir.WriteFile(szFile, DbHeader(844, 0).Data());
    }
    void Write(int nFile, const cBytes& bytes) { m_Dir.WriteFile(c_Files[nFile], bytes.Data()); }

    testenv::cTempDir m_Dir;
    // Holds the message boxes (m_vecBoxes) and the close count (m_nCloses) that tests check after
    // LoadFiles.
    testenv::cFakeWindow m_Window;
    // Built fresh for each test before SetUp runs, so it starts with the constructor's defaults.
    cEdDatabase m_Db;
};

TEST_F(DatabaseLoader, DefaultsHoldTheBlankEntries)
{
    // Without LoadFiles, the set list holds one entry with four animations and the anime list
    // holds two named entries.
    ASSERT_EQ(m_Db.m_vecAnimeSet.size(), 1u);
    EXPECT_EQ(m_Db.m_vecAnimeSet[0].m_vecAnime.size(), 4u);
    EXPECT_EQ(m_Db.m_vecAnimeSet[0].m_strName, "");
    ASSERT_EQ(m_Db.m_vecAnime.size(), 2u);
    EXPECT_EQ(m_Db.m_vecAnime[0].m_strName, "なし");
    EXPECT_EQ(m_Db.m_vecAnime[1].m_strName, "アクションA");
    EXPECT_EQ(m_Db.m_vecSwordType.size(), 1u);
    // The remaining seven lists start with two entries each.
    for (size_t n : {m_Db.m_vecBmpCharaExc.size(), m_Db.m_vecEffect.size(), m_Db.m_vecCharaEffect.size(),
                     m_Db.m_vecScrEffect.size(), m_Db.m_vecPicture.size(), m_Db.m_vecSound.size(),
                     m_Db.m_vecBgm.size()})
        EXPECT_EQ(n, 2u);
    // The two work lists start empty.
    EXPECT_TRUE(m_Db.m_vecCharaEffectWork.empty());
    EXPECT_TRUE(m_Db.m_vecScrEffectWork.empty());
}

TEST_F(DatabaseLoader, DefaultFilesReadBackByteForByte)
{
    // A second database whose default lists are saved as the ten files.
    cEdDatabase def;
    const std::string files[] = {SaveList(def.m_vecAnimeSet),    SaveList(def.m_vecAnime),
                                 SaveList(def.m_vecBmpCharaExc), SaveList(def.m_vecSwordType),
                                 SaveList(def.m_vecEffect),      SaveList(def.m_vecCharaEffect),
                                 SaveList(def.m_vecScrEffect),   SaveList(def.m_vecPicture),
                                 SaveList(def.m_vecSound),       SaveList(def.m_vecBgm)};
    // Three of the files spelled out byte by byte.
    cBytes anime = DbHeader(844, 2);
    // Each anime: three members, one name, then one frame whose three members are 0, 1, 0 with no
    // strings.
    for (const char* szName : {"なし", "アクションA"})
        anime.I32(3).I16(0).U8(1).I16(0).I32(1).Str(szName).I32(1).I32(3).I32(0).I32(1).I32(0).I32(0);
    EXPECT_EQ(files[F_ANIME], anime.Data());
    cBytes set = DbHeader(844, 1);
    // The set: members 4, 8 and 0, an empty name, then four animation slots in the same form as
    // above.
    set.I32(3).I32(4).I32(8).I32(0).I32(1).Str("").I32(4);
    for (const char* szName : {"立ち", "立ち移動", "飛行", "飛行移動"})
        set.I32(3).I16(0).U8(1).I16(0).I32(1).Str(szName).I32(1).I32(3).I32(0).I32(1).I32(0).I32(0);
    EXPECT_EQ(files[F_ANIMESET], set.Data());
    cBytes bgm = DbHeader(844, 2);
    // Two music entries, each with tag 0, volume 100 and an empty name and file.
    for (int i = 0; i < 2; ++i) bgm.I32(2).I32(0).I32(100).I32(2).Str("").Str("");
    EXPECT_EQ(files[F_BGM], bgm.Data());

    for (int i = 0; i < 10; ++i) m_Dir.WriteFile(c_Files[i], files[i]);
    // Loading the saved defaults and saving them again must give the same bytes.
    ASSERT_EQ(m_Db.LoadFiles(), 1);
    const std::string again[] = {SaveList(m_Db.m_vecAnimeSet),    SaveList(m_Db.m_vecAnime),
                                 SaveList(m_Db.m_vecBmpCharaExc), SaveList(m_Db.m_vecSwordType),
                                 SaveList(m_Db.m_vecEffect),      SaveList(m_Db.m_vecCharaEffect),
                                 SaveList(m_Db.m_vecScrEffect),   SaveList(m_Db.m_vecPicture),
                                 SaveList(m_Db.m_vecSound),       SaveList(m_Db.m_vecBgm)};
    for (int i = 0; i < 10; ++i) {
        // Entry 0 of the effect lists does nothing after loading.
        if (i == F_CHARAEFFECT || i == F_SCREFFECT) continue;
        EXPECT_EQ(again[i], files[i]) << c_Files[i];
    }
    // A good load shows no message box.
    EXPECT_TRUE(m_Window.m_vecBoxes.empty());
}

TEST_F(DatabaseLoader, MissingFileStopsTheLoadAndNamesIt)
{
    cBytes pics = DbHeader(844, 3);
    // The bitmap file gets three entries and is read before the picture file.
    for (int i = 0; i < 3; ++i) pics = Append(pics, NamedBody("p", "f"));
    Write(F_BMP, pics);
    // Picture.dat is removed so its read fails. Bgm.dat gets one entry, which must never be read.
    std::filesystem::remove(c_Files[F_PICTURE]);
    Write(F_BGM, Append(DbHeader(844, 1), BgmBody(50, "never")));

    // 0 means failure. The single box spells the path with backslashes, although c_Files uses
    // slashes.
    EXPECT_EQ(m_Db.LoadFiles(), 0);
    ASSERT_EQ(m_Window.m_vecBoxes.size(), 1u);
    EXPECT_EQ(m_Window.m_vecBoxes[0], "エラー|data\\database\\Picture.dat の読み込みに失敗しました！");
    // The lists before it were read; the ones after keep their content.
    EXPECT_EQ(m_Db.m_vecBmpCharaExc.size(), 3u);
    // The screen effect file is read before Picture.dat, with zero entries, and is left empty. The
    // one-entry padding seen after a successful load has not happened.
    EXPECT_TRUE(m_Db.m_vecScrEffect.empty());
    // Bgm.dat comes after the failure, so its two default entries remain and the entry written
    // above never arrives.
    EXPECT_EQ(m_Db.m_vecBgm.size(), 2u);
    EXPECT_EQ(m_Db.m_vecBgm[0].m_strName, "");
}

TEST_F(DatabaseLoader, FailuresAreReportedByKind)
{
    struct FailCase {
        const char* szWhat;
        int nFile;
        cBytes bytes;
        const char* szBox;
    };
    // Version 845 is one above 844 and adds a second line that refuses newer files. The other
    // cases fail with the first line only: two entries but a cut body, counts of 0x7FFFFFFF and
    // -1, and a file that stops after the version.
    const FailCase cases[] = {
        {"newer", F_SOUND, DbHeader(845, 0), "エラー|data\\database\\Sound.dat の読み込みに失敗しました！\nソフトより上位のバージョンのファイルは使用できません。"},
        {"truncated body", F_SOUND, DbHeader(844, 2).I32(1).I32(0), "エラー|data\\database\\Sound.dat の読み込みに失敗しました！"},
        {"impossible count", F_ANIME, DbHeader(844, 0x7FFFFFFF), "エラー|data\\database\\Anime.dat の読み込みに失敗しました！"},
        {"negative count", F_EFFECT, DbHeader(844, -1), "エラー|data\\database\\Effect.dat の読み込みに失敗しました！"},
        {"no count", F_BGM, cBytes().I32(844), "エラー|data\\database\\Bgm.dat の読み込みに失敗しました！"},
    };
    for (const FailCase& c : cases) {
        // Each case restores all ten files first, so only the one written next is bad.
        SetUp();
        // Boxes from earlier cases are cleared, so each case sees exactly its own.
        m_Window.m_vecBoxes.clear();
        Write(c.nFile, c.bytes);
        EXPECT_EQ(m_Db.LoadFiles(), 0) << c.szWhat;
        ASSERT_EQ(m_Window.m_vecBoxes.size(), 1u) << c.szWhat;
        EXPECT_EQ(m_Window.m_vecBoxes[0], c.szBox) << c.szWhat;
    }
}

TEST_F(DatabaseLoader, EmptyListsStillHoldEntryZero)
{
    // After SetUp, all ten files hold zero entries.
    ASSERT_EQ(m_Db.LoadFiles(), 1);
    // Every list is padded to exactly one entry; the anime list, two entries by default, drops to
    // one.
    EXPECT_EQ(m_Db.m_vecAnimeSet.size(), 1u);
    EXPECT_EQ(m_Db.m_vecAnime.size(), 1u);
    EXPECT_EQ(m_Db.m_vecBmpCharaExc.size(), 1u);
    ASSERT_EQ(m_Db.m_vecSwordType.size(), 1u);
    // The padded sword type keeps one step.
    EXPECT_EQ(m_Db.m_vecSwordType[0].m_vecPart.size(), 1u);
    EXPECT_EQ(m_Db.m_vecEffect.size(), 1u);
    ASSERT_EQ(m_Db.m_vecCharaEffect.size(), 1u);
    EXPECT_EQ(m_Db.m_vecCharaEffect[0].m_nKind, 0);
    ASSERT_EQ(m_Db.m_vecScrEffect.size(), 1u);
    EXPECT_EQ(m_Db.m_vecScrEffect[0].m_nKind, 0);
    EXPECT_EQ(m_Db.m_vecPicture.size(), 1u);
    EXPECT_EQ(m_Db.m_vecSound.size(), 1u);
    ASSERT_EQ(m_Db.m_vecBgm.size(), 1u);
    // The padded music entry has volume 100.
    EXPECT_EQ(m_Db.m_vecBgm[0].m_nVolume, 100);
}

TEST_F(DatabaseLoader, SwordTypesKeepTheStepsTheirFileHoldsNoneIncluded)
{
    // Zero, one and two steps, in that order, one sword type each.
    const size_t c_anParts[] = {0, 1, 2};
    cBytes file = DbHeader(844, static_cast<int32_t>(std::size(c_anParts)));
    for (size_t n : c_anParts) file = Append(file, SwordBody(static_cast<int>(n)));
    Write(F_SWORD, file);
    ASSERT_EQ(m_Db.LoadFiles(), 1);
    ASSERT_EQ(m_Db.m_vecSwordType.size(), std::size(c_anParts));
    for (size_t i = 0; i < std::size(c_anParts); ++i) {
        const std::vector<cEdSwordPart>& parts = m_Db.m_vecSwordType[i].m_vecPart;
        // A type stored with zero steps loads with zero, unlike the single step a padded entry
        // gets.
        ASSERT_EQ(parts.size(), c_anParts[i]) << "sword type " << i;
        for (size_t k = 0; k < parts.size(); ++k) {
            const int n = static_cast<int>(k);
            EXPECT_EQ(parts[k].m_nOffsetX, 4 * n + 1);
            EXPECT_EQ(parts[k].m_nAnchor, n);
            EXPECT_EQ(parts[k].m_nSrcX, 32 * n);
            EXPECT_EQ(parts[k].m_nWidth, 16 + n);
            EXPECT_EQ(parts[k].m_nDuration, 1 + n);
        }
    }
    EXPECT_EQ(SaveList(m_Db.m_vecSwordType), file.Data()) << "a type without steps is written without steps";
    EXPECT_TRUE(m_Window.m_vecBoxes.empty());
    // A good read may cause neither a box nor a window close.
    EXPECT_EQ(m_Window.m_nCloses, 0);
}

TEST_F(DatabaseLoader, EntryZeroOfTheEffectListsDoesNothing)
{
    // Two character effects of kind 4 and one screen effect of kind 13.
    Write(F_CHARAEFFECT, Append(Append(DbHeader(844, 2), EffectDefBody(4)), EffectDefBody(4)));
    Write(F_SCREFFECT, Append(DbHeader(844, 1), EffectDefBody(13)));
    ASSERT_EQ(m_Db.LoadFiles(), 1);
    // Loading sets entry 0's kind to 0 but keeps its parameters, so the fifth stays 5.
    EXPECT_EQ(m_Db.m_vecCharaEffect[0].m_nKind, 0);
    EXPECT_EQ(m_Db.m_vecCharaEffect[0].m_anParam[4], 5);
    // Later entries keep the kind they were stored with.
    EXPECT_EQ(m_Db.m_vecCharaEffect[1].m_nKind, 4);
    EXPECT_EQ(m_Db.m_vecScrEffect[0].m_nKind, 0);
}

TEST_F(DatabaseLoader, OldSwordFilesHoldAtMost128Swords)
{
    struct SwordCase {
        int32_t nVersion;
        int nStored;
        size_t nLoaded;
    };
    // At 827, 200 stored sword types load as 128. At 828 all 200 load, and 100 under the limit
    // stay 100. The same m_Db is loaded three times.
    for (SwordCase c : {SwordCase{827, 200, 128}, SwordCase{828, 200, 200}, SwordCase{827, 100, 100}}) {
        cBytes b = DbHeader(c.nVersion, c.nStored);
        for (int i = 0; i < c.nStored; ++i) b = Append(b, SwordBody(0));
        Write(F_SWORD, b);
        ASSERT_EQ(m_Db.LoadFiles(), 1);
        EXPECT_EQ(m_Db.m_vecSwordType.size(), c.nLoaded) << c.nVersion << " " << c.nStored;
    }
}

TEST_F(DatabaseLoader, CarriageReturnsAreStripped)
{
    // Both strings carry a carriage return.
    Write(F_PICTURE, Append(DbHeader(844, 1), NamedBody("a\r\nb", "bmp\\p\r.bmp")));
    ASSERT_EQ(m_Db.LoadFiles(), 1);
    // Only the \r goes; the \n stays.
    EXPECT_EQ(m_Db.m_vecPicture[0].m_strName, "a\nb");
    EXPECT_EQ(m_Db.m_vecPicture[0].m_strFile, "bmp\\p.bmp");
}

TEST_F(DatabaseLoader, EntriesThatExistKeepWhatAnOldFileLacks)
{
    // Bgm.dat of version 813 stores no volume.
    cBytes old = DbHeader(813, 3);
    // Each old entry: one member, tag 9, then two strings.
    for (int i = 0; i < 3; ++i) old = Append(old, cBytes().I32(1).I32(9).I32(2).Str("m").Str("f"));
    Write(F_BGM, old);
    // Set before the load, to show that an existing entry whose volume the file does not store
    // keeps its value.
    m_Db.m_vecBgm[1].m_nVolume = 40;
    ASSERT_EQ(m_Db.LoadFiles(), 1);
    ASSERT_EQ(m_Db.m_vecBgm.size(), 3u);
    // Entry 0 keeps its default of 100, and entry 1 keeps the 40 set above.
    EXPECT_EQ(m_Db.m_vecBgm[0].m_nVolume, 100);
    EXPECT_EQ(m_Db.m_vecBgm[1].m_nVolume, 40);
    // An appended entry plays at full volume.
    EXPECT_EQ(m_Db.m_vecBgm[2].m_nVolume, 100);
    // The tag, which 813 does store, is still read into the appended entry.
    EXPECT_EQ(m_Db.m_vecBgm[2].m_nTag, 9);
}

}  // namespace
