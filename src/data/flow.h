#pragma once
// A flow: an event script of a character, or one of the flow set that the
// item command "フローの変更" hands over. It holds when it starts (trigger,
// start conditions, key sequence), its grouping and ID, and its commands.
#include "core/record.h"
#include "data/command.h"
#include "data/cond.h"
#include "data/key_cond.h"

#include <cstdint>
#include <string>
#include <vector>

// cEdFlow::m_nTrigger.
enum FlowTrigger : uint8_t {
    TRIG_ALWAYS = 0,
    TRIG_DAMAGED,
    TRIG_IMPACTED,
    TRIG_DIED,
    TRIG_TOUCH_CHARA,
    TRIG_TOUCH_BLOCKCHARA,
    TRIG_ON_BLOCKCHARA,
    TRIG_HIT_BY_SHOT,
    TRIG_TOUCH_ITEM,
    TRIG_TOUCH_BLOCK,
    TRIG_BLOCK_LEFTRIGHT,
    TRIG_BLOCK_LEFT,
    TRIG_BLOCK_RIGHT,
    TRIG_BLOCK_UPDOWN,
    TRIG_BLOCK_UP,
    TRIG_BLOCK_DOWN,
    TRIG_RIDDEN_BY_PLAYER,
    TRIG_RIDDEN_BY_CHARA,
    TRIG_ATTACK_DAMAGED,
    TRIG_ATTACK_IMPACTED,
    TRIG_ATTACK_HIT,
    TRIG_BEFORE_STAGE_START,
    TRIG_NONE,
};

class cEdFlow : public cRecord {
public:
    void DeclareFields(cFields& fields, uint32_t nVersion) override;
    // The record part, the conditions, the key steps and the commands; then
    // the trigger upgrades of older files, the name dropped, validation.
    void Load(cRecordReader& file) override;
    // Validates, then writes.
    void Save(cRecordWriter& file) override;

    // Validates every command against the database.
    void Validate();
    // Checks every command's palette references.
    void ValidateRefs(const cPaletteRefCounts& palettes);

    std::string m_strName;
    uint8_t m_nId = 0;
    uint8_t m_nGroup = 0;
    uint8_t m_bTestPlayOnly = 0;
    uint8_t m_nCondMode = CONDLIST_ALL;
    uint8_t m_bCondOnce = 0;
    uint8_t m_nTrigger = TRIG_ALWAYS;
    uint8_t m_bSetPartner = 0;
    uint8_t m_nPartnerTarget = 0;
    uint8_t m_nKeyWindow = 0;
    uint8_t m_bKeyHold = 0;
    std::vector<cEdCond> m_vecCond;
    std::vector<cEdKeyCond> m_vecKeyCond;
    std::vector<cEdCommand> m_vecCommand;
};

// A counted list of flows: the vector is emptied and refilled. The caller
// drops the test-play flows (cEdCommand::RemoveTestFlows).
void ReadFlowList(cRecordReader& file, std::vector<cEdFlow>& vecFlow);
void WriteFlowList(cRecordWriter& file, std::vector<cEdFlow>& vecFlow);
