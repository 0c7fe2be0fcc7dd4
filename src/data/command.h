#pragma once
// A command: one step of a flow or one entry of an item's command list. Flow
// commands and item commands share the record; the kind tables give each kind
// its number of integer parameters. The movement, shot and condition-list
// parts are held through shared pointers, but every copy of a command makes
// its own copy of each part, so no part is shared between two commands.
#include "core/record.h"
#include "data/cond.h"
#include "data/move.h"
#include "data/shot.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class cEdFlow;

// The list sizes of one palette that commands refer into.
struct cPaletteCounts {
    size_t nBlocks = 0;
    size_t nCharas = 0;
    size_t nItems = 0;
};

// The palettes a command's second validation pass checks against: the
// common palette and the stage's own palette.
struct cPaletteRefCounts {
    cPaletteCounts common;
    cPaletteCounts stage;
};

class cEdCommand : public cRecord {
public:
    cEdCommand();
    cEdCommand(const cEdCommand& source);
    cEdCommand(cEdCommand&& source) noexcept;
    cEdCommand& operator=(const cEdCommand& source);
    cEdCommand& operator=(cEdCommand&& source) noexcept;
    ~cEdCommand() override;

    void DeclareFields(cFields& fields, uint32_t nVersion) override;
    // Reads a command, upgrades it from an older file, drops the test-play
    // flows it carries outside test play, then validates it.
    void Load(cRecordReader& file) override;
    // Validates, then writes.
    void Save(cRecordWriter& file) override;

    // Every member back to its default: no parts, no parameters, no flows,
    // the start sound only while active.
    void Clear();

    // Checks the palette references of the command and its nested flows.
    void ValidateRefs(const cPaletteRefCounts& palettes);

    // Outside test play, and unless the system record keeps them, drops the
    // flows that exist only for test play (the others keep their order).
    static void RemoveTestFlows(std::vector<cEdFlow>& vecFlow);

    // Family 0 is a flow command; every other value counts as an item command.
    bool IsItemCommand() const { return m_nFamily != 0; }

    uint8_t m_nFamily = 0;
    int8_t m_nKind = 0;
    std::vector<int32_t> m_vecParam;
    std::string m_strText;
    cEdMovePtr m_pMove;
    cEdShotPtr m_pShot;
    cCondListPtr m_pCondList;
    int16_t m_nTime = 0;
    int16_t m_nTimeFactor = 0;
    uint8_t m_bTogether = 0;
    int16_t m_nSound = 0;
    uint8_t m_bSoundIfActive = 1;
    int16_t m_nAnime = 0;
    std::vector<cEdFlow> m_vecFlow;
};

// Sizes the parameters from the kind table and resets database references
// that lie outside the loaded database; then validates the nested flows.
void ValidateCmdParams(cEdCommand& cmd);

// A counted list of commands: the vector is emptied and refilled.
void ReadCommandList(cRecordReader& file, std::vector<cEdCommand>& vecCommand);
void WriteCommandList(cRecordWriter& file, std::vector<cEdCommand>& vecCommand);
