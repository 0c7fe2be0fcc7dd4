#pragma once
// The 99 story save slots: slot s (from 0) is the play record written to
// "user_data\story\Story" + (s + 1) in two digits + ".dat". The slot list
// says which slots hold a save and when each was saved; it is never stored.
#include "core/local_time.h"
#include "core/record.h"

#include <cstdint>
#include <string>
#include <vector>

class cPlayRecord;

constexpr int SAVE_SLOTS = 99;

class cSaveSlot : public cRecord {
public:
    void DeclareFields(cFields& fields, uint32_t nVersion) override;
    // The slot holds that record.
    void SetFrom(const cPlayRecord& rec);

    // The slot's file exists. A file that exists but cannot be read counts
    // as a save (with no time), so a new story never overwrites it unasked.
    int32_t m_bExists = 0;
    // 1 when the file could be read; its save time is then m_stSaveTime.
    int32_t m_bReadable = 0;
    SYSTEMTIME m_stSaveTime{};
};

extern std::vector<cSaveSlot> g_SaveSlots;

// The file of a slot, into a buffer of MAX_PATH bytes.
void MakeStoryPath(char* szOut, int nSlot);
std::string MakeStoryPathStr(int nSlot);

// Refreshes every entry of the list from the slot files.
void ScanSaveSlots(std::vector<cSaveSlot>& vecSlots);
