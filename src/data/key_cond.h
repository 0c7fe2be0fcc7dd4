#pragma once
// One step of a flow's key sequence: the state each key must have, how long a
// pressed key must have been held, and how many tested keys must be true.
#include "core/record.h"

#include <cstdint>
#include <vector>

// Ten direction entries, then nine buttons.
constexpr int KEY_COND_KEYS = 19;

// cEdKeyCond::m_vecKeyState.
enum KeyState : uint8_t {
    KEY_ANY = 0,
    KEY_PRESSED = 1,
    KEY_RELEASED = 2,
};

// cEdKeyCond::m_nMode.
enum KeyCondMode : uint8_t {
    KEYCOND_ALL = 0,
    KEYCOND_ANY = 1,
    KEYCOND_ONE = 2,
};

class cEdKeyCond : public cRecord {
public:
    void DeclareFields(cFields& fields, uint32_t nVersion) override;
    // The record part, then the key states; a step keeps the number of keys
    // it was saved with.
    void Load(cRecordReader& file) override;
    void Save(cRecordWriter& file) override;

    // The stored members 0 and nineteen key states: the keys the step holds
    // stay, missing ones are added untested, surplus ones are cut.
    void Reset();

    std::vector<uint8_t> m_vecKeyState = std::vector<uint8_t>(KEY_COND_KEYS, KEY_ANY);
    uint8_t m_bRelative = 0;
    int16_t m_nHoldMin = 0;
    int16_t m_nHoldMax = 0;
    uint8_t m_bAnyHold = 0;
    uint8_t m_nMode = KEYCOND_ALL;
};

// A counted list of key steps: the vector is emptied and refilled.
void ReadKeyCondList(cRecordReader& file, std::vector<cEdKeyCond>& vecKeyCond);
