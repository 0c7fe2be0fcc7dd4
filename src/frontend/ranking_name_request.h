#pragma once
// The name a ranking entry of stage play is registered under, asked of the
// player with the name-entry dialog on the window thread.
#include <string>

// Shows strName in the dialog and leaves the typed name in it; the game
// thread waits meanwhile. A program that closes first leaves it as it was.
void AskRankingName(std::string& strName);
