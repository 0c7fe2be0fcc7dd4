#pragma once
// Writes the whole sample game into a folder: "data\" (system record,
// database, common palette, world map, stages), "default\" (a copy of
// "data\"), "bmp\", "wave\", "bgm\" and System.ini. Every run writes the
// same bytes. Fills g_Database and g_CommonPalette with the sample's on the
// way, since definitions and stages are checked against them when saved.
#include <filesystem>
#include <string>

// 1 on success; 0 with the reason in strError. The current folder is the
// same afterwards.
int GenerateSampleGame(const std::filesystem::path& folder, std::string& strError);
