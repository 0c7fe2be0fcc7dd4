/*
 * Writes, reads and names replay files. WriteReplay puts the stage, this log and the play record
 * of the attempt's start into one record file, in that order. ReadReplay reads them back in the
 * same order into local objects. Only when the file closes without error, the stage has a player
 * character and the streams match does it move them into the caller's stage, settings, this log
 * and record. MakeReplayPathStr builds a dated name and numbers it while the given test reports it
 * taken; MakeReplayPath supplies the clock, g_PlayRecord's course and GamePathExists.
 */
#include "data/replay_file.h"

#include "core/data_version.h"
#include "core/format.h"
#include "core/path_util.h"
#include "core/record_file.h"
#include "core/report_log.h"
#include "data/load_failure.h"
#include "data/play_record.h"
#include "data/replay_log.h"
#include "data/stage_data.h"
#include "data/stage_file_name.h"

#include <cstring>
#include <memory>

namespace {

// Numbers tried after the plain name; past the usual 999 the numbering goes
// on, so an existing replay is never offered for overwriting.
constexpr int REPLAY_NUMBER_LAST = 99999;

}  // namespace

int cReplayLog::WriteReplay(const char* szPath, cEdStage& stage, cEdStage& settings, cPlayRecord& startRecord)
{
    // A null file ends the write with 0 before anything is written.
    std::unique_ptr<cRecordFileOut> pFile = CreateRecordFile(szPath);
    if (!pFile) return 0;
    // The order here is the order ReadReplay reads in: stage, log, record.
    stage.SaveForReplay(pFile->writer, settings);
    Save(pFile->writer);
    startRecord.Save(pFile->writer);
    // The result is whatever closing reports.
    return CloseRecordFile(std::move(pFile));
}

int cReplayLog::ReadReplay(const char* szPath, cEdStage& stage, cEdStage& settings, cPlayRecord& record)
{
    const std::string strPath = szPath ? szPath : "";
    std::unique_ptr<cRecordReader> pFile = OpenRecordFile(strPath.c_str());
    if (!pFile) {
        ReportLoadFailure(strPath);
        return 0;
    }
    // The version is read once after opening; the record is read only when it is at least
    // REPLAY_RECORD_VERSION.
    const uint32_t nVersion = static_cast<uint32_t>(g_nFileVersion);
    // Everything is read into local objects, so a failed read leaves the caller's objects as they
    // were.
    auto pStage = std::make_unique<cEdStage>();
    pStage->Load(*pFile);
    cReplayLog log;
    if (!pFile->Failed()) log.Load(*pFile);
    // The copy starts as the caller's record, so a file without a record hands the record back
    // unchanged.
    cPlayRecord loadedRecord = record;
    if (!pFile->Failed() && nVersion >= REPLAY_RECORD_VERSION) loadedRecord.Load(*pFile);

    const char* szReason = nullptr;
    // The checks are tried in order and only the first failing one is logged.
    if (!CloseRecordFile(std::move(pFile)))
        szReason = "破損しています";
    else if (!pStage->HasPlayerChara())
        szReason = "主人公が配置されていません";
    else if (!log.StreamsMatch())
        szReason = "入力記録が壊れています";
    if (szReason) {
        WriteReportLog("リプレイ %s : %s", strPath.c_str(), szReason);
        ReportLoadFailure(strPath);
        return 0;
    }

    // The caller's objects change only here, after every check has passed.
    pStage->m_strFileName = strPath;
    pStage->m_bLoaded = 1;
    stage = std::move(*pStage);
    settings.CopySettingsFrom(stage);
    settings.ClearDefinitions();
    CopyFrom(log);
    // CopyFrom does not carry the playback position, so playback is set back to the first frame.
    RewindPlayback();
    record = std::move(loadedRecord);
    return 1;
}

int MakeReplayPathStr(std::string& strOut, const char* szStage, int bCourse, int nCourseA, int nCourseB,
                      const SYSTEMTIME& stNow, ReplayNameTaken pfnTaken)
{
    std::string strExt;
    // The extension carries the current data version, for example "rpl4_844".
    Format(strExt, "rpl4_%d", DATA_VERSION_CURRENT);
    strOut.clear();
    // A null or empty stage leaves the name empty, and only the absolute-path step runs.
    if (szStage && *szStage) {
        std::string strName = szStage;
        StripDirectoryStr(strName);
        AppendStageSuffix(strName, bCourse, nCourseA, nCourseB);
        Format(strOut, "user_data\\rpl4\\%s", strName.c_str());
        RemoveExtensionStr(strOut);
        std::string strDated;
        Format(strDated, "%s__%04d__%02d_%02d__%02d_%02d.", strOut.c_str(), stNow.wYear, stNow.wMonth, stNow.wDay,
               stNow.wHour, stNow.wMinute);
        // The dated name ends in a dot, and the replay extension is put after it.
        ChangeExtensionStr(strOut, strDated, strExt.c_str());
        if (pfnTaken && pfnTaken(strOut.c_str())) {
            const std::string strPlain = strOut;
            // Numbering starts at 2 and stops at the first free name; if every number up to 99999
            // is taken, the name numbered 99999 is kept.
            for (int n = 2; n <= REPLAY_NUMBER_LAST; ++n) {
                MakeNumberedNameStr(strOut, strPlain, n);
                if (!pfnTaken(strOut.c_str())) break;
            }
        }
    }
    MakeAbsolutePathStr(strOut);
    return 1;
}

int MakeReplayPath(char* szOut, const char* szStage)
{
    SYSTEMTIME stNow{};
    GetLocalTime(&stNow);
    std::string strPath;
    MakeReplayPathStr(strPath, szStage, g_PlayRecord.m_bCourse, g_PlayRecord.m_nCourseA, g_PlayRecord.m_nCourseB, stNow,
                      &GamePathExists);
    // A null buffer only discards the name; otherwise the name is cut to MAX_PATH - 1 bytes and
    // terminated.
    if (szOut) {
        const size_t n = std::min(strPath.size(), static_cast<size_t>(MAX_PATH - 1));
        std::memcpy(szOut, strPath.data(), n);
        szOut[n] = '\0';
    }
    return 1;
}
