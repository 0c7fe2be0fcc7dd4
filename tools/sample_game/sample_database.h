#pragma once
// The database of the sample game: animation sets for the hero and the
// enemies, an attack animation, a sword, a hit effect, character and screen
// effects, a picture, the sound effects and the music. Filled into
// g_Database first (definitions and stages are validated against it) and
// then written as the ten files under "data\database\".
void BuildSampleDatabase();
void WriteSampleDatabase();
