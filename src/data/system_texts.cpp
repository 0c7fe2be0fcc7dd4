/*
 * Default texts of a new system record, laid out by the SystemText indexes, and the left edge of a
 * centred block of those texts, measured at 16 pixels per Shift-JIS character.
 */
#include "data/system_texts.h"

#include "core/checked_access.h"
#include "core/sjis.h"
#include "data/system_record.h"

#include <algorithm>

const char* const g_DefaultSystemTexts[29] = {
    "ワールド",
    "ステージ",
    "スコア",
    "ハイスコア",
    "トータルスコア",
    "スコア",
    "残り時間",
    "クリア時間",
    "残りHP",
    "残りSP",
    "ステージに挑む",
    "やっぱりやめる",
    "セーブする",
    "やっぱりやめる",
    "オートセーブＯＮ",
    "オートセーブＯＦＦ",
    "保存先が不明です！一度は「セーブ」して下さい！",
    "タイトルへ戻る",
    "やっぱりやめる",
    "しゅうりょう",
    "つづける",
    "リトライ",
    "マップへ戻る",
    "リトライ",
    "マップへ戻る",
    "Vキーでジャンルの切り替え",
    "スペースキーでタイトルへ戻る",
    "スペースキーで終了",
    "F3キーでランキングへ登録",
};

int32_t GetTextBlockLeft(int32_t nCenterX, int32_t nFirst, int32_t nCount, int32_t bCursor)
{
    int32_t nWidest = 0;
    for (int32_t i = 0; i < nCount; ++i)
        nWidest = std::max(nWidest, CountSjisChars(CheckedAt(g_System.m_vecText, nFirst + i).c_str()));
    // A widest text of 6 characters with a cursor, centred at x 320, starts at 320 - (1 + 6) * 16
    // / 2 = 264.
    return nCenterX - ((bCursor ? 1 : 0) + nWidest) * 16 / 2;
}
