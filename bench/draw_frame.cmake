find_package(SDL2 REQUIRED)
target_link_libraries(bench_${name} PRIVATE graphics platform_gfx SDL2::SDL2)
