# Common compile settings of every target of the player.
add_library(player_options INTERFACE)
target_compile_options(player_options INTERFACE
  -Wall -Wextra -fno-char8_t -ffp-contract=off -fno-fast-math -msse2 -mfpmath=sse)
if(PLAYER_WERROR)
  target_compile_options(player_options INTERFACE -Werror)
endif()
target_include_directories(player_options INTERFACE ${CMAKE_SOURCE_DIR}/src)

if(PLAYER_SANITIZE)
  target_compile_options(player_options INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(player_options INTERFACE -fsanitize=address,undefined)
endif()
if(PLAYER_TSAN)
  target_compile_options(player_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(player_options INTERFACE -fsanitize=thread)
endif()

# u8"..." literals are plain char arrays holding UTF-8, for the libraries
# of the platform layer that want UTF-8.
# Game code stores its text as Shift-JIS: its narrow literals are compiled to
# code page 932. The platform layer keeps UTF-8.
add_library(player_game_charset INTERFACE)
target_compile_options(player_game_charset INTERFACE -fexec-charset=CP932)

# player_library(<target> [GAME] [DEPS <targets>...])
# One static library from every .cpp under the calling folder.
function(player_library target)
  cmake_parse_arguments(ARG "GAME" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${target} STATIC ${sources})
  target_link_libraries(${target} PUBLIC player_options ${ARG_DEPS})
  if(ARG_GAME)
    target_link_libraries(${target} PUBLIC player_game_charset)
  endif()
endfunction()
