#include "data/stage_loader.h"

#include "core/data_version.h"
#include "core/main_window_link.h"
#include "core/path_util.h"
#include "core/record_file.h"
#include "core/report_log.h"
#include "core/thread.h"
#include "core/timing.h"
#include "data/path_table.h"
#include "data/stage_file.h"
#include "platform/win/thread.h"

#include <atomic>
#include <memory>

namespace {

// One load: the file, the stage it is read into, and the flags the two
// threads share.
struct cStageLoadJob {
    std::string strPath;
    cEdStage stage;
    std::atomic<bool> bCancel{false};
    std::atomic<int> bLoaded{0};
    std::atomic<int> bCancelled{0};
    // Why the file could not be read; written by the loading thread before
    // it ends.
    std::string strProblem;
};

std::atomic<STAGELOADHOOK> s_pfnStartHook{nullptr};

// One load at a time: a message served while a load waits must not start
// another on the same thread object.
std::atomic<bool> s_bLoading{false};

class cLoadingFlag {
public:
    cLoadingFlag() : m_bOwner(!s_bLoading.exchange(true)) {}
    ~cLoadingFlag()
    {
        if (m_bOwner) s_bLoading = false;
    }
    cLoadingFlag(const cLoadingFlag&) = delete;
    cLoadingFlag& operator=(const cLoadingFlag&) = delete;
    bool Owner() const { return m_bOwner; }

private:
    bool m_bOwner;
};

// Serves the calling thread's messages until the loading thread ends. 0 when
// WM_QUIT came first: the load is stopped and the quit posted again.
int ServeMessagesWhileLoading(cStageLoadJob& job)
{
    const std::shared_ptr<platform::Thread> thread = thLoadStage.m_hThread.Get();
    while (thread && !thread->HasEnded()) {
        MSG msg;
        if (!PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) {
            Sleep(1);
            continue;
        }
        if (msg.message == WM_QUIT) {
            WriteDebugLog("msg.message == WM_QUIT");
            job.bCancel = true;
            thLoadStage.Exit();
            // The quit belongs to the loop that runs this thread.
            PostQuitMessage(static_cast<int>(msg.wParam));
            return 0;
        }
        DispatchMessageA(&msg);
    }
    return 1;
}

void ReportUnreadable(const std::string& strPath, const std::string& strProblem)
{
    if (!strProblem.empty()) WriteReportLog("LoadStage : %s : %s", strPath.c_str(), strProblem.c_str());
    WriteReportLogBox("ステージファイル %s の読み込みに失敗しました！", strPath.c_str());
}

}  // namespace

void SetStageLoadStartHook(STAGELOADHOOK pfnHook) { s_pfnStartHook = pfnHook; }

int ResolveStagePath(std::string& strPath, const char* szName, int bResolveName)
{
    const std::string strName = szName ? szName : "";
    if (bResolveName == 0) {
        strPath = strName;
        return 1;
    }
    return FindLastNumberedFileStr(strPath, strName, g_ExtTable[EXT_STG4].c_str());
}

unsigned LoadStageThreadProc(void* pArg)
{
    std::unique_ptr<std::shared_ptr<cStageLoadJob>> pOwned(static_cast<std::shared_ptr<cStageLoadJob>*>(pArg));
    const std::shared_ptr<cStageLoadJob> job = *pOwned;
    // Stopped by the caller, or asked to quit like every worker thread.
    const cReadCancel cancelled = [&job] {
        MSG msg;
        return job->bCancel.load() || PeekMessageA(&msg, 0, WM_QUIT, WM_QUIT, PM_NOREMOVE) != 0;
    };
    if (STAGELOADHOOK pfnHook = s_pfnStartHook.load()) pfnHook(cancelled);
    std::unique_ptr<cRecordReader> pFile = OpenRecordFile(job->strPath.c_str());
    if (!pFile) {
        job->strProblem = DescribeUnreadableRecordFile(job->strPath.c_str(), nullptr);
        return 0;
    }
    job->stage.Read(*pFile, &cancelled);
    const bool bCancelled = cancelled();
    if (pFile->Failed()) job->strProblem = DescribeUnreadableRecordFile(job->strPath.c_str(), pFile.get());
    if (CloseRecordFile(std::move(pFile)) && !bCancelled) job->bLoaded = 1;
    job->bCancelled = bCancelled ? 1 : 0;
    return static_cast<unsigned>(job->bLoaded.load());
}

int LoadStage(const char* szName, int bResolveName, cEdStage* pStageInfo, cEdChara* pPlayerChara)
{
    cLoadingFlag loading;
    if (!loading.Owner()) {
        WriteReportLog("LoadStage : %s は読み込み中のため開きません", szName ? szName : "");
        return 0;
    }
    std::string strPath;
    if (!ResolveStagePath(strPath, szName, bResolveName)) return 0;
    MakeRelativePathStr(strPath);
    if (!CheckStageFile(strPath.c_str())) return 0;

    auto job = std::make_shared<cStageLoadJob>();
    job->strPath = strPath;
    job->stage.m_strFileName = strPath;
    job->stage.m_bResolveName = bResolveName;
    auto pArg = std::make_unique<std::shared_ptr<cStageLoadJob>>(job);
    if (!thLoadStage.Start(LoadStageThreadProc, pArg.get())) {
        ReportUnreadable(strPath, "no thread could be started to read it");
        return 0;
    }
    // The thread owns its argument from now on.
    pArg.release();
    if (!ServeMessagesWhileLoading(*job)) return 0;
    thLoadStage.Exit();

    if (!job->bLoaded) {
        // A load stopped by a quit request tells nobody: the program is closing.
        if (!job->bCancelled) ReportUnreadable(strPath, job->strProblem);
        return 0;
    }
    cEdStage& stage = job->stage;
    const int nPlayer = stage.FindPlayerChara();
    if (nPlayer < 0) {
        WriteReportLogBox("主人公が配置されていないのでプレイできません！");
        PostMainWindowFailureClose();
        return 0;
    }
    stage.m_bLoaded = 1;
    if (pStageInfo) {
        pStageInfo->CopySettingsFrom(stage);
        pStageInfo->ClearDefinitions();
    }
    if (pPlayerChara) *pPlayerChara = stage.m_vecChara[static_cast<size_t>(nPlayer)];
    g_Stage = std::move(stage);
    return 1;
}
