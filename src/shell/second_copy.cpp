#include "shell/second_copy.h"

#include "core/message_box.h"
#include "core/report_log.h"
#include "platform/win/message_box.h"
#include "platform/win/single_instance.h"

bool SettleSecondCopy(platform::SingleInstanceLock& lock)
{
    using platform::SingleInstanceLock;
    if (!lock.Usable()) {
        WriteReportLog("Single instance : the lock %s cannot be made; starting without it", lock.Path().c_str());
        return true;
    }
    if (lock.Owned()) return true;

    platform::BoxRequest request;
    request.text = u8"既に起動しています。\n実行中のプログラムを閉じて再起動しますか？\n\nWould you like to restart the game?";
    request.caption = u8"二重起動";
    request.buttons = platform::BoxButtons::YesNo;
    request.bUnseenIsNo = true;
    if (platform::ShowBox(request) != platform::BoxAnswer::Yes) return false;

    switch (lock.TakeOver(SECOND_COPY_GRACE_MS, SECOND_COPY_KILL_WAIT_MS)) {
    case SingleInstanceLock::TakeOverResult::Taken: return true;
    case SingleInstanceLock::TakeOverResult::NoOwner:
        WriteReportLog("Single instance : no running copy found; starting beside the lock's holder");
        return true;
    case SingleInstanceLock::TakeOverResult::Failed: break;
    }
    ShowMessageBox("プログラムの終了に失敗しました。", "二重起動", MB_OK);
    return false;
}
