find_package(SDL2 REQUIRED)
target_link_libraries(bench_${name} PRIVATE play_harness SDL2::SDL2)
