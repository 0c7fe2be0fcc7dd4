target_compile_definitions(bench_${name} PRIVATE PLAYER_EXE="$<TARGET_FILE:player>"
  SAMPLE_GAME_DIR="${CMAKE_BINARY_DIR}/sample-game")
add_dependencies(bench_${name} player sample_game_folder)
