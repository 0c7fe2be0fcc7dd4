/*
 * Decides what a starting copy does when another copy may hold the single-instance lock. A free or
 * unmakeable lock starts at once; otherwise a yes/no box asks, and only a yes leads to TakeOver.
 * ReportSecondCopy logs the outcome once the log exists, and EndSecondCopy gives the exit status
 * of a copy that stops.
 */
#include "shell/second_copy.h"

#include "core/report_log.h"
#include "platform/win/close_signal.h"
#include "platform/win/message_box.h"
#include "platform/win/single_instance.h"
#include "shell/game_language.h"

#include <cstdio>

SecondCopy SettleSecondCopy(platform::SingleInstanceLock& lock)
{
    using platform::SingleInstanceLock;
    if (!lock.Usable()) return SecondCopy::NoLock;
    if (lock.Owned()) return SecondCopy::Alone;

    platform::BoxRequest request;
    request.text = u8"既に起動しています。\n実行中のプログラムを閉じて再起動しますか？\n\nWould you like to restart the game?";
    request.caption = u8"二重起動";
    request.buttons = platform::BoxButtons::YesNo;
    request.bNeedsAPerson = true;
    // Its text speaks both languages; its buttons speak the game's.
    request.language = ReadGameLanguage().value_or(platform::GameBoxLanguage());
    const platform::BoxAnswer answer = platform::ShowBox(request);
    // No answer without a close signal means the box could not be shown, so nobody was asked; with
    // a close signal it counts as Quit.
    if (answer == platform::BoxAnswer::None && !platform::CloseSignalReceived()) return SecondCopy::Unasked;
    if (answer != platform::BoxAnswer::Yes) return SecondCopy::Quit;

    // The running copy gets SECOND_COPY_GRACE_MS to close before it is killed. Failed falls
    // through to a second box in the same language.
    switch (lock.TakeOver(SECOND_COPY_GRACE_MS, SECOND_COPY_KILL_WAIT_MS)) {
    case SingleInstanceLock::TakeOverResult::Taken: return SecondCopy::TookOver;
    case SingleInstanceLock::TakeOverResult::NoOwner: return SecondCopy::Beside;
    case SingleInstanceLock::TakeOverResult::Failed: break;
    }
    platform::BoxRequest failed;
    failed.text = u8"プログラムの終了に失敗しました。";
    failed.caption = u8"二重起動";
    failed.language = request.language;
    platform::ShowBox(failed);
    return SecondCopy::Quit;
}

void ReportSecondCopy(SecondCopy outcome, const platform::SingleInstanceLock& lock)
{
    if (outcome == SecondCopy::NoLock)
        WriteReportLog("Single instance : the lock %s cannot be made; starting without it", lock.Path().c_str());
    if (outcome == SecondCopy::Beside)
        WriteReportLog("Single instance : no running copy found; starting beside the lock's holder");
}

int EndSecondCopy(SecondCopy outcome)
{
    if (outcome != SecondCopy::Unasked) return 0;
    std::fputs("player: another copy is already running, and no question could be shown to ask whether to end it\n",
               stderr);
    return 1;
}
