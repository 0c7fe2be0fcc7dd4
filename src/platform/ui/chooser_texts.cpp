/*
 * Holds the chooser's words twice, one Japanese table and one English table, each filled in the
 * order ChooserTexts declares its fields.
 */
#include "platform/ui/chooser_texts.h"

namespace platform::ui {
namespace {

const ChooserTexts s_Japanese{
    u8"場所:",
    u8"上へ",
    u8"ファイル名:",
    u8"ファイルの種類:",
    u8"開く",
    u8"保存",
    u8"キャンセル",
    u8"\nファイルが見つかりません。\nファイル名を確認してください。",
    u8" は既に存在します。\n上書きしますか？",
    u8"\nフォルダが見つかりません。",
};

const ChooserTexts s_English{
    "Location:",
    "Up",
    "File name:",
    "Files of type:",
    "Open",
    "Save",
    "Cancel",
    "\nFile not found.\nCheck the file name.",
    " already exists.\nDo you want to replace it?",
    "\nFolder not found.",
};

}  // namespace

const ChooserTexts& ChooserTextsOf(BoxLanguage language)
{
    // Any value other than English, including one not listed, gets the Japanese table.
    return language == BoxLanguage::English ? s_English : s_Japanese;
}

}  // namespace platform::ui
