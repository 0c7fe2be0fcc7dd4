/*
 * Copies, reads and writes commands, together with their optional move, shot and condition-list
 * parts and the flows nested inside them. The stored layout is the declared fields, then each
 * optional part behind a presence word, then the nested flows, then the integer parameters. The
 * condition-list part is read only from files of version 764 or later. Nested copying and reading
 * go through cCommandNesting, which can refuse when the nesting is too deep. Load upgrades
 * commands from files older than 844, removes test-play flows and checks the parameters; Save
 * checks them before writing.
 */
#include "data/command.h"

#include "core/data_version.h"
#include "data/command_nesting.h"
#include "data/command_upgrade.h"
#include "data/flow.h"

#include <boost/make_shared.hpp>

cEdCommand::cEdCommand() = default;

// The base is built fresh and the copy assignment does the member copying, so both kinds of copy
// follow the same path.
cEdCommand::cEdCommand(const cEdCommand& source) : cRecord()
{
    *this = source;
}

cEdCommand::cEdCommand(cEdCommand&& source) noexcept = default;
cEdCommand& cEdCommand::operator=(cEdCommand&& source) noexcept = default;
cEdCommand::~cEdCommand() = default;

cEdCommand& cEdCommand::operator=(const cEdCommand& source)
{
    if (&source == this) return *this;
    m_nFamily = source.m_nFamily;
    m_nKind = source.m_nKind;
    m_vecParam = source.m_vecParam;
    m_strText = source.m_strText;
    CopyMovePart(m_pMove, source.m_pMove);
    CopyShotPart(m_pShot, source.m_pShot);
    CopyCondListPart(m_pCondList, source.m_pCondList);
    m_nTime = source.m_nTime;
    m_nTimeFactor = source.m_nTimeFactor;
    m_bTogether = source.m_bTogether;
    m_nSound = source.m_nSound;
    m_bSoundIfActive = source.m_bSoundIfActive;
    m_nAnime = source.m_nAnime;
    if (source.m_vecFlow.empty()) {
        m_vecFlow.clear();
        return *this;
    }
    // The nesting object tracks depth for as long as it lives. When the depth is too great, the
    // copy ends with no flows instead of going deeper.
    cCommandNesting nest;
    if (nest.TooDeep("コマンドのコピー")) {
        m_vecFlow.clear();
        return *this;
    }
    // Copied aside first: the source may be one of this command's own
    // nested commands, which the assignment replaces.
    std::vector<cEdFlow> vecFlow = source.m_vecFlow;
    m_vecFlow = std::move(vecFlow);
    return *this;
}

void cEdCommand::DeclareFields(cFields& f, uint32_t)
{
    f.AddField1(&m_nFamily);
    f.AddField1(&m_nKind);
    f.AddField2(&m_nTime);
    f.AddField2(&m_nTimeFactor);
    f.AddField1(&m_bTogether);
    f.AddField2(&m_nSound);
    f.AddField1(&m_bSoundIfActive);
    f.AddField2(&m_nAnime);
    f.AddStrings(&m_strText);
}

void cEdCommand::Clear()
{
    cRecord::Clear();
    m_vecParam.clear();
    m_pMove.reset();
    m_pShot.reset();
    m_pCondList.reset();
    m_vecFlow.clear();
    // After Clear, m_bSoundIfActive is set to 1.
    m_bSoundIfActive = 1;
}

namespace {

// One optional part of the tail: a presence word, then the part's record.
template <class T>
void ReadPart(cRecordReader& file, boost::shared_ptr<T>& pPart)
{
    int32_t bPresent = 0;
    if (!file.ReadInt32(bPresent)) return;
    // A zero word drops any part the command held. A non-zero word reuses an existing part or
    // creates one, then loads into it.
    if (bPresent == 0) {
        pPart.reset();
        return;
    }
    if (!pPart) pPart = boost::make_shared<T>();
    pPart->Load(file);
}

// The flows a command carries: a count, then the flows, one level deeper.
void ReadNestedFlows(cRecordReader& file, std::vector<cEdFlow>& vecFlow)
{
    int32_t nFlows = 0;
    // Every flow body holds at least its field count and its string count.
    if (!file.ReadCount(nFlows, 8)) return;
    // The vector is emptied only after the count is accepted; a rejected count leaves the old
    // flows in place.
    vecFlow.clear();
    if (nFlows == 0) return;
    cCommandNesting nest;
    if (nest.TooDeep("コマンドの読み込み")) {
        // Marking the reader failed makes every enclosing loop that tests Failed stop as well.
        file.Fail();
        return;
    }
    for (int32_t i = 0; i < nFlows && !file.Failed(); ++i) {
        vecFlow.emplace_back();
        vecFlow.back().Load(file);
    }
}

template <class T>
void WritePart(cRecordWriter& file, const boost::shared_ptr<T>& pPart)
{
    file.WriteInt32(pPart ? 1 : 0);
    if (pPart) pPart->Save(file);
}

}  // namespace

void cEdCommand::Load(cRecordReader& file)
{
    cRecord::Load(file);
    ReadPart(file, m_pMove);
    ReadPart(file, m_pShot);
    const uint32_t nFile = static_cast<uint32_t>(g_nFileVersion);
    // Files older than 764 carry no condition-list word, so m_pCondList keeps whatever it already
    // held.
    if (nFile >= 764) ReadPart(file, m_pCondList);
    if (file.Failed()) return;
    ReadNestedFlows(file, m_vecFlow);
    int32_t nParams = 0;
    if (!file.ReadCount(nParams, sizeof(int32_t))) return;
    // Four bytes per parameter is the element size ReadCount checks before the vector is sized.
    m_vecParam.assign(static_cast<size_t>(nParams), 0);
    if (!file.Read(m_vecParam.data(), m_vecParam.size() * sizeof(int32_t))) return;
    // The upgrade runs once all parts and parameters are in place, and before test flows are
    // removed and parameters checked.
    if (nFile < 844) UpgradeCommand(*this, nFile);
    RemoveTestFlows(m_vecFlow);
    ValidateCmdParams(*this);
}

void cEdCommand::Save(cRecordWriter& file)
{
    ValidateCmdParams(*this);
    cRecord::Save(file);
    WritePart(file, m_pMove);
    WritePart(file, m_pShot);
    // The condition-list word is always written, giving the layout Load reads for version 764 and
    // later.
    WritePart(file, m_pCondList);
    WriteFlowList(file, m_vecFlow);
    file.WriteInt32(static_cast<int32_t>(m_vecParam.size()));
    if (!m_vecParam.empty()) file.Write(m_vecParam.data(), m_vecParam.size() * sizeof(int32_t));
}

void ReadCommandList(cRecordReader& file, std::vector<cEdCommand>& vecCommand)
{
    LoadRecordList(file, vecCommand);
}

void WriteCommandList(cRecordWriter& file, std::vector<cEdCommand>& vecCommand)
{
    SaveRecordList(file, vecCommand);
}
