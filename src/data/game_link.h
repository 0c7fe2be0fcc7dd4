#pragma once
// What the play record and the replay keys read of the running game: the
// game object's mode and play type, whether a stage was named at start, and
// the keyboard. The shell installs its game object's answers; until then the
// game counts as a new story game and the keys are read from the key table.
#include <cstdint>

class cGameLink {
public:
    virtual ~cGameLink() = default;
    // GameMode of the game object.
    virtual int32_t GetGameMode() = 0;
    // PlayType of the game object.
    virtual int32_t GetPlayType() = 0;
    // 1 when a stage file was named on the command line or in System.ini.
    virtual int32_t IsFreeStageStart() = 0;
    // Bit 15 set while the key of that virtual-key code is held.
    virtual int16_t GetAsyncKeyState(int nVirtKey) = 0;
};

// Installs the link (null restores the built-in one); returns the previous.
cGameLink* SetGameLink(cGameLink* pLink);
cGameLink& GetGameLink();
