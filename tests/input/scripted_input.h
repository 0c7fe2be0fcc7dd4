#pragma once
// A scripted keyboard and joysticks standing in for the devices while it
// lives: the test says which keys are held and where each joystick is, and
// reads back how often each joystick was asked.
#include "input/input_source.h"

#include <map>
#include <set>
#include <vector>

namespace testenv {

class cScriptedInput : public cInputSource {
public:
    cScriptedInput() { m_pPrevious = SetInputSource(this); }
    ~cScriptedInput() override { SetInputSource(m_pPrevious); }
    cScriptedInput(const cScriptedInput&) = delete;
    cScriptedInput& operator=(const cScriptedInput&) = delete;

    void Hold(const std::vector<int>& vecKeys) { m_setKeys = std::set<int>(vecKeys.begin(), vecKeys.end()); }
    void Plug(uint32_t uId, uint32_t x = 32767, uint32_t y = 32767, uint32_t buttons = 0)
    {
        m_mapJoy[uId] = {x, y, buttons};
    }
    void Unplug(uint32_t uId) { m_mapJoy.erase(uId); }
    int Queries(uint32_t uId) const
    {
        auto it = m_mapQueries.find(uId);
        return it == m_mapQueries.end() ? 0 : it->second;
    }

    int16_t GetAsyncKeyState(int nVirtKey) override
    {
        return m_setKeys.count(nVirtKey) ? static_cast<int16_t>(0x8000) : 0;
    }
    uint32_t joyGetPosEx(uint32_t uJoyId, JOYINFOEX* pInfo) override
    {
        ++m_mapQueries[uJoyId];
        auto it = m_mapJoy.find(uJoyId);
        if (it == m_mapJoy.end()) return JOYERR_UNPLUGGED;
        if (pInfo->dwFlags & JOY_RETURNX) pInfo->dwXpos = it->second.x;
        if (pInfo->dwFlags & JOY_RETURNY) pInfo->dwYpos = it->second.y;
        if (pInfo->dwFlags & JOY_RETURNBUTTONS) pInfo->dwButtons = it->second.buttons;
        return JOYERR_NOERROR;
    }

private:
    struct cStick {
        uint32_t x, y, buttons;
    };
    std::set<int> m_setKeys;
    std::map<uint32_t, cStick> m_mapJoy;
    std::map<uint32_t, int> m_mapQueries;
    cInputSource* m_pPrevious = nullptr;
};

}  // namespace testenv
