// A dialog starts from released keys: what of the keyboard's events reaches
// it when some keys were already held as it opened.
#include "platform/ui/held_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::ui::HeldKeyFilter;

SDL_Event Key(Uint32 type, SDL_Scancode sc, bool bRepeat = false)
{
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = sc;
    e.key.repeat = bRepeat ? 1 : 0;
    return e;
}

SDL_Event Text(Uint32 type)
{
    SDL_Event e{};
    e.type = type;
    return e;
}

}  // namespace

TEST(HeldKeyFilter, AKeyHeldAtTheOpeningCountsOnlyOncePressedAgain)
{
    // Return and Z are held as the dialog opens. Events: D key down, R the
    // keyboard's repeat, U key up, T text typed, E composition; then whether
    // the dialog got it ('+') or not ('-').
    struct Case {
        const char* szName;
        SDL_Scancode key;
        const char* szEvents;
        const char* szPassed;
    };
    const Case cases[] = {
        {"the held key's release", SDL_SCANCODE_RETURN, "U", "-"},
        {"its repeats and their text", SDL_SCANCODE_Z, "RTRTU", "-----"},
        {"its composition", SDL_SCANCODE_Z, "RE", "--"},
        {"pressed again after the release", SDL_SCANCODE_Z, "UDTRTU", "-+++++"},
        {"a key pressed in the dialog", SDL_SCANCODE_A, "DTRTU", "+++++"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        HeldKeyFilter filter({SDL_SCANCODE_RETURN, SDL_SCANCODE_Z});
        std::string passed;
        for (const char* p = c.szEvents; *p; ++p) {
            SDL_Event e{};
            switch (*p) {
            case 'D': e = Key(SDL_KEYDOWN, c.key); break;
            case 'R': e = Key(SDL_KEYDOWN, c.key, true); break;
            case 'U': e = Key(SDL_KEYUP, c.key); break;
            case 'T': e = Text(SDL_TEXTINPUT); break;
            case 'E': e = Text(SDL_TEXTEDITING); break;
            }
            passed += filter.Pass(e) ? '+' : '-';
        }
        EXPECT_EQ(passed, c.szPassed);
    }
    // Text after a held key's repeat belongs to it; a new key's press ends that.
    HeldKeyFilter filter({SDL_SCANCODE_Z});
    EXPECT_FALSE(filter.Pass(Key(SDL_KEYDOWN, SDL_SCANCODE_Z, true)));
    EXPECT_TRUE(filter.Pass(Key(SDL_KEYDOWN, SDL_SCANCODE_B)));
    EXPECT_TRUE(filter.Pass(Text(SDL_TEXTINPUT)));
    // The pointer is no key.
    EXPECT_TRUE(filter.Pass(Text(SDL_MOUSEBUTTONDOWN)));
}
